#include "module_16.h"

namespace module_16 {
namespace {
using moduleframe::X;

// Star arms RA, RB, RC (terminals A, B, C to the common node) to the sides of
// the equivalent delta between the terminal pairs.
void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X RA = in[0], RB = in[1], RC = in[2];
    const X S = static_cast<double>(1 / RA + 1 / RB + 1 / RC);
    out[0] = (RA * RB) * S;  // RAB
    out[1] = (RA * RC) * S;  // RAC
    out[2] = (RB * RC) * S;  // RBC
}
}  // namespace

moduleframe::Module Unit({"module_16",
                          "Y-Delta conversion",
                          {{"message02", "RA|\u03a9|resistor"},
                           {"message03", "RB|\u03a9|resistor"},
                           {"message04", "RC|\u03a9|resistor"}},
                          {{"message05", "RAB|\u03a9|resistor"},
                           {"message06", "RAC|\u03a9|resistor"},
                           {"message07", "RBC|\u03a9|resistor"}},
                          Formulas});
}  // namespace module_16
