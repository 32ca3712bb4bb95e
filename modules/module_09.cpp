#include "module_09.h"

#include "attenuator.h"

namespace module_09 {
namespace {
using namespace attenuator;

void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X K = Ratio(in), Z = Impedance(in);
    out[0] = H(K) * Z;
    out[1] = F(K) * Z;
}
}  // namespace

moduleframe::Module Unit(Definition("module_09", "L-section attenuator (b)", 2, Formulas));
}  // namespace module_09
