#include "module_17.h"

#include "partbounds.h"

namespace module_17 {
namespace {
using moduleframe::X;
using circuitmodel::Ohm;
using circuitmodel::Out;
using circuitmodel::Scale;

// Delta sides RAB, RAC, RBC to the arms of the equivalent star. The messages
// are numbered as in the Y-Delta module: star arms 02..04, delta sides 05..07.
void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X RAB = in[0], RAC = in[1], RBC = in[2];
    const X S = static_cast<double>((RAC + RAB) + RBC);
    out[0] = (RAC * RAB) / S;  // RA
    out[1] = (RBC * RAB) / S;  // RB
    out[2] = (RAC * RBC) / S;  // RC
}
// The star RA, RB, RC from the terminals to its centre s; its figures the
// resistance between two terminals with the third open, wanted as the delta's.
constexpr netlist::Netlist Wiring({{"a", "s", 0}, {"b", "s", 1}, {"c", "s", 2}});

void Wanted(const circuitmodel::Circuit& c, circuitmodel::FigureValues& w) {
    const X s = c.in[0] + c.in[1] + c.in[2];
    w = {c.in[0] * (c.in[1] + c.in[2]) / s, c.in[1] * (c.in[0] + c.in[2]) / s,
         c.in[2] * (c.in[0] + c.in[1]) / s};
}
void Measure(const circuitmodel::Circuit&, const circuitmodel::PartValues& p, circuitmodel::FigureValues& m) {
    m = {p[0] + p[1], p[0] + p[2], p[1] + p[2]};
}
}  // namespace

moduleframe::Module Unit({"module_17",
                          "Delta-Y conversion",
                          {{"message05", "RAB", "\u03a9", "resistor"},
                           {"message06", "RAC", "\u03a9", "resistor"},
                           {"message07", "RBC", "\u03a9", "resistor"}},
                          {{"message02", "RA", "\u03a9", "resistor"},
                           {"message03", "RB", "\u03a9", "resistor"},
                           {"message04", "RC", "\u03a9", "resistor"}},
                          Formulas});
const circuits::Record Circuit{
    .id = "delta-y",
    .unit = &Unit,
    .wiring = Wiring,
    .model = circuitmodel::Builder(Wiring, {Out("RA", 0), Out("RB", 1), Out("RC", 2)})
                 .Figures({{"R(A\u2013B)", Ohm, Scale::Linear, true, netlist::Resistance("a", "b")},
                           {"R(A\u2013C)", Ohm, Scale::Linear, true, netlist::Resistance("a", "c")},
                           {"R(B\u2013C)", Ohm, Scale::Linear, true, netlist::Resistance("b", "c")}},
                          Wanted, Measure)
                 .Bound(realisation::CornerBound)
                 .m,
    .rules = {{{circuits::InputRule::Positive, 0}, {circuits::InputRule::Positive, 1}, {circuits::InputRule::Positive, 2}}},
    .example = {30, 30, 30},
};
}  // namespace module_17
