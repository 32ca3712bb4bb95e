#include "module_05.h"

#include "attenuator.h"

namespace module_05 {
namespace {
using namespace attenuator;

void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X K = Ratio(in), Z = Impedance(in);
    out[0] = E(K) * Z;
    out[1] = in[2];  // Z itself
    out[2] = F(K) * Z;
}
}  // namespace

moduleframe::Module Unit(Definition("module_05", "Bridged T-section attenuator", 3, Formulas));
}  // namespace module_05
