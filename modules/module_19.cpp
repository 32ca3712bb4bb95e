#include "module_19.h"

#include <cmath>

namespace module_19 {
namespace {
using moduleframe::X;

constexpr X Ln10 = 2.302585092994045684L;

// The section matches Z1 (the higher impedance) to Z2; it computes nothing
// for Z1 < Z2 and leaves the earlier results standing.
bool Precondition(const moduleframe::Values& in) { return !std::isless(in[0], in[1]); }

// Minimum-loss L-section: R1 in series on the Z1 side, R2 across the Z2 side.
void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X Z1 = in[0], Z2 = in[1];
    const X R2 = static_cast<double>(Z2 / std::sqrt(1 - Z2 / Z1));
    const X R1 = static_cast<double>((Z2 * Z1) / R2);
    // Source voltage over load voltage, fed from Z1 and loaded with Z2.
    const X D = ((Z1 + R1) * (Z2 + R2)) / (Z2 * R2) + 1;
    const X x = static_cast<double>(2 * std::sqrt(Z1 / Z2) / D);
    out[0] = std::log(x) / Ln10 * -20;  // a, the loss in dB
    out[1] = R1;
    out[2] = R2;
}
}  // namespace

moduleframe::Module Unit({"module_19",
                          "L-section impedance converter",
                          {{"message02", "Z1|\u03a9|impedance"}, {"message03", "Z2|\u03a9|impedance"}},
                          {{"message04", "a|dB|damp"},
                           {"message05", "R1|\u03a9|resistor"},
                           {"message06", "R2|\u03a9|resistor"}},
                          Formulas,
                          Precondition});
}  // namespace module_19
