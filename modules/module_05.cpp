#include "module_05.h"

#include "attenuator.h"
#include "partbounds.h"

namespace module_05 {
namespace {
using namespace attenuator;
using namespace twoport;

void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X K = Ratio(in), Z = Impedance(in);
    out[0] = E(K) * Z;
    out[1] = in[2];  // Z itself
    out[2] = F(K) * Z;
}

// R1 the bridge from in to out, R2 the arms from in and out to their
// junction m, R3 the shunt from m to the return line.
constexpr netlist::Netlist Wiring({{"in", "out", 0}, {"in", "m", 1}, {"m", "out", 1}, {"m", "0", 2}},
                                  Source(false), Load(false));

Delta BridgedLine(const PartValues& p) { return {p[0], p[1], p[2]}; }
Tee BridgedTee(const PartValues& p) {
    Tee t = BridgedLine(p).Star();
    t.c += p[3];
    return t;
}
void Measure(const circuitmodel::Circuit& c, const PartValues& p, FigureValues& m) { FromTee(c, BridgedTee(p), m); }
void Watts(const circuitmodel::Circuit& c, const PartValues& p, PartValues& w) {
    const Currents i = Drive(BridgedTee(p), Z(c), Uin(c));
    BridgedLine(p).Watts(i, w[0], w[1], w[2]);
    w[3] = Square(i.shunt) * p[3];
}
}  // namespace

moduleframe::Module Unit(Definition("module_05", "Bridged T-section attenuator", 3, Formulas));
const circuits::Record Circuit =
    Pad("bridged-t-pad", Unit, Wiring, Model(Wiring, 3, Measure, Watts, realisation::BridgedBound));
}  // namespace module_05
