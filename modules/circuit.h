#pragma once
// One circuit type as one record, defined in its own unit module_NN.cpp:
// the module (its name, typed parameters with their message ids, formulas
// and precondition), its wiring (netlist), the model of what a network
// built with given resistors does (circuitmodel), the checks of its inputs
// before standard parts are chosen, and its special cases. The registry
// (circuits.h) lists the records.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "circuitmodel.h"
#include "moduleframe.h"
#include "netlist.h"

namespace circuits {

// Why a calculated resistance came out negative; the text layer words it.
enum class NegativeCause : std::uint8_t {
    NegativeInput,   // a negative initial value gives it
    OppositeSigns,   // Uin and Uout have opposite signs
    RaisesVoltage,   // Uout above Uin: a resistive network cannot raise the voltage
    VoltmeterRange,  // the range Uin below the voltmeter's own Uv
    AmmeterRange,    // the range Iin below the ammeter's own Ia
};

// A condition on the inputs without which no network of positive resistors
// does what is asked; checked in order before standard parts are chosen.
// The refusal names the rows' symbols.
struct InputRule {
    enum Kind : std::uint8_t {
        Divides,   // in[other] / in[row] above 1: row not 0, of the same sign, below other
                   // in magnitude (inputs that are not finite are left to the formulas)
        Positive,  // in[row] above 0
        Below,     // in[row] below in[other]
    };
    Kind kind;
    std::uint8_t row;
    std::uint8_t other = 0;
};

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

// What the window and the command line say when the module's own test of
// its inputs (its precondition) refuses them: this message (identifier and
// English text), or, where none is given, the first of the record's rules
// that the inputs break, worded as a refusal.
struct Refused {
    std::string_view id, english;
};

struct Record {
    moduleframe::Module* unit = nullptr;
    netlist::Netlist wiring{};
    circuitmodel::Model model{};
    std::uint8_t ruleCount = 0;
    std::array<InputRule, 3> rules{};
    Loss loss{};
    PowerDrive drive{};
    NegativeCause (*negative)(const moduleframe::Values& in) = nullptr;  // none: NegativeInput
    Refused refused{};
    // Inputs with which the module calculates, for the tests and the
    // benchmarks.
    moduleframe::Values example{};

    constexpr Record() = default;
    constexpr Record(moduleframe::Module& u, const netlist::Netlist& w, const circuitmodel::Model& m,
                     const moduleframe::Values& e, std::initializer_list<InputRule> checks = {}, Loss l = {},
                     NegativeCause (*cause)(const moduleframe::Values&) = nullptr, PowerDrive d = {},
                     Refused message = {})
        : unit(&u), wiring(w), model(m), loss(l), drive(d), negative(cause), refused(message), example(e) {
        for (const InputRule& r : checks) rules[ruleCount++] = r;
    }

    NegativeCause CauseOfNegative(const moduleframe::Values& in) const {
        return negative ? negative(in) : NegativeCause::NegativeInput;
    }
};

}  // namespace circuits
