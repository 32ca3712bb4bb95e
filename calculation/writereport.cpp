/*
 * Builds the sizing report the window and the PDF show: the title, the module's name, the inputs
 * as the user typed them where possible, the outputs, the outputs' note and the standard-parts
 * section. ReportPartsSection writes that section as text lines: a heading with the series, the
 * parts per resistor and the tolerance, then either a note or the reason the search was refused,
 * then one line per row and per figure, the worst deviation, each part to buy and the target line.
 */
#include <array>
#include <cmath>
#include <string>

#include "calculation/writers.h"
#include "common/inputcell.h"
#include "common/numbers.h"
#include "common/partstext.h"
#include "common/report.h"
#include "messages/translator.h"

namespace calculation {

namespace {

// Only the first "%1" is replaced; a message without one comes back unchanged.
std::string Replaced(std::string text, std::string_view argument) {
    if (const auto at = text.find("%1"); at != std::string::npos) text.replace(at, 2, argument);
    return text;
}

// A value in the shown form, its number and its unit with the prefix apart
// ("21.964" "kΩ").
report::Parameter Shown(const Quantity& q, std::string_view separator) {
    // The split is at the last blank: "21.964 kΩ" gives "21.964" and "kΩ"; a text without a blank,
    // the no-value mark, goes whole into the value with no unit.
    const std::string shown = numbers::FormatQuantity(q.value, q.unit, separator, numbers::Digits::Shown);
    const auto blank = shown.rfind(' ');
    if (blank == std::string::npos) return {q.symbol, shown, {}};  // the no-value mark
    return {q.symbol, shown.substr(0, blank), shown.substr(blank + 1)};
}

// An input as the report shows it: a plain number as typed; a loss as typed
// with the voltage it means ("20 dB (1 V)"); a value written with a prefix, a
// resistor code or its unit in the shown form with its unit once ("27 kΩ").
report::Parameter InputLine(const Result& result, std::size_t row, const std::string& typed, std::string_view separator) {
    const Quantity& q = result.inputs[row];
    // The typed text is read again with the run's decimal separator and the forms this input row
    // accepts, to learn how it was written.
    const numbers::Reading reading = numbers::ReadValue(typed, numbers::Notation{std::string(separator), ""},
                                                        inputcell::AcceptOf(*result.circuit, static_cast<int>(row)));
    // A loss typed in dB keeps its number and adds the voltage it stands for, as "20 dB (1 V)".
    if (reading.result == numbers::ValueResult::Ok && reading.decibels)
        return {q.symbol, numbers::FormatValue(reading.value, separator) + " dB",
                "(" + numbers::FormatQuantity(q.value, q.unit, separator, numbers::Digits::Shown) + ")"};
    if (reading.result == numbers::ValueResult::Ok && (reading.prefixed || reading.withUnit)) return Shown(q, separator);
    // A plain number, and any text that does not read as a value, is shown as typed with the row's
    // unit.
    return {q.symbol, typed, q.unit};
}

}  // namespace

std::vector<std::string> ReportPartsSection(const Result& result, std::string_view outOfDate, std::string_view separator) {
    std::vector<std::string> lines;
    // Nothing for a circuit without resistors to buy.
    if (!result.parts || result.parts->refusal.reason == realisation::Reason::NoResistors) return lines;
    const realisation::Result& built = *result.parts;
    // The tolerance the search assumed; the spread is over the one asked for.
    const std::string tolerance = numbers::FormatValue(built.options.TolerancePercent(), separator) + " %";
    const std::string spreadOver = numbers::FormatValue(result.percent.value_or(0), separator) + " %";
    lines.push_back(translator::Message("tform1.partsheading.caption", "Standard parts") + " (" +
                    std::string(eseries::Name(built.options.series)) + "; " +
                    translator::Message("tform1.partsperresistor.accessiblename", "Parts per resistor") + ": " +
                    std::to_string(built.options.maxParts) + "; " +
                    translator::Message("tform1.partstolerance.accessiblename", "Tolerance") + ": \u00b1" + tolerance + "):");
    // A given note takes the place of the refusal text; a refused search ends the section here,
    // while an out-of-date note on a built network is followed by its lines.
    if (!outOfDate.empty())
        lines.push_back(" " + std::string(outOfDate));
    else if (!built.Ok())
        lines.push_back(" " + partstext::RefusalText(built.refusal, partstext::Form::Sentence, separator));
    if (!built.Ok()) return lines;

    // The values begin in column 18 as above.
    constexpr std::string_view Ohm = "\u03a9";
    for (int r = 0; r < built.rowCount; ++r) {
        const realisation::RowResult& row = built.rows[r];
        std::string details = "(";
        // A row built several times shows its count first, as "×3, ".
        if (row.count > 1) details += "\u00d7" + std::to_string(row.count) + ", ";
        details += Replaced(translator::Message("frmmain.message47", "ideal %1"),
                            numbers::FormatQuantity(row.ideal, Ohm, separator, numbers::Digits::Shown)) +
                   ", " + numbers::PercentText(static_cast<double>(row.deviation), true, separator) + ", " +
                   (row.hasWatts ? numbers::FormatQuantity(static_cast<double>(row.watts), "W", separator)
                                 : std::string(numbers::NoValue)) +
                   ")";
        lines.push_back(report::ParameterLine({std::string(row.symbol), partstext::PartsText(row.parts, separator), details}));
    }
    for (int f = 0; f < built.figureCount; ++f) {
        const circuitmodel::Figure& figure = built.figures[f];
        const std::string unit(figure.unit);
        std::string details = "(";
        if (figure.hasWanted)
            details += Replaced(translator::Message("frmmain.message48", "wanted %1"),
                                numbers::FormatQuantity(static_cast<double>(figure.wanted), unit, separator, numbers::Digits::Shown) +
                                    partstext::WithinText(figure, separator)) +
                       ", " + numbers::PercentText(static_cast<double>(figure.deviation), true, separator) + ", ";
        // In dB as RF engineers read it: a level's deviation, an impedance's return loss.
        if (!std::isnan(figure.deviationDb))
            details += numbers::DecibelText(static_cast<double>(figure.deviationDb), true, separator) + ", ";
        if (!std::isnan(figure.returnLoss))
            details += translator::Message("result.column.returnloss", "return loss") + " " +
                       numbers::DecibelText(static_cast<double>(figure.returnLoss), false, separator) + ", ";
        // Read for every figure but used only when a spread was calculated.
        const circuitmodel::Range& spread = result.partsSpread.figures[f];
        if (result.percent)
            details += "\u00b1" + spreadOver + ": " +
                       numbers::FormatQuantity(static_cast<double>(spread.min), unit, separator, numbers::Digits::Shown) +
                       " \u2026 " +
                       numbers::FormatQuantity(static_cast<double>(spread.max), unit, separator, numbers::Digits::Shown);
        else if (details.ends_with(", "))
            details.resize(details.size() - 2);  // no spread: nothing after the last
        // A figure with no wanted value, no dB figure and no spread gets no parenthesis at all, as
        // "(" alone is dropped.
        details = details == "(" ? std::string() : details + ")";
        // The figure is shown as a quantity: its name as symbol, its unit, no description and the
        // achieved value.
        report::Parameter line = Shown({FigureName(figure.name), unit, {}, static_cast<double>(figure.achieved)}, separator);
        // The details follow the unit after a blank, or stand alone where the figure has no unit.
        if (!details.empty()) line.unit += (line.unit.empty() ? "" : " ") + details;
        lines.push_back(report::ParameterLine(line));
    }
    // The worst deviation of the figures, and the target it is judged against.
    lines.push_back(report::ParameterLine(
        {translator::Message("result.column.worst", "worst"), numbers::PercentText(static_cast<double>(built.worst), false, separator),
         "(" + Replaced(translator::Message("report.message01", "target %1"),
                        numbers::PercentText(built.options.Target(), false, separator)) + ")"}));
    // What to buy: each part where it sits, its power, voltage and class; then the target.
    for (const partstext::BoughtPart& part : partstext::PartsBought(built))
        lines.push_back(" " + part.reference + " (" + numbers::FormatQuantity(part.ohms, Ohm, separator, numbers::Digits::Part) + "): " +
                        numbers::FormatQuantity(static_cast<double>(part.load.watts), "W", separator) + ", " +
                        numbers::FormatQuantity(static_cast<double>(part.load.volts), "V", separator) + ", " +
                        translator::Message("result.column.rating", "rating") + " " +
                        partstext::RatingText(part.load.rating, separator));
    // The target line only appears where there are figures to judge.
    if (built.figureCount > 0) lines.push_back(" " + partstext::TargetText(built, result.partsTyped, separator));
    return lines;
}

report::SizingReport Report(const Result& result, const std::vector<std::string>& typed, std::string_view note,
                            std::string_view separator, std::string closingLine) {
    report::SizingReport r;
    r.title = translator::Message("frmmain.message17", "Sizing report");
    r.moduleName = result.name;
    r.inputHeading = translator::Message("tform1.label3.caption", "Initial values");
    for (std::size_t row = 0; row < result.inputs.size(); ++row) {
        const Quantity& q = result.inputs[row];
        // Rows the typed texts cover show the input as typed; any further rows show the calculated
        // value in the shown form.
        r.inputs.push_back(row < typed.size() ? InputLine(result, row, typed[row], separator)
                                              : Shown(q, separator));
    }
    r.outputHeading = translator::Message("tform1.label2.caption", "Calculated values");
    for (const Quantity& q : result.outputs) r.outputs.push_back(Shown(q, separator));
    r.outputsNote = std::string(note);
    // The outputs' note is passed on as the parts section's out-of-date note, so one note marks
    // both.
    r.partsSection = ReportPartsSection(result, note, separator);
    r.closingLine = std::move(closingLine);
    return r;
}

}  // namespace calculation
