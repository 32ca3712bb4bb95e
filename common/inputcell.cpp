#include "common/inputcell.h"

#include "messages/translator.h"

namespace inputcell {
namespace {

// Module numbers with rules of their own.
constexpr std::uint8_t AttenuatorCount = 10;  // module numbers 0..9
constexpr std::uint8_t VoltmeterMultiplier = 13;
constexpr std::uint8_t AmmeterShunt = 14;

}  // namespace

Cell Read(std::string_view typed, const numbers::Notation& notation, std::uint8_t module, int row, double uin) {
    const std::string_view text = typed.empty() ? std::string_view("0") : typed;
    const bool loss = module < AttenuatorCount && row == 1;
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
    if (module < AttenuatorCount)
        return inputs[0] / inputs[1] < 0
                   ? translator::Message("frmmain.message27", "Uin and Uout must have the same sign.")
                   : translator::Message("frmmain.message28",
                                         "Uout must be below Uin: a resistive network cannot raise the voltage.");
    if (module == VoltmeterMultiplier)
        return translator::Message("frmmain.message29", "The range Uin must be above the voltmeter's own Uv.");
    if (module == AmmeterShunt)
        return translator::Message("frmmain.message30", "The range Iin must be above the ammeter's own Ia.");
    return translator::Message("frmmain.message31", "A negative initial value gives it.");
}

}  // namespace inputcell
