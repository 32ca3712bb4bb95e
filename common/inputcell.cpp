#include "common/inputcell.h"

#include "messages/translator.h"
#include "modules/circuits.h"

namespace inputcell {

Cell Read(std::string_view typed, const numbers::Notation& notation, std::uint8_t module, int row, double uin) {
    const std::string_view text = typed.empty() ? std::string_view("0") : typed;
    const circuits::Record* record = circuits::Find(module);
    const bool loss = record && record->loss.row == row;
    const numbers::Reading reading = numbers::ReadValue(text, notation, loss);
    Cell cell;
    cell.result = reading.result;
    cell.value = reading.value;
    if (cell.result != numbers::ValueResult::Ok) return cell;
    if (reading.decibels && !numbers::VoltageFromLoss(uin, reading.value, cell.value)) {
        cell.result = numbers::ValueResult::OutOfRange;
        cell.value = 0;
        return cell;
    }
    cell.shown = numbers::ShownInput(text, reading, notation);
    return cell;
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
