/*
 * Copies a finished Calculation into a Result for showing and exporting. Name, status, failure
 * text and the labelled input and output quantities are always filled; rows, evaluation, tolerance
 * settings, spreads and parts are filled only when there is a model. The remaining functions build
 * texts from a Result: spread conditions, failure sentences, figure names, a two-digit unit
 * number, and the power of each row.
 */
#include "calculation/result.h"

#include "calculation/calculation.h"
#include "common/descriptor.h"
#include "common/numbers.h"
#include "common/partstext.h"
#include "messages/translator.h"
#include "modules/circuits.h"
#include "modules/modulelist.h"

namespace calculation {

namespace {

// Walks the names until the first empty one or MaxRows; descriptor fields 1 to 3 label each value
// taken from the same row.
std::vector<Quantity> Quantities(const circuits::Record& circuit, bool output, const circuitmodel::Inputs& values) {
    std::vector<Quantity> quantities;
    const auto& names = output ? modulelist::OutputNamesOf(circuit) : modulelist::InputNamesOf(circuit);
    for (int r = 0; r < modulelist::MaxRows && !names[r].empty(); ++r) {
        const std::string& d = names[r];
        quantities.push_back({descriptor::DescriptorField(d, 1), descriptor::DescriptorField(d, 2),
                              descriptor::DescriptorField(d, 3), values[r]});
    }
    return quantities;
}

}  // namespace

// Status and quantities are filled first, so they are present even when the early return below
// leaves the rest at defaults.
Result Of(const Calculation& calculation) {
    const circuits::Record& m = calculation.Circuit();
    Result result;
    result.circuit = &m;
    result.name = modulelist::NameOf(m);
    result.ok = calculation.Ok();
    result.refused = calculation.Refused();
    result.error = FailureText(calculation);
    result.inputs = Quantities(m, false, calculation.InputValues());
    result.outputs = Quantities(m, true, calculation.OutputValues());
    result.model = calculation.Model();
    if (!result.model) return result;
    result.rows = calculation.Rows();
    result.evaluation = calculation.Evaluation();
    const Options& options = calculation.Choices();
    // Without a given percent, the series' tolerance is shown in percent (0.05 gives 5); with no
    // spreads, percent stays unset.
    if (options.Spreads()) result.percent = options.PartsTolerance() * 100;
    if (options.percent) result.percent = *options.percent;  // as given, not through a fraction
    result.inputTolerances = options.inputTolerances;
    result.drift = options.drift;
    if (calculation.Spread()) result.spread = *calculation.Spread();
    result.parts = calculation.Parts();
    if (calculation.PartsSpread()) result.partsSpread = *calculation.PartsSpread();
    result.partsTyped = calculation.PartsTyped();
    return result;
}

// Each condition starts with "; " so the text can follow a spread directly. The text is empty when
// tcr is not above zero and no input has a tolerance.
std::string SpreadConditions(const Result& result, std::string_view separator) {
    std::string text;
    const Drift& drift = result.drift;
    if (drift.tcr > 0)
        text += "; " + partstext::Filled(translator::Message("result.spread.drift", "drift %1 ppm/K from %2 to %3 \u00b0C (\u00b1%4)"),
                                          {numbers::FormatValue(drift.tcr, separator), numbers::FormatValue(drift.low, separator),
                                           numbers::FormatValue(drift.high, separator),
                                           numbers::PercentText(drift.Fraction(), false, separator)});
    for (std::size_t row = 0; row < result.inputs.size() && row < result.inputTolerances.size(); ++row)
        if (result.inputTolerances[row] > 0)
            text += "; " + result.inputs[row].symbol + " \u00b1" +
                    numbers::PercentText(result.inputTolerances[row], false, separator);
    return text;
}

// Checked in order: no text when ok, then a known refusal reason, then a module refusal without
// one, then a plain failure.
std::string FailureText(const Calculation& calculation, std::string_view separator) {
    if (calculation.Ok()) return {};
    if (calculation.Refusal())
        return partstext::RefusalText(*calculation.Refusal(), partstext::Form::Sentence, separator);
    if (calculation.Refused())
        return partstext::RefusedInputsText(calculation.Circuit(), calculation.InputValues(), separator);
    return partstext::CalculationFailedText(calculation.Circuit(), calculation.InputValues(), separator);
}

// Outputs get zero values, and ok, refused and model keep their defaults.
Result Uncalculated(const circuits::Record& circuit, const circuitmodel::Inputs& inputs) {
    Result result;
    result.circuit = &circuit;
    result.name = modulelist::NameOf(circuit);
    result.inputs = Quantities(circuit, false, inputs);
    result.outputs = Quantities(circuit, true, {});
    return result;
}

// Three known names are translated; any other is returned unchanged.
std::string FigureName(std::string_view name) {
    if (name == "attenuation") return translator::Message("frmmain.message34", "attenuation");
    if (name == "full-scale") return translator::Message("frmmain.message35", "full scale");
    if (name == "loss") return translator::Message("frmmain.message36", "loss");
    return std::string(name);
}

// The index plus one, padded to at least two digits: index 4 gives "05" and index 11 gives "12".
std::string UnitNumber(const circuits::Record& circuit) {
    const std::string n = std::to_string(circuits::IndexOf(circuit) + 1);
    return std::string(n.size() < 2 ? 1 : 0, '0') + n;
}

// Rows without power are skipped; the flag is set when the row's value is negative.
std::vector<RowPower> PowerOf(const Result& result) {
    std::vector<RowPower> power;
    if (!result.ok || !result.model) return power;
    const circuitmodel::Model& model = *result.model;
    for (int r = 0; r < model.rowCount; ++r) {
        if (!circuitmodel::HasPower(model, r)) continue;
        power.push_back({model.rows[r].symbol, static_cast<double>(result.evaluation.rowWatts[r]), result.rows[r] < 0});
    }
    return power;
}

}  // namespace calculation
