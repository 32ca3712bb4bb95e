#include "module_17.h"

namespace module_17 {
namespace {
using moduleframe::X;

// Delta sides RAB, RAC, RBC to the arms of the equivalent star. The messages
// are numbered as in the Y-Delta module: star arms 02..04, delta sides 05..07.
void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X RAB = in[0], RAC = in[1], RBC = in[2];
    const X S = static_cast<double>((RAC + RAB) + RBC);
    out[0] = (RAC * RAB) / S;  // RA
    out[1] = (RBC * RAB) / S;  // RB
    out[2] = (RAC * RBC) / S;  // RC
}
}  // namespace

moduleframe::Module Unit({"module_17",
                          "Delta-Y conversion",
                          {{"message05", "RAB|\u03a9|resistor"},
                           {"message06", "RAC|\u03a9|resistor"},
                           {"message07", "RBC|\u03a9|resistor"}},
                          {{"message02", "RA|\u03a9|resistor"},
                           {"message03", "RB|\u03a9|resistor"},
                           {"message04", "RC|\u03a9|resistor"}},
                          Formulas});
}  // namespace module_17
