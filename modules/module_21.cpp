#include "module_21.h"

#include "partbounds.h"
#include "realisation.h"
#include "twoport.h"

namespace module_21 {
namespace {
using moduleframe::X;
using circuitmodel::Ohm;
using circuitmodel::Scale;

// What no divider of positive resistors gives: Uout above 0 and below Uin,
// I above 0. The module refuses to calculate it.
constexpr circuits::Rules Rules = {
    {{circuits::InputRule::Positive, 1}, {circuits::InputRule::Below, 1, 0}, {circuits::InputRule::Positive, 2}}};
bool Precondition(const moduleframe::Values& in) { return !realisation::CheckInputs(Circuit, in); }

// The unloaded divider that draws I from Uin and gives Uout across R2.
void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X Uin = in[0], Uout = in[1], I = in[2];
    out[0] = (Uin - Uout) / I;
    out[1] = Uout / I;
}
// Uin across R1 in series with R2, Uout across R2, unloaded.
constexpr netlist::Netlist Wiring({{"in", "out", 0}, {"out", "0", 1}}, {netlist::Drive::Voltage, "in", "0", 0});

// Uout must be met; I may move within its bound; Rout, the resistance the
// output sees back into the divider (R1 ∥ R2), is shown only.
void Wanted(const circuitmodel::Circuit& c, circuitmodel::FigureValues& w) {
    w = {c.in[1], c.in[2], twoport::NaN};
}
void Measure(const circuitmodel::Circuit& c, const circuitmodel::PartValues& p, circuitmodel::FigureValues& m) {
    const X total = p[0] + p[1];
    m = {c.in[0] * p[1] / total, c.in[0] / total, p[0] * p[1] / total};
}
void Watts(const circuitmodel::Circuit& c, const circuitmodel::PartValues& p, circuitmodel::PartValues& w) {
    const X i = c.in[0] / (p[0] + p[1]);
    for (int k = 0; k < 2; ++k) w[k] = twoport::Square(i) * p[k];
}
}  // namespace

moduleframe::Module Unit({"module_21",
                          "Voltage divider from voltages",
                          {{"message02", "Uin", "V", "input voltage"},
                           {"message03", "Uout", "V", "wanted output voltage"},
                           {"message04", "I", "A", "current through the divider"}},
                          {{"message05", "R1", "\u03a9", "upper resistor"}, {"message06", "R2", "\u03a9", "lower resistor"}},
                          Formulas,
                          Precondition});
const circuits::Record Circuit{
    .id = "divider-from-voltages",
    .unit = &Unit,
    .wiring = Wiring,
    .model = circuitmodel::Builder(Wiring, {circuitmodel::Out("R1", 0), circuitmodel::Out("R2", 1)})
                 .Figures({{"Uout", "V", Scale::Linear, true, netlist::NodeVoltage("out", "0")},
                           {"I", "A", Scale::Linear, true, netlist::SourceCurrent(), 0.1},
                           {"Rout", Ohm, Scale::Linear, false,
                            netlist::PortResistance("out", "0", netlist::Termination::Source)}},
                          Wanted, Measure)
                 .Watts(Watts)
                 .Bound(realisation::CornerBound)
                 .m,
    .rules = Rules,
    .example = {12, 3.3, 100e-6},
};
}  // namespace module_21
