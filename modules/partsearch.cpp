#include "partsearch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace realisation {

X PairBand(eseries::Series series) { return series <= eseries::Series::E24 ? 0.03L : 0.01L; }

namespace {

// −1 below the band, 0 within it, +1 above it.
int BandSide(X value, double ideal, X band) {
    const X r = value / ideal - 1;
    const X edge = band * (1 + 1e-9L);
    return r < -edge ? -1 : r > edge ? 1 : 0;
}

}  // namespace

bool InBand(X value, double ideal, X band) { return BandSide(value, ideal, band) == 0; }

std::vector<Candidate> Candidates(double ideal, eseries::Series series, int maxParts) {
    std::vector<Candidate> out;
    if (!(ideal > 0) || !std::isfinite(ideal)) return out;
    auto add = [&](const Assembly& a) {
        const X v = a.Value();
        out.push_back({v, std::fabs(v / ideal - 1), a});
    };
    const std::vector<double> singles = eseries::Around(series, ideal, 2);

    // For a part a = values[i], the partners b ≥ a that land in the band form
    // a run values[lo..hi]: the pair's value never falls as b grows
    // (Combined). As a grows, the run moves towards smaller b (a + b, and
    // a ∥ b, stay near the ideal value), so both ends only step down, apart
    // from being kept at b ≥ a; each end is corrected from where it stood,
    // one step at a time, against the exact test. lo: the first j whose pair
    // is not below the band; hi: the last j whose pair is not above it.
    const auto values = eseries::Values(series);
    const int n = static_cast<int>(values.size());
    const X band = PairBand(series);
    auto runs = [&](Join join, auto&& run) {
        auto side = [&](int i, int j) { return BandSide(Combined(values[i], values[j], join), ideal, band); };
        int lo = n, hi = n - 1;
        for (int i = 0; i < n; ++i) {
            const X a = values[i];
            // No partner b ≥ a can reach the band any more: a + b ≥ 2a,
            // a ∥ b ≥ a/2.
            if ((join == Join::Series ? 2 * a : a / 2) > ideal * (1 + 2 * band)) break;
            lo = std::max(lo, i);
            while (lo > i && side(i, lo - 1) >= 0) --lo;
            while (lo < n && side(i, lo) < 0) ++lo;
            hi = std::max(hi, i - 1);
            while (hi + 1 < n && side(i, hi + 1) <= 0) ++hi;
            while (hi >= i && side(i, hi) > 0) --hi;
            if (lo <= hi) run(i, lo, hi);
        }
    };
    const Join joins[] = {Join::Series, Join::Parallel};
    // Counted first: the list is allocated once (a few thousand pairs in
    // E192), which costs more than walking the runs twice.
    std::size_t pairs = 0;
    if (maxParts >= 2)
        for (Join join : joins) runs(join, [&](int, int lo, int hi) { pairs += hi - lo + 1; });
    out.reserve(singles.size() + pairs);
    for (double v : singles) add(Assembly::Single(v));
    if (maxParts >= 2)
        for (Join join : joins)
            runs(join, [&](int i, int lo, int hi) {
                for (int j = lo; j <= hi; ++j) add(Assembly::Pair(values[i], values[j], join));
            });
    std::sort(out.begin(), out.end(), [](const Candidate& x, const Candidate& y) {
        if (x.value != y.value) return x.value < y.value;
        if (x.parts.Parts() != y.parts.Parts()) return x.parts.Parts() < y.parts.Parts();
        return x.parts.first < y.parts.first;
    });
    return out;
}

namespace {

using circuitmodel::Circuit;
using circuitmodel::MaxRows;
using circuitmodel::RowValues;

constexpr X Infinity = std::numeric_limits<X>::infinity();

class Searcher {
public:
    Searcher(const Circuit& c, const RowValues& base, std::span<const SearchRow> rows) : c_(c), base_(base) {
        n_ = static_cast<int>(rows.size());
        for (int k = 0; k < n_; ++k) {
            Row& row = rows_[k];
            row.modelRow = rows[k].modelRow;
            const auto& cands = rows[k].candidates;
            // Candidates of equal value give equal figures: only the one with
            // the fewest parts can win.
            for (int i = 0; i < static_cast<int>(cands.size()); ++i) {
                const int parts = rows[k].count * cands[i].parts.Parts();
                if (!row.value.empty() && cands[i].value == row.value.back()) {
                    if (parts < row.parts.back()) {
                        row.parts.back() = parts;
                        row.original.back() = i;
                    }
                    continue;
                }
                row.value.push_back(cands[i].value);
                row.offset.push_back(cands[i].offset);
                row.parts.push_back(parts);
                row.original.push_back(i);
            }
            for (int i = 0; i < static_cast<int>(row.value.size()); ++i)
                if (row.offset[i] < row.offset[row.nearest]) row.nearest = i;
        }
    }

    Choice Run() {
        Box all;
        Index nearest{};
        for (int k = 0; k < n_; ++k) {
            all.lo[k] = 0;
            all.hi[k] = static_cast<int>(rows_[k].value.size()) - 1;
            nearest[k] = rows_[k].nearest;  // each row rounded to its nearest candidate
        }
        Leaf(nearest);
        Explore(all, Bound(all));

        // The tie rule: among the combinations within Tie of the smallest
        // worst deviation, the fewest parts, then the smallest offsets.
        const Entry* chosen = nullptr;
        for (const Entry& e : front_)
            if (e.worst <= best_ + Tie && (!chosen || Before(e, *chosen))) chosen = &e;
        Choice choice;
        for (int k = 0; k < n_; ++k) choice.index[k] = rows_[k].original[chosen->index[k]];
        choice.worst = chosen->worst;
        choice.parts = chosen->parts;
        choice.offsets = chosen->offsets;
        choice.evaluated = evaluated_;
        choice.boxes = boxes_;
        return choice;
    }

private:
    struct Row {
        std::uint8_t modelRow = 0;
        std::vector<X> value, offset;
        std::vector<int> parts;     // physical parts: count × parts of the assembly
        std::vector<int> original;  // the candidate's index in the caller's list
        int nearest = 0;            // the candidate with the smallest offset
    };
    struct Box {
        std::array<int, MaxRows> lo{}, hi{};
    };
    using Index = std::array<int, MaxRows>;
    struct Entry {
        Index index;
        X worst;
        int parts;
        X offsets;
    };

    // Whether a comes before b under the tie rule's keys.
    static bool Before(const Entry& a, const Entry& b) {
        return a.parts < b.parts || (a.parts == b.parts && a.offsets < b.offsets);
    }

    // Whether a can stand for b in every tie: a is not worse and its keys are
    // not behind.
    static bool Covers(const Entry& a, const Entry& b) { return a.worst <= b.worst && !Before(b, a); }

    RowValues Values(const Index& index) const {
        RowValues v = base_;
        for (int k = 0; k < n_; ++k) v[rows_[k].modelRow] = rows_[k].value[index[k]];
        return v;
    }

    X Bound(const Box& b) {
        ++boxes_;
        RowValues lo = base_, hi = base_;
        for (int k = 0; k < n_; ++k) {
            lo[rows_[k].modelRow] = rows_[k].value[b.lo[k]];
            hi[rows_[k].modelRow] = rows_[k].value[b.hi[k]];
        }
        return LowerBound(c_, lo, hi);
    }

    // A box may hold a combination that ties with the best only while its
    // bound stays within Tie of the best found so far (which only falls).
    bool Hopeless(X bound) const { return bound > best_ + Tie + Slack * (1 + best_); }

    // Every evaluated combination within Tie of the best so far is kept,
    // unless a kept one covers it: the combinations tied with the final best
    // are then all kept or covered, without a second search.
    void Leaf(const Index& index) {
        ++evaluated_;
        const X w = circuitmodel::WorstDeviation(c_, Values(index));
        if (w < best_) {
            best_ = w;
            std::erase_if(front_, [&](const Entry& e) { return e.worst > best_ + Tie; });
        }
        if (!(w <= best_ + Tie)) return;
        Entry entry{index, w, 0, 0};
        for (int k = 0; k < n_; ++k) {
            entry.parts += rows_[k].parts[index[k]];
            entry.offsets += rows_[k].offset[index[k]];
        }
        for (const Entry& e : front_)
            if (Covers(e, entry)) return;
        std::erase_if(front_, [&](const Entry& e) { return Covers(entry, e); });
        front_.push_back(entry);
    }

    // Boxes of a few combinations are cheaper to evaluate than to bound.
    static constexpr long SmallBox = 4;

    void Explore(const Box& b, X bound) {
        if (Hopeless(bound)) return;
        long volume = 1;
        int split = -1;
        X widest = 0;
        for (int k = 0; k < n_; ++k) {
            volume *= b.hi[k] - b.lo[k] + 1;
            if (b.hi[k] == b.lo[k]) continue;
            const X spread = rows_[k].value[b.hi[k]] / rows_[k].value[b.lo[k]];
            if (split < 0 || spread > widest) {
                split = k;
                widest = spread;
            }
        }
        if (volume <= SmallBox) {
            Index index = b.lo;
            for (;;) {
                Leaf(index);
                int k = 0;
                while (k < n_ && index[k] == b.hi[k]) index[k] = b.lo[k], ++k;
                if (k == n_) break;
                ++index[k];
            }
            return;
        }
        Box first = b, second = b;
        const int mid = b.lo[split] + (b.hi[split] - b.lo[split]) / 2;
        first.hi[split] = mid;
        second.lo[split] = mid + 1;
        const X firstBound = Bound(first), secondBound = Bound(second);
        if (secondBound < firstBound) {
            Explore(second, secondBound);
            Explore(first, firstBound);
        } else {
            Explore(first, firstBound);
            Explore(second, secondBound);
        }
    }

    const Circuit& c_;
    RowValues base_;
    int n_ = 0;
    std::array<Row, MaxRows> rows_;
    X best_ = Infinity;          // the smallest worst deviation so far
    std::vector<Entry> front_;   // the combinations that may still win a tie
    std::uint64_t evaluated_ = 0, boxes_ = 0;
};

}  // namespace

Choice Search(const Circuit& circuit, const RowValues& base, std::span<const SearchRow> rows) {
    return Searcher(circuit, base, rows).Run();
}

}  // namespace realisation
