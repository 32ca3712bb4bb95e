// Standard parts for a calculated network: the pairs a row may take, the
// choice against a plain search of every network, the target, the joint
// choice against rounding each resistor, and the bounds behind the search.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stop_token>
#include <string>
#include <tuple>
#include <vector>

#include "modules/circuitmodel.h"
#include "modules/modulelist.h"
#include "modules/partsearch.h"
#include "modules/realisation.h"
#include "realisation_reference.h"
#include "support/circuitat.h"

using namespace realisation;
using circuitmodel::Inputs;
using eseries::Series;
using reference::In;
using reference::Pad;

namespace {


std::string Name(const Result& r) {
    return std::string(r.record ? r.record->id : "none") + " " + std::string(eseries::Name(r.options.series)) + " " +
           std::to_string(r.options.maxParts) + " part(s)";
}

// The smallest deviation, whatever it takes: target 0.
Options Closest(Series series, int parts) { return Options(series, parts, 0.01, 0.0); }

// Every admissible pair of the series, tried one by one.
std::uint64_t CountPairs(Series series, double t) {
    const auto v = eseries::Values(series);
    std::uint64_t n = 0;
    for (std::size_t i = 0; i < v.size(); ++i)
        for (std::size_t j = i; j < v.size() && std::min(v[i], v[j]) / (X(v[i]) + v[j]) > t; ++j) n += 2;
    return n;
}

}  // namespace

// ---------------------------------------------------------------------------
// Pairs

// The minor part must move the value by more than the parts' tolerance.
TEST(Pairs, TheMinorPartMustMatter) {
    struct Case {
        double a, b;
        Join join;
        double t;
        bool admissible;
    };
    const Case cases[] = {
        {98, 1, Join::Series, 0.01, true},        // 1/99 > 1 %
        {99, 1, Join::Series, 0.01, false},       // 1/100: on the edge is not enough
        {1, 99, Join::Series, 0.01, false},       // either order
        {1, 98, Join::Parallel, 0.01, true},
        {1, 99, Join::Parallel, 0.01, false},
        {56, 0.036, Join::Series, 0.01, false},   // moves 56 Ω by 0.06 %
        {10, 0.091, Join::Series, 0.01, false},
        {49.9, 1e6, Join::Parallel, 0.01, false}, // 0.005 %
        {0.0187, 0.0215, Join::Parallel, 0.01, true},
        {100, 100, Join::Series, 0.01, true},     // the same value twice
        {100, 100, Join::Parallel, 0.2, true},
        {10, 1, Join::Series, 0.05, true},        // 9.1 %
        {10, 1, Join::Series, 0.1, false},
        {100, 100, Join::Single, 0.01, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Admissible(c.a, c.b, c.join, c.t), c.admissible) << c.a << " " << c.b << " " << c.t;
}

// The pairs within a value interval are every admissible pair there, and
// the series' count of them is every admissible pair there is.
TEST(Pairs, EveryAdmissiblePairOfAnInterval) {
    struct Case {
        Series series;
        double t;
        X lo, hi;
    };
    const Case cases[] = {
        {Series::E24, 0.01, 97, 103},       {Series::E12, 0.05, 0.0005, 0.002},  // at the bottom: parallel only
        {Series::E6, 0.01, 1e7, 2e8},       // at the top: series only
        {Series::E96, 0.01, 4.9, 5.2},      {Series::E3, 0.2, 1, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(eseries::Name(c.series)) + " " + std::to_string(double(c.lo)));
        const auto values = eseries::Values(c.series);
        using Key = std::tuple<int, double, double>;
        std::vector<Key> want, got;
        for (std::size_t i = 0; i < values.size(); ++i)
            for (std::size_t j = i; j < values.size(); ++j)
                for (Join join : {Join::Series, Join::Parallel}) {
                    const X v = Combined(values[i], values[j], join);
                    if (v >= c.lo && v < c.hi && Admissible(values[i], values[j], join, c.t))
                        want.emplace_back(int(join), values[i], values[j]);
                }
        const auto pairs = PairsWithin(c.series, c.t, c.lo, c.hi, 100);
        for (const Candidate& k : pairs) {
            EXPECT_EQ(k.value, k.parts.Value());
            EXPECT_EQ(k.offset, std::fabs(k.value / 100 - 1));
            got.emplace_back(int(k.parts.join), k.parts.first, k.parts.second);
        }
        EXPECT_TRUE(std::is_sorted(pairs.begin(), pairs.end(),
                                   [](const Candidate& a, const Candidate& b) { return a.value < b.value; }));
        std::sort(want.begin(), want.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, want);
        EXPECT_FALSE(want.empty());
    }
    for (Series s : {Series::E3, Series::E24, Series::E96})
        for (double t : {0.01, 0.05}) EXPECT_EQ(PairCount(s, t), CountPairs(s, t)) << eseries::Name(s) << " " << t;
}

// ---------------------------------------------------------------------------
// The choice against every network

namespace {

struct Verdict {
    X worst = 0;      // the chosen network's worst deviation
    int parts = 0;    // the fewest physical parts among the candidates
    X largest = 0;    // then the smallest largest row offset
    X offsets = 0;    // and the sum of offsets
    std::size_t tied = 0;
    std::uint64_t space = 0;  // the networks there are over the whole range
};

// Every network of the rows' assemblies within `factor` of their ideal
// values and of the chosen ones (0: the whole range), the rule of
// realisation.h applied as written: the choice lies among them, and no
// network near it or near the ideal values may beat it.
Verdict Exhaustive(const Result& r, double factor) {
    std::vector<std::vector<Candidate>> lists;
    for (int k = 0; k < r.rowCount; ++k)
        lists.push_back(reference::Window(r.rows[k].ideal, r.options, factor, double(r.rows[k].value)));
    EXPECT_TRUE(reference::Inside(r, lists)) << "the window misses the choice";
    // A window may leave out the network of the smallest deviation D*,
    // which the candidates depend on: it is the choice for target 0.
    std::optional<X> least;
    if (factor != 0 && r.options.Target() > 0) {
        Options closest = r.options;
        closest.target = 0.0;
        least = Realise(*r.record, r.circuit.inputs, closest).worst;
    }
    const reference::Verdict v = reference::Choose(r, lists, r.options.Target(), least);
    Verdict verdict{v.worst, v.parts, v.largest, v.offsets, v.tied, 1};
    const std::uint64_t each = eseries::Values(r.options.series).size() +
                               (r.options.maxParts >= 2 ? CountPairs(r.options.series, r.options.tolerance) : 0);
    for (int k = 0; k < r.rowCount; ++k) verdict.space *= each;
    return verdict;
}

int PhysicalParts(const Result& r) { return r.partCount; }
X Offsets(const Result& r) { return reference::Offsets(r); }

}  // namespace

TEST(Realise, FindsTheOptimumOfEveryCombination) {
    struct Case {
        std::uint8_t module;
        Inputs inputs;
        Series series;
        int parts;
        double factor;  // the window searched by hand; 0: the whole range
    };
    const Case cases[] = {
        {0, Pad(20, 50), Series::E12, 1, 0},
        {0, Pad(20, 50), Series::E24, 2, 1.05},
        {1, Pad(6, 600), Series::E24, 1, 0},
        {1, Pad(20, 50), Series::E12, 2, 1.1},
        {2, Pad(10, 75), Series::E6, 2, 1.3},
        {3, Pad(20, 50), Series::E24, 2, 1.05},
        {3, Pad(60, 50), Series::E12, 1, 0},  // R1 and R2 a step apart: K turns negative in the space
        {3, Pad(60, 50), Series::E6, 2, 1.5},
        {4, Pad(20, 50), Series::E24, 1, 10},
        {4, Pad(6, 50), Series::E6, 2, 1.3},
        {5, Pad(10, 600), Series::E3, 2, 1.5},
        {6, Pad(3, 50), Series::E12, 2, 1.2},
        {7, Pad(20, 50), Series::E24, 1, 0},
        {8, Pad(10, 50), Series::E24, 2, 1.1},
        {9, Pad(40, 600), Series::E6, 2, 1.5},
        {13, In({10, 1, 1000}), Series::E24, 2, 0},
        {14, In({1, 0.25, 3}), Series::E12, 2, 0},
        {15, In({10, 20, 30}), Series::E6, 2, 1.5},
        {15, In({10, 10, 10}), Series::E24, 1, 0},  // every side 30 Ω: exact
        {16, In({110.0 / 3, 55, 110}), Series::E6, 2, 1.5},
        {18, In({600, 150}), Series::E24, 2, 1.1},
        {18, In({100, 75}), Series::E6, 1, 0},
    };
    std::size_t casesWithTies = 0;
    for (const Case& c : cases) {
        const Result r = Realise(CircuitAt(c.module), c.inputs, Closest(c.series, c.parts));
        SCOPED_TRACE(Name(r));
        ASSERT_TRUE(r.Ok()) << int(r.refusal.reason);
        const Verdict v = Exhaustive(r, c.factor);
        EXPECT_EQ(r.space, v.space);
        EXPECT_LE(r.evaluated, r.space);
        EXPECT_GE(r.worst, v.worst);
        EXPECT_LE(r.worst, v.worst + 1e-12L);
        EXPECT_EQ(PhysicalParts(r), v.parts);
        EXPECT_NEAR(double(reference::Largest(r)), double(v.largest), 1e-15);
        EXPECT_NEAR(double(Offsets(r)), double(v.offsets), 1e-15);
        if (v.tied > 1) ++casesWithTies;
    }
    EXPECT_GE(casesWithTies, 1u);  // the tie rule decided somewhere
}

TEST(Realise, TiesGoToTheFewestPartsThenTheNearestValues) {
    // A 1 V meter of 1 kΩ for 11 V needs Rm = 10 kΩ, an E24 value; with two
    // parts 20k ∥ 20k, 15k ∥ 30k and 11k ∥ 110k are just as exact.
    const Result meter = Realise(CircuitAt(13), In({11, 1, 1000}), {Series::E24, 2});
    ASSERT_TRUE(meter.Ok());
    EXPECT_EQ(meter.rows[0].parts, Assembly::Single(1e4));
    EXPECT_EQ(meter.worst, 0);
    EXPECT_GE(reference::Choose(meter, {reference::Window(1e4, meter.options, 0)}, 0).tied, 4u);

    // A star of three 10 Ω: every delta side is 30 Ω, and 15 + 15, 60 ∥ 60,
    // 12 + 18 ... are as exact as 30 itself: single parts, all three.
    const Result r = Realise(CircuitAt(15), In({10, 10, 10}), {Series::E24, 2});
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.worst, 0);
    for (int k = 0; k < r.rowCount; ++k) EXPECT_EQ(r.rows[k].parts, Assembly::Single(30)) << r.rows[k].symbol;

    // Among networks that are not exact, the smaller offsets decide: in an
    // L-section (a), K depends on R1 alone, so R2 rides along with it
    // wherever Zin stays closer than K.
    const Result l = Realise(CircuitAt(6), Pad(10, 50), Closest(Series::E3, 2));
    ASSERT_TRUE(l.Ok());
    const Verdict v = Exhaustive(l, 1.5);
    EXPECT_GT(v.tied, 1u);
    EXPECT_EQ(PhysicalParts(l), v.parts);
    EXPECT_EQ(Offsets(l), v.offsets);
}

// The target: met with the fewest parts, then the smallest deviation; not
// met, the smallest deviation with the fewest parts. Checked against every
// network near the ideal values that holds the choice.
TEST(Realise, TheTargetDecidesHowFarToGo) {
    struct Case {
        std::uint8_t module;
        Inputs inputs;
        Options options;
        double factor;
        bool met;
        int count;
    };
    const Case cases[] = {
        // A shunt of 10.001 mΩ: one 10.0 mΩ part is within 0.01 %; only the
        // smallest deviation asks for a pair.
        {14, In({100.99, 1, 1}), {Series::E96, 2}, 1.3, true, 1},
        {14, In({100.99, 1, 1}), {Series::E96, 2, 0.01, 0.0}, 1.3, false, 2},
        // Pi 6 dB 75 Ω in E24: a pair for the two R1 meets 0.1 %.
        {1, Pad(6, 75), {Series::E24, 2}, 1.05, true, 5},
        // A T pad with a target of 1 %, and 5 % parts aiming at 0.5 %.
        {0, Pad(20, 50), {Series::E24, 2, 0.01, 0.01}, 1.1, true, 5},
        {0, Pad(20, 50), {Series::E12, 2, 0.05}, 1.2, true, 5},
        // Not reachable with one part: the smallest deviation.
        {7, Pad(20, 50), {Series::E12, 1}, 0, false, 3},
    };
    for (const Case& c : cases) {
        const Result r = Realise(CircuitAt(c.module), c.inputs, c.options);
        SCOPED_TRACE(Name(r) + " target " + std::to_string(c.options.Target()));
        ASSERT_TRUE(r.Ok());
        const Verdict v = Exhaustive(r, c.factor);
        EXPECT_EQ(r.met, c.met);
        EXPECT_EQ(r.met, MeetsTarget(r.worst, r.options.Target()));
        EXPECT_EQ(r.partCount, c.count);
        EXPECT_EQ(r.partCount, v.parts);
        EXPECT_NEAR(double(r.worst), double(v.worst), 1e-12);
        EXPECT_NEAR(double(reference::Largest(r)), double(v.largest), 1e-15);
        EXPECT_NEAR(double(Offsets(r)), double(v.offsets), 1e-15);
        for (int k = 0; k < r.rowCount; ++k) {
            const Assembly& a = r.rows[k].parts;
            if (a.join != Join::Single) {
                EXPECT_TRUE(Admissible(a.first, a.second, a.join, c.options.tolerance));
            }
        }
    }
    const Result shunt = Realise(CircuitAt(14), In({100.99, 1, 1}), {Series::E96, 2});
    EXPECT_EQ(shunt.rows[0].parts, Assembly::Single(0.01));
    // Never a part that moves its row by less than the tolerance.
    const Result pi = Realise(CircuitAt(1), Pad(6, 75), {Series::E24, 2, 0.01, 0.0});
    for (int k = 0; k < pi.rowCount; ++k) EXPECT_NE(pi.rows[k].parts, Assembly::Pair(56, 0.036, Join::Series));
}

// Values from 1 mΩ: a 2 mΩ current-sense shunt is one part.
TEST(Realise, ValuesFromOneMilliohm) {
    const Result r = Realise(CircuitAt(14), In({501, 1, 1}), {Series::E24, 1});
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.rows[0].parts, Assembly::Single(0.002));
    EXPECT_TRUE(r.met);
}

// A search asked to stop ends at once: the smallest deviation of a bridged T
// in E192 pairs takes seconds and many networks otherwise.
TEST(Realise, StopsWhenAsked) {
    std::stop_source stop;
    stop.request_stop();
    circuitmodel::Outputs outputs{};
    ASSERT_TRUE(modulelist::EvaluateModule(4, Pad(20, 50), outputs));
    const Result r = Realise(CircuitAt(4), Pad(20, 50), outputs, {Series::E192, 2, 0.01, 0.0}, stop.get_token());
    EXPECT_LE(r.evaluated, 1u);
}

TEST(Realise, BeatsRoundingEachResistor) {
    // Never worse than each row rounded to its nearest series value (one of
    // the candidates), and in these cases strictly better.
    struct Case {
        std::uint8_t module;
        Inputs inputs;
        Series series;
        bool strictly;
    };
    const Case cases[] = {
        {0, Pad(20, 50), Series::E12, false}, {1, Pad(20, 50), Series::E12, true},
        {2, Pad(20, 50), Series::E12, true},  {3, Pad(20, 50), Series::E24, true},
        {4, Pad(20, 50), Series::E24, true},  {5, Pad(6, 50), Series::E12, true},
        {8, Pad(10, 50), Series::E24, true},  {13, In({10, 1, 1000}), Series::E12, false},
        {15, In({10, 20, 30}), Series::E24, false}, {18, In({600, 150}), Series::E24, false},
    };
    for (const Case& c : cases) {
        const Result r = Realise(CircuitAt(c.module), c.inputs, {c.series, 1});
        SCOPED_TRACE(Name(r));
        ASSERT_TRUE(r.Ok());
        circuitmodel::RowValues rounded = r.values;
        for (int k = 0; k < r.rowCount; ++k) {
            const double x = r.rows[k].ideal;
            const auto n = eseries::NearestValues(c.series, x);
            rounded[r.rows[k].modelRow] = std::fabs(n.below / x - 1) <= std::fabs(n.above / x - 1) ? n.below : n.above;
        }
        const X roundedWorst = circuitmodel::WorstDeviation(r.circuit, rounded);
        EXPECT_LE(r.worst, roundedWorst);
        if (c.strictly) {
            EXPECT_LT(r.worst, roundedWorst * 0.9);
        }
    }

    // The bridged T of 20 dB at 50 Ω in E24: rounding gives 430, 51, 5.6 Ω
    // and 1.8 % off; the arms need not be Z, and 300, 56, 2.4 Ω stay within
    // 0.41 %.
    const Result bridged = Realise(CircuitAt(4), Pad(20, 50), {Series::E24, 1});
    EXPECT_EQ(bridged.rows[0].parts, Assembly::Single(300));
    EXPECT_EQ(bridged.rows[1].parts, Assembly::Single(56));
    EXPECT_EQ(bridged.rows[2].parts, Assembly::Single(2.4));
    EXPECT_LT(bridged.worst, 0.0042);
}

// The bounds behind the search, box by box: no network inside a box is
// better than the box's bound. Boxes of random runs of values over the whole
// range, in the circuits whose figures are not all monotone (bridged T's,
// the lattice at high attenuation, where R1 and R2 are a step apart) and in
// the others.
TEST(Realise, BoundsHoldOverEveryBox) {
    struct Case {
        std::uint8_t module;
        Inputs inputs;
        Series series;
    };
    const Case cases[] = {
        {0, Pad(20, 50), Series::E12},       {1, Pad(3, 600), Series::E12},     {2, Pad(40, 75), Series::E6},
        {3, Pad(20, 50), Series::E12},       {3, Pad(60, 50), Series::E12},     {3, Pad(1, 50), Series::E6},
        {4, Pad(20, 50), Series::E6},        {4, Pad(1, 600), Series::E6},      {5, Pad(6, 50), Series::E6},
        {7, Pad(10, 50), Series::E12},       {9, Pad(20, 50), Series::E12},     {13, In({10, 1, 1000}), Series::E12},
        {14, In({1, 0.25, 3}), Series::E12}, {15, In({10, 20, 30}), Series::E6}, {16, In({30, 50, 70}), Series::E6},
        {18, In({600, 150}), Series::E12},
    };
    std::uint64_t seed = 12345;
    auto next = [&](std::size_t n) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        return static_cast<std::size_t>((seed >> 33) % n);
    };
    for (const Case& c : cases) {
        const Result r = Realise(CircuitAt(c.module), c.inputs, {c.series, 2});
        SCOPED_TRACE(Name(r));
        ASSERT_TRUE(r.Ok());
        // Every single value, and the pairs within a factor 3 of the ideal
        // value, by value: half the boxes near the ideal values, half anywhere.
        std::vector<std::vector<Candidate>> cands;
        for (int k = 0; k < r.rowCount; ++k) {
            auto list = reference::Window(r.rows[k].ideal, r.options, 0);
            const auto pairs = PairsWithin(c.series, 0.01, r.rows[k].ideal / 3, r.rows[k].ideal * 3, r.rows[k].ideal);
            list.insert(list.end(), pairs.begin(), pairs.end());
            std::sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) { return a.value < b.value; });
            cands.push_back(list);
        }
        for (int box = 0; box < 80; ++box) {
            std::vector<std::size_t> lo(r.rowCount), hi(r.rowCount);
            circuitmodel::RowValues vlo = r.values, vhi = r.values;
            for (int k = 0; k < r.rowCount; ++k) {
                const std::size_t n = cands[k].size(), width = 1 + next(std::min<std::size_t>(n, 12));
                if (box % 2 == 0) {
                    const std::size_t near = std::lower_bound(cands[k].begin(), cands[k].end(), r.rows[k].ideal,
                                                              [](const Candidate& a, double v) { return a.value < v; }) -
                                             cands[k].begin();
                    lo[k] = std::min(n - width, near > 20 ? near - 20 + next(40) : next(40));
                } else {
                    lo[k] = next(n - width + 1);
                }
                hi[k] = lo[k] + width - 1;
                vlo[r.rows[k].modelRow] = cands[k][lo[k]].value;
                vhi[r.rows[k].modelRow] = cands[k][hi[k]].value;
            }
            const X bound = LowerBound(r.circuit, vlo, vhi);
            X smallest = std::numeric_limits<X>::infinity();
            std::vector<std::size_t> index = lo;
            for (;;) {
                circuitmodel::RowValues v = r.values;
                for (int k = 0; k < r.rowCount; ++k) v[r.rows[k].modelRow] = cands[k][index[k]].value;
                smallest = std::min(smallest, circuitmodel::WorstDeviation(r.circuit, v));
                int k = 0;
                while (k < r.rowCount && index[k] == hi[k]) index[k] = lo[k], ++k;
                if (k == r.rowCount) break;
                ++index[k];
            }
            EXPECT_LE(bound, smallest + Slack * (1 + smallest)) << "box " << box;
        }
    }
}
