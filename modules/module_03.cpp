/*
 * Turns a ratio and impedance into a balanced T-section attenuator, which has one arm in each
 * line. Each arm gets A(K)·Z/2, so the two arms on one side add up to the unbalanced T's arm. The
 * shunt C(K)·Z joins the two junctions. Measure and Watts fold the five parts into one equivalent
 * Tee and reuse the unbalanced routines.
 */
#include "module_03.h"

#include "attenuator.h"
#include "partbounds.h"

namespace module_03 {
namespace {
using namespace attenuator;
using namespace twoport;

void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X K = Ratio(in), Z = Impedance(in);
    out[0] = A(K) * Z / 2;
    out[1] = C(K) * Z;
}

// R1 in the input and output arms of both lines (top: in, m, out; bottom:
// in_n, m_n, out_n), R2 between the two junctions m and m_n.
constexpr netlist::Netlist Wiring({{"in", "m", 0},
                                   {"m", "out", 0},
                                   {"in_n", "m_n", 0},
                                   {"m_n", "out_n", 0},
                                   {"m", "m_n", 1}},
                                  Source(true), Load(true));

// Parts 0 and 2 lie in series on the input current's path, so they add, and parts 1 and 3 do the
// same on the output. For example, two 50 Ω halves give the plain T's 100 Ω arm.
Tee SymmetricTTee(const PartValues& p) { return {p[0] + p[2], p[1] + p[3], p[4]}; }
void Measure(const circuitmodel::Circuit& c, const PartValues& p, FigureValues& m) {
    FromTee(c, SymmetricTTee(p), m);
}
// Both input arms carry i.in and both output arms carry i.out.
void Watts(const circuitmodel::Circuit& c, const PartValues& p, PartValues& w) {
    const Currents i = Drive(SymmetricTTee(p), Z(c), Uin(c));
    w[0] = Square(i.in) * p[0];
    w[1] = Square(i.out) * p[1];
    w[2] = Square(i.in) * p[2];
    w[3] = Square(i.out) * p[3];
    w[4] = Square(i.shunt) * p[4];
}
}  // namespace

moduleframe::Module Unit(Definition("module_03", "T-section attenuator, balanced", 2, Formulas,
                                    "Symmetric T-section attenuator"));
const circuits::Record Circuit =
    Pad("balanced-t-pad", Unit, Wiring, Model(Wiring, 2, Measure, Watts, realisation::CornerBound));
}  // namespace module_03
