/*
 * Writes a result as aligned plain-text tables for a person. WriteText prints the module heading
 * and one table holding the inputs and the outputs. Only for a successful calculation does it go
 * on to the figures, the power per resistor row, the spread and the standard-parts section.
 * PrintParts either gives the reason why no network exists, or prints the rows, the achieved
 * figures and their spread, then hands over to PrintBuying for what to buy and how the figures
 * match in dB. Every heading passes through Text, which fetches the run's message and fills its %1
 * and %2.
 */
#include <array>
#include <cmath>
#include <string>

#include "calculation/texttable.h"
#include "calculation/writers.h"
#include "common/numbers.h"
#include "common/partstext.h"
#include "messages/translator.h"

namespace calculation {

using circuitmodel::X;

namespace {

using numbers::PercentText;

constexpr std::string_view Dash = numbers::NoValue;
constexpr std::string_view Ohm = "\u03a9";

// A heading or column head in the language of the run, with %1 and %2
// replaced by the arguments.
std::string Text(std::string_view id, std::string_view english, std::string_view first = {},
                 std::string_view second = {}) {
    // Only the first occurrence of each mark is replaced. For example, "Standard parts (%1): %2"
    // with "E24" and a refusal clause gives "Standard parts (E24): " followed by that clause.
    std::string text = translator::Message(id, english);
    for (const auto& [mark, argument] : {std::pair{std::string_view("%1"), first}, std::pair{std::string_view("%2"), second}})
        if (const auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), argument);
    return text;
}

// A calculated value or figure and its unit; the no-value mark alone for one
// that is no number.
std::string Shown(X value, std::string_view unit, std::string_view separator) {
    return numbers::FormatQuantity(static_cast<double>(value), unit, separator, numbers::Digits::Shown);
}

// A figure's name: in English as the record names it, the name a program
// reading the text finds in the JSON too ("full-scale"); otherwise in the
// language of the run.
std::string Name(std::string_view figure) {
    // An empty language code means the run is in English, so the name stays as the record gives
    // it.
    return translator::Language().empty() ? std::string(figure) : FigureName(figure);
}

// The smallest and largest value of each figure, and of the outputs the
// circuit recomputes, over the tolerance.
void PrintSpread(std::ostream& out, std::string heading, const circuitmodel::Model& model,
                 const circuitmodel::Spread& spread, const std::vector<Quantity>& outputs, std::string_view separator) {
    // Writes nothing, not even the blank line, when the model has neither figures nor outputs to
    // spread.
    if (model.figureCount == 0 && model.spreadOutputs == 0) return;
    Table table({{Table::Left}, {Table::Decimal}, {Table::Left, 1}, {Table::Decimal, 1}}, separator);
    table.Heading(std::move(heading));
    table.Add({"", Text("result.column.min", "min"), "", Text("result.column.max", "max")});
    for (int f = 0; f < model.figureCount; ++f) {
        const std::string_view unit = model.figures[f].unit;
        const circuitmodel::Range& r = spread.figures[f];
        table.Add({Name(model.figures[f].name), Shown(r.min, unit, separator), "\u2026", Shown(r.max, unit, separator)});
    }
    // Bounded by both counts, so a model with more spread outputs than the result holds prints
    // only those present; spread.outputs follows the order of outputs.
    for (int o = 0; o < model.spreadOutputs && o < static_cast<int>(outputs.size()); ++o) {
        const circuitmodel::Range& r = spread.outputs[o];
        const Quantity& q = outputs[o];
        table.Add({q.symbol, Shown(r.min, q.unit, separator), "\u2026", Shown(r.max, q.unit, separator)});
    }
    out << '\n';
    table.Print(out);
}

// What to buy and how the network matches: each part's power, voltage and
// rating; the figures in dB as RF engineers read them (the deviation of a
// level, the return loss of an impedance); whether the target is met.
void PrintBuying(const realisation::Result& built, bool typed, std::string_view separator, std::ostream& out) {
    const circuitmodel::Model& model = *built.circuit.model;
    // The parts table appears only for models that compute power. Each row comes from PartsBought
    // and shows the part's power, its voltage and the rating text.
    if (model.power) {
        Table parts({{Table::Left}, {Table::Decimal}, {Table::Decimal}, {Table::Decimal}, {Table::Left}}, separator);
        parts.Heading(Text("result.heading.eachpart", "Each part where it sits (rating: at least twice its power and its voltage)"));
        parts.Add({"", Text("result.column.value", "value"), Text("result.column.power", "power"),
                   Text("result.column.voltage", "voltage"), Text("result.column.rating", "rating")});
        for (const partstext::BoughtPart& part : partstext::PartsBought(built))
            parts.Add({part.reference, numbers::FormatQuantity(part.ohms, Ohm, separator, numbers::Digits::Part),
                       numbers::FormatQuantity(static_cast<double>(part.load.watts), "W", separator),
                       numbers::FormatQuantity(static_cast<double>(part.load.volts), "V", separator),
                       partstext::RatingText(part.load.rating, separator)});
        out << '\n';
        parts.Print(out);
    }
    Table rf({{Table::Left}, {Table::Decimal}, {Table::Decimal, 3}}, separator);
    rf.Heading(Text("result.heading.rf", "In dB"));
    rf.Add({"", Text("result.column.deviationdb", "deviation"), Text("result.column.returnloss", "return loss")});
    bool any = false;
    for (int f = 0; f < built.figureCount; ++f) {
        const circuitmodel::Figure& figure = built.figures[f];
        const bool db = figure.scale == circuitmodel::Scale::VoltageDb || figure.scale == circuitmodel::Scale::PowerDb;
        const bool impedance = figure.scale == circuitmodel::Scale::Impedance;
        // A row is kept only for a figure that has a wanted value, a finite deviation and a dB or
        // impedance scale. A dB figure shows its deviation and an impedance figure its return
        // loss, with a dash in the other cell.
        if (!figure.hasWanted || !std::isfinite(figure.deviation) || !(db || impedance)) continue;
        rf.Add({Name(figure.name), db ? numbers::DecibelText(static_cast<double>(figure.deviationDb), true, separator) : std::string(Dash),
                impedance ? numbers::DecibelText(static_cast<double>(figure.returnLoss), false, separator) : std::string(Dash)});
        any = true;
    }
    // The dB table, heading included, is printed only when at least one figure qualified.
    if (any) {
        out << '\n';
        rf.Print(out);
    }
    // The target text follows only when the network has figures.
    if (built.figureCount > 0) out << '\n' << partstext::TargetText(built, typed, separator) << '\n';
}

// The network built with standard parts: its rows, its figures and, with a
// tolerance, their spread; or one line with the reason why there is none.
void PrintParts(const Result& result, std::string_view separator, std::ostream& out) {
    const realisation::Result& built = *result.parts;
    const std::string series(eseries::Name(built.options.series));
    // A refused search prints one line, the series and the refusal as a clause, and none of the
    // tables or buying details that follow.
    if (!built.Ok()) {
        out << '\n' << Text("result.heading.noparts", "Standard parts (%1): %2", series,
                                  partstext::RefusalText(built.refusal, partstext::Form::Clause, separator)) << '\n';
        return;
    }
    const circuitmodel::Model& model = *built.circuit.model;

    Table rows({{Table::Left}, {Table::Decimal}, {Table::Left}, {Table::Decimal}, {Table::Decimal}, {Table::Decimal}},
               separator);
    // The tolerance the search assumed, given or not.
    const std::string tolerance = numbers::FormatValue(built.options.TolerancePercent(), separator);
    // The heading depends on maxParts: one message says "1 or 2 per resistor", the other "1 per
    // resistor".
    rows.Heading(built.options.maxParts > 1
                     ? Text("result.heading.partstwo", "Standard parts (%1, 1 or 2 per resistor, tolerance \u00b1%2 %)",
                            series, tolerance)
                     : Text("result.heading.partsone", "Standard parts (%1, 1 per resistor, tolerance \u00b1%2 %)",
                            series, tolerance));
    std::vector<std::string> heading = {"", Text("result.column.ideal", "ideal"), Text("result.column.parts", "parts"),
                                        Text("result.column.value", "value"), Text("result.column.deviation", "deviation")};
    // The power column is added under the same model.power test as each row's cell below, so every
    // row has as many cells as the heading. A row without watts shows the dash.
    if (model.power) heading.push_back(Text("result.column.power", "power"));
    rows.Add(std::move(heading));
    for (int k = 0; k < built.rowCount; ++k) {
        const realisation::RowResult& row = built.rows[k];
        std::vector<std::string> cells = {std::string(row.symbol),
                                          Shown(row.ideal, Ohm, separator), partstext::PartsText(row.parts, separator),
                                          Shown(row.value, Ohm, separator),
                                          PercentText(static_cast<double>(row.deviation), true, separator)};
        if (model.power) cells.push_back(row.hasWatts ? numbers::FormatQuantity(static_cast<double>(row.watts), "W", separator) : std::string(Dash));
        rows.Add(std::move(cells));
    }
    out << '\n';
    rows.Print(out);

    if (built.figureCount > 0) {
        Table figures({{Table::Left}, {Table::Decimal}, {Table::Decimal, 3}, {Table::Decimal, 3}}, separator);
        figures.Heading(Text("result.heading.partsfigures", "Figures of the circuit built with these parts"));
        figures.Add({"", Text("result.column.wanted", "wanted"), Text("result.column.achieved", "achieved"),
                     Text("result.column.deviation", "deviation")});
        for (int f = 0; f < built.figureCount; ++f) {
            const circuitmodel::Figure& figure = built.figures[f];
            const std::string none(Dash);
            figures.Add({Name(figure.name),
                         figure.hasWanted ? Shown(figure.wanted, figure.unit, separator) +
                                                partstext::WithinText(figure, separator)
                                          : none,
                         Shown(figure.achieved, figure.unit, separator),
                         figure.hasWanted ? PercentText(static_cast<double>(figure.deviation), true, separator) : none});
        }
        // The closing row puts the worst deviation under the deviation column and leaves the other
        // cells empty.
        figures.Add({Text("result.column.worst", "worst"), "", "", PercentText(static_cast<double>(built.worst), false, separator)});
        out << '\n';
        figures.Print(out);
    }

    // The spread table is printed only when the result has a tolerance. Its heading is the
    // tolerance message followed by the conditions SpreadConditions adds.
    if (result.percent)
        PrintSpread(out, Text("result.heading.partsspread", "Spread with every part within \u00b1%1 %", numbers::FormatValue(*result.percent, separator)) + SpreadConditions(result, separator),
                    model, result.partsSpread, result.outputs, separator);
    // Called even without figures, so a model with power still gets its parts table.
    PrintBuying(built, result.partsTyped, separator, out);
}

}  // namespace

void WriteText(const Result& result, std::string_view separator, std::ostream& out) {
    // The unit's number, as module_NN names it.
    out << Text("result.heading.module", "%1 (module %2)", result.name, UnitNumber(*result.circuit)) << "\n";
    const auto shown = [separator](X value, std::string_view unit) { return Shown(value, unit, separator); };

    // Inputs and outputs share their columns: symbol, value with its unit, description.
    Table values({{Table::Left}, {Table::Decimal}, {Table::Left}}, separator);
    values.Heading(Text("result.heading.inputs", "Inputs"));
    for (const Quantity& q : result.inputs) values.Add({q.symbol, shown(q.value, q.unit), q.description});
    values.Heading(Text("result.heading.outputs", "Outputs"));
    for (const Quantity& q : result.outputs) values.Add({q.symbol, shown(q.value, q.unit), q.description});
    out << '\n';
    values.Print(out);

    // A failed calculation stops after the values table: no figures, power, spread or parts.
    const circuitmodel::Model* model = result.ok ? result.model : nullptr;
    if (!model) return;

    if (model->figureCount > 0) {
        Table figures({{Table::Left}, {Table::Decimal}, {Table::Decimal, 3}}, separator);
        figures.Heading(Text("result.heading.figures", "Figures of the circuit built with these values"));
        figures.Add({"", Text("result.column.wanted", "wanted"), Text("result.column.ideal", "ideal")});
        // The rows come from result.evaluation, while the test above uses the model's figure
        // count.
        for (int f = 0; f < result.evaluation.figureCount; ++f) {
            const circuitmodel::Figure& figure = result.evaluation.figures[f];
            figures.Add({Name(figure.name), figure.hasWanted ? shown(figure.wanted, figure.unit) : std::string(Dash),
                         shown(figure.achieved, figure.unit)});
        }
        out << '\n';
        figures.Print(out);
    }

    if (model->power) {
        Table power({{Table::Left}, {Table::Decimal}}, separator);
        power.Heading(Text("result.heading.power", "Power (the most in any one resistor of the row)"));
        // A row with a negative resistor shows a message instead of watts.
        for (const RowPower& p : PowerOf(result))
            power.Add({std::string(p.symbol),
                       p.negative ? Text("result.power.negative", "none: no passive resistor has a negative value") : numbers::FormatQuantity(p.watts, "W", separator)});
        out << '\n';
        power.Print(out);
    }

    if (result.percent)
        PrintSpread(out, Text("result.heading.spread", "Spread with every resistor within \u00b1%1 %", numbers::FormatValue(*result.percent, separator)) + SpreadConditions(result, separator),
                    *model, result.spread, result.outputs, separator);

    // The parts section appears only when the result holds a parts search. A failed calculation
    // never reaches it.
    if (result.parts) PrintParts(result, separator, out);
}

}  // namespace calculation
