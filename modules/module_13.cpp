#include "module_13.h"

#include "twoport.h"

namespace module_13 {
namespace {
using moduleframe::X;

// Current divider; Iout is the current in the branch of R2: the voltage across
// R1 parallel R2, divided by R2 (so R2 = 0 fails with 0/0).
void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X Iin = in[0], R1 = in[1], R2 = in[2];
    out[0] = ((R2 * R1) / (R2 + R1)) * Iin / R2;
}
// Iin into R1 parallel R2; R2's branch returns through the sense, whose
// current is Iout.
constexpr netlist::Netlist Wiring({{"in", "0", 0}, {"in", "sense", 1}}, {netlist::Drive::Current, "in", "0", 0}, {},
                                  {"sense", "0", 0});

void Watts(const circuitmodel::Circuit& c, const circuitmodel::PartValues& p, circuitmodel::PartValues& w) {
    const X i = c.in[0] / (p[0] + p[1]);
    w[0] = twoport::Square(i * p[1]) * p[0];
    w[1] = twoport::Square(i * p[0]) * p[1];
}
}  // namespace

moduleframe::Module Unit({"module_13",
                          "Current divider",
                          {{"message02", "Iin", "A", "input current"},
                           {"message03", "R1", "\u03a9", "resistor"},
                           {"message04", "R2", "\u03a9", "resistor"}},
                          {{"message05", "Iout", "A", "output current"}},
                          Formulas});
const circuits::Record Circuit{
    .id = "current-divider",
    .unit = &Unit,
    .wiring = Wiring,
    .model = circuitmodel::Builder(Wiring, {circuitmodel::In("R1", 1), circuitmodel::In("R2", 2)})
                 .Watts(Watts)
                 .SpreadOutputs(1)
                 .m,
    .rules = {{{circuits::InputRule::NotZero, 2}, {circuits::InputRule::SumNotZero, 1, 2}}},
    .example = {1, 100, 300},
};
}  // namespace module_13
