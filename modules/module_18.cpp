#include "module_18.h"

namespace module_18 {
namespace {
using moduleframe::X;

// Fourth arm of a balanced Wheatstone bridge: R1 * R2 = R3 * Rx, with R1
// opposite R2 and R3 opposite Rx.
void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X R1 = in[0], R2 = in[1], R3 = in[2];
    out[0] = (R2 * R1) / R3;
}
// The bridge between the supply terminals a and c: R1 from a to b, R3 from b
// to c, R2 from d to c; the fourth arm, Rx from a to d, is what the module
// calculates, not a part.
constexpr netlist::Netlist Wiring({{"a", "b", 0}, {"d", "c", 1}, {"b", "c", 2}}, {}, {}, {"a", "d", 0});
}  // namespace

moduleframe::Module Unit({"module_18",
                          "Wheatstone bridge",
                          {{"message02", "R1", "\u03a9", "resistor"},
                           {"message03", "R2", "\u03a9", "resistor"},
                           {"message04", "R3", "\u03a9", "resistor"}},
                          {{"message05", "Rx", "\u03a9", "resistor"}},
                          Formulas,
                          nullptr,
                          "Wheatstone-bridge"});
const circuits::Record Circuit{
    .id = "wheatstone-bridge",
    .unit = &Unit,
    .wiring = Wiring,
    .model = circuitmodel::Builder(Wiring, {circuitmodel::In("R1", 0), circuitmodel::In("R2", 1), circuitmodel::In("R3", 2)})
                 .SpreadOutputs(1)
                 .m,
    .example = {100, 200, 50},
};
}  // namespace module_18
