#include "module_11.h"

namespace module_11 {
namespace {
using moduleframe::X;

// Series and parallel equivalent of R1 and R2.
void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X R1 = in[0], R2 = in[1];
    out[0] = R2 + R1;                   // Rs
    out[1] = (R2 * R1) / (R2 + R1);     // Rp, with the sum formed anew
}
// R1 and R2 in series between the terminals a and c.
constexpr netlist::Netlist Wiring({{"a", "b", 0}, {"b", "c", 1}});
}  // namespace

moduleframe::Module Unit({"module_11",
                          "Series and parallel equivalent resistance",
                          {{"message02", "R1", "\u03a9", "resistor"}, {"message03", "R2", "\u03a9", "resistor"}},
                          {{"message04", "Rs", "\u03a9", "equivalent resistance"},
                           {"message05", "Rp", "\u03a9", "equivalent resistance"}},
                          Formulas,
                          nullptr,
                          "Serial and paralell equivalent resistance"});
const circuits::Record Circuit{
    .id = "series-parallel",
    .unit = &Unit,
    .wiring = Wiring,
    .model = circuitmodel::Builder(Wiring, {circuitmodel::In("R1", 0), circuitmodel::In("R2", 1)})
                 .SpreadOutputs(2)
                 .m,
    .example = {100, 300},
};
}  // namespace module_11
