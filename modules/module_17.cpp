#include "module_17.h"

#include "terminals.h"

namespace module_17 {
namespace {
using moduleframe::X;
using circuitmodel::Out;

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

void Wanted(const circuitmodel::Circuit& c, circuitmodel::FigureValues& w) { terminals::OfDelta(c.in[0], c.in[1], c.in[2], w); }
void Measure(const circuitmodel::Circuit&, const circuitmodel::PartValues& p, circuitmodel::FigureValues& m) {
    terminals::OfStar(p[0], p[1], p[2], m);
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
    .model = terminals::Model(Wiring, {Out("RA", 0), Out("RB", 1), Out("RC", 2)}, Wanted, Measure),
    .rules = terminals::Rules,
    .example = {30, 30, 30},
};
}  // namespace module_17
