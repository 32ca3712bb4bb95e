#pragma once
// One circuit type as one record, defined in its own unit module_NN.cpp with
// every field named: a stable id, the module (its name, typed parameters
// with their message ids, formulas and precondition), its wiring (netlist),
// the model of what a network built with given resistors does
// (circuitmodel), the rules its inputs must keep, the rows typed as a loss
// or as a power, and an example. The registry (circuits.h) lists the
// records.

#include <array>
#include <cstdint>
#include <string_view>

#include "circuitmodel.h"
#include "moduleframe.h"
#include "netlist.h"

namespace circuits {

// A condition on the inputs without which no network of positive resistors
// does what is asked; checked in order before standard parts are chosen and
// where a result comes out negative. Each kind has one wording, naming the
// rows' symbols (partstext::RefusalText).
struct InputRule {
    enum Kind : std::uint8_t {
        None,      // no rule: the end of the record's list
        Divides,   // in[other] / in[row] above 1: row not 0, of the same sign, below other
                   // in magnitude (inputs that are not finite are left to the formulas)
        Positive,  // in[row] above 0
        Below,     // in[row] below in[other]
        SumPositive,  // in[row] + in[other] above 0 (a current and a pin's current)
        NotZero,      // in[row] not 0 (a divider's resistor that the formulas divide by)
        SumNotZero,   // in[row] + in[other] not 0 (two resistors in series or in parallel)
    };
    Kind kind = None;
    std::uint8_t row = 0;
    std::uint8_t other = 0;
};

inline constexpr int MaxRules = 4;
using Rules = std::array<InputRule, MaxRules>;

// An input row that may be typed as a loss in dB below another row.
struct Loss {
    std::int8_t row = -1;  // -1: none
    std::uint8_t reference = 0;
};

// An input row that may be typed as a power: the voltage that delivers it
// into the resistance of another row, U = √(P·Z).
struct PowerDrive {
    std::int8_t row = -1;  // -1: none
    std::uint8_t impedance = 0;
};

struct Record {
    // Stable text id ("t-pad"): the help pages' anchor, the drawing's key.
    std::string_view id;
    moduleframe::Module* unit = nullptr;
    netlist::Netlist wiring{};
    circuitmodel::Model model{};
    Rules rules{};
    Loss loss{};
    PowerDrive drive{};
    // Inputs with which the module calculates, for the tests and the
    // benchmarks.
    moduleframe::Values example{};
};

}  // namespace circuits
