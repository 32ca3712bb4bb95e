#include <string>

#include "calculation/writers.h"
#include "common/numbers.h"
#include "common/partstext.h"
#include "common/report.h"
#include "messages/translator.h"

namespace calculation {

namespace {

std::string Replaced(std::string text, std::string_view argument) {
    if (const auto at = text.find("%1"); at != std::string::npos) text.replace(at, 2, argument);
    return text;
}

}  // namespace

std::vector<std::string> ReportPartsSection(const Result& result, std::string_view outOfDate, std::string_view separator) {
    std::vector<std::string> lines;
    // Nothing for a circuit without resistors to buy.
    if (!result.parts || result.parts->refusal.reason == realisation::Reason::NoResistors) return lines;
    const realisation::Result& built = *result.parts;
    const std::string tolerance = numbers::FormatValue(result.percent.value_or(0), separator) + " %";
    lines.push_back(translator::Message("tform1.partsheading.caption", "Standard parts") + " (" +
                    std::string(eseries::Name(built.options.series)) + "; " +
                    translator::Message("tform1.partsperresistor.accessiblename", "Parts per resistor") + ": " +
                    std::to_string(built.options.maxParts) + "; " +
                    translator::Message("tform1.partstolerance.accessiblename", "Tolerance") + ": \u00b1" + tolerance + "):");
    if (!outOfDate.empty())
        lines.push_back(" " + std::string(outOfDate));
    else if (!built.Ok())
        lines.push_back(" " + partstext::RefusalText(built.refusal, partstext::Form::Sentence, separator));
    if (!built.Ok()) return lines;

    // The values begin in column 18 as above: the symbol alone, so that
    // its bytes are its width.
    constexpr std::string_view Ohm = "\u03a9";
    for (int r = 0; r < built.rowCount; ++r) {
        const realisation::RowResult& row = built.rows[r];
        std::string details = "(";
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
                                numbers::ShownOrNone(static_cast<double>(figure.wanted), separator) + " " + unit) +
                       ", " + numbers::PercentText(static_cast<double>(figure.deviation), false, separator) + ", ";
        const circuitmodel::Range& spread = result.partsSpread.figures[f];
        details += "\u00b1" + tolerance + ": " + numbers::ShownOrNone(static_cast<double>(spread.min), separator) +
                   " \u2026 " + numbers::ShownOrNone(static_cast<double>(spread.max), separator) + " " + unit + ")";
        lines.push_back(report::ParameterLine({std::string(figure.name),
                                               numbers::ShownOrNone(static_cast<double>(figure.achieved), separator),
                                               unit + " " + details}));
    }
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
        r.inputs.push_back({q.symbol, row < typed.size() ? typed[row] : numbers::FormatValue(q.value, separator), q.unit});
    }
    r.outputHeading = translator::Message("tform1.label2.caption", "Calculated values");
    for (const Quantity& q : result.outputs) r.outputs.push_back({q.symbol, numbers::FormatValue(q.value, separator), q.unit});
    r.outputsNote = std::string(note);
    r.partsSection = ReportPartsSection(result, note, separator);
    r.closingLine = std::move(closingLine);
    return r;
}

}  // namespace calculation
