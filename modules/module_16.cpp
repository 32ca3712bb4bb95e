#include "module_16.h"

#include "terminals.h"

namespace module_16 {
namespace {
using moduleframe::X;
using circuitmodel::Out;

// Star arms RA, RB, RC (terminals A, B, C to the common node) to the sides of
// the equivalent delta between the terminal pairs.
void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X RA = in[0], RB = in[1], RC = in[2];
    const X S = static_cast<double>(1 / RA + 1 / RB + 1 / RC);
    out[0] = (RA * RB) * S;  // RAB
    out[1] = (RA * RC) * S;  // RAC
    out[2] = (RB * RC) * S;  // RBC
}
// The delta RAB, RAC, RBC between the terminals; its figures the resistance
// between two terminals with the third open, wanted as the star's.
constexpr netlist::Netlist Wiring({{"a", "b", 0}, {"a", "c", 1}, {"b", "c", 2}});

void Wanted(const circuitmodel::Circuit& c, circuitmodel::FigureValues& w) { terminals::OfStar(c.in[0], c.in[1], c.in[2], w); }
void Measure(const circuitmodel::Circuit&, const circuitmodel::PartValues& p, circuitmodel::FigureValues& m) {
    terminals::OfDelta(p[0], p[1], p[2], m);
}
}  // namespace

moduleframe::Module Unit({"module_16",
                          "Y-Delta conversion",
                          {{"message02", "RA", "\u03a9", "resistor"},
                           {"message03", "RB", "\u03a9", "resistor"},
                           {"message04", "RC", "\u03a9", "resistor"}},
                          {{"message05", "RAB", "\u03a9", "resistor"},
                           {"message06", "RAC", "\u03a9", "resistor"},
                           {"message07", "RBC", "\u03a9", "resistor"}},
                          Formulas});
const circuits::Record Circuit{
    .id = "y-delta",
    .unit = &Unit,
    .wiring = Wiring,
    .model = terminals::Model(Wiring, {Out("RAB", 0), Out("RAC", 1), Out("RBC", 2)}, Wanted, Measure),
    .rules = terminals::Rules,
    .example = {10, 20, 30},
};
}  // namespace module_16
