#include "calculation/calculation.h"

#include <algorithm>

#include "common/inputcell.h"
#include "modules/modulelist.h"

namespace calculation {

Reading Read(std::uint8_t module, const std::vector<std::string>& texts, const numbers::Notation& notation) {
    Reading reading;
    const int rows = std::min(static_cast<int>(texts.size()), circuitmodel::InputRows);
    const auto read = [&](int row) {
        const inputcell::Cell cell = inputcell::Read(texts[row], notation, module, row, reading.values);
        if (cell.result != numbers::ValueResult::Ok) {
            reading.badRow = row;
            reading.result = cell.result;
            reading.reason = cell.reason;
            return false;
        }
        reading.values[row] = cell.value;
        reading.shown[row] = cell.shown;
        return true;
    };
    for (int row = 0; row < rows; ++row)
        if (!read(row)) return reading;
    // A power or a loss again, now that the rows it follows from are read.
    for (const int row : inputcell::DependentRows(module))
        if (row >= 0 && row < rows && !read(row)) return reading;
    return reading;
}

Calculation::Calculation(std::uint8_t module, const Inputs& inputs, const Options& options)
    : module(module), inputs(inputs), options(options) {
    refused = modulelist::ModuleRefuses(module, inputs);
    ok = modulelist::EvaluateModule(module, inputs, outputs);
    model = circuitmodel::ModelOf(module);
    if (!ok || !model) return;
    circuit = circuitmodel::Prepare(module, inputs);
    rows = circuitmodel::RowsOf(module, inputs, outputs);
    evaluation = circuitmodel::Evaluate(circuit, rows);
    if (options.standard)
        ChooseParts(*options.standard);
    else
        Spreads();
}

void Calculation::ChooseParts(const realisation::Options& standard) { TakeParts(standard, Search(standard)); }

realisation::Result Calculation::Search(const realisation::Options& standard, std::stop_token stop) const {
    if (!Model()) return {};
    return realisation::Realise(module, inputs, outputs, standard, std::move(stop));
}

void Calculation::TakeParts(const realisation::Options& standard, realisation::Result found) {
    options.standard = standard;
    if (!Model()) return;
    parts = std::move(found);
    partsTyped = false;
    Spreads();
}

void Calculation::DropParts() {
    parts.reset();
    partsSpread.reset();
    partsTyped = false;
}

void Calculation::TypeParts(const std::array<realisation::Assembly, circuitmodel::MaxRows>& typed) {
    if (!Model()) return;
    const realisation::Options standard = options.standard.value_or(realisation::Options{});
    parts = realisation::Assess(module, inputs, outputs, typed, standard);
    parts->options = standard;  // the series and count still chosen
    partsTyped = true;
    Spreads();
}

void Calculation::SetTolerance(std::optional<double> percent) {
    options.percent = percent;
    Spreads();
}

void Calculation::Spreads() {
    spread.reset();
    partsSpread.reset();
    if (!Model() || !options.percent) return;
    const circuitmodel::X t = circuitmodel::X(*options.percent) / 100;
    spread = circuitmodel::Tolerance(circuit, rows, t);
    if (parts) partsSpread = realisation::ToleranceOf(*parts, t);
}

}  // namespace calculation
