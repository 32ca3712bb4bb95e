#include "realisation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "circuits.h"
#include "partsearch.h"

namespace realisation {

using circuitmodel::Inputs;
using circuitmodel::MaxRows;

std::string_view JoinName(Join join) {
    switch (join) {
    case Join::Single: return "single";
    case Join::Series: return "series";
    case Join::Parallel: break;
    }
    return "parallel";
}

Assembly Assembly::Pair(double a, double b, Join join) {
    return {join, std::min(a, b), std::max(a, b)};
}

X Combined(double a, double b, Join join) {
    if (join == Join::Series) return X(a) + X(b);
    const X small = std::min(a, b), large = std::max(a, b);
    return small / (1 + small / large);
}

X Assembly::Value() const { return join == Join::Single ? X(first) : Combined(first, second, join); }

// --- Parts typed by a user -----------------------------------------------------

namespace {

constexpr std::string_view Ohm = "\u03a9";
constexpr std::string_view ParallelSign = "\u2225";

std::string_view Trimmed(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

// The power of ten of a prefix letter, or none.
std::optional<int> PrefixExponent(char c) {
    switch (c) {
    case 'm': return -3;
    case 'R': case 'r': return 0;
    case 'k': case 'K': return 3;
    case 'M': return 6;
    case 'G': return 9;
    default: return std::nullopt;
    }
}

std::string_view Digits(std::string_view t, std::size_t& i) {
    const std::size_t start = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    return t.substr(start, i - start);
}

// One value: "4.7", "4,7k", "4.7 k", "4k7", "R47", "100m", "33 Ω", "470 mΩ".
std::optional<double> ReadOhms(std::string_view text) {
    std::string_view t = Trimmed(text);
    if (t.size() >= Ohm.size() && t.substr(t.size() - Ohm.size()) == Ohm) t = Trimmed(t.substr(0, t.size() - Ohm.size()));
    auto digit = [&](std::size_t i) { return i < t.size() && t[i] >= '0' && t[i] <= '9'; };
    std::size_t i = 0;
    const std::string_view whole = Digits(t, i);
    std::string_view fraction;
    int exponent = 0;
    bool code = false;  // the prefix stands in place of the decimal point: 4k7, R47
    if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
        ++i;
        fraction = Digits(t, i);
    } else if (i < t.size() && PrefixExponent(t[i]) && digit(i + 1)) {
        code = true;
        exponent = *PrefixExponent(t[i]);
        ++i;
        fraction = Digits(t, i);
    }
    if (!code) {
        // A prefix after the number, with or without a blank before it.
        while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
        if (i < t.size()) {
            const auto e = PrefixExponent(t[i]);
            if (!e) return std::nullopt;
            exponent = *e;
            ++i;
        }
    }
    if (i != t.size() || (whole.empty() && fraction.empty())) return std::nullopt;
    // The decimal it writes, read once: the double nearest to it.
    std::string number = whole.empty() ? "0" : std::string(whole);
    number += '.';
    number += fraction.empty() ? "0" : std::string(fraction);
    number += 'e' + std::to_string(exponent);
    double value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec != std::errc() || end != number.data() + number.size()) return std::nullopt;
    if (!(value > 0) || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<Assembly> ReadAssembly(std::string_view text) {
    struct Sign {
        std::string_view text;
        Join join;
    };
    for (const Sign& sign : {Sign{"+", Join::Series}, Sign{"|", Join::Parallel}, Sign{ParallelSign, Join::Parallel}}) {
        const auto at = text.find(sign.text);
        if (at == std::string_view::npos) continue;
        const auto a = ReadOhms(text.substr(0, at));
        const auto b = ReadOhms(text.substr(at + sign.text.size()));
        if (!a || !b) return std::nullopt;  // a second sign makes one side unreadable
        return Assembly::Pair(*a, *b, sign.join);
    }
    const auto v = ReadOhms(text);
    if (!v) return std::nullopt;
    return Assembly::Single(*v);
}

std::string AssemblyText(const Assembly& a, std::string_view separator) {
    std::string text = eseries::FormatOhms(a.first, separator);
    if (a.join == Join::Single) return text;
    text += a.join == Join::Series ? " + " : " \u2225 ";
    return text + eseries::FormatOhms(a.second, separator);
}

// --- Refusals ----------------------------------------------------------------

namespace {

const moduleframe::Module* UnitOf(std::uint8_t module) {
    const circuits::Record* record = circuits::Find(module);
    return record ? record->unit : nullptr;
}

std::string Joined(std::initializer_list<std::string_view> parts) {
    std::string s;
    for (auto p : parts) s += p;
    return s;
}

Refusal Refuse(Reason reason, std::string_view symbol = {}, std::string_view other = {}, double value = 0,
               eseries::Series series = eseries::Series::E24) {
    Refusal r{reason, symbol, other, value, {}};
    switch (reason) {
    case Reason::None: break;
    case Reason::NoResistors: r.text = "this circuit has no calculated resistors to build from standard parts"; break;
    case Reason::ZeroInput: r.text = Joined({"no network: ", symbol, " must not be 0"}); break;
    case Reason::OppositeSigns:
        r.text = Joined({"no passive network: ", other, " and ", symbol, " must have the same sign"});
        break;
    case Reason::NotBelow: r.text = Joined({"no passive network: ", symbol, " must be below ", other}); break;
    case Reason::InputNotPositive: r.text = Joined({"no passive network: ", symbol, " must be above 0"}); break;
    case Reason::CalculationFailed: r.text = "the calculation failed"; break;
    case Reason::RowNotPositive: r.text = Joined({"no passive network: ", symbol, " is not above 0"}); break;
    case Reason::OutOfRange: {
        const auto values = eseries::Values(series);
        r.text = Joined({"no standard parts for ", symbol, " (", eseries::FormatOhms(value), "): the ", eseries::Name(series),
                         " values reach from ", eseries::FormatOhms(values.front()), " to ",
                         eseries::FormatOhms(values.back())});
        break;
    }
    case Reason::BadPart: r.text = Joined({"the parts of ", symbol, " must be above 0"}); break;
    }
    return r;
}

// A passive network divides: the larger quantity (Uin, or Iin) over the
// smaller (Uout, Uv, Ia) must exceed 1. Inputs that are not numbers are left
// to the calculation.
std::optional<Refusal> RatioAboveOne(double large, std::string_view largeSymbol, double small,
                                     std::string_view smallSymbol) {
    if (!std::isfinite(large) || !std::isfinite(small)) return std::nullopt;
    if (small == 0) return Refuse(Reason::ZeroInput, smallSymbol);
    if (large != 0 && (large > 0) != (small > 0)) return Refuse(Reason::OppositeSigns, smallSymbol, largeSymbol);
    if (!(std::fabs(large) > std::fabs(small))) return Refuse(Reason::NotBelow, smallSymbol, largeSymbol);
    return std::nullopt;
}

std::optional<Refusal> Positive(double value, std::string_view symbol) {
    if (!(value > 0)) return Refuse(Reason::InputNotPositive, symbol);
    return std::nullopt;
}

// The inputs with which no network of positive resistors does what is asked:
// the record's rules in order, naming the inputs by their symbols.
std::optional<Refusal> CheckInputs(std::uint8_t module, const Inputs& in) {
    const circuits::Record* record = circuits::Find(module);
    if (!record) return std::nullopt;
    const auto& inputs = record->unit->Inputs();
    for (int k = 0; k < record->ruleCount; ++k) {
        const circuits::InputRule& rule = record->rules[k];
        const std::string_view symbol = inputs[rule.row].Symbol(), other = inputs[rule.other].Symbol();
        std::optional<Refusal> r;
        switch (rule.kind) {
        case circuits::InputRule::Divides: r = RatioAboveOne(in[rule.other], other, in[rule.row], symbol); break;
        case circuits::InputRule::Positive: r = Positive(in[rule.row], symbol); break;
        case circuits::InputRule::Below:
            if (!(in[rule.row] < in[rule.other])) r = Refuse(Reason::NotBelow, symbol, other);
            break;
        }
        if (r) return r;
    }
    return std::nullopt;
}

// The module calculated, its circuit and its realisable rows with their
// ideal values; or the reason why there is nothing to realise.
Result Start(std::uint8_t module, const Inputs& inputs, const Options& options) {
    Result r;
    r.module = module;
    r.options = options;
    r.options.maxParts = options.maxParts >= 2 ? 2 : 1;
    std::array<std::uint8_t, MaxRows> modelRows{};
    r.rowCount = static_cast<std::uint8_t>(RealisableRows(module, modelRows));
    const moduleframe::Module* unit = UnitOf(module);
    if (r.rowCount == 0 || !unit) {
        r.refusal = Refuse(Reason::NoResistors);
        return r;
    }
    if (auto refusal = CheckInputs(module, inputs)) {
        r.refusal = *refusal;
        return r;
    }
    circuitmodel::Outputs outputs{};
    if (!unit->Evaluate(inputs, outputs)) {
        r.refusal = Refuse(Reason::CalculationFailed);
        return r;
    }
    r.circuit = circuitmodel::Prepare(module, inputs);
    r.values = circuitmodel::RowsOf(module, inputs, outputs);
    const auto& model = *r.circuit.model;
    for (int k = 0; k < r.rowCount; ++k) {
        RowResult& row = r.rows[k];
        const auto& modelRow = model.rows[modelRows[k]];
        row.symbol = modelRow.symbol;
        row.modelRow = modelRows[k];
        row.count = modelRow.count;
        row.ideal = static_cast<double>(r.values[row.modelRow]);
        if (!(row.ideal > 0) || !std::isfinite(row.ideal)) {
            r.refusal = Refuse(Reason::RowNotPositive, row.symbol, {}, row.ideal);
            return r;
        }
    }
    return r;
}

// The figures, power and worst deviation of the network built with the
// rows' assemblies.
void Finish(Result& r) {
    const auto& model = *r.circuit.model;
    for (int k = 0; k < r.rowCount; ++k) {
        RowResult& row = r.rows[k];
        row.value = row.parts.Value();
        row.deviation = row.value / row.ideal - 1;
        r.values[row.modelRow] = row.value;
    }
    const circuitmodel::Evaluation e = circuitmodel::Evaluate(r.circuit, r.values);
    r.figureCount = e.figureCount;
    r.figures = e.figures;
    for (int k = 0; k < r.rowCount; ++k) {
        RowResult& row = r.rows[k];
        row.hasWatts = circuitmodel::HasPower(model, row.modelRow);
        row.watts = row.hasWatts ? e.rowWatts[row.modelRow] : std::numeric_limits<X>::quiet_NaN();
    }
    r.worst = circuitmodel::WorstDeviation(r.circuit, r.values);
}

}  // namespace

int RealisableRows(std::uint8_t module, std::array<std::uint8_t, MaxRows>& modelRows) {
    const circuitmodel::Model* model = circuitmodel::ModelOf(module);
    if (!model || !UnitOf(module)) return 0;
    int n = 0;
    for (int r = 0; r < model->rowCount; ++r)
        if (model->rows[r].realisable) modelRows[n++] = static_cast<std::uint8_t>(r);
    return n;
}

Result Realise(std::uint8_t module, const Inputs& inputs, const Options& options) {
    Result r = Start(module, inputs, options);
    if (!r.Ok()) return r;
    std::array<std::vector<Candidate>, MaxRows> candidates;
    std::array<SearchRow, MaxRows> rows;
    r.space = 1;
    for (int k = 0; k < r.rowCount; ++k) {
        RowResult& row = r.rows[k];
        candidates[k] = Candidates(row.ideal, r.options.series, r.options.maxParts);
        if (candidates[k].empty()) {
            r.refusal = Refuse(Reason::OutOfRange, row.symbol, {}, row.ideal, r.options.series);
            return r;
        }
        row.candidates = static_cast<std::uint32_t>(candidates[k].size());
        r.space *= candidates[k].size();
        rows[k] = {row.modelRow, row.count, candidates[k]};
    }
    const Choice choice = Search(r.circuit, r.values, std::span(rows.data(), r.rowCount));
    for (int k = 0; k < r.rowCount; ++k) r.rows[k].parts = candidates[k][choice.index[k]].parts;
    r.evaluated = choice.evaluated;
    r.boxes = choice.boxes;
    Finish(r);
    return r;
}

Result Assess(std::uint8_t module, const Inputs& inputs, const std::array<Assembly, MaxRows>& parts) {
    Result r = Start(module, inputs, Options{});
    if (!r.Ok()) return r;
    auto good = [](double v) { return v > 0 && std::isfinite(v); };
    for (int k = 0; k < r.rowCount; ++k) {
        const Assembly& a = parts[k];
        if (!good(a.first) || (a.join != Join::Single && !good(a.second))) {
            r.refusal = Refuse(Reason::BadPart, r.rows[k].symbol);
            return r;
        }
        r.rows[k].parts = a;
        r.rows[k].candidates = 1;
    }
    r.options.maxParts = std::any_of(parts.begin(), parts.begin() + r.rowCount,
                                     [](const Assembly& a) { return a.join != Join::Single; })
                             ? 2
                             : 1;
    r.evaluated = 1;
    r.space = 1;
    Finish(r);
    return r;
}

// A pair stands in the circuit as one resistor of its combined value v, and
// with each of its parts within ±t it is exactly one resistor within ±t of v:
// the combined value rises with either part (a + b, and a ∥ b), so its
// extremes are at both parts low and both parts high, (1 − t)·a + (1 − t)·b
// = (1 − t)·v and (1 − t)·a ∥ (1 − t)·b = (1 − t)·v (and the same with 1 + t),
// and it takes every value in between. The figures see only v, so the
// corners of the pair's two parts give the same extremes as the corners of
// one resistor v ± t, which is what circuitmodel::Tolerance walks.
circuitmodel::Spread ToleranceOf(const Result& result, X fraction) {
    if (!result.Ok()) {
        circuitmodel::Spread none;
        const X nan = std::numeric_limits<X>::quiet_NaN();
        for (auto& f : none.figures) f = {nan, nan};
        for (auto& o : none.outputs) o = {nan, nan};
        return none;
    }
    return circuitmodel::Tolerance(result.circuit, result.values, fraction);
}

}  // namespace realisation
