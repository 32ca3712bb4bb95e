// Standard parts for a calculated network: the candidates of a row, the
// choice against a plain search of every combination, the joint choice
// against rounding each resistor, and the bounds behind the search.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "modules/circuitmodel.h"
#include "modules/partsearch.h"
#include "modules/realisation.h"

using namespace realisation;
using circuitmodel::Inputs;
using eseries::Series;

namespace {

Inputs In(std::initializer_list<double> values) {
    Inputs in{};
    std::copy(values.begin(), values.end(), in.begin());
    return in;
}

// 20·lg(Uin/Uout) = dB with Uout = 1.
Inputs Pad(double db, double z) { return In({std::pow(10.0, db / 20), 1, z}); }

std::string Name(const Result& r) {
    return "module " + std::to_string(r.module) + " " + std::string(eseries::Name(r.options.series)) + " " +
           std::to_string(r.options.maxParts) + " part(s)";
}

}  // namespace

// ---------------------------------------------------------------------------
// Candidates

TEST(Candidates, PairsAreEveryPairWithinTheBand) {
    struct Case {
        Series series;
        double ideal;
    };
    const Case cases[] = {
        {Series::E24, 100},                  // 47 + 56 = 103 lies on the edge of ±3 %
        {Series::E12, 450.0 / 11},           // the T pad's R1
        {Series::E96, 50.0 / 9},             // the bridged T's R3
        {Series::E48, 1000},                 // ±1 % from E48 on
        {Series::E24, 0.012},                // near 10 mΩ: only parallel pairs reach it
        {Series::E192, 9.5e7},               // near the top of the range
        {Series::E3, 3.2},                   // 1 + 2.2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(eseries::Name(c.series)) + " " + std::to_string(c.ideal));
        const auto values = eseries::Values(c.series);
        const X band = PairBand(c.series);
        using Key = std::tuple<int, double, double>;
        std::vector<Key> want, got;
        for (std::size_t i = 0; i < values.size(); ++i)
            for (std::size_t j = i; j < values.size(); ++j)
                for (Join join : {Join::Series, Join::Parallel})
                    if (InBand(Combined(values[i], values[j], join), c.ideal, band))
                        want.emplace_back(int(join), values[i], values[j]);
        const auto candidates = Candidates(c.ideal, c.series, 2);
        for (const Candidate& k : candidates) {
            EXPECT_EQ(k.value, k.parts.Value());
            EXPECT_EQ(k.offset, std::fabs(k.value / c.ideal - 1));
            if (k.parts.join != Join::Single) got.emplace_back(int(k.parts.join), k.parts.first, k.parts.second);
        }
        std::sort(want.begin(), want.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, want);
        EXPECT_FALSE(want.empty());
        // Sorted by value, then by parts.
        EXPECT_TRUE(std::is_sorted(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            return a.value < b.value || (a.value == b.value && a.parts.Parts() < b.parts.Parts());
        }));
    }
}

TEST(Candidates, SinglesPairsAndBands) {
    auto has = [](const std::vector<Candidate>& cs, Assembly a) {
        return std::any_of(cs.begin(), cs.end(), [&](const Candidate& c) { return c.parts == a; });
    };
    // One part: the two series values below and the two above; with two
    // parts the same singles come first.
    const auto one = Candidates(450.0 / 11, Series::E12, 1);
    std::vector<double> singles;
    for (const auto& c : one) singles.push_back(c.parts.first);
    EXPECT_EQ(singles, (std::vector<double>{33, 39, 47, 56}));
    const auto two = Candidates(450.0 / 11, Series::E12, 2);
    for (double v : singles) EXPECT_TRUE(has(two, Assembly::Single(v)));

    // 100 in E24: itself and two on each side; 47 + 56 = 103 on the band's
    // edge; the same value twice; 100 made of two parts as well.
    const auto hundred = Candidates(100, Series::E24, 2);
    for (double v : {82.0, 91.0, 100.0, 110.0, 120.0}) EXPECT_TRUE(has(hundred, Assembly::Single(v))) << v;
    EXPECT_FALSE(has(hundred, Assembly::Single(75)));
    EXPECT_TRUE(has(hundred, Assembly::Pair(47, 56, Join::Series)));
    EXPECT_TRUE(has(hundred, Assembly::Pair(200, 200, Join::Parallel)));
    EXPECT_TRUE(has(hundred, Assembly::Pair(51, 51, Join::Series)));
    EXPECT_FALSE(has(hundred, Assembly::Pair(47, 47, Join::Series)));  // 94: 6 % off
    for (const auto& c : hundred)
        if (c.parts.join != Join::Single) {
            EXPECT_LE(c.offset, 0.03 * (1 + 1e-9));
        }

    // From E48 on, ±1 %: 48.7 + 51.1 (−0.2 %) is in, 48.7 + 53.6 out.
    const auto fine = Candidates(100, Series::E48, 2);
    EXPECT_TRUE(has(fine, Assembly::Pair(48.7, 51.1, Join::Series)));
    EXPECT_FALSE(has(fine, Assembly::Pair(48.7, 53.6, Join::Series)));  // 102.3: 2.3 % off
    for (const auto& c : fine)
        if (c.parts.join != Join::Single) {
            EXPECT_LE(c.offset, 0.01 * (1 + 1e-9));
        }

    // Beyond the range: none with one part; a parallel pair reaches below 10 mΩ.
    EXPECT_TRUE(Candidates(1e-6, Series::E24, 2).empty());
    EXPECT_TRUE(Candidates(2e8, Series::E24, 2).empty());  // 91 MΩ and the series pairs of the range stop short
    EXPECT_TRUE(Candidates(0.005, Series::E24, 1).empty());
    EXPECT_TRUE(has(Candidates(0.005, Series::E24, 2), Assembly::Pair(0.01, 0.01, Join::Parallel)));
    EXPECT_TRUE(Candidates(0, Series::E24, 2).empty());
    EXPECT_TRUE(Candidates(-5, Series::E24, 2).empty());
}

// ---------------------------------------------------------------------------
// The choice against every combination

namespace {

struct Verdict {
    X worst = 0;        // the smallest worst deviation
    int parts = 0;      // the fewest physical parts among the tied
    X offsets = 0;      // then the smallest sum of offsets
    std::size_t tied = 0;
    std::uint64_t space = 0;
};

// Every combination of the rows' candidates, the rule of realisation.h
// applied as written.
Verdict Exhaustive(const Result& r) {
    std::vector<std::vector<Candidate>> cands;
    for (int k = 0; k < r.rowCount; ++k)
        cands.push_back(Candidates(r.rows[k].ideal, r.options.series, r.options.maxParts));
    struct Combo {
        X worst;
        int parts;
        X offsets;
    };
    std::vector<Combo> all;
    std::vector<std::size_t> index(r.rowCount, 0);
    for (;;) {
        circuitmodel::RowValues v = r.values;
        Combo c{0, 0, 0};
        for (int k = 0; k < r.rowCount; ++k) {
            const Candidate& cand = cands[k][index[k]];
            v[r.rows[k].modelRow] = cand.value;
            c.parts += r.rows[k].count * cand.parts.Parts();
            c.offsets += cand.offset;
        }
        c.worst = circuitmodel::WorstDeviation(r.circuit, v);
        all.push_back(c);
        int k = 0;
        while (k < r.rowCount && ++index[k] == cands[k].size()) index[k++] = 0;
        if (k == r.rowCount) break;
    }
    Verdict verdict;
    verdict.space = all.size();
    verdict.worst = std::min_element(all.begin(), all.end(), [](auto& a, auto& b) { return a.worst < b.worst; })->worst;
    const Combo* chosen = nullptr;
    for (const Combo& c : all) {
        if (!(c.worst <= verdict.worst + 1e-12L)) continue;
        ++verdict.tied;
        if (!chosen || c.parts < chosen->parts || (c.parts == chosen->parts && c.offsets < chosen->offsets))
            chosen = &c;
    }
    verdict.parts = chosen->parts;
    verdict.offsets = chosen->offsets;
    return verdict;
}

int PhysicalParts(const Result& r) {
    int parts = 0;
    for (int k = 0; k < r.rowCount; ++k) parts += r.rows[k].count * r.rows[k].parts.Parts();
    return parts;
}

X Offsets(const Result& r) {
    X sum = 0;
    for (int k = 0; k < r.rowCount; ++k) sum += std::fabs(r.rows[k].value / r.rows[k].ideal - 1);
    return sum;
}

}  // namespace

TEST(Realise, FindsTheOptimumOfEveryCombination) {
    struct Case {
        std::uint8_t module;
        Inputs inputs;
        Series series;
        int parts;
    };
    const Case cases[] = {
        {0, Pad(20, 50), Series::E12, 1},
        {0, Pad(20, 50), Series::E24, 2},
        {1, Pad(6, 600), Series::E24, 1},
        {1, Pad(20, 50), Series::E12, 2},
        {2, Pad(10, 75), Series::E6, 2},
        {3, Pad(20, 50), Series::E24, 2},
        {3, Pad(60, 50), Series::E12, 1},  // R1 and R2 a step apart: K turns negative in the space
        {3, Pad(60, 50), Series::E6, 2},
        {4, Pad(20, 50), Series::E24, 1},
        {4, Pad(6, 50), Series::E6, 2},
        {5, Pad(10, 600), Series::E3, 2},
        {6, Pad(3, 50), Series::E12, 2},
        {7, Pad(20, 50), Series::E24, 1},
        {8, Pad(10, 50), Series::E24, 2},
        {9, Pad(40, 600), Series::E6, 2},
        {13, In({10, 1, 1000}), Series::E24, 2},
        {14, In({1, 0.25, 3}), Series::E12, 2},
        {15, In({10, 20, 30}), Series::E6, 2},
        {15, In({10, 10, 10}), Series::E24, 1},  // every side 30 Ω: exact
        {16, In({110.0 / 3, 55, 110}), Series::E6, 2},
        {18, In({600, 150}), Series::E24, 2},
        {18, In({100, 75}), Series::E6, 1},
    };
    std::size_t casesWithTies = 0;
    for (const Case& c : cases) {
        const Result r = Realise(c.module, c.inputs, {c.series, c.parts});
        SCOPED_TRACE(Name(r));
        ASSERT_TRUE(r.Ok()) << int(r.refusal.reason);
        const Verdict v = Exhaustive(r);
        EXPECT_EQ(r.space, v.space);
        EXPECT_LE(r.evaluated, r.space);
        EXPECT_GE(r.worst, v.worst);
        EXPECT_LE(r.worst, v.worst + 1e-12L);
        EXPECT_EQ(PhysicalParts(r), v.parts);
        EXPECT_NEAR(double(Offsets(r)), double(v.offsets), 1e-15);
        if (v.tied > 1) ++casesWithTies;
    }
    EXPECT_GE(casesWithTies, 1u);  // the tie rule decided somewhere
}

TEST(Realise, TiesGoToTheFewestPartsThenTheNearestValues) {
    // A 1 V meter of 1 kΩ for 11 V needs Rm = 10 kΩ, an E24 value; with two
    // parts 20k ∥ 20k, 15k ∥ 30k and 11k ∥ 110k are just as exact.
    const Result meter = Realise(13, In({11, 1, 1000}), {Series::E24, 2});
    ASSERT_TRUE(meter.Ok());
    EXPECT_EQ(meter.rows[0].parts, Assembly::Single(1e4));
    EXPECT_EQ(meter.worst, 0);
    EXPECT_GE(Exhaustive(meter).tied, 4u);

    // A star of three 10 Ω: every delta side is 30 Ω, and 15 + 15, 60 ∥ 60,
    // 12 + 18 ... are as exact as 30 itself: single parts, all three.
    const Result r = Realise(15, In({10, 10, 10}), {Series::E24, 2});
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.worst, 0);
    for (int k = 0; k < r.rowCount; ++k) EXPECT_EQ(r.rows[k].parts, Assembly::Single(30)) << r.rows[k].symbol;

    // Among combinations that are not exact, the smaller offsets decide: in
    // an L-section (a), K depends on R1 alone, so R2 rides along with it
    // wherever Zin stays closer than K.
    const Result l = Realise(6, Pad(6, 50), {Series::E6, 2});
    ASSERT_TRUE(l.Ok());
    const Verdict v = Exhaustive(l);
    EXPECT_GT(v.tied, 1u);
    EXPECT_EQ(PhysicalParts(l), v.parts);
    EXPECT_EQ(Offsets(l), v.offsets);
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
        const Result r = Realise(c.module, c.inputs, {c.series, 1});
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
    // and 1.8 % off; together 390, 51, 4.7 Ω stay within 1.2 %.
    const Result bridged = Realise(4, Pad(20, 50), {Series::E24, 1});
    EXPECT_EQ(bridged.rows[0].parts, Assembly::Single(390));
    EXPECT_EQ(bridged.rows[1].parts, Assembly::Single(51));
    EXPECT_EQ(bridged.rows[2].parts, Assembly::Single(4.7));
    EXPECT_LT(bridged.worst, 0.012);
}

// The bounds behind the search, box by box: no combination inside a box is
// better than the box's bound. Boxes of random runs of candidates, in the
// circuits whose figures are not all monotone (bridged T's, the lattice at
// high attenuation, where R1 and R2 are a step apart) and in the others.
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
        const Result r = Realise(c.module, c.inputs, {c.series, 2});
        SCOPED_TRACE(Name(r));
        ASSERT_TRUE(r.Ok());
        std::vector<std::vector<Candidate>> cands;
        for (int k = 0; k < r.rowCount; ++k) cands.push_back(Candidates(r.rows[k].ideal, c.series, 2));
        for (int box = 0; box < 40; ++box) {
            std::vector<std::size_t> lo(r.rowCount), hi(r.rowCount);
            circuitmodel::RowValues vlo = r.values, vhi = r.values;
            for (int k = 0; k < r.rowCount; ++k) {
                const std::size_t n = cands[k].size(), width = 1 + next(std::min<std::size_t>(n, 12));
                lo[k] = next(n - width + 1);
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
