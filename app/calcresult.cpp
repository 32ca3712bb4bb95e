/*
 * Writes a calculation Result either as one JSON object or as aligned text tables. Both forms
 * follow the same order: inputs and outputs first, then, only for an ok result with a model, the
 * figures, the power per row, the spread under a tolerance and the network built from standard
 * parts. PowerOf and the spread writers are shared, so both forms read the same fields. The
 * standard-parts section reuses the spread writers with the built circuit's own model and
 * partsSpread. Text uses the caller's decimal separator through the numbers formatters, while JSON
 * is written without one.
 */
#include "calcresult.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/numbers.h"
#include "common/partstext.h"
#include "jsonwriter.h"
#include "texttable.h"

namespace calccommand {

using circuitmodel::X;

// module is zero-based, and the number shown is one more, padded to at least two digits. For
// example, 4 gives "05", 11 gives "12" and 99 gives "100".
std::string UnitNumber(std::uint8_t module) {
    const std::string n = std::to_string(module + 1);
    return std::string(n.size() < 2 ? 1 : 0, '0') + n;
}

// The list is empty when the result failed or has no model. Only rows the model marks as having
// power are listed, each flagged negative when its calculated value is below zero.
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

// --- JSON ---------------------------------------------------------------------

namespace {

// Each quantity becomes one object with symbol, unit and value, in the order of the vector.
void WriteQuantities(JsonWriter& json, const std::vector<Quantity>& quantities) {
    json.BeginArray();
    for (const Quantity& q : quantities)
        json.BeginObject().Key("symbol").String(q.symbol).Key("unit").String(q.unit).Key("value").Number(q.value).EndObject();
    json.EndArray();
}

void WriteRange(JsonWriter& json, const circuitmodel::Range& range) {
    json.Key("min").Number(static_cast<double>(range.min)).Key("max").Number(static_cast<double>(range.max));
}

// {"percent": ..., "figures": [...], "outputs": [...]}, each list where the
// circuit has such quantities.
void WriteTolerance(JsonWriter& json, const circuitmodel::Model& model, double percent, const circuitmodel::Spread& spread,
                    const std::vector<Quantity>& outputs) {
    // percent is written as given, in percent rather than as a fraction.
    json.BeginObject().Key("percent").Number(percent);
    if (model.figureCount > 0) {
        json.Key("figures").BeginArray();
        for (int f = 0; f < model.figureCount; ++f) {
            json.BeginObject().Key("name").String(model.figures[f].name);
            WriteRange(json, spread.figures[f]);
            json.EndObject();
        }
        json.EndArray();
    }
    // The outputs loop stops at the shorter of spreadOutputs and the outputs list, so
    // spread.outputs is only read where a matching symbol exists.
    if (model.spreadOutputs > 0) {
        json.Key("outputs").BeginArray();
        for (int o = 0; o < model.spreadOutputs && o < static_cast<int>(outputs.size()); ++o) {
            json.BeginObject().Key("symbol").String(outputs[o].symbol);
            WriteRange(json, spread.outputs[o]);
            json.EndObject();
        }
        json.EndArray();
    }
    json.EndObject();
}

// "parts": the network built with standard parts, or {"error": reason}.
void WriteParts(JsonWriter& json, const Result& result) {
    // This is only called when result.parts is set. A refused network gives {"error": reason} and
    // closes the parts object early, with no series or rows.
    const realisation::Result& built = *result.parts;
    json.Key("parts").BeginObject();
    if (!built.Ok()) {
        json.Key("error").String(partstext::RefusalText(built.refusal, partstext::Form::Clause)).EndObject();
        return;
    }
    json.Key("series").String(eseries::Name(built.options.series));
    json.Key("max_parts").Number(built.options.maxParts);
    json.Key("worst").Number(static_cast<double>(built.worst));
    json.Key("rows").BeginArray();
    for (int k = 0; k < built.rowCount; ++k) {
        const realisation::RowResult& row = built.rows[k];
        json.BeginObject().Key("symbol").String(row.symbol).Key("ideal").Number(row.ideal);
        // A single part writes a one-element array. Any join other than Single adds the second
        // part, and the join name says how the two are combined.
        json.Key("parts").BeginArray().Number(row.parts.first);
        if (row.parts.join != realisation::Join::Single) json.Number(row.parts.second);
        json.EndArray();
        json.Key("join").String(realisation::JoinName(row.parts.join));
        json.Key("value").Number(static_cast<double>(row.value));
        if (row.hasWatts) json.Key("watts").Number(static_cast<double>(row.watts));
        json.EndObject();
    }
    json.EndArray();
    json.Key("figures").BeginArray();
    for (int f = 0; f < built.figureCount; ++f) {
        const circuitmodel::Figure& figure = built.figures[f];
        json.BeginObject().Key("name").String(figure.name).Key("unit").String(figure.unit);
        // wanted and deviation are null for a figure that has no wanted value, while achieved is
        // always written.
        json.Key("wanted").NumberOrNull(figure.hasWanted, static_cast<double>(figure.wanted));
        json.Key("achieved").Number(static_cast<double>(figure.achieved));  // null when not finite
        json.Key("deviation").NumberOrNull(figure.hasWanted, static_cast<double>(figure.deviation));
        json.EndObject();
    }
    json.EndArray();
    // The spread of the built network uses its own model and partsSpread, while the output symbols
    // still come from the ideal result's outputs.
    if (result.percent) {
        json.Key("tolerance");
        WriteTolerance(json, *built.circuit.model, *result.percent, result.partsSpread, result.outputs);
    }
    json.EndObject();
}

}  // namespace

void WriteJson(const Result& result, std::ostream& out) {
    JsonWriter json(out);
    json.BeginObject();
    // module is written one-based, matching the number shown in text.
    json.Key("module").Number(result.module + 1);
    json.Key("name").String(result.name);
    // ok, inputs and outputs are always written, so a failed calculation still yields a complete
    // object for those keys.
    json.Key("ok").Bool(result.ok);
    json.Key("inputs");
    WriteQuantities(json, result.inputs);
    json.Key("outputs");
    WriteQuantities(json, result.outputs);

    // A failed result has its model ignored, so figures, power, tolerance and parts are all left
    // out of the object.
    const circuitmodel::Model* model = result.ok ? result.model : nullptr;
    if (model && model->figureCount > 0) {
        json.Key("figures").BeginArray();
        for (int f = 0; f < result.evaluation.figureCount; ++f) {
            const circuitmodel::Figure& figure = result.evaluation.figures[f];
            json.BeginObject().Key("name").String(figure.name).Key("unit").String(figure.unit);
            json.Key("wanted").NumberOrNull(figure.hasWanted, static_cast<double>(figure.wanted));
            // The calculated figure value appears under the key "ideal", as it comes from the
            // exact values rather than standard parts.
            json.Key("ideal").Number(static_cast<double>(figure.achieved)).EndObject();
        }
        json.EndArray();
    }
    if (model && model->power) {
        json.Key("power").BeginArray();
        for (const RowPower& p : PowerOf(result))
            if (!p.negative) json.BeginObject().Key("symbol").String(p.symbol).Key("watts").Number(p.watts).EndObject();
        json.EndArray();
    }
    if (model && result.percent) {
        json.Key("tolerance");
        WriteTolerance(json, *model, *result.percent, result.spread, result.outputs);
    }
    if (model && result.parts) WriteParts(json, result);
    json.EndObject();
}

// --- Text ---------------------------------------------------------------------


using numbers::PercentText;

namespace {

constexpr std::string_view Dash = numbers::NoValue;
constexpr std::string_view Ohm = "\u03a9";

// A value and its unit; the no-value mark alone for one that is no number.
std::string Shown(X value, std::string_view unit, std::string_view separator) {
    // NaN shows as the no-value mark alone, without a unit.
    if (std::isnan(value)) return std::string(Dash);
    return numbers::FormatValue(static_cast<double>(value), separator).append(" ").append(unit);
}

// The smallest and largest value of each figure, and of the outputs the
// circuit recomputes, over the tolerance.
void PrintSpread(std::ostream& out, std::string heading, const circuitmodel::Model& model,
                 const circuitmodel::Spread& spread, const std::vector<Quantity>& outputs, std::string_view separator) {
    // Nothing is printed, not even the blank line, when the model has neither figures nor spread
    // outputs.
    if (model.figureCount == 0 && model.spreadOutputs == 0) return;
    Table table({{Table::Left}, {Table::Decimal}, {Table::Left, 1}, {Table::Decimal, 1}}, separator);
    table.Heading(std::move(heading));
    table.Add({"", "min", "", "max"});
    for (int f = 0; f < model.figureCount; ++f) {
        const std::string_view unit = model.figures[f].unit;
        const circuitmodel::Range& r = spread.figures[f];
        table.Add({std::string(model.figures[f].name), Shown(r.min, unit, separator), "\u2026", Shown(r.max, unit, separator)});
    }
    // This uses the same bound as the JSON writer: the shorter of spreadOutputs and outputs.
    for (int o = 0; o < model.spreadOutputs && o < static_cast<int>(outputs.size()); ++o) {
        const circuitmodel::Range& r = spread.outputs[o];
        const Quantity& q = outputs[o];
        table.Add({q.symbol, Shown(r.min, q.unit, separator), "\u2026", Shown(r.max, q.unit, separator)});
    }
    out << '\n';
    table.Print(out);
}

// The network built with standard parts: its rows, its figures and, with a
// tolerance, their spread; or one line with the reason why there is none.
void PrintParts(const Result& result, std::string_view separator, std::ostream& out) {
    const realisation::Result& built = *result.parts;
    const std::string series(eseries::Name(built.options.series));
    // A refused network prints one line naming the series and the reason, and nothing else of the
    // section follows.
    if (!built.Ok()) {
        out << "\nStandard parts (" << series << "): " << partstext::RefusalText(built.refusal, partstext::Form::Clause, separator)
            << '\n';
        return;
    }
    const circuitmodel::Model& model = *built.circuit.model;

    Table rows({{Table::Left}, {Table::Decimal}, {Table::Left}, {Table::Decimal}, {Table::Decimal}, {Table::Decimal}},
               separator);
    // The heading reads "1 or 2" per resistor when maxParts is above 1, and "1" otherwise.
    rows.Heading("Standard parts (" + series + (built.options.maxParts > 1 ? ", 1 or 2" : ", 1") +
                 " per resistor)");
    std::vector<std::string> heading = {"", "ideal", "parts", "value", "deviation"};
    // The power column appears in both the heading and the rows only for models with power. A row
    // without watts shows the no-value mark.
    if (model.power) heading.push_back("power");
    rows.Add(std::move(heading));
    for (int k = 0; k < built.rowCount; ++k) {
        const realisation::RowResult& row = built.rows[k];
        std::vector<std::string> cells = {std::string(row.symbol),
                                          numbers::FormatQuantity(row.ideal, Ohm, separator, numbers::Digits::Shown),
                                          partstext::PartsText(row.parts, separator),
                                          numbers::FormatQuantity(static_cast<double>(row.value), Ohm, separator,
                                                                  numbers::Digits::Shown),
                                          PercentText(static_cast<double>(row.deviation), true, separator)};
        if (model.power) cells.push_back(row.hasWatts ? numbers::FormatQuantity(static_cast<double>(row.watts), "W", separator) : std::string(Dash));
        rows.Add(std::move(cells));
    }
    out << '\n';
    rows.Print(out);

    if (built.figureCount > 0) {
        Table figures({{Table::Left}, {Table::Decimal}, {Table::Decimal, 3}, {Table::Decimal, 3}}, separator);
        figures.Heading("Figures of the circuit built with these parts");
        figures.Add({"", "wanted", "achieved", "deviation"});
        for (int f = 0; f < built.figureCount; ++f) {
            const circuitmodel::Figure& figure = built.figures[f];
            const std::string none(Dash);
            // wanted and deviation show the no-value mark for a figure with no wanted value.
            figures.Add({std::string(figure.name), figure.hasWanted ? Shown(figure.wanted, figure.unit, separator) : none,
                         Shown(figure.achieved, figure.unit, separator),
                         figure.hasWanted ? PercentText(static_cast<double>(figure.deviation), false, separator) : none});
        }
        // A last row gives the worst deviation of the whole network.
        figures.Add({"worst", "", "", PercentText(static_cast<double>(built.worst), false, separator)});
        out << '\n';
        figures.Print(out);
    }

    // The parts spread is shown only when a tolerance was given.
    if (result.percent)
        PrintSpread(out, "Spread with every part within \u00b1" + numbers::FormatValue(*result.percent, separator) + " %",
                    model, result.partsSpread, result.outputs, separator);
}

}  // namespace

void WriteText(const Result& result, std::string_view separator, std::ostream& out) {
    // The name line is written even for a failed result.
    out << result.name << " (module " << UnitNumber(result.module) << ")\n";
    const auto shown = [separator](X value, std::string_view unit) { return Shown(value, unit, separator); };

    // Inputs and outputs share their columns: symbol, value, unit, description.
    Table values({{Table::Left}, {Table::Decimal}, {Table::Left, 1}, {Table::Left}}, separator);
    values.Heading("Inputs");
    // Inputs and outputs share one table under two headings, so their columns line up together.
    for (const Quantity& q : result.inputs) values.Add({q.symbol, numbers::FormatValue(q.value, separator), q.unit, q.description});
    values.Heading("Outputs");
    for (const Quantity& q : result.outputs) values.Add({q.symbol, numbers::FormatValue(q.value, separator), q.unit, q.description});
    out << '\n';
    values.Print(out);

    // After a failed calculation only the values are printed. The failure message itself is
    // written by Run.
    const circuitmodel::Model* model = result.ok ? result.model : nullptr;
    if (!model) return;

    if (model->figureCount > 0) {
        Table figures({{Table::Left}, {Table::Decimal}, {Table::Decimal, 3}}, separator);
        figures.Heading("Figures of the circuit built with these values");
        figures.Add({"", "wanted", "ideal"});
        for (int f = 0; f < result.evaluation.figureCount; ++f) {
            const circuitmodel::Figure& figure = result.evaluation.figures[f];
            figures.Add({std::string(figure.name), figure.hasWanted ? shown(figure.wanted, figure.unit) : std::string(Dash),
                         shown(figure.achieved, figure.unit)});
        }
        out << '\n';
        figures.Print(out);
    }

    if (model->power) {
        Table power({{Table::Left}, {Table::Decimal}}, separator);
        power.Heading("Power (the most in any one resistor of the row)");
        // Every power row is listed here, and a negative row gets the sentence instead of watts.
        for (const RowPower& p : PowerOf(result))
            power.Add({std::string(p.symbol),
                       p.negative ? "none: no passive resistor has a negative value" : numbers::FormatQuantity(p.watts, "W", separator)});
        out << '\n';
        power.Print(out);
    }

    if (result.percent)
        PrintSpread(out, "Spread with every resistor within \u00b1" + numbers::FormatValue(*result.percent, separator) + " %",
                    *model, result.spread, result.outputs, separator);

    // The standard parts come last, after the spread of the ideal circuit.
    if (result.parts) PrintParts(result, separator, out);
}

}  // namespace calccommand
