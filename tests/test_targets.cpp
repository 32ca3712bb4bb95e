// The circuits that start from a target: the divider from its voltages and
// current, the resistance from standard parts and a regulator's feedback
// divider. Their formulas at everyday and extreme magnitudes, the inputs
// they refuse and how, and the bound on the dividers' current in the choice
// of parts.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/partstext.h"
#include "modules/circuits.h"
#include "modules/circuitmodel.h"
#include "modules/modulelist.h"
#include "modules/realisation.h"
#include "realisation_reference.h"
#include "support/circuitat.h"

using namespace realisation;
using circuitmodel::Inputs;
using eseries::Series;
using reference::In;

namespace {

constexpr std::uint8_t Divider = 20, Resistance = 21;

std::string Clause(const Refusal& r) { return partstext::RefusalText(r, partstext::Form::Clause); }

}  // namespace

TEST(Targets, FormulasFromEverydayToExtremeMagnitudes) {
    struct Case {
        const char* what;
        std::uint8_t module;
        Inputs in;
        double first, second;  // R1, R2 (R for the resistance)
        double within = 1e-14;  // relative
    };
    const Case cases[] = {
        {"ADC divider", Divider, In({12, 3.3, 100e-6}), 87e3, 33e3},
        {"regulator feedback", Divider, In({5, 1.25, 1e-3}), 3750, 1250},
        {"1 kV into 1 mV at 1 µA", Divider, In({1000, 1e-3, 1e-6}), 999999000, 1000},
        {"1 kV into 1 mV at 1 pA", Divider, In({1000, 1e-3, 1e-12}), 999999e9, 1e9},
        {"1 mV into 1 µV at 1 A", Divider, In({1e-3, 1e-6, 1}), 999e-6, 1e-6},
        // Uin − Uout is what is left of 1 − 1e-15 in a double: 1e-15 to 10 %.
        {"Uout a hair below Uin", Divider, In({1, 1 - 1e-15, 1e-3}), 1e-12, 1000, 0.2},
        {"resistance", Resistance, In({17.615}), 17.615, 0},
        {"1 pΩ", Resistance, In({1e-12}), 1e-12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        circuitmodel::Outputs out{};
        ASSERT_TRUE(modulelist::EvaluateModule(c.module, c.in, out));
        EXPECT_NEAR(out[0] / c.first, 1, c.within);
        if (c.second > 0) {
            EXPECT_NEAR(out[1] / c.second, 1, 1e-14);
        } else {
            EXPECT_EQ(out[1], 0.0);
        }
    }
}

// Inputs that no network of positive resistors answers are refused before
// calculating, with the rule they break, and get no standard parts either.
TEST(Targets, RefusedInputsNameTheRule) {
    struct Case {
        std::uint8_t module;
        Inputs in;
        const char* sentence;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {Divider, In({12, 0, 1e-3}), "No passive network: Uout must be above 0."},
        {Divider, In({12, -3.3, 1e-3}), "No passive network: Uout must be above 0."},
        {Divider, In({12, nan, 1e-3}), "No passive network: Uout must be above 0."},
        {Divider, In({12, 12, 1e-3}), "No passive network: Uout must be below Uin."},
        {Divider, In({3.3, 12, 1e-3}), "No passive network: Uout must be below Uin."},
        {Divider, In({-12, 3.3, 1e-3}), "No passive network: Uout must be below Uin."},
        {Divider, In({12, 3.3, 0}), "No passive network: I must be above 0."},
        {Divider, In({12, 3.3, -1e-3}), "No passive network: I must be above 0."},
        {Resistance, In({0}), "No passive network: R must be above 0."},
        {Resistance, In({-17.615}), "No passive network: R must be above 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        EXPECT_TRUE(modulelist::ModuleRefuses(c.module, c.in));
        EXPECT_EQ(partstext::RefusedInputsText(CircuitAt(c.module), c.in), c.sentence);
        const Result r = Realise(CircuitAt(c.module), c.in, Options(Series::E24));
        EXPECT_FALSE(r.Ok());
        EXPECT_EQ(partstext::RefusalText(r.refusal, partstext::Form::Sentence), c.sentence);
    }
    EXPECT_FALSE(modulelist::ModuleRefuses(Divider, In({12, 3.3, 1e-3})));
    // The converter keeps its own message.
    EXPECT_EQ(partstext::RefusedInputsText(CircuitAt(18), In({75, 100})), "No passive network: Z2 must be below Z1.");
}

// I may leave its wanted value by 10 % at most, and its deviation is not
// counted: within the bound the worst is Uout's alone, beyond it the network
// is no candidate.
TEST(Targets, TheCurrentIsABoundNotADeviation) {
    const circuitmodel::Circuit c = circuitmodel::Prepare(CircuitAt(Divider), In({10, 5, 1e-3}));
    struct Case {
        double r1, r2;
        double worst;  // +inf: outside the bound
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {5000, 5000, 0},                 // exact
        {5100, 4900, 0.02},              // I exact, Uout 2 % low
        {4600, 4600, 0},                 // I 8.7 % high, Uout exact
        {5600, 5600, inf},               // I 10.7 % low
        {4500, 4500, inf},               // I 11.1 % high
        {5550, 5450, 1 - 5450.0 / 5500},  // I 9.09 % low, Uout 0.91 % low
    };
    for (const Case& k : cases) {
        const double w = double(circuitmodel::WorstDeviation(c, {k.r1, k.r2}));
        if (std::isinf(k.worst))
            EXPECT_TRUE(std::isinf(w)) << k.r1 << " " << k.r2;
        else
            EXPECT_NEAR(w, k.worst, 1e-12) << k.r1 << " " << k.r2;
    }
    // The built network still shows I's deviation, with its bound.
    const circuitmodel::Evaluation e = circuitmodel::Evaluate(c, {4600, 4600});
    EXPECT_NEAR(double(e.figures[1].deviation), 1 / 0.92 - 1, 1e-12);
    EXPECT_EQ(e.figures[1].bound, 0.1);
    EXPECT_EQ(e.figures[0].bound, 0.0);
    EXPECT_FALSE(e.figures[2].hasWanted);
    EXPECT_NEAR(double(e.figures[2].achieved), 2300, 1e-9);  // Rout = R1 ∥ R2
}

// When no network keeps I within its bound the parts say so, before a row
// that lies out of reach; without a bound that row is the reason.
TEST(Targets, NoNetworkKeepsTheBound) {
    struct Case {
        std::uint8_t module;
        Inputs in;
        Options options;
        Reason reason;
        const char* clause;
    };
    const Case cases[] = {
        {Divider, In({1000, 1e-3, 1e-6}), Options(Series::E24), Reason::BoundNotKept,
         "no network of E24 parts keeps I within \u00b110 % of 1 \u00b5A"},
        // 1 GΩ from a chain of five (each part below 200 V) of E192 pairs
        // up to 197.6 MΩ keeps 1 µA; 10 GΩ for 100 nA is beyond it.
        {Divider, In({1000, 1e-3, 1e-7}), Options(Series::E192, 2), Reason::BoundNotKept,
         "no network of E192 parts keeps I within \u00b110 % of 100 nA"},
        {Divider, In({12, 3.3, 1e-12}), Options(Series::E12, 2), Reason::BoundNotKept,
         "no network of E12 parts keeps I within \u00b110 % of 1 pA"},
        {Divider, In({1e-3, 1e-6, 100}), Options(Series::E24, 2), Reason::BoundNotKept,
         "no network of E24 parts keeps I within \u00b110 % of 100 A"},
        {Resistance, In({1e9}), Options(Series::E24, 2), Reason::OutOfRange,
         "no standard parts for R (1 G\u03a9): the E24 values reach from 1 m\u03a9 to 91 M\u03a9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clause);
        const Result r = Realise(CircuitAt(c.module), c.in, c.options);
        EXPECT_EQ(r.refusal.reason, c.reason);
        EXPECT_EQ(Clause(r.refusal), c.clause);
    }
    // A row out of reach while the bound can be kept: the row is the reason.
    // 150 MΩ over 1 Ω: E24 singles reach 91 MΩ, and 91 MΩ above 47 MΩ keeps I.
    const Result reach = Realise(CircuitAt(Divider), In({150.000001, 1e-6, 1e-6}), Options(Series::E24));
    EXPECT_EQ(reach.refusal.reason, Reason::OutOfRange);
    EXPECT_EQ(reach.refusal.symbol, "R1");
}

// The regulator holds its feedback pin at Vref; the pin's own current flows
// through R1 as well: R2 = Vref/I, R1 = (Vout − Vref)/(I + Ifb), and a built
// divider gives Vout = Vref·(1 + R1/R2) + Ifb·R1.
TEST(Targets, RegulatorFeedbackDivider) {
    const circuits::Record& regulator = *circuits::ById("regulator-feedback");
    struct Case {
        const char* what;
        Inputs in;
        double r1, r2;
    };
    const Case cases[] = {
        {"0.6 V to 3.3 V, no pin current", In({0.6, 3.3, 100e-6, 0}), 27e3, 6e3},
        {"50 nA into the pin", In({0.6, 3.3, 100e-6, 50e-9}), 2.7 / 100.05e-6, 6e3},
        {"a pin that sources 20 µA", In({1.25, 5, 1e-3, -20e-6}), 3.75 / 0.98e-3, 1250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        circuitmodel::Outputs out{};
        ASSERT_TRUE(regulator.unit->Evaluate(c.in, out));
        EXPECT_NEAR(out[0] / c.r1, 1, 1e-14);
        EXPECT_NEAR(out[1] / c.r2, 1, 1e-14);
        // Built with its own values it gives Vout and I exactly; built with
        // others, Vout as the equation says.
        const circuitmodel::Circuit circuit = circuitmodel::Prepare(regulator, c.in);
        const circuitmodel::Evaluation ideal = circuitmodel::Evaluate(circuit, {out[0], out[1]});
        EXPECT_NEAR(double(ideal.figures[0].achieved) / c.in[1], 1, 1e-14);
        EXPECT_NEAR(double(ideal.figures[1].achieved) / c.in[2], 1, 1e-14);
        const double r1 = 1.1 * out[0], r2 = 0.9 * out[1];
        const circuitmodel::Evaluation built = circuitmodel::Evaluate(circuit, {r1, r2});
        EXPECT_NEAR(double(built.figures[0].achieved) / (c.in[0] * (1 + r1 / r2) + c.in[3] * r1), 1, 1e-14);
    }
    // The pin current cannot cancel the current of the divider; the rules in
    // the order the record gives them.
    const struct {
        Inputs in;
        const char* sentence;
    } refused[] = {
        {In({0, 3.3, 100e-6, 0}), "No passive network: Vref must be above 0."},
        {In({3.3, 3.3, 100e-6, 0}), "No passive network: Vref must be below Vout."},
        {In({0.6, 3.3, 0, 0}), "No passive network: I must be above 0."},
        {In({0.6, 3.3, 100e-6, -100e-6}), "No passive network: I + Ifb must be above 0."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.sentence);
        EXPECT_TRUE(regulator.unit->Refuses(c.in));
        EXPECT_EQ(partstext::RefusedInputsText(regulator, c.in), c.sentence);
        EXPECT_EQ(partstext::RefusalText(Realise(regulator, c.in, Options(Series::E24)).refusal,
                                         partstext::Form::Sentence),
                  c.sentence);
    }
    // With standard parts Vout is met and I kept within its bound.
    const Result parts = Realise(regulator, In({0.6, 3.3, 100e-6, 50e-9}), Options(Series::E96, 2));
    ASSERT_TRUE(parts.Ok());
    EXPECT_TRUE(parts.met);
    EXPECT_LE(std::fabs(double(parts.figures[1].deviation)), 0.1);
}
