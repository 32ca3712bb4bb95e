#include "module_20.h"

#include "twoport.h"

#include <cmath>

namespace module_20 {
namespace {
using moduleframe::X;

constexpr X Pi = 3.141592653589793238462643383279502884L;
constexpr X CurrentDensity = 5;       // A/mm^2
constexpr X Resistivity = 0.0175L;    // copper, ohm mm^2/m

// A copper wire that carries Ir (mA) at 5 A/mm^2 and has the resistance R.
void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X Ir = in[0], R = in[1];
    const X I = static_cast<double>(Ir / 1000);
    const X d = static_cast<double>(std::sqrt(I / (Pi * CurrentDensity)) * 2);
    const X radius = d / 2;
    out[0] = d;
    out[1] = R / (Resistivity / (Pi * (radius * radius)));  // R over the resistance of one metre
}
// The wire between its ends a and b, carrying Ir (in mA). It is one
// resistor, but no standard part: it is cut to length.
constexpr netlist::Netlist Wiring({{"a", "b", 0}}, {netlist::Drive::Current, "a", "b", 0});

void Watts(const circuitmodel::Circuit& c, const circuitmodel::PartValues& p, circuitmodel::PartValues& w) {
    w[0] = twoport::Square(c.in[0] / 1000) * p[0];
}
}  // namespace

moduleframe::Module Unit({"module_20",
                          "Shunt resistor from Cu wire",
                          {{"message02", "Ir", "mA", "input current"}, {"message03", "R", "\u03a9", "resistor"}},
                          {{"message04", "d", "mm", "diameter of wire"}, {"message05", "l", "m", "length of wire"}},
                          Formulas});
const circuits::Record Circuit{
    .id = "copper-wire-shunt",
    .unit = &Unit,
    .wiring = Wiring,
    .model = circuitmodel::Builder(Wiring, {circuitmodel::In("R", 1)}).Watts(Watts).m,
    .example = {1000, 0.1},
};
}  // namespace module_20
