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
    None,     // nothing drives the circuit (a network between terminals)
    Voltage,  // a voltage source between plus and minus
    Current,  // a current source into plus, out of minus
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
};

// A resistance across plus and minus that is not a part: a termination, or
// the meter that the circuit serves.
struct Load {
    std::string_view plus, minus;
    std::int8_t resistance = -1;  // its input row; -1: no load
    bool Present() const { return resistance >= 0; }
};

// A resistor of the circuit whose value the module calculates but which is
// no part of its model: nothing is chosen for it and no figure depends on
// it (the Wheatstone bridge's fourth arm, the unknown that balances it).
struct Calculated {
    std::string_view from, to;
    std::int8_t output = -1;  // the module's output row that holds its value; -1: none
    bool Present() const { return output >= 0; }
};

struct Netlist {
    std::uint8_t count = 0;
    std::array<Resistor, MaxResistors> resistors{};
    Source source{};
    Load load{};
    Calculated calculated{};

    constexpr Netlist() = default;
    constexpr Netlist(std::initializer_list<Resistor> parts, Source s = {}, Load l = {}, Calculated c = {})
        : source(s), load(l), calculated(c) {
        for (const Resistor& r : parts) resistors[count++] = r;
    }
};

}  // namespace netlist
