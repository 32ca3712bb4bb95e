#include "module_06.h"

#include "attenuator.h"
#include "partbounds.h"

namespace module_06 {
namespace {
using namespace attenuator;
using namespace twoport;

void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X K = Ratio(in), Z = Impedance(in);
    out[0] = E(K) * Z / 2;
    out[1] = Z / 2;
    out[2] = F(K) * Z;
}

// R1 the bridges from in to out and from in_n to out_n, R2 the arms of the
// top line (in, m, out) and of the bottom line (in_n, m_n, out_n), R3 from m
// to m_n.
constexpr netlist::Netlist Wiring({{"in", "out", 0},
                                   {"in_n", "out_n", 0},
                                   {"in", "m", 1},
                                   {"m", "out", 1},
                                   {"in_n", "m_n", 1},
                                   {"m_n", "out_n", 1},
                                   {"m", "m_n", 2}},
                                  Source(true), Load(true));

Delta TopLine(const PartValues& p) { return {p[0], p[2], p[3]}; }
Delta BottomLine(const PartValues& p) { return {p[1], p[4], p[5]}; }
Tee SymmetricBridgedTee(const PartValues& p) {
    const Tee top = TopLine(p).Star(), bottom = BottomLine(p).Star();
    return {top.a + bottom.a, top.b + bottom.b, top.c + p[6] + bottom.c};
}
void Measure(const circuitmodel::Circuit& c, const PartValues& p, FigureValues& m) {
    FromTee(c, SymmetricBridgedTee(p), m);
}
void Watts(const circuitmodel::Circuit& c, const PartValues& p, PartValues& w) {
    const Currents i = Drive(SymmetricBridgedTee(p), Z(c), Uin(c));
    TopLine(p).Watts(i, w[0], w[2], w[3]);
    BottomLine(p).Watts(i, w[1], w[4], w[5]);  // the same currents, the other way round
    w[6] = Square(i.shunt) * p[6];
}
}  // namespace

moduleframe::Module Unit(Definition("module_06", "Bridged T-section attenuator, balanced", 3, Formulas,
                                    "Symmetric bridged T-section attenuator"));
const circuits::Record Circuit =
    Pad("balanced-bridged-t-pad", Unit, Wiring, Model(Wiring, 3, Measure, Watts, realisation::SymmetricBridgedBound));
}  // namespace module_06
