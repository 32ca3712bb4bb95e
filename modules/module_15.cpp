#include "module_15.h"

namespace module_15 {
namespace {
using moduleframe::X;

// Shunt across an ammeter: it carries Iin - Ia at full scale.
void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X Iin = in[0], Ia = in[1], Ra = in[2];
    out[0] = (Ia * Ra) / (Iin - Ia);
}
}  // namespace

moduleframe::Module Unit({"module_15",
                          "Shunt resistor for ammeter",
                          {{"message02", "Iin|A|max. input current"},
                           {"message03", "Ia|A|ammeter's max. current"},
                           {"message04", "Ra|\u03a9|ammeter's resistance"}},
                          {{"message05", "Rs|\u03a9|shunt resistor"}},
                          Formulas});
}  // namespace module_15
