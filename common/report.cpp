#include "common/report.h"

#include "common/displaywidth.h"

namespace report {
namespace {

constexpr std::size_t SymbolWidth = 15;  // values begin in column 18
constexpr std::size_t RuleWidth = 80;

}  // namespace

std::string ParameterLine(const Parameter& parameter) {
    // Counted as shown: a figure's name may hold letters such as "ä".
    const std::size_t width = text::DisplayWidth(parameter.symbol);
    const std::size_t pad = width < SymbolWidth ? SymbolWidth - width : 0;
    return " " + parameter.symbol + ":" + std::string(pad, ' ') + parameter.value +
           (parameter.unit.empty() ? "" : " " + parameter.unit);
}

std::vector<std::string> Lines(const SizingReport& report) {
    const std::string rule(RuleWidth, '-');
    std::vector<std::string> lines;
    lines.push_back(report.title + " - " + report.moduleName);
    lines.push_back(rule);
    lines.push_back(report.inputHeading + ":");
    for (const auto& p : report.inputs) lines.push_back(ParameterLine(p));
    lines.emplace_back();
    lines.push_back(report.outputHeading + ":");
    for (const auto& p : report.outputs) lines.push_back(ParameterLine(p));
    if (!report.outputsNote.empty()) lines.push_back(report.outputsNote);
    if (!report.partsSection.empty()) {
        lines.emplace_back();
        lines.insert(lines.end(), report.partsSection.begin(), report.partsSection.end());
    }
    lines.push_back(rule);
    lines.push_back(report.closingLine);
    return lines;
}

std::string Text(const SizingReport& report) {
    std::string text;
    for (const auto& line : Lines(report)) text += line + "\n";
    return text;
}

}  // namespace report
