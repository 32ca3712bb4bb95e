// One calculation without a window: the typed inputs read as a Value cell
// reads them, the formulas run without touching the catalogue's module
// state, a refusal told apart from a failure, and later choices of parts and
// tolerance followed without calculating again.

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <string>
#include <vector>

#include "calculation/calculation.h"
#include "calculation/result.h"
#include "calculation/writers.h"
#include "modules/modulelist.h"
#include "support/circuitat.h"

namespace {

const numbers::Notation English{".", ","};

}  // namespace

TEST(Calculation, ReadsTypedInputsUpToTheFirstBadRow) {
    struct Case {
        std::uint8_t module;
        std::vector<std::string> texts;
        std::optional<int> badRow;
        numbers::ValueResult result;
        std::vector<double> values;  // of the rows before the bad one
    };
    const std::vector<Case> cases = {
        {0, {"10", "20dB", "50"}, std::nullopt, numbers::ValueResult::Ok, {10, 1, 50}},
        {0, {"4k7", "", "100m"}, std::nullopt, numbers::ValueResult::Ok, {4700, 0, 0.1}},  // empty is 0
        {0, {"10", "abc", "50"}, 1, numbers::ValueResult::NotANumber, {10}},
        {0, {"1,000", "1", "50"}, 0, numbers::ValueResult::Ambiguous, {}},
        {0, {"0", "20dB", "50"}, std::nullopt, numbers::ValueResult::Ok, {0, 0, 50}},  // a loss below 0 V
        {10, {"100", "20dB"}, 1, numbers::ValueResult::NotAllowedHere, {100}},  // a loss only where the circuit takes one
    };
    for (const Case& c : cases) {
        const calculation::Reading reading = calculation::Read(CircuitAt(c.module), c.texts, English);
        EXPECT_EQ(reading.badRow, c.badRow) << c.texts[0];
        EXPECT_EQ(reading.result, c.result) << c.texts[0];
        for (std::size_t r = 0; r < c.values.size(); ++r) EXPECT_EQ(reading.values[r], c.values[r]) << c.texts[r];
    }
    EXPECT_EQ(calculation::Read(CircuitAt(0), {"10", "20dB", "50"}, English).shown[1], "20dB");  // kept as typed
}

TEST(Calculation, LeavesTheCatalogueAlone) {
    modulelist::InitializeModules();
    modulelist::LoadModuleNames();
    for (std::uint8_t r = 0; r < 3; ++r) modulelist::SetModuleInput(0, r, std::array{10.0, 2.0, 600.0}[r]);
    ASSERT_TRUE(modulelist::CalculateModule(0));
    const double before = modulelist::GetModuleOutput(0, 0);

    const calculation::Calculation pad(CircuitAt(0), {10, 1, 50}, {1.0, realisation::Options{eseries::Series::E24, 1}});
    ASSERT_TRUE(pad.Ok());
    EXPECT_EQ(modulelist::GetModuleOutput(0, 0), before);
    EXPECT_NEAR(pad.OutputValues()[0], 40.909090909, 1e-8);
    ASSERT_TRUE(pad.Parts() && pad.Parts()->Ok());
    EXPECT_EQ(pad.Parts()->rows[0].ideal, pad.OutputValues()[0]);  // the outputs it has, not calculated again
    EXPECT_TRUE(pad.Spread() && pad.PartsSpread());

    const calculation::Result record = calculation::Of(pad);
    EXPECT_EQ(record.name, "T-section attenuator");
    ASSERT_EQ(record.outputs.size(), 2u);
    EXPECT_EQ(record.outputs[1].symbol, "R2");
    EXPECT_EQ(record.percent, 1.0);
}

TEST(Calculation, RefusalAndFailure) {
    const calculation::Calculation refused(CircuitAt(18), {50, 600});  // Z1 below Z2
    EXPECT_TRUE(refused.Refused());
    EXPECT_FALSE(refused.Ok());
    EXPECT_EQ(refused.Model(), nullptr);
    const calculation::Calculation failed(CircuitAt(18), {600, 600}, {1.0, realisation::Options{}});  // calculated, and fails
    EXPECT_FALSE(failed.Refused());
    EXPECT_FALSE(failed.Ok());
    EXPECT_EQ(failed.OutputValues()[1], 0.0);
    EXPECT_FALSE(failed.Parts());
    EXPECT_FALSE(failed.Spread());
}

// Typed inputs that no network answers are refused with the reason, and so
// are inputs whose power overflows; where the formulas fail, the message
// names the rule the inputs break. FailureText is the one message of each.
TEST(Calculation, RefusalsSayWhy) {
    struct Case {
        std::uint8_t module;
        std::vector<std::string> texts;
        bool refused;
        const char* message;
    };
    const Case cases[] = {
        {0, {"10", "-20 dB", "50"}, true, "No passive network: the loss in Uout must be above 0 dB."},
        {1, {"10", "0dB", "50"}, true, "No passive network: the loss in Uout must be above 0 dB."},
        {0, {"1e308", "1", "50"}, true, "No result: the power in R1 is beyond the range of numbers."},
        {12, {"1", "1k", "0"}, false, "Warning! Calculating error, the result can be wrong. No network: R2 must not be 0."},
        {12, {"1", "1k", "-1k"}, false,
         "Warning! Calculating error, the result can be wrong. No network: R1 + R2 must not be 0."},
        {11, {"1", "0", "0"}, false, "Warning! Calculating error, the result can be wrong. No network: R1 + R2 must not be 0."},
        {18, {"50", "600"}, true, "No passive network: Z2 must be below Z1."},
        {0, {"10", "20 dB", "50"}, false, ""},
        {0, {"1e150", "1", "50"}, false, ""},  // 2E298 W still a number
        {11, {"1", "1k", "-500"}, false, ""},  // a negative resistor divides too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts[0] + " " + c.texts[1]);
        const calculation::Reading reading = calculation::Read(CircuitAt(c.module), c.texts, English);
        ASSERT_TRUE(reading.Ok());
        const auto calculated = calculation::Calculation::OfReading(CircuitAt(c.module), reading, {1.0, realisation::Options{}});
        EXPECT_EQ(calculated.Refused(), c.refused);
        EXPECT_EQ(calculated.Ok(), *c.message == 0);
        EXPECT_EQ(calculation::FailureText(calculated), c.message);
        const calculation::Result result = calculation::Of(calculated);
        EXPECT_EQ(result.error, c.message);
        if (!calculated.Ok()) {
            EXPECT_FALSE(calculated.Parts() || calculated.Spread());
            EXPECT_EQ(calculated.OutputValues()[0], 0.0);
        }
    }
}

TEST(Calculation, FollowsLaterChoices) {
    calculation::Calculation pad(CircuitAt(0), {10, 1, 50}, {1.0, realisation::Options{eseries::Series::E24, 1}});
    const circuitmodel::Range wide = pad.Spread()->figures[0];
    pad.SetTolerance(5.0);
    EXPECT_GT(pad.Spread()->figures[0].max - pad.Spread()->figures[0].min, wide.max - wide.min);

    pad.ChooseParts({eseries::Series::E96, 2});
    EXPECT_EQ(pad.Parts()->options.series, eseries::Series::E96);
    EXPECT_LT(pad.Parts()->worst, 0.01);
    EXPECT_FALSE(pad.PartsTyped());

    pad.TypeParts({realisation::Assembly::Single(39), realisation::Assembly::Single(10)});
    EXPECT_TRUE(pad.PartsTyped());
    EXPECT_EQ(pad.Parts()->rows[0].parts, realisation::Assembly::Single(39));
    EXPECT_EQ(pad.Parts()->options.series, eseries::Series::E96);  // the choice still stands
    pad.SetTolerance(std::nullopt);
    EXPECT_FALSE(pad.Spread());
    EXPECT_FALSE(pad.PartsSpread());
}

// The sizing report is a writer of the record: it needs no window, keeps the
// inputs as typed, writes the outputs in their shown form, and its parts
// section follows the record (or the note when the results are out of date).
TEST(Calculation, ReportWithoutAWindow) {
    modulelist::InitializeModules();
    modulelist::LoadModuleNames();
    calculation::Options options;
    options.percent = 1;
    options.standard = realisation::Options{eseries::Series::E24, 1};
    const calculation::Calculation pad(CircuitAt(0), {10, 1, 50}, options);
    const calculation::Result result = calculation::Of(pad);
    const std::vector<std::string> lines =
        report::Lines(calculation::Report(result, {"10", "20dB", "50"}, {}, ".", "closing"));
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[0], "Sizing report - T-section attenuator");
    EXPECT_EQ(lines[3], " Uin:            10 V");
    EXPECT_EQ(lines[4], " Uout:           20 dB (1 V)");
    EXPECT_EQ(lines[8], " R1:             40.909 \u03a9");
    EXPECT_EQ(lines[9], " R2:             10.101 \u03a9");
    EXPECT_EQ(lines[11].rfind("Standard parts (E24", 0), 0u) << lines[11];
    EXPECT_EQ(lines.back(), "closing");

    // A unit or a prefix typed: the shown form, the unit once; the worst
    // deviation and the target close the parts.
    const std::vector<std::string> units =
        report::Lines(calculation::Report(result, {"10V", "20 dB", "0.05k"}, {}, ".", "closing"));
    EXPECT_EQ(units[3], " Uin:            10 V");
    EXPECT_EQ(units[4], " Uout:           20 dB (1 V)");
    EXPECT_EQ(units[5], " Z:              50 \u03a9");
    const auto worst = std::find_if(units.begin(), units.end(), [](const std::string& l) { return l.starts_with(" worst:"); });
    ASSERT_NE(worst, units.end());
    EXPECT_NE(worst->find("% (target 0.1 %)"), std::string::npos) << *worst;

    const std::vector<std::string> stale =
        report::Lines(calculation::Report(result, {"12", "20dB", "50"}, "Out of date", ".", "closing"));
    EXPECT_EQ(stale[3], " Uin:            12 V");
    EXPECT_EQ(stale[10], "Out of date");
    EXPECT_EQ(stale[13], " Out of date");

    const std::vector<std::string> blank =
        report::Lines(calculation::Report(calculation::Uncalculated(CircuitAt(0)), {}, {}, ".", "closing"));
    EXPECT_EQ(blank[3], " Uin:            0 V");
    EXPECT_EQ(blank[8], " R1:             0 \u03a9");
    EXPECT_EQ(blank[10], std::string(80, '-'));
}
