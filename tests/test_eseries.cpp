// Standard resistor series, their values and the values around a calculated one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "modules/eseries.h"

using eseries::Series;

TEST(ESeries, TablesAreThePublishedOnes) {
    // Typed from IEC 60063, not derived from one another.
    const std::vector<int> e3 = {100, 220, 470};
    const std::vector<int> e6 = {100, 150, 220, 330, 470, 680};
    const std::vector<int> e12 = {100, 120, 150, 180, 220, 270, 330, 390, 470, 560, 680, 820};
    const std::vector<int> e24 = {100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
                                  330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910};
    const std::vector<int> e48 = {100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169,
                                  178, 187, 196, 205, 215, 226, 237, 249, 261, 274, 287, 301,
                                  316, 332, 348, 365, 383, 402, 422, 442, 464, 487, 511, 536,
                                  562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
    const std::vector<int> e96 = {
        100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
        147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
        215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
        316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
        464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
        681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};
    const std::vector<int> e192 = {
        100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120,
        121, 123, 124, 126, 127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145,
        147, 149, 150, 152, 154, 156, 158, 160, 162, 164, 165, 167, 169, 172, 174, 176,
        178, 180, 182, 184, 187, 189, 191, 193, 196, 198, 200, 203, 205, 208, 210, 213,
        215, 218, 221, 223, 226, 229, 232, 234, 237, 240, 243, 246, 249, 252, 255, 258,
        261, 264, 267, 271, 274, 277, 280, 284, 287, 291, 294, 298, 301, 305, 309, 312,
        316, 320, 324, 328, 332, 336, 340, 344, 348, 352, 357, 361, 365, 370, 374, 379,
        383, 388, 392, 397, 402, 407, 412, 417, 422, 427, 432, 437, 442, 448, 453, 459,
        464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530, 536, 542, 549, 556,
        562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673,
        681, 690, 698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816,
        825, 835, 845, 856, 866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988};
    // Copies the mantissas of a series into a vector<int> so that EXPECT_EQ can compare them
    // element by element with the literal tables; a series whose mantissas differ in any entry or
    // in count fails.
    auto values = [](Series s) {
        const auto m = eseries::Mantissas(s);
        return std::vector<int>(m.begin(), m.end());
    };
    EXPECT_EQ(values(Series::E3), e3);
    EXPECT_EQ(values(Series::E6), e6);
    EXPECT_EQ(values(Series::E12), e12);
    EXPECT_EQ(values(Series::E24), e24);
    EXPECT_EQ(values(Series::E48), e48);
    EXPECT_EQ(values(Series::E96), e96);
    EXPECT_EQ(values(Series::E192), e192);

    // E24 and below keep their historical values, and E192 its 9.20: not
    // the rounded powers of ten that the finer series otherwise are.
    auto geometric = [](int n, int i) { return static_cast<int>(std::lround(100 * std::pow(10.0, double(i) / n))); };
    // These E24 values differ from the rounded geometric step: 270 sits at index 11, and
    // lround(100 * 10^(11/24)) = lround(287.3) = 287, not 270.
    for (int v : {270, 300, 330, 360, 390, 430, 470, 820})
        EXPECT_NE(v, geometric(24, int(std::find(e24.begin(), e24.end(), v) - e24.begin()))) << v;
    // Every E192 entry other than 920 must equal lround(100 * 10^(i/192)), so only that one value
    // departs from the geometric rule.
    for (int i = 0; i < 192; ++i)
        if (e192[i] != 920) {
            EXPECT_EQ(e192[i], geometric(192, i)) << i;
        }
    // 920 sits at index 185, where the geometric formula gives 100 * 10^(185/192) ≈ 919.4, so 919.
    EXPECT_EQ(geometric(192, 185), 919);
}

TEST(ESeries, NamesAndTheRangeOfValues) {
    for (Series s : eseries::AllSeries) {
        // Each series' name must lead back to the same series through SeriesNamed.
        EXPECT_EQ(eseries::SeriesNamed(eseries::Name(s)), s);
        // Eleven decades, 1 mΩ up to the last value below 100 MΩ, each the
        // double nearest its decimal value.
        const auto v = eseries::Values(s);
        // With eleven decades, E12's 12 mantissas give 132 values.
        EXPECT_EQ(v.size(), 11 * eseries::Mantissas(s).size());
        // Exact double equality: the first value is mantissa 100 scaled to 0.001, and the last is
        // the last mantissa times 1e5, for example 910 * 1e5 = 9.1e7 for E24.
        EXPECT_EQ(v.front(), 0.001);
        EXPECT_EQ(v.back(), eseries::Mantissas(s).back() * 1e5);
        EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
    }
    // Index 12 + 8 is the ninth E12 mantissa (470) in the second decade, where the scale is 1e-4,
    // so 0.047.
    EXPECT_EQ(eseries::Values(Series::E12)[12 + 8], 0.047);
    // Decade 3 scales mantissas by 1e-2, so entry 185, which is 920, becomes exactly 9.2.
    EXPECT_EQ(eseries::Values(Series::E192)[3 * 192 + 185], 9.2);
    // A lower-case prefix is accepted.
    EXPECT_EQ(eseries::SeriesNamed("e192"), Series::E192);
    // Rejects an empty name, a missing count, an unknown count, a leading zero, surrounding
    // spaces, a missing or doubled prefix and extra digits.
    for (const char* bad : {"", "E", "E5", "E024", " E24", "E24 ", "24", "EE24", "E1920"})
        EXPECT_FALSE(eseries::SeriesNamed(bad)) << '"' << bad << '"';
}

// Two steps of the series either side; the value itself where it is one.
TEST(ESeries, StepsAround) {
    struct Case {
        Series series;
        double value;
        std::vector<double> around;
    };
    // For 450/11 ≈ 40.9 in E12, the steps are 33 and 39 below and 47 and 56 above. A value within
    // 1e-13 of 4700 counts as 4700 itself, but 1e-9 off does not. At the range ends, the steps are
    // counted on the unbounded series and then dropped: at 0.00075 both steps below and 0.00082
    // fall under 0.001, so only 0.001 is left.
    const Case cases[] = {
        {Series::E12, 450.0 / 11, {33, 39, 47, 56}},
        {Series::E12, 47, {33, 39, 47, 56, 68}},
        {Series::E24, 4700 * (1 + 1e-13), {3900, 4300, 4700, 5100, 5600}},  // a hair off is still 4.7 k
        {Series::E24, 4700 * (1 + 1e-9), {4300, 4700, 5100, 5600}},
        {Series::E6, 9.9, {4.7, 6.8, 10, 15}},                 // over the edge of a decade
        {Series::E192, 0.995, {0.976, 0.988, 1.0, 1.01}},
        {Series::E24, 9.5e6, {8.2e6, 9.1e6, 1e7, 1.1e7}},      // 10^7 lies inside the range
        // The ends of the range: the steps go on beyond them, the values do not.
        {Series::E12, 0.0011, {0.001, 0.0012, 0.0015}},
        {Series::E12, 0.00095, {0.001, 0.0012}},
        {Series::E12, 0.00075, {0.001}},
        {Series::E12, 0.0006, {}},
        {Series::E24, 9.1e7, {7.5e7, 8.2e7, 9.1e7}},
        {Series::E24, 9.5e7, {8.2e7, 9.1e7}},
        {Series::E24, 1.05e8, {9.1e7}},
        {Series::E24, 1.2e8, {}},
        {Series::E24, 1e-300, {}},
    };
    // The failure message names the series and the value.
    for (const Case& c : cases)
        EXPECT_EQ(eseries::Around(c.series, c.value, 2), c.around) << eseries::Name(c.series) << " " << c.value;
    // A step count of 1 keeps one value on each side, plus the value itself when it is a series
    // value.
    EXPECT_EQ(eseries::Around(Series::E12, 47, 1), (std::vector<double>{39, 47, 56}));
    // A zero, negative, infinite or NaN value yields no steps.
    for (double bad : {0.0, -5.0, std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_TRUE(eseries::Around(Series::E24, bad, 2).empty());
}

TEST(ESeries, NearestValues) {
    struct Case {
        Series series;
        double value, below, above;
    };
    // Unlike Around, these values are not limited to the eleven decades: 1e-20 and 3.1e25 still
    // find series values, and 9.95e7 gets 1e8 above it.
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
        // EXPECT_DOUBLE_EQ allows a few ULPs, so a computed 40.2 need not be the literal's exact
        // double.
        EXPECT_DOUBLE_EQ(n.below, c.below) << eseries::Name(c.series) << " " << c.value;
        EXPECT_DOUBLE_EQ(n.above, c.above) << eseries::Name(c.series) << " " << c.value;
        // Whatever the case, the pair must bracket the value, and both ends equal it when it is a
        // series value.
        EXPECT_LE(n.below, c.value);
        EXPECT_GE(n.above, c.value);
    }
    // Invalid input gives 0 for both ends instead of a bracket.
    for (double bad : {0.0, -5.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
        const auto n = eseries::NearestValues(Series::E24, bad);
        EXPECT_EQ(n.below, 0);
        EXPECT_EQ(n.above, 0);
    }
}
