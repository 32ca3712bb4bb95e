// The choice of standard parts against every network of the whole range of
// single parts, and of wide windows with pairs: the widest searches, too
// slow for the debug and sanitizer builds, so built and run in the release
// build only (tests/CMakeLists.txt).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "modules/circuitmodel.h"
#include "modules/circuits.h"
#include "modules/realisation.h"
#include "realisation_reference.h"
#include "support/circuitat.h"

using namespace realisation;
using circuitmodel::Inputs;
using eseries::Series;
using reference::In;
using reference::Pad;

namespace {


// Realise against every network of the rows' assemblies within `factor` of
// their ideal values and of the chosen ones (0: the whole range).
Result Checked(std::uint8_t module, const Inputs& inputs, const Options& options, double factor) {
    const Result r = Realise(CircuitAt(module), inputs, options);
    const std::string name = "module " + std::to_string(module) + " " + std::string(eseries::Name(options.series)) +
                             " " + std::to_string(options.maxParts) + " part(s), target " +
                             std::to_string(options.Target());
    SCOPED_TRACE(name);
    EXPECT_TRUE(r.Ok());
    if (!r.Ok()) return r;
    std::vector<std::vector<Candidate>> lists;
    for (int k = 0; k < r.rowCount; ++k)
        lists.push_back(reference::Window(r.rows[k].ideal, r.options, factor, double(r.rows[k].value)));
    EXPECT_TRUE(reference::Inside(r, lists)) << "the window misses the choice";
    // A window may leave out the network of the smallest deviation D*,
    // which the candidates depend on: it is the choice for target 0.
    std::optional<X> least;
    if (factor != 0 && options.Target() > 0)
        least = Realise(CircuitAt(module), inputs, Options(options.series, options.maxParts, options.tolerance, 0.0)).worst;
    const reference::Verdict v = reference::Choose(r, lists, options.Target(), least);
    EXPECT_EQ(r.met, v.met);
    EXPECT_EQ(r.partCount, v.parts);
    EXPECT_NEAR(double(r.worst), double(v.worst), 1e-12);
    EXPECT_NEAR(double(reference::Largest(r)), double(v.largest), 1e-15);
    EXPECT_NEAR(double(reference::Offsets(r)), double(v.offsets), 1e-15);
    return r;
}

}  // namespace

// The bridged T at 50 Ω in E24, one part each, for the smallest deviation:
// the arms need not equal Z, and the best builds lie far from the
// textbook values.
TEST(WholeRange, BridgedTeeSingleParts) {
    struct Case {
        double db;
        double worst;  // in per cent, as quoted to two digits
        double r1, r2, r3;
    };
    const Case cases[] = {
        {3, 0.083, 0, 0, 0},
        {10, 0.22, 390, 30, 33},
        {20, 0.41, 300, 56, 2.4},
        {30, 0.47, 16e3, 47, 3.0},
    };
    for (const Case& c : cases) {
        const Result r = Checked(4, Pad(c.db, 50), Options(Series::E24, 1, 0.01, 0.0), 0);
        SCOPED_TRACE(std::to_string(c.db) + " dB");
        EXPECT_NEAR(double(r.worst) * 100, c.worst, 0.005);
        if (c.r1 > 0) {
            EXPECT_EQ(r.rows[0].parts, Assembly::Single(c.r1));
            EXPECT_EQ(r.rows[1].parts, Assembly::Single(c.r2));
            EXPECT_EQ(r.rows[2].parts, Assembly::Single(c.r3));
        }
    }
}

// Every kind of circuit, single parts over the whole range, with the
// default target and for the smallest deviation.
TEST(WholeRange, EveryKindOfCircuitSingleParts) {
    struct Case {
        std::uint8_t module;
        Inputs inputs;
        Series series;
    };
    const Case cases[] = {
        {0, Pad(20, 50), Series::E24},         {0, Pad(3, 600), Series::E3},   {1, Pad(6, 75), Series::E24},
        {1, Pad(40, 50), Series::E6},          {2, Pad(10, 75), Series::E12},  {3, Pad(20, 50), Series::E24},
        {3, Pad(60, 50), Series::E12},         {5, Pad(10, 600), Series::E6},  {6, Pad(6, 50), Series::E24},
        {9, Pad(30, 600), Series::E12},        {13, In({10, 1, 1000}), Series::E24},
        {14, In({100.99, 1, 1}), Series::E24}, {15, In({10, 20, 30}), Series::E12},
        {16, In({30, 50, 70}), Series::E12},   {18, In({600, 150}), Series::E24}, {18, In({75, 50}), Series::E3},
    };
    for (const Case& c : cases)
        for (double target : {-1.0, 0.0}) {
            const Options o = target < 0 ? Options(c.series, 1) : Options(c.series, 1, 0.01, target);
            Checked(c.module, c.inputs, o, 0);
        }
}

// Pairs over wide windows around the ideal values (a whole decade for one
// row, less for three rows).
TEST(WholeRange, PairsInWideWindows) {
    struct Case {
        std::uint8_t module;
        Inputs inputs;
        Series series;
        double factor;
    };
    const Case cases[] = {
        {14, In({100.99, 1, 1}), Series::E96, 3.2}, {14, In({1001, 1, 1}), Series::E192, 3.2},
        {0, Pad(20, 50), Series::E48, 1.1},        {1, Pad(6, 75), Series::E24, 1.2},
        {3, Pad(20, 50), Series::E24, 1.2},        {6, Pad(10, 50), Series::E96, 1.05},
        {18, In({600, 150}), Series::E48, 1.1},    {4, Pad(20, 50), Series::E12, 1.3},
    };
    for (const Case& c : cases)
        for (double target : {-1.0, 0.0}) {
            const Options o = target < 0 ? Options(c.series, 2) : Options(c.series, 2, 0.01, target);
            Checked(c.module, c.inputs, o, c.factor);
        }
}

// The circuits that start from a target: the divider from its voltages,
// whose current is a bound and not a deviation, and a resistance alone;
// single parts over the whole range, pairs over the whole range for the
// resistance and within a wide window for the divider's two rows.
TEST(WholeRange, TargetCircuits) {
    struct Case {
        std::uint8_t module;
        Inputs inputs;
        Series series;
        int parts;
        double factor;
    };
    const Inputs adc = In({12, 3.3, 100e-6}), feedback = In({5, 1.25, 1e-3}), resistance = In({17.615});
    const Case cases[] = {
        {20, adc, Series::E24, 1, 0},          {20, adc, Series::E24, 2, 1.3},
        {20, feedback, Series::E96, 1, 0},     {20, feedback, Series::E96, 2, 1.1},
        {21, resistance, Series::E12, 1, 0},   {21, resistance, Series::E12, 2, 0},
        {21, resistance, Series::E24, 1, 0},   {21, resistance, Series::E24, 2, 0},
        {21, resistance, Series::E96, 1, 0},   {21, resistance, Series::E96, 2, 0},
    };
    for (const Case& c : cases)
        for (double target : {-1.0, 0.0}) {
            const Options o = target < 0 ? Options(c.series, c.parts) : Options(c.series, c.parts, 0.01, target);
            const Result r = Checked(c.module, c.inputs, o, c.factor);
            if (c.module == 20 && r.Ok()) {
                // The current stays within ±10 % of the asked one.
                EXPECT_LE(std::fabs(double(r.figures[1].deviation)), 0.1);
            }
        }
    // What an engineer would put on the board.
    const Result one = Realise(CircuitAt(20), adc, Options(Series::E24, 1));
    EXPECT_EQ(one.rows[0].parts, Assembly::Single(82e3));
    EXPECT_EQ(one.rows[1].parts, Assembly::Single(30e3));
    const Result two = Realise(CircuitAt(20), adc, Options(Series::E24, 2));
    EXPECT_EQ(two.rows[0].parts, Assembly::Pair(12e3, 75e3, Join::Series));
    EXPECT_EQ(two.rows[1].parts, Assembly::Single(33e3));
    EXPECT_EQ(Realise(CircuitAt(21), resistance, Options(Series::E24, 2)).rows[0].parts, Assembly::Pair(18, 820, Join::Parallel));
}

// What an engineer would build where a smaller worst deviation far from the
// design means nothing next to 1 % parts, each against every network of the
// rows' assemblies tried one by one.
TEST(WholeRange, NearTheDesign) {
    // The bridged T of 6 dB at 75 Ω in E24: 56, 220 and 2.7 Ω reach 0.176 %
    // with rows 25 % to 193 % off; 75 Ω throughout is exact in every row and
    // within D* + T at 0.237 %.
    const Result bridged = Checked(4, Pad(6, 75), Options(Series::E24), 0);
    for (int k = 0; k < bridged.rowCount; ++k) EXPECT_EQ(bridged.rows[k].parts, Assembly::Single(75)) << k;
    EXPECT_FALSE(bridged.met);
    EXPECT_NEAR(double(bridged.worst) * 100, 0.237, 0.001);

    // 12 V into 3.3 V at 100 µA in E96 pairs: the smallest deviation needs
    // both rows 10 % off and I at the edge of its bound; within the target
    // both rows stay within 1 % of 87 kΩ and 33 kΩ.
    const Result divider = Checked(20, In({12, 3.3, 100e-6}), Options(Series::E96, 2), 1.05);
    EXPECT_TRUE(divider.met);
    for (int k = 0; k < divider.rowCount; ++k) EXPECT_LE(std::fabs(double(divider.rows[k].deviation)), 0.01) << k;
    EXPECT_LE(std::fabs(double(divider.figures[1].deviation)), 0.01);
}

// Every resistor stays near its role in the design: no row of any
// circuit's example is off by more than 50 % unless no candidate with the
// fewest parts has every row within that (the rule prefers fewer parts to
// nearer values), which every such network of rows within 50 % tried shows.
TEST(WholeRange, RowsStayNearTheirIdealValues) {
    const Options choices[] = {Options(Series::E12),    Options(Series::E24),
                               Options(Series::E96),    Options(Series::E24, 1, 0.01, 0.0),
                               Options(Series::E24, 2), Options(Series::E96, 2),
                               Options(Series::E12, 2, 0.05, 0.0)};
    int far = 0;
    for (const circuits::Record* record : circuits::Registry) {
        std::array<std::uint8_t, circuitmodel::MaxRows> rows{};
        if (RealisableRows(*record, rows) == 0) continue;
        Inputs inputs{};
        std::copy(record->example.begin(), record->example.begin() + inputs.size(), inputs.begin());
        for (const Options& o : choices) {
            const Result r = Realise(*record, inputs, o);
            SCOPED_TRACE(std::string(record->id) + " " + std::string(eseries::Name(o.series)) + " " +
                         std::to_string(o.maxParts) + " part(s), target " + std::to_string(o.Target()));
            ASSERT_TRUE(r.Ok());
            if (reference::Largest(r) <= 0.5) continue;
            ++far;
            Options closest = o;
            closest.target = 0.0;
            const X least = Realise(*record, inputs, closest).worst;
            // Each pattern of single parts and pairs with the chosen part
            // count, its rows' assemblies within 50 % of the ideal values.
            for (int pattern = 0; pattern < (o.maxParts >= 2 ? 1 << r.rowCount : 1); ++pattern) {
                int parts = 0;
                std::vector<std::vector<Candidate>> lists;
                for (int k = 0; k < r.rowCount; ++k) {
                    const int each = (pattern >> k) & 1 ? 2 : 1;
                    parts += r.rows[k].count * each;
                    auto list = reference::Window(r.rows[k].ideal, o, 2);
                    std::erase_if(list, [&](const Candidate& c) { return c.offset > 0.5 || c.parts.Parts() != each; });
                    lists.push_back(list);
                }
                if (parts != r.partCount) continue;
                EXPECT_EQ(reference::Choose(r, lists, o.Target(), least).candidates, 0u) << "pattern " << pattern;
            }
        }
    }
    EXPECT_GE(far, 1);  // where only rows far off reach the target with the fewest parts
}
