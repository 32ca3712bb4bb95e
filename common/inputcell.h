#pragma once
// The input grid's Value cells as Calculate reads them: the number a cell
// holds, what the cell shows afterwards, and why a calculated resistance
// came out negative. Standard library only, so it is tested without a
// window.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/numbers.h"
#include "modules/realisation.h"

namespace circuits {
struct Record;
}

namespace inputcell {

struct Cell {
    numbers::ValueResult result = numbers::ValueResult::NotANumber;
    double value = 0;    // the number passed to the module (for a loss in dB, the voltage)
    std::string shown;   // the cell's text afterwards (numbers::ShownInput)
    std::string reason;  // not Ok: why, as RefusalReason words it
    double tolerance = 0; // the input's own tolerance as a fraction ("12 V ±5 %": 0.05); 0 for none
    // Ok, yet no passive network does it: a loss of 0 dB or less (the
    // calculation is refused with it, realisation::Reason::LossNotPositive).
    std::optional<realisation::Refusal> refusal;
};

// The symbol of input row `row` as the window shows it (the English one
// before the module's texts are loaded); empty for a row the circuit lacks.
std::string Symbol(const circuits::Record& circuit, int row);

// What input row `row` of the circuit takes after a number: the
// row's unit, and a loss in dB or a power where the circuit's record says so.
numbers::Accept AcceptOf(const circuits::Record& circuit, int row);

// Why a text typed into input row `row` of the circuit was
// refused as `reading` says, in the language of the run: "not a number",
// "out of range", "digits grouped like thousands", "wrong unit V, R1 takes
// Ω", "a loss in dB is for Uout only", "a power in dBm is for Uin only". Empty for a reading that is Ok. The
// window and the command line put it after the value they name.
std::string RefusalReason(const numbers::Reading& reading, const circuits::Record& circuit, int row);

// Reads the text of input row `row` of the circuit; an empty
// text counts as "0". The row's unit may follow the number (AcceptOf).
// `known` are the values of the other rows of the same
// Calculate. The row that the circuit's record takes as a loss (an
// attenuator's Uout) may be a loss in dB below the record's reference row
// (Uin); the row it takes as a drive (an attenuator's Uin) may be a power,
// "2 W", "500 mW", "33 dBm", read as the voltage that delivers it into the
// record's impedance row (Z). A loss or power that gives no finite voltage
// is out of range; a loss of 0 dB or less is read, with its refusal. A
// tolerance may follow the value, "±" or "+/-" and a percentage from 0 to
// below 100 ("0.6 V ±1 %", "12±5%", "12 V +/-5 %"): the cell then keeps its
// text as typed.
Cell Read(std::string_view typed, const numbers::Notation& notation, const circuits::Record& circuit, int row,
          const std::array<double, 8>& known);

// A typed value split at its tolerance ("12 V ±5 %": "12 V" and 0.05): the
// whole text and 0 where it has none; `ok` false where the tolerance is no
// percentage from 0 to below 100.
struct Toleranced {
    std::string_view value;
    double tolerance = 0;
    bool ok = true;
};
Toleranced SplitTolerance(std::string_view typed, const numbers::Notation& notation);

// Why a tolerance was refused, in the language in force.
std::string ToleranceReason();

// The rows whose value follows from others (a power, then a loss), in the
// order to read them again once the others are known: -1 for none.
std::array<int, 2> DependentRows(const circuits::Record& circuit);

// Why the circuit gave a negative resistance with these inputs (rows 0..7),
// in the language in force: the first of the record's rules that they break,
// worded as its refusal ("No passive network: Uout must be below Uin."), or
// a negative input.
std::string NegativeResistanceCause(const circuits::Record& circuit, const std::array<double, 8>& inputs);

}  // namespace inputcell
