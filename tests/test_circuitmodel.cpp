// The circuit models: the figures of the networks built with the modules'
// own results, power, tolerance, and odd values (the models against a nodal
// analysis of each circuit's netlist: test_circuitnetlists.cpp).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modules/circuitmodel.h"
#include "modules/circuits.h"
#include "modules/modulelist.h"
#include "modules/realisation.h"
#include "support/circuitat.h"

using namespace circuitmodel;

namespace {

struct Calculated {
    Inputs inputs{};
    Outputs outputs{};
};

// The module's own results, through the catalogue.
Calculated Calculate(std::uint8_t module, std::vector<double> inputs) {
    Calculated c;
    for (std::size_t r = 0; r < inputs.size(); ++r) c.inputs[r] = inputs[r];
    for (std::uint8_t r = 0; r < InputRows; ++r) modulelist::SetModuleInput(module, r, c.inputs[r]);
    EXPECT_TRUE(modulelist::CalculateModule(module)) << "module " << int(module);
    for (std::uint8_t r = 0; r < InputRows; ++r) c.outputs[r] = modulelist::GetModuleOutput(module, r);
    return c;
}

double UlpsApart(double a, double b) {
    if (a == b) return 0;
    return std::fabs(a - b) / (std::nextafter(std::fabs(b), INFINITY) - std::fabs(b));
}

X Relative(X a, X b) { return std::fabs(a - b) / std::fabs(b); }

const std::vector<std::string> AttenuatorFigures = {"attenuation", "Zin", "Zout"};

std::vector<std::string> FigureNames(const Model& m) {
    std::vector<std::string> names;
    for (int f = 0; f < m.figureCount; ++f) names.emplace_back(m.figures[f].name);
    return names;
}

}  // namespace

// Built with the values the module calculates, every circuit meets its wanted
// figures; only the rounding of those values to double stands between them.
TEST(CircuitModel, CalculatedValuesMeetTheWantedFigures) {
    struct Case {
        std::uint8_t module;
        std::vector<double> inputs;
        int ulps = 4;  // allowed distance of each figure, in units of the last place of a double
    };
    std::vector<Case> cases;
    for (std::uint8_t m = 0; m < 10; ++m)
        for (const std::vector<double>& in : std::vector<std::vector<double>>{
                 {10, 1, 50},                 // 20 dB, the examples of the modules
                 {2, 1, 600},                 // 6 dB
                 {1000, 1, 75},               // 60 dB
                 {1.122018454301963, 1, 50},  // 1 dB
                 {-10, -1, 50},               // both voltages negative: the same section
             })
            // At 60 dB the lattice's ratio rests on R2 − R1, 0.2 % of either:
            // the rounding of the two values to double is magnified some 500 times.
            cases.push_back({m, in, m == 3 && in[0] == 1000 ? 256 : 4});
    cases.insert(cases.end(), {
                                  {13, {10, 1, 1000}},
                                  {13, {250, 0.1, 2e4}},
                                  {14, {1, 0.25, 3}},
                                  {14, {10, 1e-3, 120}},
                                  {15, {10, 20, 30}},
                                  {15, {1, 1e3, 47}},
                                  {16, {110.0 / 3, 55, 110}},
                                  {16, {100, 220, 47}},
                                  {18, {100, 75}},
                                  {18, {600, 150}},
                                  {18, {1e4, 50}},
                              });

    for (const Case& k : cases) {
        SCOPED_TRACE("module " + std::to_string(k.module) + ", first input " + std::to_string(k.inputs[0]));
        const Calculated calc = Calculate(k.module, k.inputs);
        const Circuit c = Prepare(CircuitAt(k.module), calc.inputs);
        const RowValues rows = RowsOf(CircuitAt(k.module).model, calc.inputs, calc.outputs);
        const Evaluation e = Evaluate(c, rows);
        ASSERT_GT(e.figureCount, 0);
        for (int f = 0; f < e.figureCount; ++f) {
            const Figure& fig = e.figures[f];
            if (!fig.hasWanted) continue;
            EXPECT_LE(UlpsApart(static_cast<double>(fig.achieved), static_cast<double>(fig.wanted)), k.ulps)
                << fig.name << ": achieved " << double(fig.achieved) << ", wanted " << double(fig.wanted);
        }
        EXPECT_LT(WorstDeviation(c, rows), k.ulps * X{std::numeric_limits<double>::epsilon()});
        if (k.module < 10) {
            EXPECT_EQ(FigureNames(*c.model), AttenuatorFigures);
        }
    }

    // The wanted loss of the converter is the module's own a.
    const Calculated conv = Calculate(18, {600, 150});
    const Evaluation e = Evaluate(Prepare(CircuitAt(18), conv.inputs), RowsOf(CircuitAt(18).model, conv.inputs, conv.outputs));
    EXPECT_EQ(FigureNames(CircuitAt(18).model), (std::vector<std::string>{"Zin", "Zout", "loss"}));
    EXPECT_LE(UlpsApart(static_cast<double>(e.figures[2].wanted), conv.outputs[0]), 4);
    EXPECT_EQ(e.figures[2].unit, "dB");
}

// ---------------------------------------------------------------------------

// Worked by hand, one circuit of each kind: attenuator, dividers, meters, wire.
TEST(CircuitModel, PowerOfHandWorkedCases) {
    struct Case {
        const char* what;
        std::uint8_t module;
        std::vector<double> inputs;
        std::vector<X> rowWatts;
    };
    const std::vector<Case> cases = {
        // 10 V into Zin = 50 Ω: 0.2 A through the input arm, 0.2²·450/11 = 18/11 W;
        // (20/11 V)² across R2 = 1000/99 Ω gives 18/55 W; the output arm carries
        // 1 V/50 Ω, 0.02²·450/11 = 9/550 W, less than its twin.
        {"T pad", 0, {10, 1, 50}, {18.0L / 11, 18.0L / 55}},
        // 12 V across 3 kΩ: 4 mA.
        {"voltage divider", 11, {12, 1000, 2000}, {0.016L, 0.032L}},
        // 1 A into 100 Ω || 300 Ω: 75 V across both.
        {"current divider", 12, {1, 100, 300}, {56.25L, 18.75L}},
        // Rm = 9 kΩ carries the meter's 1 V/1 kΩ = 1 mA.
        {"voltmeter", 13, {10, 1, 1000}, {0.009L}},
        // Rs = 1 Ω has the meter's 0.25 A·3 Ω = 0.75 V across it.
        {"ammeter", 14, {1, 0.25, 3}, {0.5625L}},
        // 1000 mA through 0.1 Ω.
        {"wire", 19, {1000, 0.1}, {0.1L}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Calculated calc = Calculate(k.module, k.inputs);
        const Evaluation e = Evaluate(Prepare(CircuitAt(k.module), calc.inputs), RowsOf(CircuitAt(k.module).model, calc.inputs, calc.outputs));
        for (std::size_t r = 0; r < k.rowWatts.size(); ++r)
            EXPECT_LT(Relative(e.rowWatts[r], k.rowWatts[r]), 1e-15L) << "row " << r << ": " << double(e.rowWatts[r]);
    }
    const Evaluation t = Evaluate(Prepare(CircuitAt(0), {10, 1, 50}), {450.0L / 11, 1000.0L / 99});
    EXPECT_LT(Relative(t.partWatts[1], 9.0L / 550), 1e-15L);

    // No power: the lattice's termination R3, and the circuits without a power model.
    EXPECT_TRUE(HasPower(CircuitAt(3).model, 1));
    EXPECT_FALSE(HasPower(CircuitAt(3).model, 2));
    EXPECT_TRUE(std::isnan(Evaluate(Prepare(CircuitAt(3), {10, 1, 50}), {450.0L / 11, 550.0L / 9, 50}).rowWatts[2]));
    for (std::uint8_t m : {10, 15, 16, 17, 18}) EXPECT_FALSE(HasPower(CircuitAt(m).model, 0)) << "module " << int(m);
}

// A 20 dB, 50 Ω T pad with 1 % parts (R1 = 450/11 Ω in both arms, R2 =
// 1000/99 Ω), worked by hand:
//
// K = Uin/Uout = (1 + Ra/R2)(1 + Rb/Z) + Ra/Z rises with either arm and falls
// with the shunt.
//   Largest: arms 1.01·450/11 = 909/22, shunt 0.99·1000/99 = 10:
//   K = (1 + 909/220)(1 + 909/1100) + 909/1100 = 2468141/242000 = 10.198930,
//   20·lg K = 20.171092 dB.
//   Smallest: arms 0.99·450/11 = 81/2, shunt 1.01·1000/99 = 1010/99:
//   K = (1 + 8019/2020)(1 + 81/100) + 81/100 = 1980679/202000 = 9.8053416,
//   20·lg K = 19.829255 dB.
// Zin = Ra + R2·(Rb + Z)/(R2 + Rb + Z) rises with every resistor.
//   Smallest, all at −1 %: 81/2 + 10·(181/2)/(201/2) = 19901/402 = 49.504975 Ω.
//   Largest, all at +1 %: 909/22 + (1010/99)·(2009/22)/(1010/99 + 2009/22)
//   = 2029999/40202 = 50.494975 Ω.
// Zout: the same, the pad being symmetric.
TEST(CircuitModel, ToleranceOfATPadWorkedByHand) {
    const Calculated calc = Calculate(0, {10, 1, 50});
    const Circuit c = Prepare(CircuitAt(0), calc.inputs);
    const Spread s = Tolerance(c, RowsOf(CircuitAt(0).model, calc.inputs, calc.outputs), 0.01L);
    const X kmax = 2468141.0L / 242000, kmin = 1980679.0L / 202000;
    EXPECT_LT(Relative(s.figures[0].min, 20 * std::log10(kmin)), 1e-14L) << double(s.figures[0].min);
    EXPECT_LT(Relative(s.figures[0].max, 20 * std::log10(kmax)), 1e-14L) << double(s.figures[0].max);
    for (int f : {1, 2}) {
        EXPECT_LT(Relative(s.figures[f].min, 19901.0L / 402), 1e-14L) << double(s.figures[f].min);
        EXPECT_LT(Relative(s.figures[f].max, 2029999.0L / 40202), 1e-14L) << double(s.figures[f].max);
    }
}

// Toleranced inputs and a drift move the figures with the parts: the divider
// from voltages (Uout and I on Uin) and the regulator's feedback divider
// (Vout on Vref and the pin current, I on Vref), against every corner
// enumerated here from the circuits' own equations. What is wanted stays.
TEST(CircuitModel, ToleranceOfInputsAndPartsAgainstEveryCorner) {
    const X t = 0.01L + 100e-6L * 65;  // 1 % and 100 ppm/K from -40 to 85 °C
    // The extremes of f over the corners of its arguments, each at (1 ± its tolerance).
    const auto corners = [](const std::vector<std::pair<X, X>>& values, auto f) {
        Range r{INFINITY, -INFINITY};
        for (unsigned corner = 0; corner < (1u << values.size()); ++corner) {
            std::vector<X> v;
            for (std::size_t i = 0; i < values.size(); ++i)
                v.push_back(values[i].first * ((corner >> i) & 1u ? 1 + values[i].second : 1 - values[i].second));
            const X y = f(v);
            r.min = std::min(r.min, y);
            r.max = std::max(r.max, y);
        }
        return r;
    };
    {
        const circuits::Record& divider = *circuits::ById("divider-from-voltages");
        const Inputs in{12, 3.3, 100e-6};
        const Circuit c = Prepare(divider, in);
        const RowValues rows{82e3, 30e3, 0};
        Variation v{t, {}};
        v.inputs[0] = 0.05;
        const Spread s = Tolerance(c, rows, v);
        const std::vector<std::pair<X, X>> values = {{12, 0.05L}, {82e3, t}, {30e3, t}};
        const Range uout = corners(values, [](const std::vector<X>& x) { return x[0] * x[2] / (x[1] + x[2]); });
        const Range i = corners(values, [](const std::vector<X>& x) { return x[0] / (x[1] + x[2]); });
        EXPECT_LT(Relative(s.figures[0].min, uout.min), 1e-15L);
        EXPECT_LT(Relative(s.figures[0].max, uout.max), 1e-15L);
        EXPECT_LT(Relative(s.figures[1].min, i.min), 1e-15L);
        EXPECT_LT(Relative(s.figures[1].max, i.max), 1e-15L);
        // Without the input's tolerance the parts alone: a narrower spread.
        const Spread parts = Tolerance(c, rows, t);
        EXPECT_GT(parts.figures[0].min, s.figures[0].min);
        EXPECT_EQ(Evaluate(c, rows).figures[0].wanted, Evaluate(WithInput(c, 0, 1.05L), rows).figures[0].wanted);
    }
    {
        const circuits::Record& regulator = *circuits::ById("regulator-feedback");
        const Inputs in{0.6, 3.3, 100e-6, 50e-9};
        const Circuit c = Prepare(regulator, in);
        const RowValues rows{27e3, 6.2e3, 0};
        Variation v{t, {}};
        v.inputs[0] = 0.01L;  // Vref ±1 %
        v.inputs[3] = 0.5L;   // Ifb ±50 %
        const Spread s = Tolerance(c, rows, v);
        const std::vector<std::pair<X, X>> values = {{0.6L, 0.01L}, {50e-9L, 0.5L}, {27e3, t}, {6.2e3, t}};
        const Range vout = corners(values, [](const std::vector<X>& x) { return x[0] * (1 + x[2] / x[3]) + x[1] * x[2]; });
        const Range i = corners(values, [](const std::vector<X>& x) { return x[0] / x[3]; });
        EXPECT_LT(Relative(s.figures[0].min, vout.min), 1e-14L) << double(s.figures[0].min) << " " << double(vout.min);
        EXPECT_LT(Relative(s.figures[0].max, vout.max), 1e-14L) << double(s.figures[0].max) << " " << double(vout.max);
        EXPECT_LT(Relative(s.figures[1].min, i.min), 1e-14L);
        EXPECT_LT(Relative(s.figures[1].max, i.max), 1e-14L);
    }
}

// Where the resistors are inputs, the module's outputs spread: recomputed by
// its own formula from the resistors at the corners.
TEST(CircuitModel, ToleranceOfOutputsOfResistorInputs) {
    struct Case {
        const char* what;
        std::uint8_t module;
        std::vector<double> inputs;
        std::vector<Range> outputs;
    };
    const std::vector<Case> cases = {
        // Rs and Rp scale with both resistors alike.
        {"series and parallel", 10, {100, 300}, {{396, 404}, {74.25L, 75.75L}}},
        // Uout = 12·R2/(R1 + R2): lowest with R1 high and R2 low.
        {"voltage divider", 11, {12, 1000, 2000}, {{12 * 1980.0L / 2990, 12 * 2020.0L / 3010}}},
        // Iout = Iin·R1/(R1 + R2): lowest with R1 low and R2 high.
        {"current divider", 12, {1, 100, 300}, {{99.0L / 402, 101.0L / 398}}},
        // Rx = R1·R2/R3.
        {"bridge", 17, {100, 200, 50}, {{400 * 0.99L * 0.99L / 1.01L, 400 * 1.01L * 1.01L / 0.99L}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Inputs in{};
        for (std::size_t r = 0; r < k.inputs.size(); ++r) in[r] = k.inputs[r];
        const Circuit c = Prepare(CircuitAt(k.module), in);
        ASSERT_EQ(std::size_t{c.model->spreadOutputs}, k.outputs.size());
        // Rows from the inputs: these modules' resistors are inputs.
        const Spread s = Tolerance(c, RowsOf(CircuitAt(k.module).model, in, {}), 0.01L);
        for (std::size_t o = 0; o < k.outputs.size(); ++o) {
            EXPECT_LT(Relative(s.outputs[o].min, k.outputs[o].min), 1e-15L) << double(s.outputs[o].min);
            EXPECT_LT(Relative(s.outputs[o].max, k.outputs[o].max), 1e-15L) << double(s.outputs[o].max);
        }
    }
}

// ---------------------------------------------------------------------------

// Uout above Uin gives negative resistors; they evaluate like any others, and
// the identities of the sections hold for them too.
TEST(CircuitModel, NegativeResistorsEvaluate) {
    for (std::uint8_t m = 0; m < 10; ++m) {
        SCOPED_TRACE("module " + std::to_string(m));
        const Calculated calc = Calculate(m, {1, 2, 50});
        const Circuit c = Prepare(CircuitAt(m), calc.inputs);
        const RowValues rows = RowsOf(CircuitAt(m).model, calc.inputs, calc.outputs);
        bool negative = false;
        for (int r = 0; r < c.model->rowCount; ++r) negative = negative || rows[r] < 0;
        EXPECT_TRUE(negative);
        const Evaluation e = Evaluate(c, rows);
        EXPECT_NEAR(static_cast<double>(e.figures[0].achieved), 20 * std::log10(0.5), 1e-12);
        EXPECT_NEAR(static_cast<double>(e.figures[1].achieved), 50, 1e-12);
        const Spread s = Tolerance(c, rows, 0.05L);
        EXPECT_LE(s.figures[1].min, s.figures[1].max);
    }
    // Meters below their own range.
    for (auto [module, inputs] : {std::pair<std::uint8_t, std::vector<double>>{13, {1, 2, 1000}}, {14, {1, 2, 3}}}) {
        const Calculated calc = Calculate(module, inputs);
        const Circuit c = Prepare(CircuitAt(module), calc.inputs);
        const RowValues rows = RowsOf(CircuitAt(module).model, calc.inputs, calc.outputs);
        EXPECT_LT(rows[0], 0);
        const Evaluation e = Evaluate(c, rows);
        EXPECT_NEAR(static_cast<double>(e.figures[0].achieved), 1, 1e-12);
        EXPECT_LT(e.rowWatts[0], 0);
        Tolerance(c, rows, 0.05L);
    }
}

// Figures that are no finite number: no impedance, no input voltage, a
// negative voltage ratio, a lattice whose arms are all equal.
TEST(CircuitModel, FiguresThatAreNotFinite) {
    // Z = 0: every resistor 0, nothing to measure.
    const Calculated zero = Calculate(0, {10, 1, 0});
    const Circuit cz = Prepare(CircuitAt(0), zero.inputs);
    const RowValues rz = RowsOf(CircuitAt(0).model, zero.inputs, zero.outputs);
    const Evaluation ez = Evaluate(cz, rz);
    EXPECT_FALSE(std::isfinite(ez.figures[1].achieved));
    EXPECT_EQ(ez.figures[1].wanted, 0);
    EXPECT_EQ(WorstDeviation(cz, rz), std::numeric_limits<X>::infinity());
    const Spread sz = Tolerance(cz, rz, 0.01L);
    EXPECT_TRUE(std::isnan(sz.figures[1].min) && std::isnan(sz.figures[1].max));

    // Uin = 0: the bridged T calculates, but no attenuation is wanted in dB.
    const Calculated none = Calculate(4, {0, 1, 50});
    const Evaluation en = Evaluate(Prepare(CircuitAt(4), none.inputs), RowsOf(CircuitAt(4).model, none.inputs, none.outputs));
    EXPECT_FALSE(std::isfinite(en.figures[0].wanted));
    EXPECT_FALSE(std::isfinite(en.figures[0].achieved));

    // K = −1: the L-section (a) inverts; 20·lg of a negative ratio is none.
    const Calculated inv = Calculate(6, {-1, 1, 50});
    const Circuit ci = Prepare(CircuitAt(6), inv.inputs);
    const Evaluation ei = Evaluate(ci, RowsOf(CircuitAt(6).model, inv.inputs, inv.outputs));
    EXPECT_TRUE(std::isnan(ei.figures[0].wanted));
    EXPECT_TRUE(std::isnan(ei.figures[0].achieved));
    EXPECT_NEAR(static_cast<double>(ei.figures[1].achieved), 50, 1e-12);

    // A lattice with R1 = R2 is a balanced bridge: no output at all.
    const Evaluation el = Evaluate(Prepare(CircuitAt(3), {10, 1, 50}), {50, 50, 50});
    EXPECT_TRUE(std::isinf(el.figures[0].achieved));
    EXPECT_NEAR(static_cast<double>(el.figures[1].achieved), 50, 1e-12);
}
