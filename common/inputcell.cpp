#include "common/inputcell.h"

#include "common/descriptor.h"
#include "common/partstext.h"
#include "messages/translator.h"
#include "modules/circuits.h"

namespace inputcell {
namespace {

const moduleframe::Message* Parameter(std::uint8_t module, int row) {
    const circuits::Record* record = circuits::Find(module);
    if (!record || row < 0 || static_cast<std::size_t>(row) >= record->unit->Inputs().size()) return nullptr;
    return &record->unit->Inputs()[static_cast<std::size_t>(row)];
}

// The row's symbol as the window shows it (the English one before the
// module's texts are loaded).
std::string Symbol(std::uint8_t module, int row) {
    const moduleframe::Message* parameter = Parameter(module, row);
    if (!parameter) return {};
    const std::string shown =
        descriptor::DescriptorField(circuits::Find(module)->unit->GetInputName(static_cast<std::uint8_t>(row)), 1);
    return shown.empty() ? std::string(parameter->Symbol()) : shown;
}

}  // namespace

numbers::Accept AcceptOf(std::uint8_t module, int row) {
    const moduleframe::Message* parameter = Parameter(module, row);
    const circuits::Record* record = circuits::Find(module);
    return {parameter ? parameter->Unit() : std::string_view(), record && record->loss.row == row,
            record && record->drive.row == row};
}

std::string RefusalReason(const numbers::Reading& reading, std::uint8_t module, int row) {
    using numbers::ValueResult;
    switch (reading.result) {
    case ValueResult::Ok: return {};
    case ValueResult::NotANumber: return translator::Message("inputcell.message01", "not a number");
    case ValueResult::OutOfRange: return translator::Message("inputcell.message02", "out of range");
    case ValueResult::Ambiguous: return translator::Message("inputcell.message03", "digits grouped like thousands");
    case ValueResult::WrongUnit: {
        const std::string_view unit = AcceptOf(module, row).unit;
        if (unit.empty())
            return partstext::Filled(translator::Message("inputcell.message04", "wrong unit %1, %2 takes a plain number"),
                                     {reading.unit, Symbol(module, row)});
        return partstext::Filled(translator::Message("inputcell.message05", "wrong unit %1, %2 takes %3"),
                                 {reading.unit, Symbol(module, row), unit});
    }
    case ValueResult::NotAllowedHere: break;
    }
    const circuits::Record* record = circuits::Find(module);
    if (reading.unit == "dBm") {
        if (record && record->drive.row >= 0)
            return partstext::Filled(translator::Message("inputcell.message08", "a power in dBm is for %1 only"),
                                     {Symbol(module, record->drive.row)});
        return translator::Message("inputcell.message09", "a power in dBm is for an attenuator's Uin only");
    }
    if (record && record->loss.row >= 0)
        return partstext::Filled(translator::Message("inputcell.message06", "a loss in dB is for %1 only"),
                                 {Symbol(module, record->loss.row)});
    return translator::Message("inputcell.message07", "a loss in dB is for an attenuator's Uout only");
}

Cell Read(std::string_view typed, const numbers::Notation& notation, std::uint8_t module, int row,
          const std::array<double, 8>& known) {
    const std::string_view text = typed.empty() ? std::string_view("0") : typed;
    const circuits::Record* record = circuits::Find(module);
    const numbers::Reading reading = numbers::ReadValue(text, notation, AcceptOf(module, row));
    Cell cell;
    cell.result = reading.result;
    cell.value = reading.value;
    const bool resolved =
        cell.result != numbers::ValueResult::Ok ||
        (reading.decibels ? numbers::VoltageFromLoss(known[record->loss.reference], reading.value, cell.value)
         : reading.power != numbers::Power::None
             ? numbers::VoltageFromPower(reading.value, reading.power, known[record->drive.impedance], cell.value)
             : true);
    if (!resolved) {
        cell.result = numbers::ValueResult::OutOfRange;
        cell.value = 0;
    }
    if (cell.result != numbers::ValueResult::Ok) {
        numbers::Reading refused = reading;
        refused.result = cell.result;
        cell.reason = RefusalReason(refused, module, row);
        return cell;
    }
    cell.shown = numbers::ShownInput(text, reading, notation);
    return cell;
}

std::array<int, 2> DependentRows(std::uint8_t module) {
    const circuits::Record* record = circuits::Find(module);
    if (!record) return {-1, -1};
    return {record->drive.row, record->loss.row};
}

std::string NegativeResistanceCause(std::uint8_t module, const std::array<double, 8>& inputs) {
    const circuits::Record* record = circuits::Find(module);
    switch (record ? record->CauseOfNegative(inputs) : circuits::NegativeCause::NegativeInput) {
    case circuits::NegativeCause::OppositeSigns:
        return translator::Message("frmmain.message27", "Uin and Uout must have the same sign.");
    case circuits::NegativeCause::RaisesVoltage:
        return translator::Message("frmmain.message28",
                                   "Uout must be below Uin: a resistive network cannot raise the voltage.");
    case circuits::NegativeCause::VoltmeterRange:
        return translator::Message("frmmain.message29", "The range Uin must be above the voltmeter's own Uv.");
    case circuits::NegativeCause::AmmeterRange:
        return translator::Message("frmmain.message30", "The range Iin must be above the ammeter's own Ia.");
    case circuits::NegativeCause::NegativeInput: break;
    }
    return translator::Message("frmmain.message31", "A negative initial value gives it.");
}

}  // namespace inputcell
