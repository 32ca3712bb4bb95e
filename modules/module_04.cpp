#include "module_04.h"

#include "attenuator.h"

namespace module_04 {
namespace {
using namespace attenuator;

void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X K = Ratio(in), Z = Impedance(in);
    out[0] = A(K) * Z;
    out[1] = B(K) * Z;
    out[2] = in[2];  // Z itself
}
}  // namespace

moduleframe::Module Unit(Definition("module_04", "Symmetric cross L-section attenuator", 3, Formulas));
}  // namespace module_04
