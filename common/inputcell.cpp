#include "common/inputcell.h"

#include "messages/translator.h"
#include "modules/circuits.h"

namespace inputcell {

Cell Read(std::string_view typed, const numbers::Notation& notation, std::uint8_t module, int row,
          const std::array<double, 8>& known) {
    const std::string_view text = typed.empty() ? std::string_view("0") : typed;
    const circuits::Record* record = circuits::Find(module);
    const bool loss = record && record->loss.row == row, drive = record && record->drive.row == row;
    const numbers::Reading reading = numbers::ReadValue(text, notation, loss, drive);
    Cell cell;
    cell.result = reading.result;
    cell.value = reading.value;
    if (cell.result != numbers::ValueResult::Ok) return cell;
    const bool resolved =
        reading.decibels    ? numbers::VoltageFromLoss(known[record->loss.reference], reading.value, cell.value)
        : reading.power != numbers::Power::None
            ? numbers::VoltageFromPower(reading.value, reading.power, known[record->drive.impedance], cell.value)
            : true;
    if (!resolved) {
        cell.result = numbers::ValueResult::OutOfRange;
        cell.value = 0;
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
