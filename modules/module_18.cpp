#include "module_18.h"

#include "partbounds.h"
#include "twoport.h"

namespace module_18 {
namespace {
using moduleframe::X;
using circuitmodel::Scale;

// Fourth arm of a balanced Wheatstone bridge: R1 * R2 = R3 * Rx, with R1
// opposite R2 and R3 opposite Rx.
void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X R1 = in[0], R2 = in[1], R3 = in[2];
    out[0] = (R2 * R1) / R3;
}
// Arms of positive resistance; R3 = 0 has no balance.
constexpr circuits::Rules Rules = {
    {{circuits::InputRule::Positive, 0}, {circuits::InputRule::Positive, 1}, {circuits::InputRule::Positive, 2}}};

// The bridge fed with 1 V between a and c: R1 from a to b, R3 from b to c,
// Rx from a to d, R2 from d to c; the galvanometer between b and d. Rx is
// the arm the module calculates and standard parts build.
constexpr netlist::Netlist Wiring({{"a", "b", 0}, {"d", "c", 1}, {"b", "c", 2}, {"a", "d", 3}},
                                  {netlist::Drive::Voltage, "a", "c"});

// Balanced, the voltage across Rx is the voltage across R1 (Rx/R2 = R1/R3);
// UG, the voltage that the galvanometer sees, shows how far a bridge of
// standard parts is from balance.
void Wanted(const circuitmodel::Circuit& c, circuitmodel::FigureValues& w) {
    w = {c.in[0] / (c.in[0] + c.in[2]), twoport::NaN, twoport::NaN};
}
void Measure(const circuitmodel::Circuit&, const circuitmodel::PartValues& p, circuitmodel::FigureValues& m) {
    const X ux = p[3] / (p[3] + p[1]);
    m = {ux, p[2] / (p[0] + p[2]) - p[1] / (p[3] + p[1]), twoport::NaN};
}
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
    .model = circuitmodel::Builder(Wiring, {circuitmodel::In("R1", 0), circuitmodel::In("R2", 1), circuitmodel::In("R3", 2),
                                            circuitmodel::Out("Rx", 0)})
                 .Figures({{"Ux", "V", Scale::Linear, true, netlist::NodeVoltage("a", "d")},
                           {"UG", "V", Scale::Linear, false, netlist::NodeVoltage("b", "d")}},
                          Wanted, Measure)
                 .Bound(realisation::CornerBound)
                 .SpreadOutputs(1)
                 .m,
    .rules = Rules,
    .example = {100, 200, 50},
};
}  // namespace module_18
