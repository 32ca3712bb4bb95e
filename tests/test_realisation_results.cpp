// Standard parts for a calculated network: what a realisation gives, its
// refusals, parts a user types, and the spread around the chosen parts.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/partstext.h"
#include "modules/circuitmodel.h"
#include "modules/modulelist.h"
#include "modules/realisation.h"
#include "support/circuitat.h"

using namespace realisation;
using circuitmodel::Inputs;
using eseries::Series;

namespace {

// Why there is no network, as the command line writes it.
std::string Clause(const Refusal& refusal) { return partstext::RefusalText(refusal, partstext::Form::Clause); }

std::optional<Assembly> ReadParts(std::string_view text) { return partstext::ReadParts(text, {}); }

Inputs In(std::initializer_list<double> values) {
    Inputs in{};
    std::copy(values.begin(), values.end(), in.begin());
    return in;
}

// 20·lg(Uin/Uout) = dB with Uout = 1.
Inputs Pad(double db, double z) { return In({std::pow(10.0, db / 20), 1, z}); }

}  // namespace

// ---------------------------------------------------------------------------
// What a realisation gives

TEST(Realise, RowsFiguresAndPower) {
    const Inputs in = Pad(20, 50);
    const Result r = Realise(CircuitAt(0), in, {Series::E24, 1});
    ASSERT_TRUE(r.Ok());
    ASSERT_EQ(r.rowCount, 2);
    // The ideal values are the module's own.
    for (std::uint8_t row = 0; row < 3; ++row) modulelist::SetModuleInput(0, row, in[row]);
    ASSERT_TRUE(modulelist::CalculateModule(0));
    EXPECT_EQ(r.rows[0].symbol, "R1");
    EXPECT_EQ(r.rows[0].ideal, modulelist::GetModuleOutput(0, 0));
    EXPECT_EQ(r.rows[1].ideal, modulelist::GetModuleOutput(0, 1));
    EXPECT_EQ(r.rows[0].count, 2);
    EXPECT_EQ(r.rows[0].parts, Assembly::Single(39));
    EXPECT_EQ(r.rows[1].parts, Assembly::Single(10));
    EXPECT_EQ(r.rows[0].value, 39);
    EXPECT_NEAR(double(r.rows[0].deviation), 39 / (450.0 / 11) - 1, 1e-15);
    EXPECT_EQ(r.rows[0].candidates, 264u);  // every E24 value from 1 mΩ to 91 MΩ
    EXPECT_EQ(r.space, 264u * 264u);

    // Figures and power are those of the circuit built with 39 and 10 Ω.
    const auto e = circuitmodel::Evaluate(r.circuit, {39, 10, 0});
    ASSERT_EQ(r.figureCount, 3);
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(r.figures[f].name, e.figures[f].name);
        EXPECT_EQ(r.figures[f].achieved, e.figures[f].achieved);
        EXPECT_EQ(r.figures[f].deviation, e.figures[f].deviation);
    }
    EXPECT_EQ(r.figures[0].wanted, 20);
    EXPECT_TRUE(r.rows[1].hasWatts);
    EXPECT_EQ(r.rows[1].watts, e.rowWatts[1]);
    EXPECT_EQ(r.worst, circuitmodel::WorstDeviation(r.circuit, {39, 10, 0}));

    // The lattice's R3 is its termination: not realised, kept at Z.
    const Result lattice = Realise(CircuitAt(3), in, {Series::E24, 1});
    ASSERT_TRUE(lattice.Ok());
    EXPECT_EQ(lattice.rowCount, 2);
    EXPECT_EQ(lattice.values[2], 50);

    // No power model: Y-Delta, Delta-Y, the converter.
    for (auto [module, inputs] : {std::pair{15, In({10, 20, 30})}, {16, In({30, 30, 30})}, {18, In({600, 150})}}) {
        const Result n = Realise(CircuitAt(module), inputs, {Series::E24, 1});
        ASSERT_TRUE(n.Ok()) << module;
        for (int k = 0; k < n.rowCount; ++k) EXPECT_FALSE(n.rows[k].hasWatts) << module;
    }

    // An L-section's Zout has no wanted value and does not count.
    const Result l = Realise(CircuitAt(6), Pad(20, 50), {Series::E24, 1});
    ASSERT_TRUE(l.Ok());
    EXPECT_FALSE(l.figures[2].hasWanted);
    EXPECT_TRUE(std::isnan(l.figures[2].deviation));
    EXPECT_EQ(l.worst, std::max(std::fabs(l.figures[0].deviation), std::fabs(l.figures[1].deviation)));
}

TEST(Realise, RefusesWithTheCause) {
    struct Case {
        std::uint8_t module;
        Inputs inputs;
        Reason reason;
        const char* text;
    };
    const Case cases[] = {
        {0, In({1, 2, 50}), Reason::NotBelow, "no passive network: Uout must be below Uin"},
        {4, In({10, 10, 50}), Reason::NotBelow, "no passive network: Uout must be below Uin"},
        {1, In({0, 1, 50}), Reason::NotBelow, "no passive network: Uout must be below Uin"},
        {2, In({10, 0, 50}), Reason::ZeroInput, "no network: Uout must not be 0"},
        {3, In({10, -1, 50}), Reason::OppositeSigns, "no passive network: Uin and Uout must have the same sign"},
        {5, In({10, 1, 0}), Reason::InputNotPositive, "no passive network: Z must be above 0"},
        {9, In({10, 1, -50}), Reason::InputNotPositive, "no passive network: Z must be above 0"},
        {13, In({1, 10, 1000}), Reason::NotBelow, "no passive network: Uv must be below Uin"},
        {13, In({10, 1, 0}), Reason::InputNotPositive, "no passive network: Rv must be above 0"},
        {14, In({0.1, 1, 3}), Reason::NotBelow, "no passive network: Ia must be below Iin"},
        {14, In({1, 0, 3}), Reason::ZeroInput, "no network: Ia must not be 0"},
        {15, In({10, -20, 30}), Reason::InputNotPositive, "no passive network: RB must be above 0"},
        {16, In({30, 30, 0}), Reason::InputNotPositive, "no passive network: RBC must be above 0"},
        // The bridge's Rx is built: its arms must be resistors.
        {17, In({100, 200, 0}), Reason::InputNotPositive, "no passive network: R3 must be above 0"},
        {17, In({-100, -200, 50}), Reason::InputNotPositive, "no passive network: R1 must be above 0"},
        {18, In({75, 100}), Reason::NotBelow, "no passive network: Z2 must be below Z1"},
        {18, In({100, 100}), Reason::NotBelow, "no passive network: Z2 must be below Z1"},
        {18, In({100, 0}), Reason::InputNotPositive, "no passive network: Z2 must be above 0"},
        {0, In({1e300, 1e-300, 50}), Reason::CalculationFailed, "the calculation failed"},
        // The smallest double as Z: R2 = 0.2·Z rounds to 0.
        {0, In({10, 1, 5e-324}), Reason::RowNotPositive, "no passive network: R2 is not above 0"},
        {0, In({10, 1, 1e9}), Reason::OutOfRange,
         "no standard parts for R1 (818.18 M\u03a9): the E24 values reach from 1 m\u03a9 to 91 M\u03a9"},
    };
    for (const Case& c : cases) {
        const Result r = Realise(CircuitAt(c.module), c.inputs, {Series::E24, 1});
        SCOPED_TRACE("module " + std::to_string(c.module) + ": " + c.text);
        EXPECT_FALSE(r.Ok());
        EXPECT_EQ(r.refusal.reason, c.reason);
        EXPECT_EQ(Clause(r.refusal), c.text);
    }
    const Result r = Realise(CircuitAt(0), In({1, 2, 50}), {Series::E24, 1});
    EXPECT_EQ(r.refusal.symbol, "Uout");
    EXPECT_EQ(r.refusal.other, "Uin");

    // The converter's refused inputs leave the module's outputs of an earlier
    // calculation standing; the realisation does not take them for its own.
    modulelist::SetModuleInput(18, 0, 600);
    modulelist::SetModuleInput(18, 1, 150);
    ASSERT_TRUE(modulelist::CalculateModule(18));
    EXPECT_EQ(Realise(CircuitAt(18), In({75, 100}), {}).refusal.reason, Reason::NotBelow);

    for (std::uint8_t module : {10, 11, 12, 19}) {
        const Result n = Realise(CircuitAt(module), In({1, 2, 3}), {});
        EXPECT_EQ(n.refusal.reason, Reason::NoResistors) << int(module);
        EXPECT_EQ(Clause(n.refusal), "this circuit has no calculated resistors to build from standard parts");
    }
}

// ---------------------------------------------------------------------------
// Parts a user types

TEST(Parts, Joined) {
    EXPECT_EQ(JoinName(Join::Parallel), "parallel");
    EXPECT_DOUBLE_EQ(double(Combined(100, 300, Join::Parallel)), 75);
    EXPECT_EQ(Combined(100, 100, Join::Parallel), 50);
}

TEST(Parts, AssessedLikeARealisation) {
    const Result best = Realise(CircuitAt(4), Pad(20, 50), {Series::E24, 2});
    ASSERT_TRUE(best.Ok());
    std::array<Assembly, circuitmodel::MaxRows> parts{};
    for (int k = 0; k < best.rowCount; ++k) parts[k] = best.rows[k].parts;
    const Result same = Assess(CircuitAt(4), Pad(20, 50), parts);
    ASSERT_TRUE(same.Ok());
    EXPECT_EQ(same.worst, best.worst);
    EXPECT_EQ(same.evaluated, 1u);
    for (int f = 0; f < 3; ++f) EXPECT_EQ(same.figures[f].achieved, best.figures[f].achieved);

    // The drawer's resistors: 470 ∥ 10k, 51, 5.6 for the bridged T.
    parts = {*ReadParts("470|10k"), *ReadParts("51"), *ReadParts("5R6")};
    const Result drawer = Assess(CircuitAt(4), Pad(20, 50), parts);
    ASSERT_TRUE(drawer.Ok());
    EXPECT_EQ(drawer.rows[0].value, Combined(470, 1e4, Join::Parallel));
    EXPECT_EQ(drawer.worst, circuitmodel::WorstDeviation(drawer.circuit, {drawer.rows[0].value, 51, 5.6}));
    EXPECT_TRUE(drawer.rows[2].hasWatts);
    EXPECT_GT(drawer.rows[2].watts, 0);

    parts[1] = Assembly::Pair(51, 0, Join::Series);
    EXPECT_EQ(Assess(CircuitAt(4), Pad(20, 50), parts).refusal.reason, Reason::BadPart);
    EXPECT_EQ(Clause(Assess(CircuitAt(4), Pad(20, 50), parts).refusal), "the parts of R2 must be above 0");
    EXPECT_EQ(Assess(CircuitAt(4), In({1, 2, 50}), parts).refusal.reason, Reason::NotBelow);
}

// ---------------------------------------------------------------------------
// Tolerance

// Each part of a pair within ±t: the figures spread exactly as with one
// resistor of the pair's value within ±t, which is what ToleranceOf takes.
TEST(Tolerance, APairSpreadsLikeOneResistor) {
    const X t = 0.05L;
    for (Join join : {Join::Series, Join::Parallel}) {
        std::array<Assembly, circuitmodel::MaxRows> parts{Assembly::Pair(33, 8.2, join), Assembly::Pair(8.2, 2.2, join)};
        if (join == Join::Parallel) parts = {Assembly::Pair(47, 330, join), Assembly::Pair(12, 68, join)};
        const Result r = Assess(CircuitAt(0), Pad(20, 50), parts);
        ASSERT_TRUE(r.Ok());
        const auto spread = ToleranceOf(r, t);

        // Every corner of the six parts: R1 twice (input and output arm) and
        // R2 once, each a pair.
        const auto& model = *r.circuit.model;
        std::array<X, 3> lo, hi;
        lo.fill(std::numeric_limits<X>::infinity());
        hi.fill(-std::numeric_limits<X>::infinity());
        for (unsigned corner = 0; corner < 64; ++corner) {
            circuitmodel::PartValues values{};
            for (int p = 0; p < model.partCount; ++p) {
                const Assembly& a = parts[model.partRow[p]];
                const X fa = (corner >> (2 * p)) & 1 ? 1 + t : 1 - t;
                const X fb = (corner >> (2 * p + 1)) & 1 ? 1 + t : 1 - t;
                const double x = double(a.first * fa), y = double(a.second * fb);
                values[p] = join == Join::Series ? X(x) + X(y) : X(x) * y / (X(x) + y);
            }
            circuitmodel::FigureValues m;
            circuitmodel::MeasureParts(r.circuit, values, m);
            for (int f = 0; f < 3; ++f) {
                const X shown = circuitmodel::Shown(model.figures[f].scale, m[f]);
                lo[f] = std::min(lo[f], shown);
                hi[f] = std::max(hi[f], shown);
            }
        }
        for (int f = 0; f < 3; ++f) {
            EXPECT_NEAR(double(spread.figures[f].min), double(lo[f]), 1e-12 * std::fabs(double(lo[f])));
            EXPECT_NEAR(double(spread.figures[f].max), double(hi[f]), 1e-12 * std::fabs(double(hi[f])));
        }
    }
    const auto none = ToleranceOf(Realise(CircuitAt(0), In({1, 2, 50}), {}), t);
    EXPECT_TRUE(std::isnan(none.figures[0].min));
}

// A T pad for 20 dB at 50 Ω built with 39 Ω and 10 Ω, worked by hand:
// Zin = Zout = 39 + 10 ∥ 89 = 47.990 Ω, 19.556 dB.
TEST(Figures, DecibelDeviationAndReturnLoss) {
    const Result r = Assess(CircuitAt(0), Pad(20, 50), {Assembly::Single(39), Assembly::Single(10)});
    ASSERT_TRUE(r.Ok());
    const circuitmodel::Figure& attenuation = r.figures[0];
    EXPECT_NEAR(double(attenuation.deviationDb), -0.443699, 1e-6);  // achieved − wanted: less than asked
    EXPECT_TRUE(std::isnan(attenuation.returnLoss));
    for (int f : {1, 2}) {
        EXPECT_NEAR(double(r.figures[f].returnLoss), 33.75927, 1e-5) << r.figures[f].name;
        EXPECT_TRUE(std::isnan(r.figures[f].deviationDb));
    }

    // Built with its own values the pad matches: no return loss to give.
    const Result ideal = Realise(CircuitAt(0), Pad(20, 50), {});
    const Result exact =
        Assess(CircuitAt(0), Pad(20, 50), {Assembly::Single(ideal.rows[0].ideal), Assembly::Single(ideal.rows[1].ideal)});
    EXPECT_TRUE(std::isnan(exact.figures[1].returnLoss));
    EXPECT_NEAR(double(exact.figures[0].deviationDb), 0, 1e-12);
}

// The class to buy: the smallest with at least twice the power and at least
// the voltage across the part; a power or voltage exactly on a class's
// edge gets that class, whatever the rounding of its computation.
TEST(Parts, RatingIsTheSmallestClassForPowerAndVoltage) {
    const double none = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double watts, volts, rating;
        Limit by;
    };
    const Case cases[] = {
        {0, 0, 0.05, Limit::Power},
        {0.025, 25, 0.05, Limit::Power},               // both edges of the smallest
        {0.025 * (1 + 1e-12), 25, 0.05, Limit::Power}, // within the tolerance
        {0.0251, 0, 0.0625, Limit::Power},
        {0.025, 25.01, 0.0625, Limit::Voltage},
        {0.01, 60, 0.1, Limit::Voltage},
        {0.3, 0, 1, Limit::Power},
        {0.5, 0, 1, Limit::Power},
        {1, 0, 2, Limit::Power},                        // exactly 1 W needs 2 W
        {1 + 2e-16, 0, 2, Limit::Power},                // and a rounding above it too
        {1.0001, 0, 3, Limit::Power},
        {2.5, 0, 5, Limit::Power},
        {2.5000001, 0, 10, Limit::Power},
        {0.05, 200, 0.25, Limit::Voltage},
        {0.05, 200.0001, 2, Limit::Voltage},            // past the 200 V of every class to 1 W
        {0.05, 350, 2, Limit::Voltage},
        {0.05, 350.01, 3, Limit::Voltage},
        {1, 500, 3, Limit::Voltage},
        {50, 500, 100, Limit::Power},
        {-0.3, 10, 1, Limit::Power},                    // a negative resistor, by its size
        {50.001, 0, none, Limit::Power},                // above every class's power
        {0.01, 500.001, none, Limit::Voltage},          // above every class's voltage
        {60, 600, none, Limit::Power},
        {none, 1, none, Limit::Power},
    };
    for (const Case& c : cases) {
        const Rating r = RatingFor(c.watts, c.volts);
        if (std::isnan(c.rating)) {
            EXPECT_FALSE(r.Found()) << c.watts << " W " << c.volts << " V";
        } else {
            EXPECT_EQ(r.watts, c.rating) << c.watts << " W " << c.volts << " V";
            const auto at = std::find_if(Ratings.begin(), Ratings.end(), [&](const RatingClass& k) { return k.watts == c.rating; });
            EXPECT_EQ(r.volts, at->volts);
        }
        EXPECT_EQ(r.by, c.by) << c.watts << " W " << c.volts << " V";
    }
}

// Where no one part's class takes a position's voltage, or a part small by
// its power would take more than 200 V, the fewest equal parts in series
// that share it: each within a class of at most 1 W where the power alone
// fits one, else each at most 500 V.
TEST(Parts, AChainWhereOnePartCannotTakeTheVoltage) {
    const double none = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double watts, volts;
        int chain;
    };
    const Case cases[] = {
        {0.1, 150, 1},
        {0.1, 200, 1},          // on a small part's edge
        {0.1, 200.001, 2},
        {0.092, 995, 5},        // five parts of 199 V, 1/4 W each
        {0.3, 300, 2},
        {0.01, 500.001, 3},     // no class at all, then three of 1/4 W
        {0.8, 1000, 2},         // the power alone needs 2 W: two parts of 500 V
        {2, 400, 1},            // 5 W takes 400 V
        {60, 100, 1},           // no class takes 60 W, and a chain is for the voltage
        {60, 600, 2},           // two of 300 V, 30 W each
        {0.001, 1e6, 1},        // beyond the longest chain: one part, which no class takes
        {none, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChainFor(c.watts, c.volts), c.chain) << c.watts << " W " << c.volts << " V";
        if (c.chain > 1) EXPECT_TRUE(RatingFor(c.watts / c.chain, c.volts / c.chain).Found()) << c.watts << " W";
    }
}

// A pair shares its position's power: 2.61 Ω + 38.3 Ω carrying 1.64 W, each
// part with its own voltage and class.
TEST(Parts, APairSharesItsPositionsPower) {
    const Result r = Assess(CircuitAt(0), Pad(20, 50), {Assembly::Pair(2.61, 38.3, Join::Series), Assembly::Single(10)});
    ASSERT_EQ(r.positionCount, 3);
    for (int p = 0; p < r.positionCount; ++p) {
        const Position& at = r.positions[p];
        const RowResult& row = r.rows[at.row];
        if (row.parts.join == Join::Single) continue;
        EXPECT_NEAR(double(at.parts[0].watts + at.parts[1].watts), double(at.watts), 1e-12);
        EXPECT_NEAR(double(at.parts[1].watts / at.parts[0].watts), 38.3 / 2.61, 1e-9);  // in proportion to the values
        EXPECT_LE(at.watts, row.watts);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(at.parts[i].rating.watts, RatingFor(at.parts[i].watts, at.parts[i].volts).watts);
    }
}
