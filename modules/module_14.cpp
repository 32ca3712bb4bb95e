#include "module_14.h"

#include "partbounds.h"
#include "twoport.h"

namespace module_14 {
namespace {
using moduleframe::X;

// Multiplier resistor in series with a voltmeter: it drops Uin - Uv at full scale.
void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X Uin = in[0], Uv = in[1], Rv = in[2];
    out[0] = Rv * (Uin / Uv - 1);
}
// Uin across Rm in series with the meter (its resistance Rv) from m to the
// return line. Full scale is reached when the meter shows Uv, that is with
// the current Uv/Rv.
constexpr netlist::Netlist Wiring({{"in", "m", 0}}, {netlist::Drive::Voltage, "in", "0", 0}, {"m", "0", 2});

void Wanted(const circuitmodel::Circuit& c, circuitmodel::FigureValues& w) {
    w = {c.in[0], twoport::NaN, twoport::NaN};
}
void Measure(const circuitmodel::Circuit& c, const circuitmodel::PartValues& p, circuitmodel::FigureValues& m) {
    m = {c.in[1] * (p[0] + c.in[2]) / c.in[2], twoport::NaN, twoport::NaN};
}
void Watts(const circuitmodel::Circuit& c, const circuitmodel::PartValues& p, circuitmodel::PartValues& w) {
    w[0] = twoport::Square(c.in[1] / c.in[2]) * p[0];
}

}  // namespace

moduleframe::Module Unit({"module_14",
                          "Multiplier resistor for voltmeter",
                          {{"message02", "Uin", "V", "max. input voltage"},
                           {"message03", "Uv", "V", "voltmeter's max. voltage"},
                           {"message04", "Rv", "\u03a9", "voltmeter's resistance"}},
                          {{"message05", "Rm", "\u03a9", "multiplier resistor"}},
                          Formulas});
const circuits::Record Circuit{
    .id = "voltmeter-multiplier",
    .unit = &Unit,
    .wiring = Wiring,
    .model = circuitmodel::Builder(Wiring, {circuitmodel::Out("Rm", 0)})
                 .Figures({{"full-scale", "V", circuitmodel::Scale::Linear, true, netlist::LoadVoltageDrive(1)}}, Wanted,
                          Measure)
                 .Watts(Watts)
                 .Bound(realisation::CornerBound)
                 .m,
    .rules = {{{circuits::InputRule::Divides, 1, 0}, {circuits::InputRule::Positive, 2}}},
    .example = {10, 1, 1000},
};
}  // namespace module_14
