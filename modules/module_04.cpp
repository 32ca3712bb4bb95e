#include "module_04.h"

#include "attenuator.h"
#include "partbounds.h"

namespace module_04 {
namespace {
using namespace attenuator;
using namespace twoport;

void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X K = Ratio(in), Z = Impedance(in);
    out[0] = A(K) * Z;
    out[1] = B(K) * Z;
    out[2] = in[2];  // Z itself
}

// The lattice: R1 straight from in to out and from in_n to out_n, R2 across
// from in to out_n and from in_n to out. R3 is the termination Z drawn with
// it, not a part: the load.
constexpr netlist::Netlist Wiring({{"in", "out", 0}, {"in_n", "out_n", 0}, {"in", "out_n", 1}, {"in_n", "out", 1}},
                                  Source(true), Load(true));

// Its open-circuit impedances, over s = the sum of the four arms:
// z11 = (R1t + R2bt)(R2tb + R1b)/s, z22 = (R1t + R2tb)(R2bt + R1b)/s,
// z12 = (R2tb·R2bt − R1t·R1b)/s, and z11·z22 − z12² = (sum of the four
// products of three)/s.
struct Lattice {
    X s, p11, p22, p12, det;  // each times s (det times s²/s)
    explicit Lattice(const PartValues& p) {
        const X r1t = p[0], r1b = p[1], r2tb = p[2], r2bt = p[3];
        s = r1t + r1b + r2tb + r2bt;
        p11 = (r1t + r2bt) * (r2tb + r1b);
        p22 = (r1t + r2tb) * (r2bt + r1b);
        p12 = r2tb * r2bt - r1t * r1b;
        det = r1t * r2tb * r1b + r1t * r2tb * r2bt + r1t * r1b * r2bt + r2tb * r1b * r2bt;
    }
};
void Measure(const circuitmodel::Circuit& c, const PartValues& p, FigureValues& m) {
    const Lattice l(p);
    const X z = Z(c);
    const X n = l.det + l.p11 * z;
    m = {n / (l.p12 * z), n / (l.p22 + l.s * z), (l.det + l.p22 * z) / (l.p11 + l.s * z)};
}
void Watts(const circuitmodel::Circuit& c, const PartValues& p, PartValues& w) {
    const Lattice l(p);
    const X z = Z(c), u = Uin(c);
    const X load = u * l.p12 / (l.det + l.p11 * z);  // current in the load
    const X r1t = p[0], r1b = p[1], r2tb = p[2], r2bt = p[3];
    // Each output terminal is fed from both input terminals through one
    // straight and one cross arm.
    w[0] = Square((u + load * r2bt) / (r1t + r2bt)) * r1t;
    w[3] = Square((u - load * r1t) / (r1t + r2bt)) * r2bt;
    w[1] = Square((u + load * r2tb) / (r1b + r2tb)) * r1b;
    w[2] = Square((u - load * r1b) / (r1b + r2tb)) * r2tb;
}
}  // namespace

moduleframe::Module Unit(Definition("module_04", "Lattice attenuator", 3, Formulas,
                                             "Symmetric cross L-section attenuator"));
const circuits::Record Circuit =
    Pad("lattice-pad", Unit, Wiring, Model(Wiring, 3, Measure, Watts, realisation::LatticeBound));
}  // namespace module_04
