#include "calcresult.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "common/numbers.h"
#include "jsonwriter.h"

namespace calccommand {

using circuitmodel::X;

std::string UnitNumber(std::uint8_t module) {
    const std::string n = std::to_string(module + 1);
    return std::string(n.size() < 2 ? 1 : 0, '0') + n;
}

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

void WriteQuantities(JsonWriter& json, const std::vector<Quantity>& quantities) {
    json.BeginArray();
    for (const Quantity& q : quantities)
        json.BeginObject().Key("symbol").String(q.symbol).Key("unit").String(q.unit).Key("value").Number(q.value).EndObject();
    json.EndArray();
}

void WriteRange(JsonWriter& json, const circuitmodel::Range& range) {
    json.Key("min").Number(static_cast<double>(range.min)).Key("max").Number(static_cast<double>(range.max));
}

}  // namespace

void WriteJson(const Result& result, std::ostream& out) {
    JsonWriter json(out);
    json.BeginObject();
    json.Key("module").Number(result.module + 1);
    json.Key("name").String(result.name);
    json.Key("ok").Bool(result.ok);
    json.Key("inputs");
    WriteQuantities(json, result.inputs);
    json.Key("outputs");
    WriteQuantities(json, result.outputs);

    const circuitmodel::Model* model = result.ok ? result.model : nullptr;
    if (model && model->figureCount > 0) {
        json.Key("figures").BeginArray();
        for (int f = 0; f < result.evaluation.figureCount; ++f) {
            const circuitmodel::Figure& figure = result.evaluation.figures[f];
            json.BeginObject().Key("name").String(figure.name).Key("unit").String(figure.unit);
            json.Key("wanted").NumberOrNull(figure.hasWanted, static_cast<double>(figure.wanted));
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
        json.Key("tolerance").BeginObject().Key("percent").Number(*result.percent);
        if (model->figureCount > 0) {
            json.Key("figures").BeginArray();
            for (int f = 0; f < model->figureCount; ++f) {
                json.BeginObject().Key("name").String(model->figures[f].name);
                WriteRange(json, result.spread.figures[f]);
                json.EndObject();
            }
            json.EndArray();
        }
        if (model->spreadOutputs > 0) {
            json.Key("outputs").BeginArray();
            for (int o = 0; o < model->spreadOutputs && o < static_cast<int>(result.outputs.size()); ++o) {
                json.BeginObject().Key("symbol").String(result.outputs[o].symbol);
                WriteRange(json, result.spread.outputs[o]);
                json.EndObject();
            }
            json.EndArray();
        }
        json.EndObject();
    }
    json.EndObject();
}

// --- Text ---------------------------------------------------------------------

std::string PowerText(double watts, std::string_view separator) { return numbers::FormatWatts(watts, separator); }

namespace {

// Columns of text, each either left-aligned or with its numbers aligned on
// the decimal separator ("20 dB" under "19.83 dB"); widths count characters
// (UTF-8 code points), not bytes. A heading stands on a line of its own, the
// rows below it are indented.
class Table {
public:
    enum Align { Left, Decimal };
    struct Column {
        Align align;
        int gap = 2;  // blanks before the column
    };
    Table(std::vector<Column> columns, std::string_view separator) : columns(std::move(columns)), separator(separator) {}
    void Heading(std::string text) { rows.push_back({{std::move(text)}, true}); }
    void Add(std::vector<std::string> cells) { rows.push_back({std::move(cells), false}); }

    void Print(std::ostream& out) const {
        const std::size_t n = columns.size();
        std::vector<std::size_t> width(n, 0), whole(n, 0), rest(n, 0);
        for (const Row& row : rows) {
            if (row.heading) continue;
            for (std::size_t c = 0; c < n && c < row.cells.size(); ++c) {
                const std::string& cell = row.cells[c];
                if (columns[c].align == Decimal && IsNumber(cell)) {
                    const std::size_t w = Whole(cell);
                    whole[c] = std::max(whole[c], w);
                    rest[c] = std::max(rest[c], Width(cell) - w);
                }
                width[c] = std::max({width[c], Width(cell), whole[c] + rest[c]});
            }
        }
        for (const Row& row : rows) {
            if (row.heading) {
                out << row.cells[0] << '\n';
                continue;
            }
            std::string line;
            for (std::size_t c = 0; c < n && c < row.cells.size(); ++c) {
                std::string cell = row.cells[c];
                if (columns[c].align == Decimal && IsNumber(cell)) cell.insert(0, whole[c] - Whole(cell), ' ');
                line += std::string(columns[c].gap, ' ') + cell + std::string(width[c] - Width(cell), ' ');
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            out << line << '\n';
        }
    }

private:
    struct Row {
        std::vector<std::string> cells;
        bool heading;
    };
    static std::size_t Width(std::string_view text) {
        std::size_t n = 0;
        for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return n;
    }
    static bool IsNumber(std::string_view cell) {
        const std::size_t i = !cell.empty() && cell[0] == '-' ? 1 : 0;
        return i < cell.size() && std::isdigit(static_cast<unsigned char>(cell[i]));
    }
    // The width of a number's part before its decimal separator (or its
    // exponent, or the unit after it).
    std::size_t Whole(std::string_view cell) const {
        auto at = cell.find(separator);
        if (at == std::string_view::npos) at = cell.find_first_of("E ");
        return Width(cell.substr(0, at == std::string_view::npos ? cell.size() : at));
    }

    std::vector<Column> columns;
    std::string separator;
    std::vector<Row> rows;
};

constexpr std::string_view Dash = "\u2014";

}  // namespace

void WriteText(const Result& result, std::string_view separator, std::ostream& out) {
    out << result.name << " (module " << UnitNumber(result.module) << ")\n";
    const auto shown = [separator](X value, std::string_view unit) {
        return numbers::FormatValue(static_cast<double>(value), separator).append(" ").append(unit);
    };

    // Inputs and outputs share their columns: symbol, value, unit, description.
    Table values({{Table::Left}, {Table::Decimal}, {Table::Left, 1}, {Table::Left}}, separator);
    values.Heading("Inputs");
    for (const Quantity& q : result.inputs) values.Add({q.symbol, numbers::FormatValue(q.value, separator), q.unit, q.description});
    values.Heading("Outputs");
    for (const Quantity& q : result.outputs) values.Add({q.symbol, numbers::FormatValue(q.value, separator), q.unit, q.description});
    out << '\n';
    values.Print(out);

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
        for (const RowPower& p : PowerOf(result))
            power.Add({std::string(p.symbol),
                       p.negative ? "none: no passive resistor has a negative value" : PowerText(p.watts, separator)});
        out << '\n';
        power.Print(out);
    }

    if (result.percent && (model->figureCount > 0 || model->spreadOutputs > 0)) {
        Table spread({{Table::Left}, {Table::Decimal}, {Table::Left, 1}, {Table::Decimal, 1}}, separator);
        spread.Heading("Spread with every resistor within \u00b1" + numbers::FormatValue(*result.percent, separator) + " %");
        spread.Add({"", "min", "", "max"});
        for (int f = 0; f < model->figureCount; ++f) {
            const std::string_view unit = model->figures[f].unit;
            const circuitmodel::Range& r = result.spread.figures[f];
            spread.Add({std::string(model->figures[f].name), shown(r.min, unit), "\u2026", shown(r.max, unit)});
        }
        for (int o = 0; o < model->spreadOutputs && o < static_cast<int>(result.outputs.size()); ++o) {
            const circuitmodel::Range& r = result.spread.outputs[o];
            const Quantity& q = result.outputs[o];
            spread.Add({q.symbol, shown(r.min, q.unit), "\u2026", shown(r.max, q.unit)});
        }
        out << '\n';
        spread.Print(out);
    }
}

}  // namespace calccommand
