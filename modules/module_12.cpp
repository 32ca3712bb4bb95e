/*
 * Computes the unloaded voltage divider Uout = R2·Uin/(R1 + R2). The model takes its two parts
 * from inputs 1 and 2, so in Watts p[0] and p[1] are R1 and R2 while c.in[0] stays Uin. The
 * SumNotZero rule on those inputs keeps the shared divisor R1 + R2 from being zero.
 */
#include "module_12.h"

#include "twoport.h"

namespace module_12 {
namespace {
using moduleframe::X;

// Unloaded voltage divider; Uout is taken across R2.
void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X Uin = in[0], R1 = in[1], R2 = in[2];
    // Example: Uin 12 V, R1 1000 Ω and R2 2000 Ω give 2000·12/3000 = 8 V.
    out[0] = (R2 * Uin) / (R2 + R1);
}
// Uin across R1 in series with R2, unloaded.
constexpr netlist::Netlist Wiring({{"in", "out", 0}, {"out", "0", 1}}, {netlist::Drive::Voltage, "in", "0", 0});

void Watts(const circuitmodel::Circuit& c, const circuitmodel::PartValues& p, circuitmodel::PartValues& w) {
    // With the example, i = 12/3000 = 4 mA, so R1 dissipates 16 mW and R2 32 mW.
    const X i = c.in[0] / (p[0] + p[1]);
    w[0] = twoport::Square(i) * p[0];
    w[1] = twoport::Square(i) * p[1];
}
}  // namespace

moduleframe::Module Unit({"module_12",
                          "Voltage divider",
                          {{"message02", "Uin", "V", "input voltage"},
                           {"message03", "R1", "\u03a9", "resistor"},
                           {"message04", "R2", "\u03a9", "resistor"}},
                          {{"message05", "Uout", "V", "output voltage"}},
                          Formulas});
const circuits::Record Circuit{
    .id = "voltage-divider",
    .unit = &Unit,
    .wiring = Wiring,
    .model = circuitmodel::Builder(Wiring, {circuitmodel::In("R1", 1), circuitmodel::In("R2", 2)})
                 .Watts(Watts)
                 .SpreadOutputs(1)
                 .m,
    .rules = {{{circuits::InputRule::SumNotZero, 1, 2}}},
    .example = {12, 1000, 2000},
};
}  // namespace module_12
