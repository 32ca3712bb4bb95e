/*
 * Turns a wanted ratio and impedance into a T-section attenuator: Formulas gives the arm
 * resistance A(K)·Z and the shunt C(K)·Z, and the circuit record wires them as three parts.
 * Measure and Watts both reduce the part values to one Tee, so the figures and the dissipation
 * come from the shared FromTee and Drive.
 */
#include "module_01.h"

#include "attenuator.h"
#include "partbounds.h"

namespace module_01 {
namespace {
using namespace attenuator;
using namespace twoport;

void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X K = Ratio(in), Z = Impedance(in);
    out[0] = A(K) * Z;
    out[1] = C(K) * Z;
}

// R1 in both arms, R2 the shunt from their junction m to the return line.
constexpr netlist::Netlist Wiring({{"in", "m", 0}, {"m", "out", 0}, {"m", "0", 1}},
                                  Source(false), Load(false));

Tee TTee(const PartValues& p) { return {p[0], p[1], p[2]}; }
void Measure(const circuitmodel::Circuit& c, const PartValues& p, FigureValues& m) { FromTee(c, TTee(p), m); }
// Each part dissipates the square of its current times its resistance: part 0 (in arm) carries
// i.in, part 1 (out arm) i.out and part 2 (shunt) i.shunt.
void Watts(const circuitmodel::Circuit& c, const PartValues& p, PartValues& w) {
    const Currents i = Drive(TTee(p), Z(c), Uin(c));
    w[0] = Square(i.in) * p[0];
    w[1] = Square(i.out) * p[1];
    w[2] = Square(i.shunt) * p[2];
}
}  // namespace

moduleframe::Module Unit(Definition("module_01", "T-section attenuator", 2, Formulas));
const circuits::Record Circuit =
    Pad("t-pad", Unit, Wiring, Model(Wiring, 2, Measure, Watts, realisation::CornerBound));
}  // namespace module_01
