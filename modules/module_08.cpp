/*
 * Defines the balanced L-section attenuator (a), with the series resistance split between both
 * lines. Formulas gives each series resistor half of the unbalanced R1. SymmetricLaTee adds the
 * two halves back into one output-side series arm, so the balanced pad is measured as the
 * unbalanced tee. In Watts, both series resistors carry the same output current.
 */
#include "module_08.h"

#include "attenuator.h"
#include "partbounds.h"

namespace module_08 {
namespace {
using namespace attenuator;
using namespace twoport;

void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X K = Ratio(in), Z = Impedance(in);
    // Each line gets half of E(K)·Z, so the two together match the unbalanced arm.
    out[0] = E(K) * Z / 2;
    out[1] = G(K) * Z;
}

// R1 in series in both lines, R2 across the input.
constexpr netlist::Netlist Wiring({{"in", "out", 0}, {"in_n", "out_n", 0}, {"in", "in_n", 1}},
                                  Source(true), Load(true));

Tee SymmetricLaTee(const PartValues& p) { return {0, p[0] + p[1], p[2]}; }
void Measure(const circuitmodel::Circuit& c, const PartValues& p, FigureValues& m) {
    FromTee(c, SymmetricLaTee(p), m);
}
void Watts(const circuitmodel::Circuit& c, const PartValues& p, PartValues& w) {
    const Currents i = Drive(SymmetricLaTee(p), Z(c), Uin(c));
    w[0] = Square(i.out) * p[0];
    w[1] = Square(i.out) * p[1];
    w[2] = Square(i.shunt) * p[2];
}
}  // namespace

moduleframe::Module Unit(Definition("module_08", "L-section attenuator (a), balanced", 2, Formulas,
                                    "Symmetric L-section attenuator (a)"));
const circuits::Record Circuit =
    Pad("balanced-l-pad-a", Unit, Wiring, Model(Wiring, 2, Measure, Watts, realisation::CornerBound, Shape::LSection));
}  // namespace module_08
