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
#include <map>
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
    X best = 0;       // the smallest worst deviation D*
    bool met = false; // D* within the target
    X worst = 0;      // the chosen network's
    int parts = 0;
    X offsets = 0;
    std::array<Assembly, circuitmodel::MaxRows> chosen{};
    std::size_t tied = 0;  // networks of any part count within 1e-12 of the chosen one's worst
    std::uint64_t networks = 0;
};

// Every network of the lists' assemblies; Result gives the circuit, the rows
// and their counts, `target` the target.
inline Verdict Choose(const Result& r, const std::vector<std::vector<Candidate>>& lists, double target) {
    constexpr X Tie = 1e-12L;
    struct Net {
        X worst, offsets;
        std::array<Assembly, circuitmodel::MaxRows> parts;
    };
    // For each part count: its smallest worst deviation and the networks
    // within Tie of it.
    std::map<int, std::pair<X, std::vector<Net>>> levels;
    Verdict v;
    v.best = std::numeric_limits<X>::infinity();
    std::vector<std::size_t> index(r.rowCount, 0);
    for (;;) {
        circuitmodel::RowValues values = r.values;
        Net net{0, 0, {}};
        int parts = 0;
        for (int k = 0; k < r.rowCount; ++k) {
            const Candidate& c = lists[k][index[k]];
            values[r.rows[k].modelRow] = c.value;
            parts += r.rows[k].count * c.parts.Parts();
            net.offsets += c.offset;
            net.parts[k] = c.parts;
        }
        net.worst = circuitmodel::WorstDeviation(r.circuit, values);
        ++v.networks;
        v.best = std::min(v.best, net.worst);
        auto [it, fresh] = levels.try_emplace(parts, net.worst, std::vector<Net>{});
        auto& [least, nets] = it->second;
        if (net.worst < least) {
            least = net.worst;
            std::erase_if(nets, [&](const Net& n) { return n.worst > least + Tie; });
        }
        if (net.worst <= least + Tie) nets.push_back(net);
        int k = 0;
        while (k < r.rowCount && ++index[k] == lists[k].size()) index[k++] = 0;
        if (k == r.rowCount) break;
    }
    v.met = v.best <= target + Tie;
    // The fewest parts with a network within the target (met) or tied with
    // D* (not met); then the smallest deviation within that level (met), and
    // the smallest offsets.
    for (auto& [parts, level] : levels) {
        const X limit = v.met ? X(target) + Tie : v.best + Tie;
        if (level.first > limit) continue;
        const X within = v.met ? level.first + Tie : v.best + Tie;
        const Net* chosen = nullptr;
        for (const Net& n : level.second)
            if (n.worst <= within && (!chosen || n.offsets < chosen->offsets)) chosen = &n;
        v.parts = parts;
        v.worst = chosen->worst;
        v.offsets = chosen->offsets;
        v.chosen = chosen->parts;
        break;
    }
    for (auto& [parts, level] : levels)
        v.tied += std::count_if(level.second.begin(), level.second.end(),
                                [&](const Net& n) { return n.worst <= v.worst + Tie; });
    return v;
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

// An attenuator's inputs: 20·lg(Uin/Uout) = dB with Uout = 1, impedance z.
inline circuitmodel::Inputs Pad(double db, double z) { return In({std::pow(10.0, db / 20), 1, z}); }

}  // namespace reference
