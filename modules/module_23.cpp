#include "module_23.h"

#include "partbounds.h"
#include "realisation.h"
#include "twoport.h"

namespace module_23 {
namespace {
using moduleframe::X;
using circuitmodel::Ohm;
using circuitmodel::Scale;

// What no divider of positive resistors gives: a reference above 0 and below
// Vout, a current above 0 that the pin current does not cancel. The module
// refuses to calculate it.
constexpr circuits::Rules Rules = {{{circuits::InputRule::Positive, 0},
                                    {circuits::InputRule::Below, 0, 1},
                                    {circuits::InputRule::Positive, 2},
                                    {circuits::InputRule::SumPositive, 2, 3}}};
bool Precondition(const moduleframe::Values& in) { return !realisation::CheckInputs(Circuit, in); }

// The regulator holds its feedback pin at Vref: R2 from the pin to ground
// carries I, R1 from the output to the pin carries I and the current Ifb that
// flows into the pin.
void Formulas(const moduleframe::Values& in, moduleframe::Values& out) {
    const X Vref = in[0], Vout = in[1], I = in[2], Ifb = in[3];
    out[0] = (Vout - Vref) / (I + Ifb);
    out[1] = Vref / I;
}
// R1 from the output to the feedback pin fb, R2 from fb to ground; the
// regulator drives the output until fb stands at Vref, Ifb flows into its pin.
constexpr netlist::Netlist Wiring({{"out", "fb", 0}, {"fb", "0", 1}},
                                  {.drive = netlist::Drive::Regulator, .plus = "out", .minus = "0", .value = 0,
                                   .sense = "fb", .pin = 3});

// Vout must be met; I may move within its bound.
void Wanted(const circuitmodel::Circuit& c, circuitmodel::FigureValues& w) { w = {c.in[1], c.in[2], twoport::NaN}; }
// Vout = Vref·(1 + R1/R2) + Ifb·R1; I = Vref/R2.
void Measure(const circuitmodel::Circuit& c, const circuitmodel::PartValues& p, circuitmodel::FigureValues& m) {
    const X Vref = c.in[0], Ifb = c.in[3];
    m = {Vref * (1 + p[0] / p[1]) + Ifb * p[0], Vref / p[1], twoport::NaN};
}
void Watts(const circuitmodel::Circuit& c, const circuitmodel::PartValues& p, circuitmodel::PartValues& w) {
    const X Vref = c.in[0], Ifb = c.in[3];
    const X i1 = Vref / p[1] + Ifb;  // through R1, into the pin and R2
    w[0] = twoport::Square(i1) * p[0];
    w[1] = Vref * Vref / p[1];
}
}  // namespace

moduleframe::Module Unit({"module_23",
                          "Feedback divider for a regulator",
                          {{"message02", "Vref", "V", "reference voltage at the feedback pin"},
                           {"message03", "Vout", "V", "wanted output voltage"},
                           {"message04", "I", "A", "current in the lower resistor"},
                           {"message05", "Ifb", "A", "current into the feedback pin"}},
                          {{"message06", "R1", "\u03a9", "upper resistor, output to feedback pin"},
                           {"message07", "R2", "\u03a9", "lower resistor, feedback pin to ground"}},
                          Formulas,
                          Precondition});
const circuits::Record Circuit{
    .id = "regulator-feedback",
    .unit = &Unit,
    .wiring = Wiring,
    .model = circuitmodel::Builder(Wiring, {circuitmodel::Out("R1", 0), circuitmodel::Out("R2", 1)})
                 .Figures({{"Vout", "V", Scale::Linear, true, netlist::NodeVoltage("out", "0")},
                           {"I", "A", Scale::Linear, true, netlist::BranchCurrent("fb", "0"), 0.1}},
                          Wanted, Measure)
                 .Watts(Watts)
                 .Bound(realisation::CornerBound)
                 .m,
    .rules = Rules,
    .example = {0.6, 3.3, 100e-6, 50e-9},
};
}  // namespace module_23
