#include "module_13.h"

namespace module_13 {
namespace {
using moduleframe::X;

// Current divider; Iout is the current in the branch of R2: the voltage across
// R1 parallel R2, divided by R2 (so R2 = 0 fails with 0/0).
void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X Iin = in[0], R1 = in[1], R2 = in[2];
    out[0] = ((R2 * R1) / (R2 + R1)) * Iin / R2;
}
}  // namespace

moduleframe::Module Unit({"module_13",
                          "Current divider",
                          {{"message02", "Iin|A|input current"},
                           {"message03", "R1|\u03a9|resistor"},
                           {"message04", "R2|\u03a9|resistor"}},
                          {{"message05", "Iout|A|output current"}},
                          Formulas});
}  // namespace module_13
