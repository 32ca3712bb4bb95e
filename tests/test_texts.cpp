// The texts the windows show and save, made from plain data: the sizing
// report and the tooltip of a calculated resistance.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "common/report.h"
#include "common/standardtip.h"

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
    };
    for (const auto& c : cases) {
        EXPECT_EQ(report::ParameterLine({c.symbol, "0", "V"}), c.line);
        if (c.symbol.size() <= 15) {
            EXPECT_EQ(c.line.find('0'), 17u) << c.symbol;
        }
    }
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
