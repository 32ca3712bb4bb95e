#pragma once
// The wiring of a circuit as data: named nodes, the physical resistors
// between them, and the source and load that the circuit's figures assume.
//
// Node names: "0" is the ground (the return line of an unbalanced circuit);
// "in" and "out" are the ports, "in_n" and "out_n" their second terminals
// in a balanced circuit; "a", "b", "c" the terminals of a circuit without
// ports; any other name an inner node.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace netlist {

inline constexpr int MaxResistors = 7;  // of one circuit (the symmetric bridged T)

// One physical resistor. `row` is the resistor row of the circuit model
// whose value it has; the resistors of a netlist are the model's parts in
// their order (those of a row one after another, rows in order).
struct Resistor {
    std::string_view from, to;
    std::uint8_t row = 0;
};

enum class Drive : std::uint8_t {
    None,       // nothing drives the circuit (a network between terminals)
    Voltage,    // a voltage source between plus and minus
    Current,    // a current source into plus, out of minus
    Regulator,  // an ideal error amplifier: it drives plus (against minus) so
                // that the node `sense` stands at `value` above minus, the
                // reference; the current of input row `pin` flows out of
                // `sense` into the regulator's pin
};

// What drives the circuit where its figures and power assume it. `value`
// is the input row of the voltage across (or the current into) its
// terminals that the power figures assume, in that row's unit; -1 where the
// figures need none (they are ratios). `resistance` is the input row of its
// internal resistance, behind which the figures see the circuit fed; -1: an
// ideal source.
struct Source {
    Drive drive = Drive::None;
    std::string_view plus, minus;
    std::int8_t value = -1;
    std::int8_t resistance = -1;
    std::string_view sense{};  // a regulator's feedback node
    std::int8_t pin = -1;      // a regulator's pin current: its input row; -1: none
};

// A resistance across plus and minus that is not a part: a termination, or
// the meter that the circuit serves.
struct Load {
    std::string_view plus, minus;
    std::int8_t resistance = -1;  // its input row; -1: no load
    bool Present() const { return resistance >= 0; }
};

// A 0 V source from plus to minus in series with a branch: the ammeter that
// reads the current of that branch (the current divider's output), a wire
// to everything else. The netlist prints its current, i(vsense).
struct Sense {
    std::string_view plus{}, minus{};
    std::int8_t output = -1;  // the module's output row that is the current it reads; -1: none
    bool Present() const { return output >= 0; }
};

// What a figure measures, as a measurement on the circuit's wiring: the
// nodes or terminals it needs, the source and load from the netlist. The
// nodal analysis (nodal.h) computes each kind; the tests check the closed
// forms and the simulated netlist through it.
enum class ProbeKind : std::uint8_t {
    None,            // no probe: nothing checks the figure
    VoltageRatio,    // K = U(source's terminals) / U(load), fed behind the
                     // source's resistance and loaded: an attenuation
    PortResistance,  // into plus–minus, with `termination` at the other port
    SourceCurrent,   // the current the source drives into the circuit at its value
    Resistance,      // between the terminals plus and minus of the parts alone,
                     // every other terminal open
    NodeVoltage,     // U(plus, minus) with the source at its value and the load
    LoadVoltageDrive,  // the source's value at which the voltage across the load
                       // is input row `row`: a voltmeter's full scale
    LoadCurrentDrive,  // the source's value at which the current through the
                       // load is input row `row`: an ammeter's full scale
    AvailablePowerLoss,  // the available power of the source behind its
                         // resistance, E²/(4·Rs), over the power in the load
    BranchCurrent,   // the current from plus to minus through the resistors
                     // that join them, with the source at its value
};

// What terminates the circuit while a port's resistance is measured.
enum class Termination : std::uint8_t {
    None,
    Load,    // the load in place, the source taken away: looking into the input
    Source,  // the source zeroed behind its own resistance (a voltage source a
             // short, a current source open), the load taken away: looking
             // back into the output
};

struct Probe {
    ProbeKind kind = ProbeKind::None;
    std::string_view plus{}, minus{};  // its nodes or terminals, where the kind needs them
    Termination termination = Termination::None;
    std::int8_t row = -1;          // the input row it reads, where the kind needs one
};

constexpr Probe VoltageRatio() { return {ProbeKind::VoltageRatio}; }
constexpr Probe PortResistance(std::string_view plus, std::string_view minus, Termination t) {
    return {ProbeKind::PortResistance, plus, minus, t};
}
constexpr Probe SourceCurrent() { return {ProbeKind::SourceCurrent}; }
constexpr Probe Resistance(std::string_view a, std::string_view b) { return {ProbeKind::Resistance, a, b}; }
constexpr Probe NodeVoltage(std::string_view plus, std::string_view minus) {
    return {ProbeKind::NodeVoltage, plus, minus};
}
constexpr Probe LoadVoltageDrive(std::int8_t row) { return {ProbeKind::LoadVoltageDrive, {}, {}, {}, row}; }
constexpr Probe LoadCurrentDrive(std::int8_t row) { return {ProbeKind::LoadCurrentDrive, {}, {}, {}, row}; }
constexpr Probe AvailablePowerLoss() { return {ProbeKind::AvailablePowerLoss}; }
constexpr Probe BranchCurrent(std::string_view plus, std::string_view minus) {
    return {ProbeKind::BranchCurrent, plus, minus};
}

struct Netlist {
    std::uint8_t count = 0;
    std::array<Resistor, MaxResistors> resistors{};
    Source source{};
    Load load{};
    Sense sense{};

    constexpr Netlist() = default;
    constexpr Netlist(std::initializer_list<Resistor> parts, Source s = {}, Load l = {}, Sense a = {})
        : source(s), load(l), sense(a) {
        for (const Resistor& r : parts) resistors[count++] = r;
    }
};

}  // namespace netlist
