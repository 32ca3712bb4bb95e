#include "module_12.h"

namespace module_12 {
namespace {
using moduleframe::X;

// Unloaded voltage divider; Uout is taken across R2.
void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X Uin = in[0], R1 = in[1], R2 = in[2];
    out[0] = (R2 * Uin) / (R2 + R1);
}
}  // namespace

moduleframe::Module Unit({"module_12",
                          "Voltage divider",
                          {{"message02", "Uin|V|input voltage"},
                           {"message03", "R1|\u03a9|resistor"},
                           {"message04", "R2|\u03a9|resistor"}},
                          {{"message05", "Uout|V|output voltage"}},
                          Formulas});
}  // namespace module_12
