#include "module_02.h"

#include "attenuator.h"
#include "partbounds.h"

namespace module_02 {
namespace {
using namespace attenuator;
using namespace twoport;

void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X K = Ratio(in), Z = Impedance(in);
    out[0] = B(K) * Z;
    out[1] = D(K) * Z;
}

// R1 across the input and across the output, R2 in series between them.
constexpr netlist::Netlist Wiring({{"in", "0", 0}, {"out", "0", 0}, {"in", "out", 1}},
                                  Source(false), Load(false));

void Measure(const circuitmodel::Circuit& c, const PartValues& p, FigureValues& m) {
    const X z = Z(c);
    const X loaded = Parallel(p[1], z);  // output shunt with the load
    const X fed = Parallel(p[0], z);     // input shunt with the source
    m = {(p[2] + loaded) / loaded, Parallel(p[0], p[2] + loaded), Parallel(p[1], p[2] + fed)};
}
void Watts(const circuitmodel::Circuit& c, const PartValues& p, PartValues& w) {
    const X z = Z(c), u = Uin(c);
    const X series = u / (p[2] + Parallel(p[1], z));
    w[0] = Square(u) / p[0];
    w[1] = Square(series * z / (p[1] + z)) * p[1];
    w[2] = Square(series) * p[2];
}
}  // namespace

moduleframe::Module Unit(Definition("module_02", "Pi-section attenuator", 2, Formulas));
const circuits::Record Circuit =
    Pad("pi-pad", Unit, Wiring, Model(Wiring, 2, Measure, Watts, realisation::CornerBound));
}  // namespace module_02
