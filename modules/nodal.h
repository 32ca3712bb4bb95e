#pragma once
// Nodal analysis of a circuit's wiring: the node voltages of its resistors
// with its source and load, solved in long double (Gaussian elimination of
// the modified nodal equations). It computes what any figure's probe
// (netlist::Probe) measures, and the power of every physical resistor and
// the voltage across it.
//
// It is the reference that the closed forms of the circuit models
// (circuitmodel.h) are checked against, not their replacement: it
// allocates, and a search over standard values never calls it.

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "circuitmodel.h"
#include "netlist.h"

namespace nodal {

using X = long double;

// What drives and loads the circuit, in volts, amperes and ohms.
struct Conditions {
    // The source's value: the voltage across, or the current into, its
    // terminals; the circuit sees it there whatever its internal resistance.
    X source = 1;
    // Its internal resistance: in series with a voltage source, across a
    // current source. 0: an ideal source. It terminates the input when the
    // source is zeroed and sets the source's available power.
    X sourceResistance = 0;
    X load = 0;  // the load's resistance, where the wiring has a load
    // The module's input rows, in their own units, for a probe that reads one.
    std::array<X, circuitmodel::InputRows> in{};
};

// The conditions that a circuit's figures and power assume, from its input
// rows as its wiring names them: the source's value (1 where the wiring
// names none: the figures are ratios) times `sourceUnit`, the size of that
// row's unit in volts or amperes (0.001 for a row in mA); its resistance
// (0 where none) and the load's.
Conditions ConditionsOf(const netlist::Netlist& wiring, const circuitmodel::Inputs& in, X sourceUnit = 1);

// Resistors between named nodes with their values, one per resistor, and
// the source and load of a netlist. A netlist's resistors, or any others: a
// resistor built as a pair of parts is two resistors.
struct Network {
    std::span<const netlist::Resistor> resistors;
    std::span<const X> values;
    netlist::Source source{};
    netlist::Load load{};
    netlist::Sense sense{};  // a wire, whatever the source and load
};

// The netlist's resistors at the values of its parts (the model's part
// order is the netlist's).
Network NetworkOf(const netlist::Netlist& wiring, const circuitmodel::PartValues& parts);

// What the probe measures, in the measure of its figure (a voltage ratio,
// not dB; a power ratio for a loss). Not a finite number where the network
// gives none (a load without voltage, a floating port). Nothing where the
// probe cannot be computed: ProbeKind::None, a node the network lacks, a
// source or load that the kind needs and the network does not have.
std::optional<X> Measure(const Network& network, const Conditions& conditions, const netlist::Probe& probe);

// Each resistor's power (negative for a negative resistance) and the voltage
// across it, from its `from` node to its `to` node.
struct Operating {
    std::vector<X> watts, volts;
};

// With the source at `drive` at its terminals and the load in place; NaN
// for every resistor where nothing drives the circuit.
Operating At(const Network& network, const Conditions& conditions, X drive);

struct Analysis {
    circuitmodel::FigureValues figures{};  // by their probes, in the figures' measures; NaN where none
    bool complete = true;  // false: a figure whose probe the analysis cannot compute
    X drive = 0;           // the source's value that the power assumes
    Operating parts;       // at that drive
};

// The figures by their probes, and each resistor's power and voltage where
// the circuit's power figures assume them: the source at its value, or, in a
// circuit whose figure is a meter's full scale (ProbeKind::LoadVoltageDrive,
// LoadCurrentDrive), at the drive that gives the meter its full scale.
Analysis Analyse(const Network& network, const Conditions& conditions,
                 std::span<const circuitmodel::FigureKind> figures);

}  // namespace nodal
