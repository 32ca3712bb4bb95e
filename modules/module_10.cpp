/*
 * Defines the balanced L-section attenuator (b), with R1 split over both lines and R2 across the
 * output. Formulas halves the unbalanced series value for each line. SymmetricLbTee adds the two
 * halves back into one input-side tee arm, so Measure sees the unbalanced pad. In Watts, both
 * series resistors carry the input current and the shunt carries its own.
 */
#include "module_10.h"

#include "attenuator.h"
#include "partbounds.h"

namespace module_10 {
namespace {
using namespace attenuator;
using namespace twoport;

void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X K = Ratio(in), Z = Impedance(in);
    // Each line gets half of H(K)·Z.
    out[0] = H(K) * Z / 2;
    out[1] = F(K) * Z;
}

// R1 in series in both lines, R2 across the output.
constexpr netlist::Netlist Wiring({{"in", "out", 0}, {"in_n", "out_n", 0}, {"out", "out_n", 1}},
                                  Source(true), Load(true));

Tee SymmetricLbTee(const PartValues& p) { return {p[0] + p[1], 0, p[2]}; }
void Measure(const circuitmodel::Circuit& c, const PartValues& p, FigureValues& m) {
    FromTee(c, SymmetricLbTee(p), m);
}
void Watts(const circuitmodel::Circuit& c, const PartValues& p, PartValues& w) {
    const Currents i = Drive(SymmetricLbTee(p), Z(c), Uin(c));
    w[0] = Square(i.in) * p[0];
    w[1] = Square(i.in) * p[1];
    w[2] = Square(i.shunt) * p[2];
}
}  // namespace

moduleframe::Module Unit(Definition("module_10", "L-section attenuator (b), balanced", 2, Formulas,
                                    "Symmetric L-section attenuator (b)"));
const circuits::Record Circuit =
    Pad("balanced-l-pad-b", Unit, Wiring, Model(Wiring, 2, Measure, Watts, realisation::CornerBound, Shape::LSection));
}  // namespace module_10
