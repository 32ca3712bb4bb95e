#include "module_02.h"

#include "attenuator.h"

namespace module_02 {
namespace {
using namespace attenuator;

void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X K = Ratio(in), Z = Impedance(in);
    out[0] = B(K) * Z;
    out[1] = D(K) * Z;
}
}  // namespace

moduleframe::Module Unit(Definition("module_02", "Pi-section attenuator", 2, Formulas));
}  // namespace module_02
