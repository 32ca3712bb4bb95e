#include "partsearch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace realisation {

bool Admissible(double a, double b, Join join, double tolerance) {
    if (join == Join::Single) return false;
    // In series a + b (a ≥ b) the minor part b adds b/(a + b) of the value;
    // in parallel a ∥ b = a·(1 − a/(a + b)) (a ≤ b) the minor part b takes
    // a/(a + b) of it away. Both are the smaller part's share of the sum.
    return std::min(X(a), X(b)) / (X(a) + X(b)) > X(tolerance);
}

namespace {

// For each part `fixed` of the series, the partners p with lo ≤ Combined(
// fixed, p) < hi form a run of the sorted values (the combined value never
// falls as a part grows); `each` gets every admissible pair of the run with
// the partner p ≥ fixed (so that a pair is met once).
template <typename Each>
void Runs(std::span<const double> values, Join join, double tolerance, X lo, X hi, Each&& each) {
    const auto end = values.end();
    // With p ≥ fixed the pair's value lies within [2·fixed, fixed/t) in
    // series (the rule: fixed > t·(fixed + p)), within [fixed/2, fixed) in
    // parallel: no smaller fixed part reaches lo.
    const X from = join == Join::Series ? lo * X(tolerance) * (1 - 1e-9L) : lo;
    for (auto f = std::lower_bound(values.begin(), end, double(from)); f != end; ++f) {
        const double fixed = *f;
        if (join == Join::Series ? 2 * X(fixed) >= hi : X(fixed) / 2 >= hi) break;
        auto first = std::partition_point(f, end, [&](double p) { return Combined(fixed, p, join) < lo; });
        auto last = std::partition_point(first, end, [&](double p) { return Combined(fixed, p, join) < hi; });
        for (auto p = first; p != last; ++p)
            if (Admissible(fixed, *p, join, tolerance)) each(fixed, *p, join);
    }
}

}  // namespace

std::vector<Candidate> PairsWithin(eseries::Series series, double tolerance, X lo, X hi, double ideal) {
    std::vector<Candidate> out;
    const auto values = eseries::Values(series);
    for (Join join : {Join::Series, Join::Parallel})
        Runs(values, join, tolerance, lo, hi, [&](double a, double b, Join j) {
            const Assembly parts = Assembly::Pair(a, b, j);
            const X v = parts.Value();
            out.push_back({v, std::fabs(v / ideal - 1), parts});
        });
    std::sort(out.begin(), out.end(), [](const Candidate& x, const Candidate& y) {
        if (x.value != y.value) return x.value < y.value;
        if (x.parts.join != y.parts.join) return x.parts.join < y.parts.join;
        return x.parts.first < y.parts.first;
    });
    return out;
}

std::uint64_t PairCount(eseries::Series series, double tolerance) {
    const auto values = eseries::Values(series);
    std::uint64_t n = 0;
    // Admissibility falls as the partner moves away from the fixed part
    // (its share shrinks), so the admissible partners p ≥ fixed are a run
    // from fixed on.
    for (Join join : {Join::Series, Join::Parallel})
        for (auto f = values.begin(); f != values.end(); ++f) {
            const double fixed = *f;
            n += std::partition_point(f, values.end(), [&](double p) { return Admissible(fixed, p, join, tolerance); }) -
                 f;
        }
    return n;
}

namespace {

using circuitmodel::Circuit;
using circuitmodel::MaxRows;
using circuitmodel::RowValues;

constexpr X Infinity = std::numeric_limits<X>::infinity();

// A row's values, sorted and distinct, with their offsets and assemblies;
// or, for a pair row not yet narrowed, the edges of its slabs (value only).
struct RowData {
    std::vector<X> value;
    std::vector<X> offset;
    std::vector<Assembly> parts;
};

class Searcher {
public:
    Searcher(const Circuit& c, const RowValues& base, std::span<const SearchRow> rows, const Options& options,
             std::stop_token stop)
        : c_(c), base_(base), options_(options), stop_(std::move(stop)) {
        n_ = static_cast<int>(rows.size());
        const auto values = eseries::Values(options.series);
        // The slabs of the pair rows: Slab edges per decade, geometric, from
        // below the smallest pair (the smallest part with itself in
        // parallel) to above the largest (the largest part twice in series).
        const int perDecade = static_cast<int>(eseries::Mantissas(options.series).size());
        const int first = static_cast<int>(std::floor(std::log10(values.front() / 2) * perDecade)) - 1;
        const int last = static_cast<int>(std::ceil(std::log10(values.back() * 2) * perDecade)) + 1;
        for (int j = first; j <= last; ++j) grid_.value.push_back(std::pow(10.0L, X(j) / perDecade));
        for (int k = 0; k < n_; ++k) {
            Row& row = rows_[k];
            row.modelRow = rows[k].modelRow;
            row.count = rows[k].count;
            row.chain = rows[k].chain;
            row.ideal = rows[k].ideal / row.chain;  // the element's
            for (double v : values) {
                row.singles.value.push_back(v);
                row.singles.offset.push_back(std::fabs(X(v) / row.ideal - 1));
                row.singles.parts.push_back(Assembly::Single(v));
            }
        }
    }

    Choice Run() {
        // The patterns in levels of rising part count.
        const int patterns = options_.maxParts >= 2 ? 1 << n_ : 1;
        std::vector<std::vector<int>> levels;
        std::vector<int> order(patterns);
        for (int p = 0; p < patterns; ++p) order[p] = p;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return PartsOf(a) < PartsOf(b); });
        for (int p : order) {
            if (levels.empty() || PartsOf(levels.back().front()) != PartsOf(p)) levels.emplace_back();
            levels.back().push_back(p);
        }

        // Each row rounded to its nearest single value: the network to
        // answer with when the search is stopped or no network counts.
        const View singles = ViewOf(0);
        Index nearest{};
        for (int k = 0; k < n_; ++k) {
            const auto& d = rows_[k].singles;
            nearest[k] = static_cast<int>(std::min_element(d.offset.begin(), d.offset.end()) - d.offset.begin());
        }
        fallback_ = EntryOf(singles, nearest, circuitmodel::WorstDeviation(c_, ValuesOf(singles, nearest)));
        least_ = fallback_.worst;

        // Where some network meets the target, the first level that has one
        // holds the choice (no later level has fewer parts), in the rule's
        // order; a search within T proves a level without one fast. The
        // last level, with the most parts, is searched for D* first (until a
        // network meets T): where none meets T it holds D* more often than
        // not, and its search for D* would otherwise repeat its search
        // within T. Before that a search within T of a limited number of
        // boxes: one that meets T is found faster so than by closing in on
        // D*. (The order of the searches decides only how soon the answer
        // comes, never which it is.)
        const X target = options_.Target();
        target_ = target;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            if (i + 1 == levels.size() && !Met()) {
                boxesUntil_ = boxes_ + Probe;
                ChooseIn(levels[i], target);
                boxesUntil_ = std::numeric_limits<std::uint64_t>::max();
                mode_ = Mode::Least;
                for (int pattern : levels[i]) Start(pattern);
                if (stop_.stop_requested()) return Fallback();
                if (!Met()) break;
            }
            if (ChooseIn(levels[i], target)) return Chosen(true);
            if (stop_.stop_requested()) return Fallback();
        }
        // None meets it: D* over the other levels too, against the last's,
        // then the first level with a network within D* + T.
        mode_ = Mode::Least;
        for (std::size_t i = levels.size() - 1; i-- > 0;)
            for (int pattern : levels[i]) Start(pattern);
        if (stop_.stop_requested() || !(least_ < Infinity)) return Fallback();
        for (const auto& level : levels) {
            if (ChooseIn(level, least_ + target)) return Chosen(false);
            if (stop_.stop_requested()) break;
        }
        return Fallback();  // only when stopped: D* itself is within D* + T
    }

private:
    struct Row {
        std::uint8_t modelRow = 0;
        int count = 1;
        int chain = 1;
        double ideal = 0;  // of one element of the chain
        RowData singles;
        std::unordered_map<int, RowData> slabs;  // the pairs of a slab, listed once asked for
    };
    using Index = std::array<int, MaxRows>;
    struct Box {
        Index lo{}, hi{};
    };
    // The rows as one pattern sees them: each row's values, whether they are
    // slab edges (a pair row not yet narrowed to one slab), and the row's
    // physical parts.
    struct View {
        std::array<const RowData*, MaxRows> data{};
        std::array<bool, MaxRows> slab{};
        std::array<int, MaxRows> parts{};
    };
    struct Entry {
        std::array<Assembly, MaxRows> parts;
        X worst;    // D
        int count;  // physical parts
        X largest;  // the largest row offset
        X offsets;  // the sum of the row offsets
    };
    // What a search of a pattern looks for: the smallest worst deviation of
    // all, until one meets the target (Least), or the rule's order among the
    // networks within a limit of worst deviation (Order).
    enum class Mode { Least, Order };

    bool Met() const { return MeetsTarget(least_, double(target_)); }

    int PartsOf(int pattern) const {
        int parts = 0;
        for (int k = 0; k < n_; ++k) parts += rows_[k].count * rows_[k].chain * ((pattern >> k) & 1 ? 2 : 1);
        return parts;
    }

    View ViewOf(int pattern) const {
        View v;
        for (int k = 0; k < n_; ++k) {
            const bool pair = (pattern >> k) & 1;
            v.data[k] = pair ? &grid_ : &rows_[k].singles;
            v.slab[k] = pair;
            v.parts[k] = rows_[k].count * rows_[k].chain * (pair ? 2 : 1);
        }
        return v;
    }

    // The last index of a row: its last value, or its last slab.
    static int Last(const View& v, int k) { return static_cast<int>(v.data[k]->value.size()) - (v.slab[k] ? 2 : 1); }
    static X Low(const View& v, int k, int i) { return v.data[k]->value[i]; }
    static X High(const View& v, int k, int i) { return v.data[k]->value[i + (v.slab[k] ? 1 : 0)]; }

    // The row's value built with elements of this value (Assembly::Value).
    X InRow(int k, X element) const { return rows_[k].chain == 1 ? element : rows_[k].chain * element; }

    RowValues ValuesOf(const View& v, const Index& index) const {
        RowValues values = base_;
        for (int k = 0; k < n_; ++k) values[rows_[k].modelRow] = InRow(k, v.data[k]->value[index[k]]);
        return values;
    }

    Entry EntryOf(const View& v, const Index& index, X worst) const {
        Entry e{{}, worst, 0, 0, 0};
        for (int k = 0; k < n_; ++k) {
            const X offset = v.data[k]->offset[index[k]];
            e.parts[k] = v.data[k]->parts[index[k]];
            e.parts[k].chain = static_cast<std::uint8_t>(rows_[k].chain);
            e.count += v.parts[k];
            e.largest = std::max(e.largest, offset);
            e.offsets += offset;
        }
        return e;
    }

    // The rule's order within one level, among the networks of worst
    // deviation within `limit`: the smallest largest offset, then of those
    // tied with it the smallest worst deviation, then of those tied with it
    // the smallest sum of offsets. Whether the level has such a network.
    bool ChooseIn(const std::vector<int>& level, X limit) {
        mode_ = Mode::Order;
        limit_ = limit;
        largest_ = Infinity;
        front_.clear();
        for (int pattern : level) Start(pattern);
        return !front_.empty() && !stop_.stop_requested();
    }

    void Start(int pattern) {
        const View view = ViewOf(pattern);
        Box all;
        for (int k = 0; k < n_; ++k) all.hi[k] = Last(view, k);
        Explore(view, all, Bound(view, all), Largest(view, all));
    }

    Choice Chosen(bool met) const {
        X worst = Infinity;
        for (const Entry& e : front_)
            if (e.largest <= TieAbove(largest_)) worst = std::min(worst, e.worst);
        const Entry* chosen = nullptr;
        for (const Entry& e : front_)
            if (e.largest <= TieAbove(largest_) && e.worst <= TieAbove(worst) &&
                (!chosen || e.offsets < chosen->offsets))
                chosen = &e;
        return ChoiceOf(*chosen, met);
    }

    Choice Fallback() const { return ChoiceOf(fallback_, MeetsTarget(fallback_.worst, options_.Target())); }

    Choice ChoiceOf(const Entry& e, bool met) const {
        Choice choice;
        choice.parts = e.parts;
        choice.worst = e.worst;
        choice.least = met ? e.worst : std::min(least_, e.worst);
        choice.count = e.count;
        choice.largest = e.largest;
        choice.offsets = e.offsets;
        choice.met = met;
        choice.stopped = stop_.stop_requested();
        choice.evaluated = evaluated_;
        choice.boxes = boxes_;
        return choice;
    }

    X Bound(const View& v, const Box& b) {
        ++boxes_;
        RowValues lo = base_, hi = base_;
        for (int k = 0; k < n_; ++k) {
            lo[rows_[k].modelRow] = InRow(k, Low(v, k, b.lo[k]));
            hi[rows_[k].modelRow] = InRow(k, High(v, k, b.hi[k]));
        }
        return LowerBound(c_, lo, hi);
    }

    // No network of the box has a largest offset below this. A row's values
    // lie within [lo, hi] (a slab's below hi), and the offset |v/ideal − 1|
    // of a value v falls towards the ideal value and rises away from it, so
    // none of the row's is nearer than the end of the interval nearest the
    // ideal (0 where the interval holds it). Computed the way the offsets
    // of the values are (a quotient, then a difference; both rounded the same
    // way as the value rises), it never exceeds the offset of a value inside.
    X Largest(const View& v, const Box& b) const {
        X largest = 0;
        for (int k = 0; k < n_; ++k) {
            const X ideal = rows_[k].ideal, lo = Low(v, k, b.lo[k]), hi = High(v, k, b.hi[k]);
            const X offset = lo > ideal ? lo / ideal - 1 : hi < ideal ? 1 - hi / ideal : 0;
            largest = std::max(largest, offset);
        }
        return largest;
    }

    // Whether no network of a box with these bounds can be the answer.
    // - Least: none is below the smallest worst deviation found so far
    //   (beyond rounding: Slack).
    // - Order: none is within the limit; or every network's largest offset
    //   exceeds the smallest found within the limit (by more than a tie):
    //   the final smallest is no larger, so none of the box ties with it;
    //   or some kept network f has a largest offset at most the box's bound
    //   while every network of the box is worse than f by more than a tie:
    //   a network n of the box tied with the final smallest largest offset
    //   has f's no larger, so f is tied with it as well, and n, worse than
    //   f in deviation beyond a tie, is not among the smallest deviations.
    // A box whose bound is +∞ holds no candidate at all (every network
    // breaks a figure's bound), even while nothing better has been found.
    bool Hopeless(X bound, X largest) const {
        if (bound == Infinity) return true;
        if (mode_ == Mode::Least) return bound > least_ + Slack * (1 + least_);
        if (bound > TieAbove(limit_) + Slack * (1 + limit_) || largest > TieAbove(largest_)) return true;
        for (const Entry& f : front_)
            if (f.largest <= largest && bound > TieAbove(f.worst) + Slack * (1 + f.worst)) return true;
        return false;
    }

    void Leaf(const View& v, const Index& index) {
        ++evaluated_;
        const X w = circuitmodel::WorstDeviation(c_, ValuesOf(v, index));
        least_ = std::min(least_, w);
        if (mode_ == Mode::Least || !(w <= TieAbove(limit_))) return;
        const Entry entry = EntryOf(v, index, w);
        if (entry.largest < largest_) {
            largest_ = entry.largest;
            std::erase_if(front_, [&](const Entry& e) { return e.largest > TieAbove(largest_); });
        }
        if (entry.largest > TieAbove(largest_)) return;
        // Of two networks one no worse in all three than the other stands
        // for both (the rule's ties never prefer the worse one).
        auto covers = [](const Entry& a, const Entry& b) {
            return a.largest <= b.largest && a.worst <= b.worst && a.offsets <= b.offsets;
        };
        for (const Entry& e : front_)
            if (covers(e, entry)) return;
        std::erase_if(front_, [&](const Entry& e) { return covers(entry, e); });
        front_.push_back(entry);
    }

    // The pairs of one slab of a row, distinct in value (of equal values the
    // first in PairsWithin's order stands for all: same figures, same parts).
    const RowData& Slab(int k, int slab) {
        Row& row = rows_[k];
        auto it = row.slabs.find(slab);
        if (it != row.slabs.end()) return it->second;
        RowData& d = row.slabs[slab];
        for (const Candidate& c : PairsWithin(options_.series, options_.tolerance, grid_.value[slab],
                                              grid_.value[slab + 1], row.ideal)) {
            if (!d.value.empty() && d.value.back() == c.value) continue;
            d.value.push_back(c.value);
            d.offset.push_back(c.offset);
            d.parts.push_back(c.parts);
        }
        return d;
    }

    // The boxes of the search within T before the last level's search for D*.
    static constexpr std::uint64_t Probe = 1 << 19;

    // Boxes of a few networks are cheaper to evaluate than to bound.
    static constexpr long SmallBox = 4;

    void Explore(const View& v, const Box& b, X bound, X largest) {
        if (Hopeless(bound, largest) || stop_.stop_requested() || (mode_ == Mode::Least && Met()) ||
            boxes_ > boxesUntil_)
            return;
        long volume = 1;
        int split = -1;
        bool narrowed = true;  // every pair row down to one slab
        X widest = 0;
        for (int k = 0; k < n_; ++k) {
            volume *= b.hi[k] - b.lo[k] + 1;
            if (v.slab[k] && b.hi[k] != b.lo[k]) narrowed = false;
            if (b.hi[k] == b.lo[k]) continue;
            const X spread = High(v, k, b.hi[k]) / Low(v, k, b.lo[k]);
            if (split < 0 || spread > widest) {
                split = k;
                widest = spread;
            }
        }
        if (narrowed && std::find(v.slab.begin(), v.slab.begin() + n_, true) != v.slab.begin() + n_) {
            // List the slabs' pairs and go on among them.
            View fine = v;
            Box box = b;
            for (int k = 0; k < n_; ++k) {
                if (!v.slab[k]) continue;
                fine.data[k] = &Slab(k, b.lo[k]);
                fine.slab[k] = false;
                if (fine.data[k]->value.empty()) return;
                box.lo[k] = 0;
                box.hi[k] = Last(fine, k);
            }
            Explore(fine, box, Bound(fine, box), Largest(fine, box));
            return;
        }
        if (volume <= SmallBox && narrowed) {
            Index index = b.lo;
            for (;;) {
                Leaf(v, index);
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
        const X firstBound = Bound(v, first), secondBound = Bound(v, second);
        const X firstLargest = Largest(v, first), secondLargest = Largest(v, second);
        // The half more likely to hold the answer first: the smaller bound
        // of worst deviation, or in the rule's order the smaller largest
        // offset, then the smaller bound.
        const bool secondFirst = mode_ == Mode::Least ? secondBound < firstBound
                                                      : secondLargest < firstLargest ||
                                                            (secondLargest == firstLargest && secondBound < firstBound);
        if (secondFirst) {
            Explore(v, second, secondBound, secondLargest);
            Explore(v, first, firstBound, firstLargest);
        } else {
            Explore(v, first, firstBound, firstLargest);
            Explore(v, second, secondBound, secondLargest);
        }
    }

    const Circuit& c_;
    RowValues base_;
    Options options_;
    std::stop_token stop_;
    int n_ = 0;
    std::array<Row, MaxRows> rows_;
    RowData grid_;               // the slab edges of every pair row
    Mode mode_ = Mode::Least;
    X least_ = Infinity;         // the smallest worst deviation found so far
    X target_ = 0;               // T
    std::uint64_t boxesUntil_ = std::numeric_limits<std::uint64_t>::max();  // a search ends beyond this
    X limit_ = 0;                // Order: the largest worst deviation that counts
    X largest_ = Infinity;       // Order: the smallest largest offset within the limit so far
    std::vector<Entry> front_;   // Order: the networks that may still be the answer
    Entry fallback_{};
    std::uint64_t evaluated_ = 0, boxes_ = 0;
};

}  // namespace

Choice Search(const Circuit& circuit, const RowValues& base, std::span<const SearchRow> rows, const Options& options,
              std::stop_token stop) {
    return Searcher(circuit, base, rows, options, std::move(stop)).Run();
}

}  // namespace realisation
