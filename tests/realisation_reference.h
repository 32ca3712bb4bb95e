#pragma once
// The choice of standard parts written out plainly for the tests: every
// network of the rows' given assemblies tried, and the rule of
// realisation.h applied as it reads.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <vector>

#include "modules/circuitmodel.h"
#include "modules/partsearch.h"
#include "modules/realisation.h"

namespace reference {

using realisation::Assembly;
using realisation::Candidate;
using realisation::Result;
using realisation::X;

// The assemblies of a row: every single series value and, with pairs, every
// admissible pair, both within a factor of the ideal value and of `around`
// (where given): [min/factor, max·factor]; factor 0 takes the whole range.
inline std::vector<Candidate> Window(double ideal, const realisation::Options& o, double factor, double around = 0) {
    std::vector<Candidate> out;
    const bool all = factor == 0;
    const double low = around > 0 ? std::min(ideal, around) : ideal, high = around > 0 ? std::max(ideal, around) : ideal;
    const X lo = all ? 0 : low / factor, hi = all ? std::numeric_limits<X>::infinity() : high * factor;
    for (double v : eseries::Values(o.series))
        if (v >= lo && v <= hi) out.push_back({v, std::fabs(X(v) / ideal - 1), Assembly::Single(v)});
    if (o.maxParts >= 2) {
        const auto pairs = realisation::PairsWithin(o.series, o.tolerance, lo, hi, ideal);
        out.insert(out.end(), pairs.begin(), pairs.end());
    }
    return out;
}

struct Verdict {
    X best = 0;       // the smallest worst deviation D* (of the lists, or as given)
    bool met = false; // D* within the target
    X worst = 0;      // the chosen network's
    int parts = 0;
    X largest = 0;    // its largest row offset
    X offsets = 0;    // its sum of row offsets
    std::array<Assembly, circuitmodel::MaxRows> chosen{};
    std::size_t tied = 0;  // networks of any part count within 1e-12 of the chosen one's worst
    std::size_t candidates = 0;
    std::uint64_t networks = 0;
};

// Every network of the lists' assemblies; Result gives the circuit, the rows
// and their counts, `target` the target T. The rule of realisation.h as it
// reads: the candidates are the networks with D ≤ T where one reaches T,
// else those with D ≤ D* + T; of them the fewest parts, then the smallest
// largest row offset, then the smallest D, then the smallest sum of row
// offsets, each within 1e-12 (relative above 1). `least` gives D* where the
// lists leave out the network that reaches it.
inline Verdict Choose(const Result& r, const std::vector<std::vector<Candidate>>& lists, double target,
                      std::optional<X> least = std::nullopt) {
    auto tieAbove = [](X v) { return v + 1e-12L * (v > 1 ? v : 1); };
    struct Net {
        X worst, largest, offsets;
        int parts;
        std::array<Assembly, circuitmodel::MaxRows> assemblies;
    };
    // Only networks within D* + T can be candidates: those within the
    // smallest D so far plus T are kept.
    std::vector<Net> kept;
    Verdict v;
    v.best = std::numeric_limits<X>::infinity();
    if (std::any_of(lists.begin(), lists.end(), [](const auto& list) { return list.empty(); })) return v;
    std::vector<std::size_t> index(r.rowCount, 0);
    for (;;) {
        circuitmodel::RowValues values = r.values;
        Net net{0, 0, 0, 0, {}};
        for (int k = 0; k < r.rowCount; ++k) {
            const Candidate& c = lists[k][index[k]];
            values[r.rows[k].modelRow] = c.value;
            net.parts += r.rows[k].count * c.parts.Parts();
            net.largest = std::max(net.largest, c.offset);
            net.offsets += c.offset;
            net.assemblies[k] = c.parts;
        }
        net.worst = circuitmodel::WorstDeviation(r.circuit, values);
        ++v.networks;
        if (net.worst < v.best) {
            v.best = net.worst;
            std::erase_if(kept, [&](const Net& n) { return n.worst > tieAbove(v.best + target); });
        }
        if (net.worst <= tieAbove(v.best + target)) kept.push_back(net);
        int k = 0;
        while (k < r.rowCount && ++index[k] == lists[k].size()) index[k++] = 0;
        if (k == r.rowCount) break;
    }
    if (least) v.best = *least;
    v.met = v.best <= tieAbove(target);
    const X limit = tieAbove(v.met ? X(target) : v.best + target);
    const std::vector<Net> near = kept;
    std::erase_if(kept, [&](const Net& n) { return !(n.worst <= limit); });
    v.candidates = kept.size();
    if (kept.empty()) return v;
    // The fewest parts; then the smallest largest offset, the smallest worst
    // deviation, the smallest sum, each among those tied with the smallest.
    int parts = kept.front().parts;
    for (const Net& n : kept) parts = std::min(parts, n.parts);
    std::erase_if(kept, [&](const Net& n) { return n.parts != parts; });
    auto narrow = [&](auto field) {
        X smallest = std::numeric_limits<X>::infinity();
        for (const Net& n : kept) smallest = std::min(smallest, field(n));
        std::erase_if(kept, [&](const Net& n) { return field(n) > tieAbove(smallest); });
    };
    narrow([](const Net& n) { return n.largest; });
    narrow([](const Net& n) { return n.worst; });
    const Net& chosen = *std::min_element(kept.begin(), kept.end(),
                                          [](const Net& a, const Net& b) { return a.offsets < b.offsets; });
    v.parts = parts;
    v.worst = chosen.worst;
    v.largest = chosen.largest;
    v.offsets = chosen.offsets;
    v.chosen = chosen.assemblies;
    v.tied = std::count_if(near.begin(), near.end(), [&](const Net& n) { return std::fabs(n.worst - v.worst) <= 1e-12L; });
    return v;
}

// The largest row offset of a result.
inline X Largest(const Result& r) {
    X largest = 0;
    for (int k = 0; k < r.rowCount; ++k) largest = std::max(largest, std::fabs(r.rows[k].value / r.rows[k].ideal - 1));
    return largest;
}

inline X Offsets(const Result& r) {
    X sum = 0;
    for (int k = 0; k < r.rowCount; ++k) sum += std::fabs(r.rows[k].value / r.rows[k].ideal - 1);
    return sum;
}

// Whether every row's chosen assembly is among the lists'.
inline bool Inside(const Result& r, const std::vector<std::vector<Candidate>>& lists) {
    for (int k = 0; k < r.rowCount; ++k)
        if (std::none_of(lists[k].begin(), lists[k].end(),
                         [&](const Candidate& c) { return c.parts == r.rows[k].parts; }))
            return false;
    return true;
}

// A module's inputs, the rows given first; the rest 0.
inline circuitmodel::Inputs In(std::initializer_list<double> values) {
    circuitmodel::Inputs in{};
    std::copy(values.begin(), values.end(), in.begin());
    return in;
}

// An attenuator's inputs: 20·lg(Uin/Uout) = dB with Uin = 1 V (no part takes
// a voltage that would make its row a chain), impedance z.
inline circuitmodel::Inputs Pad(double db, double z) { return In({1, std::pow(10.0, -db / 20), z}); }

}  // namespace reference
