#include "module_07.h"

#include "attenuator.h"

namespace module_07 {
namespace {
using namespace attenuator;

void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X K = Ratio(in), Z = Impedance(in);
    out[0] = E(K) * Z;
    out[1] = G(K) * Z;
}
}  // namespace

moduleframe::Module Unit(Definition("module_07", "L-section attenuator (a)", 2, Formulas));
}  // namespace module_07
