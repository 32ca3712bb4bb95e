/*
 * Turns typed texts into input values and builds a Calculation from them. Read fills a Reading row
 * by row, OfReading either refuses at once or runs the constructor, and the constructor runs the
 * module, evaluates its circuit, then searches for standard parts or only computes spreads. The
 * later setters change the options or the parts and finish in Spreads, which recomputes both
 * spreads from scratch. Refuse clears every computed value, and ok false makes Model() return
 * nullptr, so each later step returns early.
 */
#include "calculation/calculation.h"

#include <algorithm>
#include <cmath>

#include "common/inputcell.h"
#include "modules/circuits.h"

namespace calculation {

Reading Read(const circuits::Record& circuit, const std::vector<std::string>& texts, const numbers::Notation& notation) {
    Reading reading;
    // Texts past InputRows are ignored, and rows with no text keep the zero that Reading::values
    // starts with.
    const int rows = std::min(static_cast<int>(texts.size()), circuitmodel::InputRows);
    const auto read = [&](int row) {
        // The cell sees the values read so far, so a row may depend on earlier rows; that is why
        // some rows are read a second time below.
        const inputcell::Cell cell = inputcell::Read(texts[row], notation, circuit, row, reading.values);
        if (cell.result != numbers::ValueResult::Ok) {
            // Only the first bad row is kept, because the loops stop there; rows after it stay
            // unread and zero.
            reading.badRow = row;
            reading.result = cell.result;
            reading.reason = cell.reason;
            return false;
        }
        reading.values[row] = cell.value;
        reading.shown[row] = cell.shown;
        reading.tolerances[row] = cell.tolerance;
        // Only the first refusal is kept; later refusing rows do not replace it.
        if (cell.refusal && !reading.refusal) reading.refusal = cell.refusal;
        return true;
    };
    for (int row = 0; row < rows; ++row)
        if (!read(row)) return reading;
    // A power or a loss again, now that the rows it follows from are read.
    for (const int row : inputcell::DependentRows(circuit))
        if (row >= 0 && row < rows && !read(row)) return reading;
    return reading;
}

// Nothing is evaluated, so ok stays false and Model() returns nullptr.
Calculation::Calculation() : record(circuits::Registry.front()) {}

Calculation::Calculation(const circuits::Record& circuit_, const Inputs& inputs, const Options& options)
    : record(&circuit_), inputs(inputs), options(options) {
    model = &circuit_.model;
    // The module's own refusal does not stop the run below; it only looks up a reason, if one of
    // the rules words it.
    refused = circuit_.unit->Refuses(inputs);
    if (refused) refusal = realisation::CheckInputs(circuit_, inputs);
    // Outputs start from zero before the module's formulas run.
    outputs = {};
    ok = circuit_.unit->Evaluate(inputs, outputs);
    // On failure, circuit, rows and evaluation keep their defaults.
    if (!ok) return;
    // Order matters: rows come from both inputs and outputs, and the evaluation needs the prepared
    // circuit and those rows.
    circuit = circuitmodel::Prepare(circuit_, inputs);
    rows = circuitmodel::RowsOf(circuit_.model, inputs, outputs);
    evaluation = circuitmodel::Evaluate(circuit, rows);
    // A power beyond the range of numbers: no result to show or build.
    for (int r = 0; r < circuit_.model.rowCount; ++r)
        if (std::isinf(static_cast<double>(evaluation.rowWatts[r]))) {
            // The first row whose power is infinite refuses the whole calculation under its
            // symbol, and no parts or spreads are built.
            realisation::Refusal overflow;
            overflow.reason = realisation::Reason::PowerOverflow;
            overflow.symbol = circuit_.model.rows[r].symbol;
            Refuse(overflow);
            return;
        }
    // With a series given, ChooseParts searches and then computes spreads through TakeParts;
    // otherwise only spreads are computed.
    if (options.standard)
        ChooseParts(*options.standard);
    else
        Spreads();
}

// The reading's tolerances replace the given ones even when all of them are zero.
Calculation Calculation::OfReading(const circuits::Record& circuit, const Reading& reading, const Options& given) {
    // The inputs' own tolerances come with what was typed.
    Options options = given;
    options.inputTolerances = reading.tolerances;
    if (!reading.refusal) return Calculation(circuit, reading.values, options);
    // Built from the default constructor, so ok stays false and the outputs stay zero.
    Calculation refused;
    refused.record = &circuit;
    refused.inputs = reading.values;
    refused.options = options;
    refused.model = &circuit.model;
    refused.Refuse(*reading.refusal);
    return refused;
}

// Parts already stored are not cleared here.
void Calculation::Refuse(const realisation::Refusal& why) {
    refused = true;
    refusal = why;
    ok = false;
    outputs = {};
    rows = {};
    evaluation = {};
}

void Calculation::ChooseParts(const realisation::Options& standard) { TakeParts(standard, Search(standard)); }

// Returns an empty Result when there is no model to build.
realisation::Result Calculation::Search(const realisation::Options& standard, std::stop_token stop) const {
    if (!Model()) return {};
    return realisation::Realise(*record, inputs, outputs, standard, std::move(stop));
}

// The series is recorded even without a model, but parts are stored only with one.
void Calculation::TakeParts(const realisation::Options& standard, realisation::Result found) {
    options.standard = standard;
    if (!Model()) return;
    parts = std::move(found);
    partsTyped = false;
    Spreads();
}

// The chosen series and the figures' spread are kept; only the parts and their spread go.
void Calculation::DropParts() {
    parts.reset();
    partsSpread.reset();
    partsTyped = false;
}

// Uses the chosen series, or default options when none was chosen, to assess the user's
// assemblies.
void Calculation::TypeParts(const std::array<realisation::Assembly, circuitmodel::MaxRows>& typed) {
    if (!Model()) return;
    const realisation::Options standard = options.standard.value_or(realisation::Options{});
    parts = realisation::Assess(*record, inputs, outputs, typed, standard);
    parts->options = standard;  // the series and count still chosen
    partsTyped = true;
    Spreads();
}

void Calculation::SetTolerance(std::optional<double> percent) {
    options.percent = percent;
    Spreads();
}

void Calculation::SetVariation(const std::array<double, circuitmodel::InputRows>& inputTolerances, const Drift& drift) {
    options.inputTolerances = inputTolerances;
    options.drift = drift;
    Spreads();
}

// Both spreads are reset first, so a change that turns spreads off leaves none behind.
void Calculation::Spreads() {
    spread.reset();
    partsSpread.reset();
    if (!Model() || !options.Spreads()) return;
    const circuitmodel::Variation variation = options.Variation();
    spread = circuitmodel::Tolerance(circuit, rows, variation);
    if (parts) partsSpread = realisation::ToleranceOf(*parts, variation);
}

// Example: with tcr 100 ppm/K from -40 to 85 °C, the larger distance from 25 is 65 K, and
// 100·1e-6·65 = 0.0065 (±0.65 %). Any non-finite field gives no drift.
double Drift::Fraction() const {
    if (!std::isfinite(tcr) || !std::isfinite(low) || !std::isfinite(high)) return 0;
    return std::fabs(tcr) * 1e-6 * std::max(std::fabs(low - 25), std::fabs(high - 25));
}

// A percent that is present counts even when it is 0.
bool Options::Spreads() const {
    return percent || drift.Present() ||
           std::any_of(inputTolerances.begin(), inputTolerances.end(), [](double t) { return t > 0; });
}

// A given percent wins: 1 gives 0.01. Otherwise the series' tolerance is used, and with neither
// the result is 0.
double Options::PartsTolerance() const { return percent ? *percent / 100 : standard ? standard->tolerance : 0; }

// The drift fraction is added to the parts' term, and each input tolerance is copied as it is.
circuitmodel::Variation Options::Variation() const {
    circuitmodel::Variation v;
    v.parts = circuitmodel::X(PartsTolerance()) + drift.Fraction();
    for (int r = 0; r < circuitmodel::InputRows; ++r) v.inputs[r] = inputTolerances[r];
    return v;
}

}  // namespace calculation
