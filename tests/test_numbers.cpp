// Reading typed numbers and parts, formatting shown numbers and quantities,
// splitting descriptors.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <iomanip>
#include <optional>
#include <string>
#include <vector>

#include "common/descriptor.h"
#include "common/numbers.h"
#include "common/partstext.h"

using numbers::Notation;
using numbers::ValueResult;

namespace {

// The notations of a few locales.
const Notation English{".", ","};
const Notation German{",", "."};
const Notation Persian{"\xD9\xAB", "\xD9\xAC"};  // U+066B, U+066C
const Notation Ungrouped{".", ""};

}  // namespace

// Plain decimal numbers, with the exponent and the range of a double.
TEST(ReadValue, PlainNumbers) {
    struct Case {
        std::string text;
        ValueResult result;
        double value;  // exactly the double nearest the decimal number written
    };
    const Case cases[] = {
        {"12", ValueResult::Ok, 12},
        {"-3.5", ValueResult::Ok, -3.5},
        {".5", ValueResult::Ok, 0.5},
        {"5.", ValueResult::Ok, 5},
        {"+2", ValueResult::Ok, 2},
        {"1e3", ValueResult::Ok, 1000},
        {"1E-3", ValueResult::Ok, 0.001},
        {"2.5e+2", ValueResult::Ok, 250},
        {"  \t7", ValueResult::Ok, 7},
        {"1,5", ValueResult::Ok, 1.5},
        {"1,000", ValueResult::Ok, 1},  // no grouping in this notation
        {"0.0001", ValueResult::Ok, 0.0001},
        {"0.30000000000000004", ValueResult::Ok, 0.30000000000000004},
        {"9007199254740993", ValueResult::Ok, 9007199254740992},  // the nearest double
        {"1e-400", ValueResult::Ok, 0},  // below the smallest double: zero
        {"1.7976931348623157e308", ValueResult::Ok, 1.7976931348623157e308},
        {"1e400", ValueResult::OutOfRange, 0},
        {"-1e400", ValueResult::OutOfRange, 0},
        {"123456789e305", ValueResult::OutOfRange, 0},
        {"0.00000000001e310", ValueResult::Ok, 1e299},
        {"0.00000000001e320", ValueResult::OutOfRange, 0},
        {"100000e-330", ValueResult::Ok, 0},
        {"5e-320", ValueResult::Ok, 5e-320},
        {".", ValueResult::NotANumber, 0},
        {"1.000,5", ValueResult::NotANumber, 0},
        {"1e+", ValueResult::NotANumber, 0},
        {"abc", ValueResult::NotANumber, 0},
        {"nan", ValueResult::NotANumber, 0},
        {"inf", ValueResult::NotANumber, 0},
        {"0x10", ValueResult::NotANumber, 0},
        {"--1", ValueResult::NotANumber, 0},
    };
    for (const auto& c : cases) {
        const auto reading = numbers::ReadValue(c.text, Ungrouped, false);
        EXPECT_EQ(reading.result, c.result) << '"' << c.text << '"';
        EXPECT_EQ(reading.value, c.value) << '"' << c.text << '"';
    }
    EXPECT_TRUE(std::signbit(numbers::ReadValue("-0", Ungrouped, false).value));
}

TEST(ReadValue, AsEngineersWrite) {
    struct Case {
        std::string text;
        Notation notation;
        ValueResult result;
        double value;  // exactly the double nearest the decimal number written
    };
    const Case cases[] = {
        // Blanks around, SI prefixes, resistor codes.
        {" 12 ", English, ValueResult::Ok, 12},
        {"\t-3.5\t ", English, ValueResult::Ok, -3.5},
        {"4.7k", English, ValueResult::Ok, 4700},
        {"4.7 k", English, ValueResult::Ok, 4700},
        {"4,7K", English, ValueResult::Ok, 4700},
        {"1M", English, ValueResult::Ok, 1e6},
        {"470m", English, ValueResult::Ok, 0.47},
        {"100u", English, ValueResult::Ok, 0.0001},
        {"100\xC2\xB5", English, ValueResult::Ok, 0.0001},  // micro sign
        {"100\xCE\xBC", English, ValueResult::Ok, 0.0001},  // Greek mu
        {"10n", English, ValueResult::Ok, 1e-8},
        {"2p", English, ValueResult::Ok, 2e-12},
        {"1G", English, ValueResult::Ok, 1e9},
        {"3.3T", English, ValueResult::Ok, 3.3e12},
        {"0.1u", English, ValueResult::Ok, 1e-7},
        {"-2.2m", English, ValueResult::Ok, -0.0022},
        {"4k7", English, ValueResult::Ok, 4700},
        {"2R2", English, ValueResult::Ok, 2.2},
        {"4r7", English, ValueResult::Ok, 4.7},
        {"R47", English, ValueResult::Ok, 0.47},
        {"1M5", English, ValueResult::Ok, 1.5e6},
        {"0R1", English, ValueResult::Ok, 0.1},
        {"-4K7", English, ValueResult::Ok, -4700},
        {"k22", English, ValueResult::Ok, 220},
        {"4R", English, ValueResult::Ok, 4},
        {"6m8", English, ValueResult::Ok, 0.0068},
        {"4\xC2\xB5" "7", English, ValueResult::Ok, 4.7e-6},
        {"-0k", English, ValueResult::Ok, 0},
        // Decimal marks and digit grouping.
        {"1,5", English, ValueResult::Ok, 1.5},
        {"1,50", English, ValueResult::Ok, 1.5},
        {"0,001", English, ValueResult::Ok, 0.001},
        {"1,0000", English, ValueResult::Ok, 1},
        {"1234,567", English, ValueResult::Ok, 1234.567},
        {"10.000", English, ValueResult::Ok, 10},
        {"10,000", English, ValueResult::Ambiguous, 0},
        {" -10,000 ", English, ValueResult::Ambiguous, 0},
        {"1,000,000", English, ValueResult::Ambiguous, 0},
        {"1,000.5", English, ValueResult::Ambiguous, 0},
        {"999,999.", English, ValueResult::Ambiguous, 0},
        {"10,000k", English, ValueResult::Ambiguous, 0},  // 10 k or 10 M?
        {"1,000e3", English, ValueResult::Ambiguous, 0},
        {"10,000", Ungrouped, ValueResult::Ok, 10},
        {"10,000", German, ValueResult::Ok, 10},
        {"10.000", German, ValueResult::Ambiguous, 0},
        {"1.000.000", German, ValueResult::Ambiguous, 0},
        {"1.000,5", German, ValueResult::Ambiguous, 0},
        {"1.5", German, ValueResult::Ok, 1.5},
        {"0.001", German, ValueResult::Ok, 0.001},
        {"1.2345", German, ValueResult::Ok, 1.2345},
        {"1\xD9\xAB" "5", Persian, ValueResult::Ok, 1.5},
        {"-0\xD9\xAB" "0015", Persian, ValueResult::Ok, -0.0015},
        {"2\xD9\xAB" "5E-5", Persian, ValueResult::Ok, 2.5e-5},
        {"4\xD9\xAB" "7k", Persian, ValueResult::Ok, 4700},
        {"1.5", Persian, ValueResult::Ok, 1.5},
        {"10,000", Persian, ValueResult::Ok, 10},
        {"1\xD9\xAB" "5", English, ValueResult::NotANumber, 0},
        {"1\xD9\xAB" "2.3", Persian, ValueResult::NotANumber, 0},
        {"1\xD9\xAC" "000", Persian, ValueResult::NotANumber, 0},
        // Range.
        {"1e400", English, ValueResult::OutOfRange, 0},
        {"1e-400", English, ValueResult::Ok, 0},
        {"0.00000000001e320", English, ValueResult::OutOfRange, 0},
        // Not numbers.
        {"1.2.3", English, ValueResult::NotANumber, 0},
        {"4k7k", English, ValueResult::NotANumber, 0},
        {"k", English, ValueResult::NotANumber, 0},
        {"R", English, ValueResult::NotANumber, 0},
        {"-R", English, ValueResult::NotANumber, 0},
        {"1e", English, ValueResult::NotANumber, 0},
        {"12 x", English, ValueResult::NotANumber, 0},
        {"4 k 7", English, ValueResult::NotANumber, 0},
        {"4 k7", English, ValueResult::NotANumber, 0},
        {"4k 7", English, ValueResult::NotANumber, 0},
        {"4  k", English, ValueResult::NotANumber, 0},
        {"1e3k", English, ValueResult::NotANumber, 0},
        {"1e3 k", English, ValueResult::NotANumber, 0},
        {"4.7R", English, ValueResult::NotANumber, 0},
        {"1.5k7", English, ValueResult::NotANumber, 0},
        {"4k7e3", English, ValueResult::NotANumber, 0},
        {"2R2.5", English, ValueResult::NotANumber, 0},
        {"1 R", English, ValueResult::NotANumber, 0},
        {"1kk", English, ValueResult::NotANumber, 0},
        {"1 2", English, ValueResult::NotANumber, 0},
        {"20 dB", English, ValueResult::NotANumber, 0},  // only where a loss is allowed
        {"", English, ValueResult::NotANumber, 0},
        {" \t ", English, ValueResult::NotANumber, 0},
        {"\xD9\xA1\xD9\xA2", Persian, ValueResult::NotANumber, 0},  // Arabic-Indic digits
        {"\xEF\xBC\x91", English, ValueResult::NotANumber, 0},       // full-width 1
        {"1\xC2\xA0", English, ValueResult::NotANumber, 0},           // no-break space after
    };
    for (const auto& c : cases) {
        const auto reading = numbers::ReadValue(c.text, c.notation, false);
        EXPECT_EQ(reading.result, c.result) << '"' << c.text << '"';
        EXPECT_EQ(reading.value, c.value) << '"' << c.text << '"';
        EXPECT_FALSE(reading.decibels) << '"' << c.text << '"';
    }
}

TEST(ReadValue, LossInDecibels) {
    struct Case {
        std::string text;
        ValueResult result;
        double value;
    };
    const Case cases[] = {
        {"20 dB", ValueResult::Ok, 20}, {"20dB", ValueResult::Ok, 20},   {"6 db", ValueResult::Ok, 6},
        {"3DB", ValueResult::Ok, 3},    {" 0,5 dB ", ValueResult::Ok, 0.5}, {"-6dB", ValueResult::Ok, -6},
        {"1e1 dB", ValueResult::Ok, 10}, {"1e400 dB", ValueResult::OutOfRange, 0},
        {"10,000 dB", ValueResult::Ambiguous, 0},
        {"20  dB", ValueResult::NotANumber, 0}, {"20k dB", ValueResult::NotANumber, 0},
        {"2dB0", ValueResult::NotANumber, 0},   {"20 dBm", ValueResult::NotANumber, 0},
        {"20 d", ValueResult::NotANumber, 0},   {"dB", ValueResult::NotANumber, 0},
        {"4k7dB", ValueResult::NotANumber, 0},
    };
    for (const auto& c : cases) {
        const auto reading = numbers::ReadValue(c.text, English, true);
        EXPECT_EQ(reading.result, c.result) << '"' << c.text << '"';
        EXPECT_EQ(reading.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(reading.decibels, c.result == ValueResult::Ok) << '"' << c.text << '"';
    }
    // A plain value stays a plain value where a loss is allowed.
    const auto plain = numbers::ReadValue("4k7", English, true);
    EXPECT_EQ(plain.result, ValueResult::Ok);
    EXPECT_EQ(plain.value, 4700);
    EXPECT_FALSE(plain.decibels);
}

TEST(ReadValue, PowerInWattsOrDbm) {
    using numbers::Power;
    struct Case {
        std::string text;
        ValueResult result;
        double value;
        Power power;
    };
    const Case cases[] = {
        {"2 W", ValueResult::Ok, 2, Power::Watts},        {"2W", ValueResult::Ok, 2, Power::Watts},
        {"500 mW", ValueResult::Ok, 0.5, Power::Watts},   {"1,5kW", ValueResult::Ok, 1500, Power::Watts},
        {"100 \u00b5W", ValueResult::Ok, 1e-4, Power::Watts}, {"1e-3 W", ValueResult::Ok, 1e-3, Power::Watts},
        {"33 dBm", ValueResult::Ok, 33, Power::DecibelMilliwatts}, {"-10dBm", ValueResult::Ok, -10, Power::DecibelMilliwatts},
        {"4k7", ValueResult::Ok, 4700, Power::None},      {"2 w", ValueResult::NotANumber, 0, Power::None},
        {"2  W", ValueResult::NotANumber, 0, Power::None}, {"2 m W", ValueResult::NotANumber, 0, Power::None},
        {"1e3 mW", ValueResult::NotANumber, 0, Power::None}, {"3 dBM", ValueResult::NotANumber, 0, Power::None},
        {"W", ValueResult::NotANumber, 0, Power::None},
    };
    for (const auto& c : cases) {
        const auto reading = numbers::ReadValue(c.text, English, false, true);
        EXPECT_EQ(reading.result, c.result) << '"' << c.text << '"';
        EXPECT_EQ(reading.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(reading.power, c.power) << '"' << c.text << '"';
        // Only where a power is allowed.
        if (c.power != Power::None)
            EXPECT_EQ(numbers::ReadValue(c.text, English, true).result, ValueResult::NotANumber) << '"' << c.text << '"';
    }
}

TEST(VoltageFromPower, IntoTheImpedance) {
    using numbers::Power;
    struct Case {
        double power;
        Power unit;
        double ohms;
        bool ok;
        double volts;
    };
    const Case cases[] = {
        {2, Power::Watts, 50, true, 10},
        {0, Power::Watts, 50, true, 0},
        {30, Power::DecibelMilliwatts, 50, true, std::sqrt(50.0)},  // 1 W
        {33, Power::DecibelMilliwatts, 50, true, double(std::sqrt(std::pow(10.0L, 0.3L) * 50))},
        {-2, Power::Watts, 50, false, 0},
        {2, Power::Watts, -50, false, 0},
        {1e308, Power::Watts, 1e308, true, 1e308},
        {1e4, Power::DecibelMilliwatts, 50, false, 0},  // beyond any double
        {NAN, Power::Watts, 50, false, 0},
    };
    for (const auto& c : cases) {
        double volts = -123;
        EXPECT_EQ(numbers::VoltageFromPower(c.power, c.unit, c.ohms, volts), c.ok) << c.power << ", " << c.ohms;
        EXPECT_EQ(volts, c.ok ? c.volts : -123) << c.power << ", " << c.ohms;
    }
}

TEST(ReadValue, OnlyTheFirst255CharactersCount) {
    const std::string micro = "\xC2\xB5";
    // Characters, not bytes: the micro sign as the 255th character counts.
    EXPECT_EQ(numbers::ReadValue(std::string(253, ' ') + "1" + micro, English, false).value, 1e-6);
    EXPECT_EQ(numbers::ReadValue(std::string(254, ' ') + "1" + micro, English, false).value, 1);
    EXPECT_EQ(numbers::ReadValue(std::string(254, ' ') + "12", English, false).value, 1);
    // A stray continuation byte is a character of its own.
    EXPECT_EQ(numbers::ReadValue(std::string(254, ' ') + "1\x80", English, false).value, 1);
    EXPECT_EQ(numbers::ReadValue(std::string(100000, '9'), English, false).result, ValueResult::Ok);
    const auto digits = numbers::ReadValue(std::string(255, '1') + "x", English, false);
    EXPECT_EQ(digits.result, ValueResult::Ok);
    EXPECT_GT(digits.value, 1e254);
}

TEST(VoltageFromLoss, RoundedOnce) {
    struct Case {
        double uin, db;
        bool ok;
        double uout;
    };
    const Case cases[] = {
        {10, 20, true, 1},  // exact: 10^1
        {5, 40, true, 0.05},
        {5, -20, true, 50},
        {3, 0, true, 3},
        {-10, 20, true, -1},
        {0, 20, true, 0},
        {10, 6, true, 5.0118723362727229},  // 10 / 10^0.3
        {1, 1e6, true, 0},                    // a loss beyond any double
        {1e308, -20, false, 0},                // beyond the largest double
        {1, -1e6, false, 0},                   // 1 / 0
        {0, -1e6, false, 0},                   // 0 / 0
        {NAN, 20, false, 0},
        {1, INFINITY, false, 0},
    };
    for (const auto& c : cases) {
        double uout = -123;
        EXPECT_EQ(numbers::VoltageFromLoss(c.uin, c.db, uout), c.ok) << c.uin << " V, " << c.db << " dB";
        EXPECT_EQ(uout, c.ok ? c.uout : -123) << c.uin << " V, " << c.db << " dB";
    }
}

TEST(FormatValue, Forms) {
    struct Case {
        double value;
        std::string text;
    };
    const Case cases[] = {
        // From 1: three decimals.
        {12.5, "12.5"}, {1000, "1000"}, {2.0004, "2"}, {1.99526, "1.995"}, {1234.56789, "1234.568"},
        {2500000, "2500000"}, {-50.0 / 3, "-16.667"}, {999.9996, "1000"}, {999999999999999872.0, "999999999999999872"},
        {450.0 / 11, "40.909"}, {999999999999999999.0 - 1e3, "999999999999998976"},
        // Below 1: four significant digits, a zero before the separator.
        {0.25, "0.25"}, {-0.5, "-0.5"}, {0.123456, "0.1235"}, {0.0123456, "0.01235"},
        {0.0005, "0.0005"},     // the 0.5 mΩ shunt of 100 A on a 50 mV meter
        {0.000375, "0.000375"},  // 75 mV at 200 A
        {0.0015, "0.0015"}, {0.00666, "0.00666"}, {0.00066, "0.00066"}, {0.0001234, "0.0001234"},
        {0.9996, "0.9996"}, {0.99996, "1"}, {-0.99999999, "-1"}, {0.0001, "0.0001"}, {9.99996e-5, "0.0001"},
        // Below 1E-4: with an exponent.
        {99e-6, "9.9E-5"},  // a 99 µA branch current
        {5e-5, "5E-5"}, {1.23456e-5, "1.235E-5"}, {-9.9994e-5, "-9.999E-5"}, {1e-300, "1E-300"},
        {DBL_MIN, "2.225E-308"}, {1e-310, "1E-310"}, {DBL_TRUE_MIN, "4.941E-324"}, {-3 * DBL_TRUE_MIN, "-1.482E-323"},
        // From 1E18: the general form.
        {1e18, "1E18"}, {1.5e18, "1.5E18"}, {-2.25e20, "-2.25E20"}, {1.23456789012345678e25, "1.23456789012346E25"},
        {DBL_MAX, "1.7976931348623E308"},  // 15 digits would round beyond the largest double
        {1.79769313486231e308, "1.79769313486231E308"},
        // Zero and beyond the numbers.
        {0.0, "0"}, {-0.0, "0"}, {NAN, "NaN"}, {INFINITY, "INF"}, {-INFINITY, "-INF"},
    };
    for (const auto& c : cases) EXPECT_EQ(numbers::FormatValue(c.value), c.text) << c.value;
    EXPECT_EQ(numbers::FormatValue(-0.00666, ","), "-0,00666");
    EXPECT_EQ(numbers::FormatValue(1234.5, "\xD9\xAB"), "1234\xD9\xAB" "5");
    EXPECT_EQ(numbers::FormatValue(1.5e-5, ","), "1,5E-5");
    EXPECT_EQ(numbers::FormatValue(1.5e19, ","), "1,5E19");
}

TEST(FormatValue, ReadsBackWithinTheShownPrecision) {
    // A spread of doubles over the whole range, both signs, with the
    // boundaries between the forms and the values beside them.
    std::vector<double> values = {DBL_TRUE_MIN, 2 * DBL_TRUE_MIN, DBL_MIN, std::nextafter(DBL_MIN, 0.0), DBL_MAX,
                                  std::nextafter(1.0, 0.0), 0.99995, 0.999949, 1.0005, 1.00049999, 9.9995e-5,
                                  9.99949e-5, 1.0005e-4, std::nextafter(1e18, 0.0), 1e18, 1.7976931348623e308};
    for (int e = -324; e <= 308; ++e)
        for (double mantissa : {1.0, 1.0004999, 1.0005001, 1.23456789, 3.3333333, 4.99995, 9.9995, 9.99999})
            values.push_back(mantissa * std::pow(10.0, e));
    for (const double positive : values) {
        for (const double v : {positive, -positive}) {
            if (v == 0 || !std::isfinite(v)) continue;
            for (const Notation& notation : {Ungrouped, Notation{"\xD9\xAB", ""}}) {
                const std::string shown = numbers::FormatValue(v, notation.decimal);
                ASSERT_FALSE(shown.rfind(notation.decimal, 0) == 0 || shown.rfind("-" + notation.decimal, 0) == 0)
                    << shown;
                const auto back = numbers::ReadValue(shown, notation, false);
                ASSERT_EQ(back.result, ValueResult::Ok) << shown;
                EXPECT_NE(back.value, 0) << shown;
                EXPECT_LE(std::fabs(back.value - v), std::fabs(v) * 5e-4) << std::setprecision(17) << v << " " << shown;
            }
        }
    }
}

TEST(FormatValue, TypedDigitsOutliveTheShownForm) {
    // A 6 dB pad typed as Uin = 1.99526: the input is read as typed, shown
    // with three decimals, and what is shown reads back within 0.05 %.
    const auto typed = numbers::ReadValue("1.99526", English, false);
    ASSERT_EQ(typed.result, ValueResult::Ok);
    EXPECT_EQ(typed.value, 1.99526);
    const std::string shown = numbers::FormatValue(typed.value);
    EXPECT_EQ(shown, "1.995");
    const auto back = numbers::ReadValue(shown, English, false);
    EXPECT_NE(back.value, typed.value);  // the window must not write the shown form into an input
    EXPECT_NEAR(back.value, typed.value, typed.value * 5e-4);
}

TEST(DescriptorField, Modes) {
    using descriptor::DescriptorField;
    const std::string d = "Uin|V|input voltage";
    EXPECT_EQ(DescriptorField(d, 1), "Uin");
    EXPECT_EQ(DescriptorField(d, 2), "V");
    EXPECT_EQ(DescriptorField(d, 3), "input voltage");
    EXPECT_EQ(DescriptorField(d, 4), "Uin [V]");
    EXPECT_EQ(DescriptorField(d, 0), "");
    EXPECT_EQ(DescriptorField(d, 5), "");
    EXPECT_EQ(DescriptorField("Z|\xCE\xA9|impedance", 4), "Z [\xCE\xA9]");
    EXPECT_EQ(DescriptorField("a|b|c|d", 3), "c");
    EXPECT_EQ(DescriptorField("sym", 2), "");
    EXPECT_EQ(DescriptorField("sym", 4), "sym []");
    EXPECT_EQ(DescriptorField("", 1), "");
    EXPECT_EQ(DescriptorField("||", 3), "");
}

// What Calculate writes back into a Value cell: never another value.
TEST(ShownInput, RewritesOnlyToTheSameDouble) {
    struct Case {
        std::string typed;
        Notation notation;
        bool decibels;
        std::string shown;
    };
    const Case cases[] = {
        {"1.99526", English, false, "1.99526"},  // "1.995" would be another value
        {"0.00005", English, false, "5E-5"},     // the same double, written shorter
        {"0.0015", English, false, "0.0015"},
        {"  12 ", English, false, "12"},
        {"1,5", English, false, "1.5"},
        {"1,5", German, false, "1,5"},
        {"2.5e3", English, false, "2500"},
        {"-0", English, false, "0"},
        {"1.5", Persian, false, "1\u066B5"},
        {"4k7", English, false, "4k7"},            // written as engineers write it: kept
        {"100\xC2\xB5", English, false, "100\xC2\xB5"},
        {"20 dB", English, true, "20 dB"},
        {"1234.5678", English, false, "1234.5678"},
    };
    for (const auto& c : cases) {
        const numbers::Reading r = numbers::ReadValue(c.typed, c.notation, c.decibels);
        ASSERT_EQ(r.result, ValueResult::Ok) << c.typed;
        EXPECT_EQ(numbers::ShownInput(c.typed, r, c.notation), c.shown) << c.typed;
    }
    EXPECT_TRUE(numbers::ReadValue("4.7k", English, false).prefixed);
    EXPECT_TRUE(numbers::ReadValue("R47", English, false).prefixed);
    EXPECT_FALSE(numbers::ReadValue("4.7e3", English, false).prefixed);
}

TEST(FormatQuantity, EngineeringPrefix) {
    const std::vector<std::pair<double, std::string>> watts = {
        {2.25, "2.25 W"},   {0.0818, "81.8 mW"}, {1.6363636, "1.64 W"}, {0.99996, "1 W"},
        {0.00099996, "1 mW"}, {1000, "1 kW"},    {5e-7, "500 nW"},      {0, "0 W"},
        {123456, "123 kW"}, {2e12, "2000 GW"},   {-0.5, "-500 mW"},     {INFINITY, "INF W"},
        {5e-15, "5 fW"},    {2e-16, "2E-16 W"},
    };
    for (const auto& [value, text] : watts) EXPECT_EQ(numbers::FormatQuantity(value, "W", "."), text) << value;
    EXPECT_EQ(numbers::FormatQuantity(2.25, "W", ","), "2,25 W");

    const std::vector<std::pair<double, std::string>> ohms = {
        {4700, "4.7 k\u03a9"},   {40.2, "40.2 \u03a9"},  {1.5e6, "1.5 M\u03a9"}, {100, "100 \u03a9"},
        {10, "10 \u03a9"},       {1, "1 \u03a9"},        {0.47, "470 m\u03a9"},  {999.96, "1 k\u03a9"},
        {1.21e6, "1.21 M\u03a9"}, {2.2e9, "2.2 G\u03a9"}, {4.7e-6, "4.7 \u00b5\u03a9"}, {0, "0 \u03a9"},
    };
    for (const auto& [value, text] : ohms) EXPECT_EQ(numbers::FormatQuantity(value, "\u03a9"), text) << value;
    EXPECT_EQ(numbers::FormatQuantity(4700, "\u03a9", ","), "4,7 k\u03a9");
    EXPECT_EQ(numbers::FormatQuantity(NAN, "V"), numbers::NoValue);
}

// Calculated values keep the shown form's three decimals behind the prefix,
// so that an ideal value and its parts are written alike.
TEST(FormatQuantity, ShownDigits) {
    const std::vector<std::pair<double, std::string>> cases = {
        {450.0 / 11, "40.909 \u03a9"}, {4700, "4.7 k\u03a9"},         {4712.3456, "4.712 k\u03a9"},
        {939995300, "939.995 M\u03a9"}, {999.9996, "1 k\u03a9"},       {0.0005, "500 \u00b5\u03a9"},
        {1e-3, "1 m\u03a9"},             {1e3, "1 k\u03a9"},          {-10.1, "-10.1 \u03a9"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(numbers::FormatQuantity(value, "\u03a9", ".", numbers::Digits::Shown), text) << value;
    EXPECT_EQ(numbers::FormatQuantity(10.0909, "A", "\u066B", numbers::Digits::Shown), "10\u066B091 A");
}

TEST(ShownOrNone, MarksWhatIsNoNumber) {
    EXPECT_EQ(numbers::ShownOrNone(NAN), "\u2014");
    EXPECT_EQ(numbers::ShownOrNone(-INFINITY), "-INF");
    EXPECT_EQ(numbers::ShownOrNone(2.5, ","), "2,5");
}

// Deviations in the shown form, as the window writes them; the rounding of
// the calculation is no deviation.
TEST(PercentText, ShownForm) {
    struct Case {
        double fraction;
        bool sign;
        const char* text;
    };
    const Case cases[] = {
        {0.0007326, true, "+0.07326 %"}, {-0.046666, true, "-4.667 %"}, {0.0498, false, "4.98 %"},
        {-0.01, true, "-1 %"},           {4e-6, false, "0.0004 %"},     {-4e-9, true, "-4E-7 %"},
        {0, true, "0 %"},                {-0.0, true, "0 %"},
        {1.3e-16, true, "0 %"},  // 55 against 54.99999999999999
        {INFINITY, false, "INF %"},
    };
    for (const Case& c : cases) EXPECT_EQ(numbers::PercentText(c.fraction, c.sign, "."), c.text) << c.fraction;
    EXPECT_EQ(numbers::PercentText(-0.000991, true, ","), "-0,0991 %");
    EXPECT_EQ(numbers::PercentText(NAN, true), numbers::NoValue);
}

// Two decimals for the standard-value tooltip, unless they would show a
// deviation as none.
TEST(PercentText, TwoDecimals) {
    using numbers::PercentDigits;
    EXPECT_EQ(numbers::PercentText(-0.046666, true, ".", PercentDigits::Two), "-4.67 %");
    EXPECT_EQ(numbers::PercentText(-0.01, true, ",", PercentDigits::Two), "-1,00 %");
    EXPECT_EQ(numbers::PercentText(0.0071, true, ".", PercentDigits::Two), "+0.71 %");
    EXPECT_EQ(numbers::PercentText(0, true, ".", PercentDigits::Two), "0.00 %");
    EXPECT_EQ(numbers::PercentText(-2.128e-5, true, ".", PercentDigits::Two), "-0.002128 %");
}

// ---------------------------------------------------------------------------
// Parts typed into the Parts column: each value as a Value cell reads it.

TEST(ReadParts, EveryFormInThreeNotations) {
    using realisation::Assembly;
    using realisation::Join;
    struct Case {
        std::string text;
        Notation notation;
        std::optional<Assembly> parts;  // none: refused
    };
    const auto one = [](double v) { return std::optional(Assembly::Single(v)); };
    const auto series = [](double a, double b) { return std::optional(Assembly::Pair(a, b, Join::Series)); };
    const auto parallel = [](double a, double b) { return std::optional(Assembly::Pair(a, b, Join::Parallel)); };
    const std::optional<Assembly> refused;
    const Case cases[] = {
        // Codes, prefixes and the unit, as both cells took them.
        {"33", English, one(33)},
        {"4k7", English, one(4700)},
        {"4.7k", English, one(4700)},
        {"4.7 k", English, one(4700)},
        {"4,7K", English, one(4700)},
        {"0R47", English, one(0.47)},
        {"R47", English, one(0.47)},
        {"4r7", English, one(4.7)},
        {"100m", English, one(0.1)},
        {"1M5", English, one(1.5e6)},
        {"2G2", English, one(2.2e9)},
        {".5", English, one(0.5)},
        {"1.2k", English, one(1200)},  // the decimal read once, not 1.2 × 1000
        {" 56 \u03a9 ", English, one(56)},
        {"33\u03a9", English, one(33)},
        {"4.7 k\u03a9", English, one(4700)},
        {"4.7k\u03a9", English, one(4700)},
        // Pairs.
        {"39+1.8", English, series(39, 1.8)},
        {"1.8 + 39", English, series(1.8, 39)},
        {"100|120", English, parallel(100, 120)},
        {"120 \u2225 100", English, parallel(100, 120)},
        {"10k|10k", English, parallel(1e4, 1e4)},
        {"470 m\u03a9 + 1,5 M\u03a9", English, series(0.47, 1.5e6)},
        // What a Value cell takes, a Parts cell takes too.
        {"1e3", English, one(1000)},
        {"1e+3+39", English, series(1000, 39)},
        {"5u", English, one(5e-6)},
        {"100 \u00b5", English, one(1e-4)},
        {"10n|10n", English, parallel(1e-8, 1e-8)},
        // The notation's own marks.
        {"1,000", German, one(1)},
        {"4,7 k\u03a9 + 1,8", German, series(4700, 1.8)},
        {"4\u066B7k", Persian, one(4700)},
        {"39 \u03a9 + 1\u066B8 \u03a9", Persian, series(39, 1.8)},
        {"1.5", Persian, one(1.5)},
        // What a Value cell refuses, a Parts cell refuses.
        {"1,000", English, refused},  // 1 or 1000?
        {"10,000|1", English, refused},
        {"1.000", German, refused},
        {"4.7R", English, refused},
        {"1 R", English, refused},
        {"4 k7", English, refused},
        {"0R47k", English, refused},
        {"4.7k7", English, refused},
        {"4k7k", English, refused},
        {"4.7.1", English, refused},
        {"1\u066B5", English, refused},
        {"20 dB", English, refused},
        {"1e400", English, refused},
        {"abc", English, refused},
        {"k", English, refused},
        {"10 20", English, refused},
        // Each part above 0 and finite; one sign, two parts.
        {"0", English, refused},
        {"-5", English, refused},
        {"1e-400", English, refused},  // reads as 0
        {"", English, refused},
        {" ", English, refused},
        {"\u03a9", English, refused},
        {"4k7 \u03a9 \u03a9", English, refused},
        {"10+", English, refused},
        {"+10", English, refused},
        {"1+2+3", English, refused},
        {"1|2+3", English, refused},
        {"1||2", English, refused},
        {"1\u2225 2|3", English, refused},
    };
    for (const Case& c : cases) EXPECT_EQ(partstext::ReadParts(c.text, c.notation), c.parts) << '"' << c.text << '"';
}

TEST(PartsText, WrittenAsReadBack) {
    using realisation::Assembly;
    using realisation::Join;
    EXPECT_EQ(partstext::PartsText(Assembly::Pair(39, 1.8, Join::Series)), "1.8 \u03a9 + 39 \u03a9");
    EXPECT_EQ(partstext::PartsText(Assembly::Pair(100, 120, Join::Parallel), ","), "100 \u03a9 \u2225 120 \u03a9");
    EXPECT_EQ(partstext::PartsText(Assembly::Single(4700)), "4.7 k\u03a9");
    EXPECT_EQ(partstext::PartsText(Assembly::Single(1500), "\u066B"), "1\u066B5 k\u03a9");
    for (const Assembly& a : {Assembly::Pair(0.1, 9.88e7, Join::Series), Assembly::Pair(0.47, 1e4, Join::Parallel),
                              Assembly::Single(1.21e6), Assembly::Single(1.5)})
        for (const Notation& notation : {English, German, Persian})
            EXPECT_EQ(partstext::ReadParts(partstext::PartsText(a, notation.decimal), notation), a) << notation.decimal;
}
