#include "module_03.h"

#include "attenuator.h"

namespace module_03 {
namespace {
using namespace attenuator;

void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X K = Ratio(in), Z = Impedance(in);
    out[0] = A(K) * Z / 2;
    out[1] = C(K) * Z;
}
}  // namespace

moduleframe::Module Unit(Definition("module_03", "Symmetric T-section attenuator", 2, Formulas));
}  // namespace module_03
