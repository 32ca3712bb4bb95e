/*
 * Builds a single resistance of the asked value from standard parts. Formulas passes R straight
 * through as the part to build. The record's one figure is the resistance between a and b, which
 * Wanted takes from the input and Measure takes from the built part.
 */
#include "module_22.h"

#include "partbounds.h"
#include "realisation.h"
#include "twoport.h"

namespace module_22 {
namespace {
using moduleframe::X;
using circuitmodel::Ohm;
using circuitmodel::Scale;

// Refuses a resistance that no positive resistor has: the record's rule.
constexpr circuits::Rules Rules = {{{circuits::InputRule::Positive, 0}}};
// Checks the inputs against the record's own Rules through Circuit, so Formulas runs only when
// CheckInputs returns false for them.
bool Precondition(const moduleframe::Values& in) { return !realisation::CheckInputs(Circuit, in); }

// The resistance asked for is the resistor to build.
void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X R = in[0];
    out[0] = R;
}
// One resistor between the terminals a and b.
constexpr netlist::Netlist Wiring({{"a", "b", 0}});

// Only the first of the three figure slots is used; NaN fills the rest.
void Wanted(const circuitmodel::Circuit& c, circuitmodel::FigureValues& w) { w = {c.in[0], twoport::NaN, twoport::NaN}; }
void Measure(const circuitmodel::Circuit&, const circuitmodel::PartValues& p, circuitmodel::FigureValues& m) {
    m = {p[0], twoport::NaN, twoport::NaN};
}
}  // namespace

moduleframe::Module Unit({"module_22",
                          "Resistance from standard parts",
                          {{"message02", "R", "\u03a9", "wanted resistance"}},
                          {{"message03", "R", "\u03a9", "resistance to build"}},
                          Formulas,
                          Precondition});
const circuits::Record Circuit{
    .id = "resistance-from-parts",
    .unit = &Unit,
    .wiring = Wiring,
    .model = circuitmodel::Builder(Wiring, {circuitmodel::Out("R", 0)})
                 .Figures({{"R", Ohm, Scale::Linear, true, netlist::Resistance("a", "b")}}, Wanted, Measure)
                 .Bound(realisation::CornerBound)
                 .m,
    .rules = Rules,
    .example = {17.615},
};
}  // namespace module_22
