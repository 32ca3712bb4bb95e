#include "module_08.h"

#include "attenuator.h"

namespace module_08 {
namespace {
using namespace attenuator;

void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X K = Ratio(in), Z = Impedance(in);
    out[0] = E(K) * Z / 2;
    out[1] = G(K) * Z;
}
}  // namespace

moduleframe::Module Unit(Definition("module_08", "Symmetric L-section attenuator (a)", 2, Formulas));
}  // namespace module_08
