#include "module_14.h"

namespace module_14 {
namespace {
using moduleframe::X;

// Multiplier resistor in series with a voltmeter: it drops Uin - Uv at full scale.
void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X Uin = in[0], Uv = in[1], Rv = in[2];
    out[0] = Rv * (Uin / Uv - 1);
}
}  // namespace

moduleframe::Module Unit({"module_14",
                          "Multiplier resistor for voltmeter",
                          {{"message02", "Uin|V|max. input voltage"},
                           {"message03", "Uv|V|voltmeter's max. voltage"},
                           {"message04", "Rv|\u03a9|voltmeter's resistance"}},
                          {{"message05", "Rm|\u03a9|multiplier resistor"}},
                          Formulas});
}  // namespace module_14
