/*
 * Computes the shunt that extends an ammeter's range and checks builds of it from standard parts.
 * Formulas sets Rs so that the shunt carries Iin − Ia while the meter carries Ia at the same
 * voltage, Ia·Ra. Measure works back from a built Rs to the input current that drives the meter to
 * full scale, and Wanted compares this with Iin. Watts takes the shunt's current as Ia·Ra/Rs.
 */
#include "module_15.h"

#include "partbounds.h"
#include "twoport.h"

namespace module_15 {
namespace {
using moduleframe::X;

// Shunt across an ammeter: it carries Iin - Ia at full scale.
void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X Iin = in[0], Ia = in[1], Ra = in[2];
    // Example: Iin 1 A, Ia 0.25 A and Ra 3 Ω give Rs = 0.75/0.75 = 1 Ω.
    out[0] = (Ia * Ra) / (Iin - Ia);
}
// Iin into Rs across the meter (its resistance Ra), which at full scale
// carries Ia with Ia·Ra across it.
constexpr netlist::Netlist Wiring({{"in", "0", 0}}, {netlist::Drive::Current, "in", "0", 0}, {"in", "0", 2});

void Wanted(const circuitmodel::Circuit& c, circuitmodel::FigureValues& w) {
    w = {c.in[0], twoport::NaN, twoport::NaN};
}
void Measure(const circuitmodel::Circuit& c, const circuitmodel::PartValues& p, circuitmodel::FigureValues& m) {
    // The full-scale input is Ia·(Ra + Rs)/Rs; with the example, 0.25·4/1 = 1 A, which matches
    // Iin.
    m = {c.in[1] * (c.in[2] + p[0]) / p[0], twoport::NaN, twoport::NaN};
}
void Watts(const circuitmodel::Circuit& c, const circuitmodel::PartValues& p, circuitmodel::PartValues& w) {
    // With the example, 0.75 A flows in 1 Ω, giving 0.5625 W.
    w[0] = twoport::Square(c.in[1] * c.in[2] / p[0]) * p[0];
}

}  // namespace

moduleframe::Module Unit({"module_15",
                          "Shunt resistor for ammeter",
                          {{"message02", "Iin", "A", "max. input current"},
                           {"message03", "Ia", "A", "ammeter's max. current"},
                           {"message04", "Ra", "\u03a9", "ammeter's resistance"}},
                          {{"message05", "Rs", "\u03a9", "shunt resistor"}},
                          Formulas});
const circuits::Record Circuit{
    .id = "ammeter-shunt",
    .unit = &Unit,
    .wiring = Wiring,
    .model = circuitmodel::Builder(Wiring, {circuitmodel::Out("Rs", 0)})
                 .Figures({{"full-scale", "A", circuitmodel::Scale::Linear, true, netlist::LoadCurrentDrive(1)}}, Wanted,
                          Measure)
                 .Watts(Watts)
                 .Bound(realisation::CornerBound)
                 .m,
    .rules = {{{circuits::InputRule::Divides, 1, 0}, {circuits::InputRule::Positive, 2}}},
    .example = {1, 0.25, 3},
};
}  // namespace module_15
