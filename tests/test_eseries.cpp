// Standard resistor series and the nearest values around a calculated one.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "modules/eseries.h"

using eseries::Series;

TEST(ESeries, TablesAreThePublishedOnes) {
    const std::vector<int> e12 = {100, 120, 150, 180, 220, 270, 330, 390, 470, 560, 680, 820};
    const std::vector<int> e24 = {100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
                                  330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910};
    const std::vector<int> e96 = {
        100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
        147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
        215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
        316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
        464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
        681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};
    auto same = [](std::span<const int> got, const std::vector<int>& want) {
        return std::vector<int>(got.begin(), got.end()) == want;
    };
    EXPECT_TRUE(same(eseries::Mantissas(Series::E12), e12));
    EXPECT_TRUE(same(eseries::Mantissas(Series::E24), e24));
    EXPECT_TRUE(same(eseries::Mantissas(Series::E96), e96));
    // E12 is every second E24 value; E96 is a geometric series of 96 steps.
    for (std::size_t i = 0; i < e12.size(); ++i) EXPECT_EQ(e12[i], e24[2 * i]);
    for (std::size_t i = 0; i < e96.size(); ++i)
        EXPECT_NEAR(e96[i], std::round(100 * std::pow(10.0, i / 96.0)), 1.0) << i;
}

TEST(ESeries, NearestValues) {
    struct Case {
        Series series;
        double value, below, above;
    };
    const Case cases[] = {
        {Series::E12, 450.0 / 11, 39, 47},         // the T-section's R1 of the example
        {Series::E24, 450.0 / 11, 39, 43},
        {Series::E96, 450.0 / 11, 40.2, 41.2},
        {Series::E24, 4700, 4700, 4700},           // on a series value
        {Series::E96, 0.47 * 1.0, 0.464, 0.475},   // 0.47 is no E96 value
        {Series::E12, 0.47, 0.47, 0.47},
        {Series::E96, 9.8, 9.76, 10.0},            // decade edge upwards
        {Series::E96, 9.76, 9.76, 9.76},
        {Series::E96, 10.05, 10.0, 10.2},
        {Series::E12, 9.9, 8.2, 10},
        {Series::E12, 1000.5, 1000, 1200},
        {Series::E24, 0.0123, 0.012, 0.013},       // below 1 ohm
        {Series::E96, 1.234e6, 1.21e6, 1.24e6},    // above 1 megohm
        {Series::E24, 9.95e7, 9.1e7, 1e8},
        {Series::E12, 1, 1, 1},
        {Series::E24, 1e-20, 1e-20, 1e-20},
        {Series::E24, 3.1e25, 3.0e25, 3.3e25},
    };
    for (const auto& c : cases) {
        const auto n = eseries::NearestValues(c.series, c.value);
        EXPECT_DOUBLE_EQ(n.below, c.below) << eseries::Name(c.series) << " " << c.value;
        EXPECT_DOUBLE_EQ(n.above, c.above) << eseries::Name(c.series) << " " << c.value;
        EXPECT_LE(n.below, c.value);
        EXPECT_GE(n.above, c.value);
    }
    for (double bad : {0.0, -5.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
        const auto n = eseries::NearestValues(Series::E24, bad);
        EXPECT_EQ(n.below, 0);
        EXPECT_EQ(n.above, 0);
    }
}

TEST(ESeries, FormatOhms) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {4700, "4.7 k\u03a9"},   {40.2, "40.2 \u03a9"},  {1.5e6, "1.5 M\u03a9"}, {100, "100 \u03a9"},
        {10, "10 \u03a9"},       {1, "1 \u03a9"},        {0.47, "470 m\u03a9"},  {999.96, "1 k\u03a9"},
        {1.21e6, "1.21 M\u03a9"}, {2.2e9, "2.2 G\u03a9"}, {4.7e-6, "4.7 \u00b5\u03a9"}, {0, "0 \u03a9"},
    };
    for (const auto& c : cases) EXPECT_EQ(eseries::FormatOhms(c.value), c.text) << c.value;
    EXPECT_EQ(eseries::FormatOhms(4700, ","), "4,7 k\u03a9");
}
