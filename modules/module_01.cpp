#include "module_01.h"

#include "attenuator.h"

namespace module_01 {
namespace {
using namespace attenuator;

void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X K = Ratio(in), Z = Impedance(in);
    out[0] = A(K) * Z;
    out[1] = C(K) * Z;
}
}  // namespace

moduleframe::Module Unit(Definition("module_01", "T-section attenuator", 2, Formulas));
}  // namespace module_01
