/*
 * Defines the unbalanced L-section attenuator (b). Formulas derives the series R1 = H(K)·Z and the
 * output-side shunt R2 = F(K)·Z from the ratio and impedance inputs. LbTee places R1 as the tee's
 * input-side arm and leaves no output-side arm. Measure and Watts share that mapping, so R1
 * dissipates with the input current.
 */
#include "module_09.h"

#include "attenuator.h"
#include "partbounds.h"

namespace module_09 {
namespace {
using namespace attenuator;
using namespace twoport;

void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X K = Ratio(in), Z = Impedance(in);
    out[0] = H(K) * Z;
    out[1] = F(K) * Z;
}

// R1 in series from in to out, R2 across the output.
constexpr netlist::Netlist Wiring({{"in", "out", 0}, {"out", "0", 1}},
                                  Source(false), Load(false));

Tee LbTee(const PartValues& p) { return {p[0], 0, p[1]}; }
void Measure(const circuitmodel::Circuit& c, const PartValues& p, FigureValues& m) { FromTee(c, LbTee(p), m); }
void Watts(const circuitmodel::Circuit& c, const PartValues& p, PartValues& w) {
    const Currents i = Drive(LbTee(p), Z(c), Uin(c));
    w[0] = Square(i.in) * p[0];
    w[1] = Square(i.shunt) * p[1];
}
}  // namespace

moduleframe::Module Unit(Definition("module_09", "L-section attenuator (b)", 2, Formulas));
const circuits::Record Circuit =
    Pad("l-pad-b", Unit, Wiring, Model(Wiring, 2, Measure, Watts, realisation::CornerBound, Shape::LSection));
}  // namespace module_09
