#pragma once
// What the Y-Delta and Delta-Y conversions share: three resistors joining
// the terminals a, b and c (a delta, or a star about a centre), every one
// above 0; their figures the resistance between two terminals with the third
// open, wanted as the other network's.

#include "circuit.h"
#include "partbounds.h"

namespace terminals {

using circuitmodel::FigureValues;
using circuitmodel::X;

// R(A–B), R(A–C), R(B–C) of a star with the arms a, b, c.
inline void OfStar(X a, X b, X c, FigureValues& r) { r = {a + b, a + c, b + c}; }
// The same of a delta with the sides ab, ac, bc.
inline void OfDelta(X ab, X ac, X bc, FigureValues& r) {
    const X s = ab + ac + bc;
    r = {ab * (ac + bc) / s, ac * (ab + bc) / s, bc * (ab + ac) / s};
}

// The model of a conversion with the resistor rows `rows` (row k the k-th
// resistor of the wiring).
constexpr circuitmodel::Model Model(const netlist::Netlist& wiring, std::initializer_list<circuitmodel::Row> rows,
                                    circuitmodel::WantedFn wanted, circuitmodel::MeasureFn measure) {
    using circuitmodel::Ohm;
    using circuitmodel::Scale;
    return circuitmodel::Builder(wiring, rows)
        .Figures({{"R(A\u2013B)", Ohm, Scale::Linear, true, netlist::Resistance("a", "b")},
                  {"R(A\u2013C)", Ohm, Scale::Linear, true, netlist::Resistance("a", "c")},
                  {"R(B\u2013C)", Ohm, Scale::Linear, true, netlist::Resistance("b", "c")}},
                 wanted, measure)
        .Bound(realisation::CornerBound)
        .m;
}

// Every resistor of the network to convert above 0.
inline constexpr circuits::Rules Rules = {
    {{circuits::InputRule::Positive, 0}, {circuits::InputRule::Positive, 1}, {circuits::InputRule::Positive, 2}}};

}  // namespace terminals
