/*
 * Turns the text typed into a circuit's input row into a Cell. A tolerance after ± or +/- is split
 * off, and the value is read against the row's unit. A dB loss or a power is then converted using
 * other known inputs. Refusals get a translated reason that names the row by its descriptor
 * symbol, and the circuit's drive and loss rows decide where dBm and dB belong.
 */
#include "common/inputcell.h"

#include <optional>
#include <utility>

#include "common/descriptor.h"
#include "common/partstext.h"
#include "messages/translator.h"
#include "modules/circuits.h"

namespace inputcell {
namespace {

// Null for any row outside the unit's inputs, negative ones included.
const moduleframe::Parameter* Parameter(const circuits::Record& circuit, int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= circuit.unit->Inputs().size()) return nullptr;
    return &circuit.unit->Inputs()[static_cast<std::size_t>(row)];
}

}  // namespace

// The descriptor's symbol field, or the parameter's own symbol when that field is empty; empty for
// an unknown row.
std::string Symbol(const circuits::Record& circuit, int row) {
    const moduleframe::Parameter* parameter = Parameter(circuit, row);
    if (!parameter) return {};
    const std::string shown = descriptor::DescriptorField(circuit.unit->GetInputName(static_cast<std::uint8_t>(row)), 1);
    return shown.empty() ? std::string(parameter->Symbol()) : shown;
}

// The row's unit, empty for an unknown row, then whether it is the loss row and whether it is the
// drive row.
numbers::Accept AcceptOf(const circuits::Record& circuit, int row) {
    const moduleframe::Parameter* parameter = Parameter(circuit, row);
    return {parameter ? parameter->Unit() : std::string_view(), circuit.loss.row == row, circuit.drive.row == row};
}

std::string RefusalReason(const numbers::Reading& reading, const circuits::Record& circuit, int row) {
    using numbers::ValueResult;
    switch (reading.result) {
    case ValueResult::Ok: return {};
    case ValueResult::NotANumber: return translator::Message("inputcell.message01", "not a number");
    case ValueResult::OutOfRange: return translator::Message("inputcell.message02", "out of range");
    case ValueResult::Ambiguous: return translator::Message("inputcell.message03", "digits grouped like thousands");
    case ValueResult::WrongUnit: {
        const std::string_view unit = AcceptOf(circuit, row).unit;
        if (unit.empty())
            return partstext::Filled(translator::Message("inputcell.message04", "wrong unit %1, %2 takes a plain number"),
                                     {reading.unit, Symbol(circuit, row)});
        return partstext::Filled(translator::Message("inputcell.message05", "wrong unit %1, %2 takes %3"),
                                 {reading.unit, Symbol(circuit, row), unit});
    }
    // For NotAllowedHere, dBm is explained by the drive row and any other unit by the loss row, or
    // by a general text when that row is negative.
    case ValueResult::NotAllowedHere: break;
    }
    if (reading.unit == "dBm") {
        if (circuit.drive.row >= 0)
            return partstext::Filled(translator::Message("inputcell.message08", "a power in dBm is for %1 only"),
                                     {Symbol(circuit, circuit.drive.row)});
        return translator::Message("inputcell.message09", "a power in dBm is for an attenuator's Uin only");
    }
    if (circuit.loss.row >= 0)
        return partstext::Filled(translator::Message("inputcell.message06", "a loss in dB is for %1 only"),
                                 {Symbol(circuit, circuit.loss.row)});
    return translator::Message("inputcell.message07", "a loss in dB is for an attenuator's Uout only");
}

namespace {

// A tolerance after its sign: a number and "%", from 0 to below 100, as a
// fraction; none where it is not one.
std::optional<double> ReadTolerance(std::string_view text, const numbers::Notation& notation) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // Example: "5 %" gives 0.05, while "100 %", a NaN or a prefixed reading gives none.
    if (!text.ends_with('%')) return std::nullopt;
    text.remove_suffix(1);
    const numbers::Reading reading = numbers::ReadValue(text, notation, {});
    if (reading.result != numbers::ValueResult::Ok || reading.prefixed || !(reading.value >= 0) ||
        !(reading.value < 100))
        return std::nullopt;
    return reading.value / 100;
}

}  // namespace

// ± is tried before +/-. "12 V ±5 %" gives the value "12 V" and tolerance 0.05; a bad tolerance
// still splits off the value but leaves ok false and tolerance 0.
Toleranced SplitTolerance(std::string_view typed, const numbers::Notation& notation) {
    Toleranced split{typed, 0, true};
    for (const std::string_view sign : {std::string_view("\u00b1"), std::string_view("+/-")}) {
        const auto at = typed.find(sign);
        if (at == std::string_view::npos) continue;
        split.value = typed.substr(0, at);
        while (!split.value.empty() && split.value.back() == ' ') split.value.remove_suffix(1);
        const std::optional<double> tolerance = ReadTolerance(typed.substr(at + sign.size()), notation);
        split.ok = tolerance.has_value();
        split.tolerance = tolerance.value_or(0);
        return split;
    }
    return split;
}

std::string ToleranceReason() {
    return translator::Message("inputcell.message10",
                               "a tolerance is a percentage from 0 to below 100 % after \u00b1, as in 12 V \u00b15 %");
}

Cell Read(std::string_view typed, const numbers::Notation& notation, const circuits::Record& circuit, int row,
          const std::array<double, 8>& known) {
    // A tolerance after the value: the value is read without it, and the
    // cell keeps the text as typed.
    if (const Toleranced split = SplitTolerance(typed, notation); split.value.size() != typed.size()) {
        if (!split.ok) {
            Cell cell;
            cell.result = numbers::ValueResult::NotANumber;
            cell.reason = ToleranceReason();
            return cell;
        }
        // The value part goes through this same function; the typed text, tolerance included, then
        // becomes the shown form.
        Cell cell = Read(split.value, notation, circuit, row, known);
        if (cell.result != numbers::ValueResult::Ok) return cell;
        cell.tolerance = split.tolerance;
        cell.shown = std::string(typed);
        return cell;
    }
    // An empty cell reads as 0.
    const std::string_view text = typed.empty() ? std::string_view("0") : typed;
    const numbers::Reading reading = numbers::ReadValue(text, notation, AcceptOf(circuit, row));
    Cell cell;
    cell.result = reading.result;
    cell.value = reading.value;
    // A dB loss is converted with the known input at the loss's reference, and a power with the
    // one at the drive's impedance; a failed conversion becomes OutOfRange with value 0.
    const bool resolved =
        cell.result != numbers::ValueResult::Ok ||
        (reading.decibels ? numbers::VoltageFromLoss(known[circuit.loss.reference], reading.value, cell.value)
         : reading.power != numbers::Power::None
             ? numbers::VoltageFromPower(reading.value, reading.power, known[circuit.drive.impedance], cell.value)
             : true);
    if (!resolved) {
        cell.result = numbers::ValueResult::OutOfRange;
        cell.value = 0;
    }
    if (cell.result != numbers::ValueResult::Ok) {
        // The copy carries the final result, so a failed conversion is reported as out of range.
        numbers::Reading refused = reading;
        refused.result = cell.result;
        cell.reason = RefusalReason(refused, circuit, row);
        return cell;
    }
    cell.shown = numbers::ShownInput(text, reading, notation);
    // A loss of 0 dB or less, or NaN, keeps result Ok but adds a refusal naming the parameter's
    // symbol.
    if (reading.decibels && !(reading.value > 0)) {
        cell.refusal.emplace();
        cell.refusal->reason = realisation::Reason::LossNotPositive;
        cell.refusal->symbol = circuit.unit->Inputs()[static_cast<std::size_t>(row)].Symbol();
    }
    return cell;
}

// Drive row, then loss row; each is negative where the circuit has none.
std::array<int, 2> DependentRows(const circuits::Record& circuit) { return {circuit.drive.row, circuit.loss.row}; }

// The broken input that CheckInputs reports, as a sentence, or else a general text.
std::string NegativeResistanceCause(const circuits::Record& circuit, const std::array<double, 8>& inputs) {
    if (const auto broken = realisation::CheckInputs(circuit, inputs))
        return partstext::RefusalText(*broken, partstext::Form::Sentence);
    return translator::Message("frmmain.message31", "A negative initial value gives it.");
}

}  // namespace inputcell
