#include "module_19.h"

#include "partbounds.h"
#include "twoport.h"

#include <cmath>

namespace module_19 {
namespace {
using moduleframe::X;
using circuitmodel::Ohm;
using circuitmodel::Out;
using circuitmodel::Scale;

constexpr X Ln10 = 2.302585092994045684L;

// The section matches Z1 (the higher impedance) to Z2; it computes nothing
// for Z1 < Z2 and leaves the earlier results standing.
bool Precondition(const moduleframe::Values& in) { return !std::isless(in[0], in[1]); }

// Minimum-loss L-section: R1 in series on the Z1 side, R2 across the Z2 side.
void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X Z1 = in[0], Z2 = in[1];
    const X R2 = static_cast<double>(Z2 / std::sqrt(1 - Z2 / Z1));
    const X R1 = static_cast<double>((Z2 * Z1) / R2);
    // Source voltage over load voltage, fed from Z1 and loaded with Z2.
    const X D = ((Z1 + R1) * (Z2 + R2)) / (Z2 * R2) + 1;
    const X x = static_cast<double>(2 * std::sqrt(Z1 / Z2) / D);
    out[0] = std::log(x) / Ln10 * -20;  // a, the loss in dB
    out[1] = R1;
    out[2] = R2;
}
// R1 in series from in to out on the Z1 side, R2 across the Z2 side; fed
// from Z1, loaded with Z2. Its loss is the available power of the source
// over the power in the load.
constexpr netlist::Netlist Wiring({{"in", "out", 0}, {"out", "0", 1}}, {netlist::Drive::Voltage, "in", "0", -1, 0},
                                  {"out", "0", 1});

// The loss of the minimum-loss section, as the module calculates it:
// with n = Z1/Z2 the power ratio (√n + √(n − 1))².
void Wanted(const circuitmodel::Circuit& c, circuitmodel::FigureValues& w) {
    const X n = c.in[0] / c.in[1];
    w = {c.in[0], c.in[1], twoport::Square(std::sqrt(n) + std::sqrt(n - 1))};
}
void Measure(const circuitmodel::Circuit& c, const circuitmodel::PartValues& p, circuitmodel::FigureValues& m) {
    const X z1 = c.in[0], z2 = c.in[1];
    const twoport::Ports ports = twoport::Solve({p[0], 0, p[1]}, z1, z2);
    // Available power E²/(4·Z1) over the load's Uout²/Z2.
    m = {ports.zin, ports.zout, twoport::Square(ports.e) * z2 / (4 * z1)};
}
}  // namespace

moduleframe::Module Unit({"module_19",
                          "L-section impedance converter",
                          {{"message02", "Z1", "\u03a9", "impedance"}, {"message03", "Z2", "\u03a9", "impedance"}},
                          {{"message04", "a", "dB", "damp"},
                           {"message05", "R1", "\u03a9", "resistor"},
                           {"message06", "R2", "\u03a9", "resistor"}},
                          Formulas,
                          Precondition});
const circuits::Record Circuit{
    .id = "l-section-converter",
    .unit = &Unit,
    .wiring = Wiring,
    .model = circuitmodel::Builder(Wiring, {Out("R1", 1), Out("R2", 2)})
                 .Figures({{"Zin", Ohm, Scale::Impedance, true,
                            netlist::PortResistance("in", "0", netlist::Termination::Load)},
                           {"Zout", Ohm, Scale::Impedance, true,
                            netlist::PortResistance("out", "0", netlist::Termination::Source)},
                           {"loss", "dB", Scale::PowerDb, true, netlist::AvailablePowerLoss()}},
                          Wanted, Measure)
                 .Bound(realisation::CornerBound)
                 .m,
    .rules = {{{circuits::InputRule::Positive, 1}, {circuits::InputRule::Below, 1, 0}}},
    .example = {600, 150},
};
}  // namespace module_19
