/*
 * Defines the unbalanced L-section attenuator (a). Formulas derives the series R1 and the
 * input-side shunt R2 from the ratio and impedance inputs. Builds from standard parts are checked
 * by mapping them onto a tee with no input-side series arm. Measure and Watts share that mapping,
 * so part 0 must stay R1 and part 1 must stay R2.
 */
#include "module_07.h"

#include "attenuator.h"
#include "partbounds.h"

namespace module_07 {
namespace {
using namespace attenuator;
using namespace twoport;

void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X K = Ratio(in), Z = Impedance(in);
    out[0] = E(K) * Z;
    out[1] = G(K) * Z;
}

// R1 in series from in to out, R2 across the input.
constexpr netlist::Netlist Wiring({{"in", "out", 0}, {"in", "0", 1}},
                                  Source(false), Load(false));

Tee LaTee(const PartValues& p) { return {0, p[0], p[1]}; }
void Measure(const circuitmodel::Circuit& c, const PartValues& p, FigureValues& m) { FromTee(c, LaTee(p), m); }
void Watts(const circuitmodel::Circuit& c, const PartValues& p, PartValues& w) {
    const Currents i = Drive(LaTee(p), Z(c), Uin(c));
    // R1 sits after the shunt, so it carries the output-side current.
    w[0] = Square(i.out) * p[0];
    w[1] = Square(i.shunt) * p[1];
}
}  // namespace

moduleframe::Module Unit(Definition("module_07", "L-section attenuator (a)", 2, Formulas));
const circuits::Record Circuit =
    Pad("l-pad-a", Unit, Wiring, Model(Wiring, 2, Measure, Watts, realisation::CornerBound, Shape::LSection));
}  // namespace module_07
