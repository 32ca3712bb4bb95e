/*
 * Writes one calculation as a single JSON object through JsonWriter: the module's one-based
 * number, name, ok flag, error when not ok, and the inputs and outputs; then, only for a
 * calculated result with a model, the ideal figures, the power per row, the tolerance spread and
 * the standard parts. WriteTolerance serves both the ideal circuit (result.spread) and the
 * standard parts (result.partsSpread). Every helper writes into an object or array its caller has
 * opened, so each Key must be followed by exactly one value and each Begin closed by its End.
 */
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "calculation/jsonwriter.h"
#include "calculation/writers.h"
#include "modules/circuits.h"
#include "common/partstext.h"

namespace calculation {

namespace {

// Each quantity becomes {"symbol", "unit", "value"}; the description is not written, and an empty
// list gives [].
void WriteQuantities(JsonWriter& json, const std::vector<Quantity>& quantities) {
    json.BeginArray();
    for (const Quantity& q : quantities)
        json.BeginObject().Key("symbol").String(q.symbol).Key("unit").String(q.unit).Key("value").Number(q.value).EndObject();
    json.EndArray();
}

// Writes two keys into the object the caller has open, so it must be called between BeginObject
// and EndObject.
void WriteRange(JsonWriter& json, const circuitmodel::Range& range) {
    json.Key("min").Number(static_cast<double>(range.min)).Key("max").Number(static_cast<double>(range.max));
}

// {"percent": ..., "figures": [...], "outputs": [...]}, each list where the
// circuit has such quantities; with a drift "tcr_ppm" and "temperatures"
// [low, high] in °C, and "inputs" [{"symbol", "percent"}] where inputs have
// their own tolerance.
void WriteTolerance(JsonWriter& json, const Result& result, const circuitmodel::Model& model, double percent,
                    const circuitmodel::Spread& spread, const std::vector<Quantity>& outputs) {
    // The caller has already written the "tolerance" key; "tcr_ppm" and "temperatures" follow only
    // when the drift's coefficient is above zero.
    json.BeginObject().Key("percent").Number(percent);
    if (result.drift.tcr > 0) {
        json.Key("tcr_ppm").Number(result.drift.tcr);
        json.Key("temperatures").BeginArray().Number(result.drift.low).Number(result.drift.high).EndArray();
    }
    bool toleranced = false;
    // Bounded by both lists, so a row without a tolerance slot or without a quantity is never
    // read.
    for (std::size_t row = 0; row < result.inputs.size() && row < result.inputTolerances.size(); ++row) {
        // Written this way so that zero, negative and NaN tolerances are all skipped.
        if (!(result.inputTolerances[row] > 0)) continue;
        // The "inputs" key and array open with the first toleranced row only, so no empty "inputs"
        // array appears; the array is closed below just when it was opened.
        if (!toleranced) json.Key("inputs").BeginArray();
        toleranced = true;
        json.BeginObject().Key("symbol").String(result.inputs[row].symbol);
        json.Key("percent").Number(result.inputTolerances[row] * 100).EndObject();
    }
    if (toleranced) json.EndArray();
    if (model.figureCount > 0) {
        json.Key("figures").BeginArray();
        // The model's figures and the spread's ranges share one index, so spread.figures[f] is the
        // range of model.figures[f].
        for (int f = 0; f < model.figureCount; ++f) {
            json.BeginObject().Key("name").String(model.figures[f].name);
            WriteRange(json, spread.figures[f]);
            json.EndObject();
        }
        json.EndArray();
    }
    if (model.spreadOutputs > 0) {
        json.Key("outputs").BeginArray();
        // Only the first spreadOutputs outputs carry a spread, and never more than the result has
        // outputs.
        for (int o = 0; o < model.spreadOutputs && o < static_cast<int>(outputs.size()); ++o) {
            json.BeginObject().Key("symbol").String(outputs[o].symbol);
            WriteRange(json, spread.outputs[o]);
            json.EndObject();
        }
        json.EndArray();
    }
    json.EndObject();
}

// "positions": every part of realised row `k` where it sits on the board,
// with its reference ("R1", "R1_2", "R1a"), what it takes and its class;
// "rating_watts" and "rating_volts" null where no class takes it, and
// "rated_by" what decided the class (or what no class takes).
void WritePositions(JsonWriter& json, const realisation::Result& built, int k) {
    const realisation::RowResult& row = built.rows[k];
    const std::array<double, 2> values = {row.parts.first, row.parts.second};
    json.Key("positions").BeginArray();
    for (int p = 0; p < built.positionCount; ++p) {
        const realisation::Position& at = built.positions[p];
        // The positions cover every realised row; only those of row k are written here.
        if (at.row != k) continue;
        for (int i = 0; i < row.parts.Parts(); ++i) {
            // Parts alternate between the two values: with Parts() 4 and Halves() 2, parts 0 to 3
            // take halves 0, 1, 0, 1; with one half every part takes the first value.
            const int half = i % row.parts.Halves();
            const realisation::PartLoad& part = at.parts[half];
            json.BeginObject().Key("reference").String(partstext::Reference(built, at, i)).Key("ohms").Number(values[half]);
            json.Key("watts").Number(static_cast<double>(part.watts)).Key("volts").Number(static_cast<double>(part.volts));
            json.Key("rating_watts").Number(part.rating.watts).Key("rating_volts").Number(part.rating.volts);  // NaN: null
            // Any limit other than Voltage is written as "power".
            json.Key("rated_by").String(part.rating.by == realisation::Limit::Voltage ? "voltage" : "power");
            json.EndObject();
        }
    }
    json.EndArray();
}

// "parts": the network built with standard parts, or {"error": reason}.
void WriteParts(JsonWriter& json, const Result& result) {
    const realisation::Result& built = *result.parts;
    json.Key("parts").BeginObject();
    // A refused search gives an object holding only "error", closed here before returning.
    if (!built.Ok()) {
        json.Key("error").String(partstext::RefusalText(built.refusal, partstext::Form::Clause)).EndObject();
        return;
    }
    json.Key("series").String(eseries::Name(built.options.series));
    json.Key("max_parts").Number(built.options.maxParts);
    json.Key("worst").Number(static_cast<double>(built.worst));
    json.Key("tolerance_percent").Number(built.options.TolerancePercent());
    json.Key("target").Number(built.options.Target());
    json.Key("met").Bool(built.met);
    json.Key("count").Number(built.partCount);
    json.Key("rows").BeginArray();
    for (int k = 0; k < built.rowCount; ++k) {
        const realisation::RowResult& row = built.rows[k];
        json.BeginObject().Key("symbol").String(row.symbol).Key("ideal").Number(row.ideal);
        // The second value is written only when the row joins two values; a single part gives a
        // one-element array.
        json.Key("parts").BeginArray().Number(row.parts.first);
        if (row.parts.join != realisation::Join::Single) json.Number(row.parts.second);
        json.EndArray();
        json.Key("join").String(realisation::JoinName(row.parts.join));
        // A chain: so many equal elements in series, each "parts" joined by "join".
        if (row.parts.chain > 1) json.Key("chain").Number(row.parts.chain);
        json.Key("value").Number(static_cast<double>(row.value));
        // Rows without a power figure get neither "watts" nor "positions".
        if (row.hasWatts) {
            json.Key("watts").Number(static_cast<double>(row.watts));  // the most in any one of its positions
            WritePositions(json, built, k);
        }
        json.EndObject();
    }
    json.EndArray();
    json.Key("figures").BeginArray();
    for (int f = 0; f < built.figureCount; ++f) {
        const circuitmodel::Figure& figure = built.figures[f];
        json.BeginObject().Key("name").String(figure.name).Key("unit").String(figure.unit);
        // "wanted" and "deviation" are null for a figure without a wanted value.
        json.Key("wanted").NumberOrNull(figure.hasWanted, static_cast<double>(figure.wanted));
        json.Key("achieved").Number(static_cast<double>(figure.achieved));  // null when not finite
        json.Key("deviation").NumberOrNull(figure.hasWanted, static_cast<double>(figure.deviation));
        if (figure.bound > 0) json.Key("bound").Number(figure.bound);  // the deviation allowed, not counted
        // Where the figure has a deviation: in dB, or as a return loss (null when exact).
        const bool deviates = figure.hasWanted && std::isfinite(figure.deviation);
        // At most one of the two dB keys is written, chosen by the figure's scale; neither appears
        // without a wanted value or with a deviation that is not finite.
        if (deviates && (figure.scale == circuitmodel::Scale::VoltageDb || figure.scale == circuitmodel::Scale::PowerDb))
            json.Key("deviation_db").Number(static_cast<double>(figure.deviationDb));
        if (deviates && figure.scale == circuitmodel::Scale::Impedance)
            json.Key("return_loss_db").Number(static_cast<double>(figure.returnLoss));
        json.EndObject();
    }
    json.EndArray();
    // The parts' spread is written against the model of the circuit the parts were built for, with
    // the same outputs as the ideal result.
    if (result.percent) {
        json.Key("tolerance");
        WriteTolerance(json, result, *built.circuit.model, *result.percent, result.partsSpread, result.outputs);
    }
    json.EndObject();
}

}  // namespace

void WriteJson(const Result& result, std::ostream& out) {
    JsonWriter json(out);
    json.BeginObject();
    // IndexOf counts from zero; the written number counts from one.
    json.Key("module").Number(circuits::IndexOf(*result.circuit) + 1);
    json.Key("name").String(result.name);
    json.Key("ok").Bool(result.ok);
    if (!result.ok) json.Key("error").String(result.error);
    json.Key("inputs");
    WriteQuantities(json, result.inputs);
    json.Key("outputs");
    WriteQuantities(json, result.outputs);

    // With a failed calculation the model is taken as null, so figures, power, tolerance and parts
    // are all left out.
    const circuitmodel::Model* model = result.ok ? result.model : nullptr;
    if (model && model->figureCount > 0) {
        json.Key("figures").BeginArray();
        for (int f = 0; f < result.evaluation.figureCount; ++f) {
            const circuitmodel::Figure& figure = result.evaluation.figures[f];
            json.BeginObject().Key("name").String(figure.name).Key("unit").String(figure.unit);
            json.Key("wanted").NumberOrNull(figure.hasWanted, static_cast<double>(figure.wanted));
            // The evaluation is of the circuit with the calculated values, so its achieved figure
            // is written as "ideal".
            json.Key("ideal").Number(static_cast<double>(figure.achieved)).EndObject();
        }
        json.EndArray();
    }
    if (model && model->power) {
        json.Key("power").BeginArray();
        // Rows with a negative resistance are left out, since no passive part can carry their
        // power.
        for (const RowPower& p : PowerOf(result))
            if (!p.negative) json.BeginObject().Key("symbol").String(p.symbol).Key("watts").Number(p.watts).EndObject();
        json.EndArray();
    }
    if (model && result.percent) {
        json.Key("tolerance");
        WriteTolerance(json, result, *model, *result.percent, result.spread, result.outputs);
    }
    if (model && result.parts) WriteParts(json, result);
    json.EndObject();
}

}  // namespace calculation
