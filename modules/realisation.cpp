#include "realisation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "circuit.h"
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
    return {join, std::min(a, b), std::max(a, b), 1};
}

X Combined(double a, double b, Join join) {
    if (join == Join::Series) return X(a) + X(b);
    const X small = std::min(a, b), large = std::max(a, b);
    return small / (1 + small / large);
}

Rating RatingFor(X watts, X volts) {
    constexpr X Tolerance = 1e-9;
    const auto takes = [](double have, X need) { return X(have) * (1 + Tolerance) >= need; };
    Rating rating;
    if (std::isnan(watts) || std::isnan(volts)) return rating;
    const X power = 2 * std::fabs(watts), voltage = std::fabs(volts);
    const auto byPower = std::find_if(Ratings.begin(), Ratings.end(), [&](const RatingClass& c) { return takes(c.watts, power); });
    if (byPower == Ratings.end()) return rating;
    rating.by = Limit::Voltage;
    const auto both = std::find_if(byPower, Ratings.end(), [&](const RatingClass& c) { return takes(c.volts, voltage); });
    if (both == Ratings.end()) return rating;
    rating.watts = both->watts;
    rating.volts = both->volts;
    rating.by = both == byPower ? Limit::Power : Limit::Voltage;
    return rating;
}

bool MeetsTarget(X worst, double target) { return worst <= TieAbove(target); }

X Assembly::Element() const { return join == Join::Single ? X(first) : Combined(first, second, join); }

X Assembly::Value() const { return chain == 1 ? Element() : chain * Element(); }

int ChainFor(X watts, X volts) {
    if (std::isnan(watts) || std::isnan(volts)) return 1;
    const X voltage = std::fabs(volts);
    const Rating byPower = RatingFor(watts, 0);
    const bool small = byPower.Found() && byPower.watts <= 1;
    constexpr X SmallPartVolts = 200, LargestVolts = 500;
    if (RatingFor(watts, voltage).Found() && !(small && voltage > SmallPartVolts * (1 + 1e-9))) return 1;
    // Each part's share of the voltage within the limit: that of a class up
    // to 1 W where the power allows one, else that of every class.
    const X limit = small ? SmallPartVolts : LargestVolts;
    const X k = std::ceil(voltage / (limit * (1 + 1e-9)));
    return k >= 1 && k <= MaxChain ? static_cast<int>(k) : 1;
}

// --- Refusals ----------------------------------------------------------------

namespace {

Refusal Refuse(Reason reason, std::string_view symbol = {}, std::string_view other = {}, double value = 0,
               eseries::Series series = eseries::Series::E24) {
    return {reason, symbol, other, value, series};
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

}  // namespace

// The inputs with which no network of positive resistors does what is asked:
// the record's rules in order, naming the inputs by their symbols.
std::optional<Refusal> CheckInputs(const circuits::Record& record, const Inputs& in) {
    const auto& inputs = record.unit->Inputs();
    for (const circuits::InputRule& rule : record.rules) {
        const std::string_view symbol = inputs[rule.row].Symbol(), other = inputs[rule.other].Symbol();
        std::optional<Refusal> r;
        switch (rule.kind) {
        case circuits::InputRule::None: return std::nullopt;
        case circuits::InputRule::Divides: r = RatioAboveOne(in[rule.other], other, in[rule.row], symbol); break;
        case circuits::InputRule::Positive: r = Positive(in[rule.row], symbol); break;
        case circuits::InputRule::SumPositive:
            if (!(in[rule.row] + in[rule.other] > 0)) r = Refuse(Reason::SumNotPositive, symbol, other);
            break;
        case circuits::InputRule::NotZero:
            if (in[rule.row] == 0) r = Refuse(Reason::ZeroInput, symbol);
            break;
        case circuits::InputRule::SumNotZero:
            if (in[rule.row] + in[rule.other] == 0) r = Refuse(Reason::SumZero, symbol, other);
            break;
        case circuits::InputRule::Below:
            if (!(in[rule.row] < in[rule.other])) r = Refuse(Reason::NotBelow, symbol, other);
            break;
        }
        if (r) return r;
    }
    return std::nullopt;
}

namespace {

// The module calculated (by `calculated`, or here when it is null), its
// circuit and its realisable rows with their ideal values; or the reason why
// there is nothing to realise.
Result Start(const circuits::Record& record, const Inputs& inputs, const Options& options,
             const circuitmodel::Outputs* calculated = nullptr) {
    Result r;
    r.record = &record;
    r.options = options;
    r.options.maxParts = options.maxParts >= 2 ? 2 : 1;
    std::array<std::uint8_t, MaxRows> modelRows{};
    r.rowCount = static_cast<std::uint8_t>(RealisableRows(record, modelRows));
    const moduleframe::Module* unit = record.unit;
    if (r.rowCount == 0) {
        r.refusal = Refuse(Reason::NoResistors);
        return r;
    }
    if (auto refusal = CheckInputs(record, inputs)) {
        r.refusal = *refusal;
        return r;
    }
    circuitmodel::Outputs outputs{};
    if (calculated)
        outputs = *calculated;
    else if (!unit->Evaluate(inputs, outputs)) {
        r.refusal = Refuse(Reason::CalculationFailed);
        return r;
    }
    r.circuit = circuitmodel::Prepare(record, inputs);
    r.values = circuitmodel::RowsOf(record.model, inputs, outputs);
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

// Every physical resistor of the realised rows with the power it takes
// (`partWatts`, in the model's part order), shared among its parts.
void PlaceParts(Result& r, const circuitmodel::PartValues& partWatts) {
    constexpr X NaN = std::numeric_limits<X>::quiet_NaN();
    const auto& model = *r.circuit.model;
    r.positionCount = 0;
    for (int k = 0; k < r.rowCount; ++k) {
        const RowResult& row = r.rows[k];
        const Assembly& a = row.parts;
        const std::array<X, 2> values = {a.first, a.second};
        const X element = a.Element();
        std::uint8_t copy = 0;
        for (int p = 0; p < model.partCount; ++p) {
            if (model.partRow[p] != row.modelRow) continue;
            Position& at = r.positions[r.positionCount++];
            at = {static_cast<std::uint8_t>(k), copy++, static_cast<std::uint8_t>(p), NaN,
                  {PartLoad{NaN, NaN, {}}, PartLoad{NaN, NaN, {}}}};
            if (!row.hasWatts) continue;
            at.watts = partWatts[p];
            const X each = at.watts / a.chain;  // the chain's elements share it equally
            for (int i = 0; i < a.Halves(); ++i) {
                const X w = a.join == Join::Single   ? each
                            : a.join == Join::Series ? each * values[i] / element
                                                     : each * element / values[i];
                const X v = std::sqrt(std::fabs(w * values[i]));
                at.parts[i] = {w, v, RatingFor(w, v)};
            }
        }
    }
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
    PlaceParts(r, e.partWatts);
    r.worst = circuitmodel::WorstDeviation(r.circuit, r.values);
    r.partCount = 0;
    for (int k = 0; k < r.rowCount; ++k) r.partCount += r.rows[k].count * r.rows[k].parts.Parts();
    r.met = MeetsTarget(r.worst, r.options.Target());
    r.least = r.worst;
}

}  // namespace

int RealisableRows(const circuits::Record& record, std::array<std::uint8_t, MaxRows>& modelRows) {
    const circuitmodel::Model& model = record.model;
    int n = 0;
    for (int r = 0; r < model.rowCount; ++r)
        if (model.rows[r].realisable) modelRows[n++] = static_cast<std::uint8_t>(r);
    return n;
}

namespace {

// Whether some assembly lies within two steps of the series of the ideal
// value: a single part (eseries::Around) or, with pairs, anything between
// the smallest part with itself in parallel and the largest twice in series.
bool Reachable(double ideal, const Options& options) {
    if (!eseries::Around(options.series, ideal, 2).empty()) return true;
    if (options.maxParts < 2) return false;
    const auto values = eseries::Values(options.series);
    const double twoSteps = std::pow(10.0, 2.0 / eseries::Mantissas(options.series).size());
    return ideal >= values.front() / 2 / twoSteps && ideal <= values.back() * 2 * twoSteps;
}

std::uint64_t Times(std::uint64_t a, std::uint64_t b) {
    return b != 0 && a > std::numeric_limits<std::uint64_t>::max() / b ? std::numeric_limits<std::uint64_t>::max()
                                                                        : a * b;
}

// The length of each row's chain of equal elements (Assembly::chain).
using Chains = std::array<std::uint8_t, MaxRows>;

// The chain each row needs (ChainFor) for the power and voltage of its
// positions in the network of `values`: the longest any of its positions
// needs, and never shorter than `chains` has it already.
bool LengthenChains(const Result& r, const circuitmodel::RowValues& values, Chains& chains) {
    const auto& model = *r.circuit.model;
    const circuitmodel::Evaluation e = circuitmodel::Evaluate(r.circuit, values);
    bool longer = false;
    for (int k = 0; k < r.rowCount; ++k) {
        const std::uint8_t row = r.rows[k].modelRow;
        if (!circuitmodel::HasPower(model, row)) continue;
        for (int p = 0; p < model.partCount; ++p) {
            if (model.partRow[p] != row) continue;
            const X watts = e.partWatts[p], volts = std::sqrt(std::fabs(watts * values[row]));
            const int need = ChainFor(watts, volts);
            if (need > chains[k]) {
                chains[k] = static_cast<std::uint8_t>(need);
                longer = true;
            }
        }
    }
    return longer;
}

Result Choose(Result r, const Chains& chains, std::stop_token stop = {});

// The network of the rule (realisation.h) with every row built as a chain
// where one part could not take its voltage: the chains are first those the
// ideal network's powers and voltages ask for, and are lengthened where the
// chosen parts' ask for more (their values differ a little from the ideal
// ones), then chosen again.
Result ChooseChained(const Result& start, std::stop_token stop = {}) {
    if (!start.Ok()) return start;
    Chains chains;
    chains.fill(1);
    LengthenChains(start, start.values, chains);
    for (int round = 0;; ++round) {
        Result r = Choose(start, chains, stop);
        if (!r.Ok() || round == 3 || stop.stop_requested() || !LengthenChains(r, r.values, chains)) return r;
    }
}

// The rule's network with row k built as chains[k] equal elements.
Result Choose(Result r, const Chains& chains, std::stop_token stop) {
    if (!r.Ok()) return r;
    std::array<SearchRow, MaxRows> rows;
    const std::uint64_t singles = eseries::Values(r.options.series).size();
    const std::uint64_t each = singles + (r.options.maxParts >= 2 ? PairCount(r.options.series, r.options.tolerance) : 0);
    r.space = 1;
    std::optional<Refusal> outOfRange;
    for (int k = 0; k < r.rowCount; ++k) {
        RowResult& row = r.rows[k];
        if (!outOfRange && !Reachable(row.ideal / chains[k], r.options))
            outOfRange = Refuse(Reason::OutOfRange, row.symbol, {}, row.ideal, r.options.series);
        row.candidates = static_cast<std::uint32_t>(std::min<std::uint64_t>(each, UINT32_MAX));
        r.space = Times(r.space, each);
        rows[k] = {row.modelRow, row.count, row.ideal, chains[k]};
    }
    // A figure with a bound: whether any network keeps it is the search's
    // to say, and it is the first reason an engineer needs to hear.
    const auto& model = *r.circuit.model;
    const circuitmodel::FigureKind* bounded = nullptr;
    for (int f = 0; f < model.figureCount && !bounded; ++f)
        if (model.figures[f].bound > 0) bounded = &model.figures[f];
    if (outOfRange && !bounded) {
        r.refusal = *outOfRange;
        return r;
    }
    const Choice choice = Search(r.circuit, r.values, std::span(rows.data(), r.rowCount), r.options, std::move(stop));
    if (bounded && !choice.stopped && !std::isfinite(choice.worst)) {
        const int f = static_cast<int>(bounded - model.figures.data());
        r.refusal = Refuse(Reason::BoundNotKept, bounded->name, bounded->unit,
                           static_cast<double>(r.circuit.wanted[f]), r.options.series);
        r.refusal.bound = bounded->bound;
        return r;
    }
    if (outOfRange) {
        r.refusal = *outOfRange;
        return r;
    }
    for (int k = 0; k < r.rowCount; ++k) r.rows[k].parts = choice.parts[k];
    r.evaluated = choice.evaluated;
    r.boxes = choice.boxes;
    Finish(r);
    if (!r.met) r.least = std::min(r.worst, choice.least);
    return r;
}

Result Take(Result r, const std::array<Assembly, MaxRows>& parts) {
    if (!r.Ok()) return r;
    auto good = [](double v) { return v > 0 && std::isfinite(v); };
    for (int k = 0; k < r.rowCount; ++k) {
        const Assembly& a = parts[k];
        if (!good(a.first) || (a.join != Join::Single && !good(a.second)) || a.chain < 1 || a.chain > MaxChain) {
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

}  // namespace

Result Realise(const circuits::Record& record, const Inputs& inputs, const Options& options) {
    return ChooseChained(Start(record, inputs, options));
}

Result Realise(const circuits::Record& record, const Inputs& inputs, const circuitmodel::Outputs& outputs, const Options& options,
               std::stop_token stop) {
    return ChooseChained(Start(record, inputs, options, &outputs), std::move(stop));
}

Result Assess(const circuits::Record& record, const Inputs& inputs, const std::array<Assembly, MaxRows>& parts,
              const Options& options) {
    return Take(Start(record, inputs, options), parts);
}

Result Assess(const circuits::Record& record, const Inputs& inputs, const circuitmodel::Outputs& outputs,
              const std::array<Assembly, MaxRows>& parts, const Options& options) {
    return Take(Start(record, inputs, options, &outputs), parts);
}

// A pair stands in the circuit as one resistor of its combined value v, and
// with each of its parts within ±t it is exactly one resistor within ±t of v:
// the combined value rises with either part (a + b, and a ∥ b), so its
// extremes are at both parts low and both parts high, (1 − t)·a + (1 − t)·b
// = (1 − t)·v and (1 − t)·a ∥ (1 − t)·b = (1 − t)·v (and the same with 1 + t),
// and it takes every value in between. The figures see only v, so the
// corners of the pair's two parts give the same extremes as the corners of
// one resistor v ± t, which is what circuitmodel::Tolerance walks. A chain
// of k equal elements, each within ±t, is likewise one resistor within ±t
// of k times the element.
circuitmodel::Spread ToleranceOf(const Result& result, const circuitmodel::Variation& variation) {
    if (!result.Ok()) {
        circuitmodel::Spread none;
        const X nan = std::numeric_limits<X>::quiet_NaN();
        for (auto& f : none.figures) f = {nan, nan};
        for (auto& o : none.outputs) o = {nan, nan};
        return none;
    }
    return circuitmodel::Tolerance(result.circuit, result.values, variation);
}

}  // namespace realisation
