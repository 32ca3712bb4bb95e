#include "module_06.h"

#include "attenuator.h"

namespace module_06 {
namespace {
using namespace attenuator;

void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X K = Ratio(in), Z = Impedance(in);
    out[0] = E(K) * Z / 2;
    out[1] = Z / 2;
    out[2] = F(K) * Z;
}
}  // namespace

moduleframe::Module Unit(Definition("module_06", "Symmetric bridged T-section attenuator", 3, Formulas));
}  // namespace module_06
