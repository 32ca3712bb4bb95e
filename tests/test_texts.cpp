// The texts the windows show and save, made from plain data: the sizing
// report and the tooltip of a calculated resistance.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "calculation/calculation.h"
#include "calculation/writers.h"
#include "common/inputcell.h"
#include "common/report.h"
#include "common/standardtip.h"
#include "messages/translator.h"
#include "support/circuitat.h"

namespace {

report::SizingReport TPad() {
    report::SizingReport r;
    r.title = "Sizing report";
    r.moduleName = "T-section attenuator";
    r.inputHeading = "Initial values";
    r.inputs = {{"Uin", "10", "V"}, {"Uout", "1", "V"}, {"Z", "50", "\u03a9"}};
    r.outputHeading = "Calculated values";
    r.outputs = {{"R1", "40.909", "\u03a9"}, {"R2", "10.101", "\u03a9"}};
    r.closingLine = "Quorvandelistrand v0.1.1 (C) 2026 Zelvarion";
    return r;
}

}  // namespace

TEST(SizingReport, WholeText) {
    const std::string rule(80, '-');
    EXPECT_EQ(report::Text(TPad()), "Sizing report - T-section attenuator\n" + rule +
                                        "\n"
                                        "Initial values:\n"
                                        " Uin:            10 V\n"
                                        " Uout:           1 V\n"
                                        " Z:              50 \xCE\xA9\n"
                                        "\n"
                                        "Calculated values:\n"
                                        " R1:             40.909 \xCE\xA9\n"
                                        " R2:             10.101 \xCE\xA9\n" +
                                        rule + "\nQuorvandelistrand v0.1.1 (C) 2026 Zelvarion\n");
    EXPECT_EQ(report::Lines(TPad()).size(), 12u);  // three inputs, two outputs
}

TEST(SizingReport, ValuesBeginInColumn18) {
    struct Case {
        std::string symbol, line;
    };
    const Case cases[] = {
        {"Uin", " Uin:            0 V"},
        {"Z", " Z:              0 V"},
        {"ABCDEFGHIJKLMNO", " ABCDEFGHIJKLMNO:0 V"},     // 15 characters: no padding
        {"ABCDEFGHIJKLMNOPQ", " ABCDEFGHIJKLMNOPQ:0 V"}, // longer: none either
        // Counted as shown, not in bytes: a figure's name in German or Hungarian.
        {"D\u00e4mpfung", " D\u00e4mpfung:       0 V"},
        {"Da\u0308mpfung", " Da\u0308mpfung:       0 V"},  // the same with a combining mark
        {"csillap\u00edt\u00e1s", " csillap\u00edt\u00e1s:    0 V"},
    };
    for (const auto& c : cases) EXPECT_EQ(report::ParameterLine({c.symbol, "0", "V"}), c.line) << c.symbol;
}

// A report with a figure named in German: its value under the resistors'.
TEST(SizingReport, AccentedLabelsLineUp) {
    translator::SetCatalogue({{"frmmain.message34", "D\u00e4mpfung"}});
    calculation::Options options;
    options.standard = realisation::Options(eseries::Series::E24);
    const auto pad = calculation::Of(calculation::Calculation(CircuitAt(0), {10, 1, 50}, options));
    const std::vector<std::string> lines = calculation::ReportPartsSection(pad, {}, ".");
    translator::SetCatalogue({});
    // Where the value begins, in characters as shown.
    const auto column = [](const std::string& line) {
        std::size_t shown = 0;
        for (std::size_t i = 0; i < line.find_first_of("0123456789", line.find(':')); ++i)
            shown += (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
        return shown;
    };
    int found = 0;
    for (const std::string& line : lines)
        if (line.starts_with(" R1:") || line.starts_with(" D\u00e4mpfung:")) {
            EXPECT_EQ(column(line), 17u) << line;
            ++found;
        }
    EXPECT_EQ(found, 2);
}

TEST(SizingReport, EmptyModuleStillHasItsFrame) {
    report::SizingReport r;
    r.title = "Sizing report";
    const auto lines = report::Lines(r);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Sizing report - ");
    EXPECT_EQ(lines[2], ":");
    EXPECT_EQ(lines[3], "");
}

TEST(StandardValuesTip, NamesTheNeighboursInThreeSeries) {
    EXPECT_EQ(standardtip::NearestValuesText(450.0 / 11, "Nearest standard values:"),
              "Nearest standard values:\n"
              "E12:  39 \u03a9 (-4.67 %)  \u2013  47 \u03a9 (+14.89 %)\n"
              "E24:  39 \u03a9 (-4.67 %)  \u2013  43 \u03a9 (+5.11 %)\n"
              "E96:  40.2 \u03a9 (-1.73 %)  \u2013  41.2 \u03a9 (+0.71 %)");
    // A decimal comma; a value in a series is named once, with 0.00 %.
    EXPECT_EQ(standardtip::NearestValuesText(4700, "N:", ","),
              "N:\nE12:  4,7 k\u03a9 (0,00 %)\nE24:  4,7 k\u03a9 (0,00 %)\n"
              "E96:  4,64 k\u03a9 (-1,28 %)  \u2013  4,75 k\u03a9 (+1,06 %)");
}

TEST(StandardValuesTip, NoDeviationThatIsNotZeroShowsAsZero) {
    const std::string tip = standardtip::NearestValuesText(4700.1, "N:");
    EXPECT_NE(tip.find("4.7 k\u03a9 (-0.002128 %)"), std::string::npos) << tip;
}

TEST(StandardValuesTip, NoneForValuesThatCannotBeBought) {
    for (double v : {0.0, -50.0 / 3, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(standardtip::NearestValuesText(v, "N:"), "") << v;
}

// A Value cell as Calculate reads it: a loss in dB only in an attenuator's
// Uout, from the Uin of the same calculation.
TEST(InputCell, ReadsWhatTheCellHolds) {
    const numbers::Notation english{".", ","};
    struct Case {
        std::string typed;
        std::uint8_t module;
        int row;
        double uin;
        numbers::ValueResult result;
        double value;
        std::string shown;
    };
    const Case cases[] = {
        {"", 0, 0, 0, numbers::ValueResult::Ok, 0, "0"},
        {"20 dB", 0, 1, 10, numbers::ValueResult::Ok, 1, "20 dB"},
        {"6dB", 9, 1, 2, numbers::ValueResult::Ok, 2 / std::pow(10.0L, 6.0L / 20), "6dB"},
        {"20 dB", 0, 2, 10, numbers::ValueResult::NotAllowedHere, 0, ""},   // Z is no loss
        {"20 dB", 11, 1, 10, numbers::ValueResult::NotAllowedHere, 0, ""},  // nor a divider's R1
        {"-400000 dB", 0, 1, 10, numbers::ValueResult::OutOfRange, 0, ""},
        {"4k7", 13, 2, 0, numbers::ValueResult::Ok, 4700, "4k7"},
        {"10,000", 12, 0, 0, numbers::ValueResult::Ambiguous, 0, ""},
        // The row's unit from the circuit: Ω, V, and mA for the shunt's current.
        {"10 k\u03a9", 0, 2, 0, numbers::ValueResult::Ok, 10000, "10 k\u03a9"},
        {"12V", 0, 0, 0, numbers::ValueResult::Ok, 12, "12V"},
        {"0.1 A", 19, 0, 0, numbers::ValueResult::Ok, 100, "0.1 A"},
        {"12 V", 0, 2, 0, numbers::ValueResult::WrongUnit, 0, ""},
    };
    for (const auto& c : cases) {
        const inputcell::Cell cell = inputcell::Read(c.typed, english, CircuitAt(c.module), c.row, {c.uin});
        EXPECT_EQ(cell.result, c.result) << c.typed;
        EXPECT_EQ(cell.value, c.value) << c.typed;
        EXPECT_EQ(cell.shown, c.shown) << c.typed;
    }
}

// A value may carry its tolerance after ± or +/-: the value is read as
// without it, the tolerance is a percentage below 100, and the cell keeps
// the text as typed.
TEST(InputCell, ReadsAToleranceAfterTheValue) {
    const numbers::Notation english{".", ","}, german{",", "."};
    struct Case {
        std::string typed;
        numbers::Notation notation;
        numbers::ValueResult result;
        double value, tolerance;
    };
    const Case cases[] = {
        {"0.6 V \u00b11 %", english, numbers::ValueResult::Ok, 0.6, 0.01},
        {"12\u00b15%", english, numbers::ValueResult::Ok, 12, 0.05},
        {"12 V +/-5 %", english, numbers::ValueResult::Ok, 12, 0.05},
        {"12 V \u00b1 0,5 %", german, numbers::ValueResult::Ok, 12, 0.005},
        {"4k7 \u00b10 %", english, numbers::ValueResult::Ok, 4700, 0},
        {"12 \u00b15", english, numbers::ValueResult::NotANumber, 0, 0},     // no percent sign
        {"12 \u00b1100 %", english, numbers::ValueResult::NotANumber, 0, 0}, // not below 100 %
        {"12 \u00b1-1 %", english, numbers::ValueResult::NotANumber, 0, 0},
        {"12 \u00b1", english, numbers::ValueResult::NotANumber, 0, 0},
        {"\u00b15 %", english, numbers::ValueResult::Ok, 0, 0.05},          // an empty value is 0, as ever
        {"12 A \u00b15 %", english, numbers::ValueResult::WrongUnit, 0, 0}, // the value's own reasons stay
    };
    for (const Case& c : cases) {
        const inputcell::Cell cell = inputcell::Read(c.typed, c.notation, CircuitAt(20), 0, {});
        EXPECT_EQ(cell.result, c.result) << c.typed;
        EXPECT_EQ(cell.value, c.value) << c.typed;
        EXPECT_DOUBLE_EQ(cell.tolerance, c.tolerance) << c.typed;
        if (c.result == numbers::ValueResult::Ok) EXPECT_EQ(cell.shown, c.typed);
        if (c.result == numbers::ValueResult::NotANumber) EXPECT_NE(cell.reason.find("tolerance"), std::string::npos);
    }
    const calculation::Reading r = calculation::Read(CircuitAt(20), {"12 V \u00b15 %", "3.3", "100u"}, english);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.tolerances[0], 0.05);
    EXPECT_EQ(r.tolerances[1], 0);
}

// A refused cell says why, naming the unit it takes and where a loss goes.
TEST(InputCell, SaysWhyItRefuses) {
    const numbers::Notation english{".", ","};
    struct Case {
        std::string typed;
        std::uint8_t module;
        int row;
        std::string reason;
    };
    const Case cases[] = {
        {"abc", 0, 0, "not a number"},
        {"1e-400", 0, 0, "out of range"},
        {"1e400", 0, 0, "out of range"},
        {"10,000", 0, 0, "digits grouped like thousands"},
        {"12 V", 0, 2, "wrong unit V, Z takes \u03a9"},
        {"2 k\u03a9", 19, 0, "wrong unit \u03a9, Ir takes mA"},
        {"20 dB", 0, 2, "a loss in dB is for Uout only"},
        {"20 dB", 11, 1, "a loss in dB is for an attenuator's Uout only"},
        {"33 dBm", 0, 1, "a power in dBm is for Uin only"},
        {"33 dBm", 11, 1, "a power in dBm is for an attenuator's Uin only"},
        {"2 W", 0, 2, "wrong unit W, Z takes \u03a9"},
        {"-2 W", 0, 0, "out of range"},
        {"4k7", 0, 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(inputcell::Read(c.typed, english, CircuitAt(c.module), c.row, {10}).reason, c.reason) << c.typed;
}

// An attenuator's Uin may be a power into its Z, read once Z is known; the
// cell keeps what was typed, and a loss in Uout follows from that voltage.
TEST(InputCell, APowerDrivesThePad) {
    const numbers::Notation english{".", ","};
    const calculation::Reading r = calculation::Read(CircuitAt(0), {"2 W", "20 dB", "50"}, english);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.values[0], 10);
    EXPECT_EQ(r.values[1], 1);
    EXPECT_EQ(r.shown[0], "2 W");
    EXPECT_EQ(calculation::Read(CircuitAt(3), {"30dBm", "1", "50"}, english).values[0], std::sqrt(50.0));
    // Only in Uin, and never as a negative power.
    EXPECT_EQ(calculation::Read(CircuitAt(0), {"10", "2 W", "50"}, english).badRow, 1);
    EXPECT_EQ(calculation::Read(CircuitAt(12), {"2 W", "1", "50"}, english).badRow, 0);  // a divider has no drive
    const calculation::Reading negative = calculation::Read(CircuitAt(0), {"-2 W", "1", "50"}, english);
    EXPECT_EQ(negative.badRow, 0);
    EXPECT_EQ(negative.result, numbers::ValueResult::OutOfRange);
}

// A negative result is named by the first rule of the circuit that its
// inputs break, in the one wording of that rule; a negative input otherwise.
TEST(InputCell, NamesTheCauseOfANegativeResistance) {
    const std::array<double, 8> raising{1, 2, 50}, inverting{-10, 1, 50};
    EXPECT_EQ(inputcell::NegativeResistanceCause(CircuitAt(0), raising), "No passive network: Uout must be below Uin.");
    EXPECT_EQ(inputcell::NegativeResistanceCause(CircuitAt(5), inverting),
              "No passive network: Uin and Uout must have the same sign.");
    EXPECT_EQ(inputcell::NegativeResistanceCause(CircuitAt(13), raising), "No passive network: Uv must be below Uin.");
    EXPECT_EQ(inputcell::NegativeResistanceCause(CircuitAt(14), raising), "No passive network: Ia must be below Iin.");
    EXPECT_EQ(inputcell::NegativeResistanceCause(CircuitAt(15), raising), "A negative initial value gives it.");
}
