#pragma once
// What the attenuator modules share: their
// messages, the terms of the voltage ratio K = Uin / Uout, and the pieces of
// their records.
//
// Conventions of their circuit models: the section is fed at its input port
// from a source of internal resistance Z and loaded at its output port with
// Z; the voltages are taken at the section's terminals.
//   attenuation  20·lg(Uin/Uout), measured as the voltage ratio K = Uin/Uout
//   Zin          input resistance with the output loaded with Z
//   Zout         output resistance with the input terminated in Z
//   power        with Uin applied at the input terminals and the load Z

#include "circuit.h"
#include "twoport.h"

namespace attenuator {

using moduleframe::X;

// Uin, Uout, Z as input rows 0..2; R1, R2 (and R3 with three resistors) as outputs.
// `former`: the English name of earlier versions, when another.
moduleframe::Definition Definition(std::string_view unit, std::string_view name, int resistors,
                                   moduleframe::Formulas formulas, std::string_view former = {});

// K, rounded to double and kept: every formula uses this value.
inline double Ratio(const moduleframe::Values& in) { return static_cast<double>(X(in[0]) / X(in[1])); }
inline X Impedance(const moduleframe::Values& in) { return in[2]; }

inline X A(X K) { return (K - 1) / (1 + K); }
inline X B(X K) { return (1 + K) / (K - 1); }
inline X C(X K) { return (2 * K) / (K * K - 1); }
inline X D(X K) { return (K * K - 1) / (2 * K); }
inline X E(X K) { return K - 1; }
inline X F(X K) { return 1 / (K - 1); }
inline X G(X K) { return K / (K - 1); }
inline X H(X K) { return (K - 1) / K; }

// --- The circuit models ----------------------------------------------------------

using circuitmodel::FigureValues;
using circuitmodel::PartValues;

inline X Uin(const circuitmodel::Circuit& c) { return c.in[0]; }
inline X Z(const circuitmodel::Circuit& c) { return c.in[2]; }

// Attenuation, Zin and Zout of a T fed from Z and loaded with Z.
inline void FromTee(const circuitmodel::Circuit& c, const twoport::Tee& t, FigureValues& m) {
    const twoport::Ports p = twoport::Solve(t, Z(c), Z(c));
    m = {p.k, p.zin, p.zout};
}

// The wanted figures: K and Z in and out; an L-section matches its input only.
void Wanted(const circuitmodel::Circuit& c, FigureValues& w);
void LSectionWanted(const circuitmodel::Circuit& c, FigureValues& w);

// The source with the internal resistance Z at the input port, the load Z at
// the output port; balanced: between the two lines.
constexpr netlist::Source Source(bool balanced) {
    return {netlist::Drive::Voltage, "in", balanced ? "in_n" : "0", 0, 2};
}
constexpr netlist::Load Load(bool balanced) { return {"out", balanced ? "out_n" : "0", 2}; }

enum class Shape : std::uint8_t { Full, LSection };

// The model of an attenuator with rows R1, R2 (and R3 when `rows` is 3).
constexpr circuitmodel::Model Model(const netlist::Netlist& wiring, int rows,
                                    circuitmodel::MeasureFn measure, circuitmodel::WattsFn watts,
                                    circuitmodel::BoundFn bound, Shape shape = Shape::Full) {
    using circuitmodel::Scale;
    using netlist::Termination;
    constexpr circuitmodel::FigureKind Attenuation{"attenuation", "dB", Scale::VoltageDb, true,
                                                   netlist::VoltageRatio()};
    const circuitmodel::FigureKind Zin{
        "Zin", circuitmodel::Ohm, Scale::Impedance, true,
        netlist::PortResistance(wiring.source.plus, wiring.source.minus, Termination::Load)};
    // An L-section's Zout is shown, not asked for.
    const circuitmodel::FigureKind Zout{
        "Zout", circuitmodel::Ohm, Scale::Impedance, shape == Shape::Full,
        netlist::PortResistance(wiring.load.plus, wiring.load.minus, Termination::Source)};
    using circuitmodel::Out;
    circuitmodel::Builder b = rows == 3 ? circuitmodel::Builder(wiring, {Out("R1", 0), Out("R2", 1), Out("R3", 2)})
                                        : circuitmodel::Builder(wiring, {Out("R1", 0), Out("R2", 1)});
    b.Figures({Attenuation, Zin, Zout}, shape == Shape::Full ? Wanted : LSectionWanted, measure);
    return b.Watts(watts).Bound(bound).m;
}

// An attenuator's record: what is its own (id, unit, wiring, model) and what
// every pad shares: Uout (row 1) below Uin (row 0) and Z above 0; Uout may
// be typed as a loss in dB below Uin, Uin as the power it delivers into Z.
// The example: 20 dB at 50 Ω.
constexpr circuits::Record Pad(std::string_view id, moduleframe::Module& unit, const netlist::Netlist& wiring,
                               const circuitmodel::Model& model) {
    using circuits::InputRule;
    return {
        .id = id,
        .unit = &unit,
        .wiring = wiring,
        .model = model,
        .rules = {{{InputRule::Divides, 1, 0}, {InputRule::Positive, 2}}},
        .loss = {.row = 1, .reference = 0},
        .drive = {.row = 0, .impedance = 2},
        .example = {10, 1, 50},
    };
}

}  // namespace attenuator
