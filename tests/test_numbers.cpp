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
// The decimal comma with the point as grouping mark, the mirror of English: in the cases below
// "10,000" reads as 10 here while "10.000" and "1.000.000" are Ambiguous.
const Notation German{",", "."};
// With this notation the cases below also take "." and "," as decimal marks ("1.5" gives 1.5,
// "10,000" gives 10), while its own grouping mark between digits is refused as NotANumber.
const Notation Persian{"\xD9\xAB", "\xD9\xAC"};  // U+066B, U+066C
// An empty grouping mark means no text can be Ambiguous: "1,000" reads as 1 and "10,000" as 10,
// because a comma is then always a decimal mark.
const Notation Ungrouped{".", ""};

// What a row takes: a plain number, or also a loss in dB.
const numbers::Accept Plain{};
// The second member lets a trailing dB through and sets reading.decibels; under Plain the same "20
// dB" gives NotAllowedHere. The first member is the row's unit and a third allows a power, as the
// later tests use them.
const numbers::Accept Loss{{}, true};

}  // namespace

// Plain decimal numbers, with the exponent and the range of a double.
TEST(ReadValue, PlainNumbers) {
    // Every row checks both result and value, so a reading that fails must leave value at exactly
    // 0; the equality is exact, which requires correctly rounded conversion, not merely a close
    // one.
    struct Case {
        std::string text;
        ValueResult result;
        double value;  // exactly the double nearest the decimal number written
    };
    // The exponent is combined with the digits' position before the range is judged:
    // "0.00000000001e310" is 1e-11 × 1e310 = 1e299 and fits, while "1e-400" is refused instead of
    // flushing to zero, yet "0e-400" is zero and stays Ok. "5e-320" shows that subnormal doubles
    // are accepted.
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
        {"1e-400", ValueResult::OutOfRange, 0},  // below the smallest double, yet not zero
        {"1.7976931348623157e308", ValueResult::Ok, 1.7976931348623157e308},
        {"1e400", ValueResult::OutOfRange, 0},
        {"-1e400", ValueResult::OutOfRange, 0},
        {"123456789e305", ValueResult::OutOfRange, 0},
        {"0.00000000001e310", ValueResult::Ok, 1e299},
        {"0.00000000001e320", ValueResult::OutOfRange, 0},
        {"100000e-330", ValueResult::OutOfRange, 0},
        {"0e-400", ValueResult::Ok, 0},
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
    // Ungrouped and Plain keep grouping and units out of play, so only the bare number syntax is
    // exercised; each failure message quotes the input.
    for (const auto& c : cases) {
        const auto reading = numbers::ReadValue(c.text, Ungrouped, Plain);
        EXPECT_EQ(reading.result, c.result) << '"' << c.text << '"';
        EXPECT_EQ(reading.value, c.value) << '"' << c.text << '"';
    }
    // -0.0 compares equal to 0 under EXPECT_EQ, so the sign of a typed "-0" is checked separately
    // through signbit.
    EXPECT_TRUE(std::signbit(numbers::ReadValue("-0", Ungrouped, Plain).value));
}

// Covers the forms engineers type: an SI prefix letter after the number, resistor codes where a
// prefix letter or R takes the place of the decimal mark, and how each notation's grouping mark
// makes a text Ambiguous.
TEST(ReadValue, AsEngineersWrite) {
    struct Case {
        std::string text;
        // The same text reads differently by notation: "10,000" is Ambiguous in English, yet 10 in
        // German, Ungrouped and Persian.
        Notation notation;
        ValueResult result;
        double value;  // exactly the double nearest the decimal number written
    };
    // With English, a comma followed by exactly three digits could be grouping, so "10,000" is
    // Ambiguous; other digit counts ("1,50", "1,0000") make it a decimal mark. A code places the
    // decimal at its letter and scales by it: "4k7" is 4.7 × 1000 = 4700, "6m8" is 6.8 × 0.001 =
    // 0.0068. One blank may separate a number and its prefix ("4.7 k"), two may not ("4  k"), and
    // a code cannot be mixed with a decimal mark or an exponent ("4.7R", "1.5k7", "4k7e3").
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
        {"1e-400", English, ValueResult::OutOfRange, 0},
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
        {"20 dB", English, ValueResult::NotAllowedHere, 0},  // only where a loss is allowed
        {"", English, ValueResult::NotANumber, 0},
        {" \t ", English, ValueResult::NotANumber, 0},
        {"\xD9\xA1\xD9\xA2", Persian, ValueResult::NotANumber, 0},  // Arabic-Indic digits
        {"\xEF\xBC\x91", English, ValueResult::NotANumber, 0},       // full-width 1
        {"1\xC2\xA0", English, ValueResult::NotANumber, 0},           // no-break space after
    };
    // Plain never accepts dB, so decibels must stay false on every row, failures included.
    for (const auto& c : cases) {
        const auto reading = numbers::ReadValue(c.text, c.notation, Plain);
        EXPECT_EQ(reading.result, c.result) << '"' << c.text << '"';
        EXPECT_EQ(reading.value, c.value) << '"' << c.text << '"';
        EXPECT_FALSE(reading.decibels) << '"' << c.text << '"';
    }
}

// With Loss, a dB suffix is taken in any letter case, after at most one blank and without a
// prefix; the number before it follows the same grouping and range rules.
TEST(ReadValue, LossInDecibels) {
    struct Case {
        std::string text;
        ValueResult result;
        double value;
    };
    // "20 dBm" gives NotAllowedHere rather than NotANumber: it is recognised as a level and
    // refused in this row, whereas "20 d" or "20k dB" are simply not numbers.
    const Case cases[] = {
        {"20 dB", ValueResult::Ok, 20}, {"20dB", ValueResult::Ok, 20},   {"6 db", ValueResult::Ok, 6},
        {"3DB", ValueResult::Ok, 3},    {" 0,5 dB ", ValueResult::Ok, 0.5}, {"-6dB", ValueResult::Ok, -6},
        {"1e1 dB", ValueResult::Ok, 10}, {"1e400 dB", ValueResult::OutOfRange, 0},
        {"10,000 dB", ValueResult::Ambiguous, 0},
        {"20  dB", ValueResult::NotANumber, 0}, {"20k dB", ValueResult::NotANumber, 0},
        {"2dB0", ValueResult::NotANumber, 0},   {"20 dBm", ValueResult::NotAllowedHere, 0},
        {"20 d", ValueResult::NotANumber, 0},   {"dB", ValueResult::NotANumber, 0},
        {"4k7dB", ValueResult::NotANumber, 0},
    };
    for (const auto& c : cases) {
        const auto reading = numbers::ReadValue(c.text, English, Loss);
        EXPECT_EQ(reading.result, c.result) << '"' << c.text << '"';
        EXPECT_EQ(reading.value, c.value) << '"' << c.text << '"';
        // Every Ok row in this table carries dB, so decibels is expected exactly when the reading
        // succeeds.
        EXPECT_EQ(reading.decibels, c.result == ValueResult::Ok) << '"' << c.text << '"';
    }
    // A plain value stays a plain value where a loss is allowed.
    const auto plain = numbers::ReadValue("4k7", English, Loss);
    // Loss allows dB without requiring it: a resistor code still reads as 4700 with decibels
    // false.
    EXPECT_EQ(plain.result, ValueResult::Ok);
    EXPECT_EQ(plain.value, 4700);
    EXPECT_FALSE(plain.decibels);
}

// The row's unit after the number, with or without a blank and a prefix;
// another unit names itself; a loss in dB only where the row takes one.
TEST(ReadValue, WithTheRowsUnit) {
    // Each row carries its own Accept, so one table covers several row units; the value expected
    // is already converted into that unit.
    struct Case {
        std::string text;
        numbers::Accept accept;
        ValueResult result;
        double value;     // in the row's unit
        // Filled only for WrongUnit and NotAllowedHere, where the reading reports the unit it
        // found; empty on success and on syntax errors.
        std::string unit; // the unit a refusal names
    };
    // The first member names the row's unit. For a prefixed unit the value comes back in that
    // unit: "0.1 A" against mA gives 0.1 / 0.001 = 100, and "100 µA" gives 0.1.
    const numbers::Accept ohms{"\u03a9"}, volts{"V"}, milliamperes{"mA"}, metres{"m"}, millimetres{"mm"};
    // uout takes volts and also a loss in dB; decibels takes dB as its ordinary unit, so "20 dB"
    // there is a unit reading, not a loss.
    const numbers::Accept decibels{"dB"}, uout{"V", true};
    // The checks run in order: grouping before unit ("10,000 V" is Ambiguous, not WrongUnit), unit
    // before range ("1e400 V" is WrongUnit, "1e400 Ω" OutOfRange). A lone "m" is a prefix in an mA
    // row ("100m" gives 100 × 0.001 = 0.1 mA) but the unit itself in a metre row ("2m" gives 2).
    const Case cases[] = {
        {"10 k\u03a9", ohms, ValueResult::Ok, 10000, ""},
        {"10k\u03a9", ohms, ValueResult::Ok, 10000, ""},
        {"4k7\u03a9", ohms, ValueResult::Ok, 4700, ""},
        {"4k7 \u03a9", ohms, ValueResult::Ok, 4700, ""},
        {"2R2\u03a9", ohms, ValueResult::Ok, 2.2, ""},
        {"2.2 kohm", ohms, ValueResult::Ok, 2200, ""},
        {"47 Ohm", ohms, ValueResult::Ok, 47, ""},
        {"47 ohms", ohms, ValueResult::Ok, 47, ""},
        {"47\u2126", ohms, ValueResult::Ok, 47, ""},  // the ohm sign
        {"1e3 \u03a9", ohms, ValueResult::Ok, 1000, ""},
        {"-1 M\u03a9", ohms, ValueResult::Ok, -1e6, ""},
        {"12V", volts, ValueResult::Ok, 12, ""},
        {"12 v", volts, ValueResult::Ok, 12, ""},
        {"470 mV", volts, ValueResult::Ok, 0.47, ""},
        {"100 mA", milliamperes, ValueResult::Ok, 100, ""},
        {"0.1 A", milliamperes, ValueResult::Ok, 100, ""},
        {"100 \u00b5A", milliamperes, ValueResult::Ok, 0.1, ""},
        {"100m", milliamperes, ValueResult::Ok, 0.1, ""},  // a prefix alone scales the number
        {"2 m", metres, ValueResult::Ok, 2, ""},           // where the row is in metres, m is the metre
        {"2m", metres, ValueResult::Ok, 2, ""},
        {"500 mm", metres, ValueResult::Ok, 0.5, ""},
        {"0.5 mm", millimetres, ValueResult::Ok, 0.5, ""},
        {"20 dB", decibels, ValueResult::Ok, 20, ""},
        {"1 V", uout, ValueResult::Ok, 1, ""},
        // Another unit, named.
        {"12 V", ohms, ValueResult::WrongUnit, 0, "V"},
        {"10 kA", ohms, ValueResult::WrongUnit, 0, "A"},
        {"2 W", volts, ValueResult::WrongUnit, 0, "W"},
        {"50 \u03a9", Plain, ValueResult::WrongUnit, 0, "\u03a9"},
        {"1e3 V", ohms, ValueResult::WrongUnit, 0, "V"},
        {"5 Hz", ohms, ValueResult::WrongUnit, 0, "Hz"},
        {"20 dB", ohms, ValueResult::NotAllowedHere, 0, "dB"},
        // Syntax and grouping come before the unit, the unit before the range.
        {"10,000 V", ohms, ValueResult::Ambiguous, 0, ""},
        {"1e400 V", ohms, ValueResult::WrongUnit, 0, "V"},
        {"1e400 \u03a9", ohms, ValueResult::OutOfRange, 0, ""},
        {"1e-400 \u03a9", ohms, ValueResult::OutOfRange, 0, ""},
        {"10 k \u03a9", ohms, ValueResult::NotANumber, 0, ""},  // the prefix joins the unit
        {"10  \u03a9", ohms, ValueResult::NotANumber, 0, ""},
        {"k\u03a9", ohms, ValueResult::NotANumber, 0, ""},
        {"\u03a9", ohms, ValueResult::NotANumber, 0, ""},
        {"1e3 k\u03a9", ohms, ValueResult::NotANumber, 0, ""},
        {"20 kdB", uout, ValueResult::NotANumber, 0, ""},
        {"4k7k\u03a9", ohms, ValueResult::NotANumber, 0, ""},
        {"12 volt", volts, ValueResult::NotANumber, 0, ""},
    };
    for (const auto& c : cases) {
        const auto reading = numbers::ReadValue(c.text, English, c.accept);
        EXPECT_EQ(reading.result, c.result) << '"' << c.text << '"';
        EXPECT_EQ(reading.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(reading.unit, c.unit) << '"' << c.text << '"';
        // withUnit is true for every Ok row except "100m", the only one where a prefix scales the
        // number with no unit typed.
        EXPECT_EQ(reading.withUnit, c.result == ValueResult::Ok && c.text != "100m") << '"' << c.text << '"';
    }
    // Typed with its unit, the text stays as typed.
    const auto typed = numbers::ReadValue("12V", English, volts);
    // Text typed with its unit is handed back unchanged by ShownInput rather than reformatted.
    EXPECT_EQ(numbers::ShownInput("12V", typed, English), "12V");
}

// A row that allows a power reads watts or dBm beside its own unit and reports which one in
// reading.power; the value stays in the unit typed.
TEST(ReadValue, PowerInWattsOrDbm) {
    using numbers::Power;
    struct Case {
        std::string text;
        ValueResult result;
        double value;
        Power power;
    };
    // The third member allows a power, so in this volt row "12 V" is still a plain reading with
    // power None.
    const numbers::Accept uin{"V", false, true};
    // The unit letters differ in case rules: "2 w" is not a number while "3 DBM" reads as dBm. A
    // prefix must join the unit ("2 m W" fails), and an exponent cannot precede a prefixed unit
    // ("1e3 mW").
    const Case cases[] = {
        {"2 W", ValueResult::Ok, 2, Power::Watts},        {"2W", ValueResult::Ok, 2, Power::Watts},
        {"500 mW", ValueResult::Ok, 0.5, Power::Watts},   {"1,5kW", ValueResult::Ok, 1500, Power::Watts},
        {"100 \u00b5W", ValueResult::Ok, 1e-4, Power::Watts}, {"1e-3 W", ValueResult::Ok, 1e-3, Power::Watts},
        {"33 dBm", ValueResult::Ok, 33, Power::DecibelMilliwatts}, {"-10dBm", ValueResult::Ok, -10, Power::DecibelMilliwatts},
        {"4k7", ValueResult::Ok, 4700, Power::None},      {"12 V", ValueResult::Ok, 12, Power::None},      {"2 w", ValueResult::NotANumber, 0, Power::None},
        {"2  W", ValueResult::NotANumber, 0, Power::None}, {"2 m W", ValueResult::NotANumber, 0, Power::None},
        {"1e3 mW", ValueResult::NotANumber, 0, Power::None}, {"3 DBM", ValueResult::Ok, 3, Power::DecibelMilliwatts},
        {"W", ValueResult::NotANumber, 0, Power::None},
    };
    for (const auto& c : cases) {
        const auto reading = numbers::ReadValue(c.text, English, uin);
        EXPECT_EQ(reading.result, c.result) << '"' << c.text << '"';
        EXPECT_EQ(reading.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(reading.power, c.power) << '"' << c.text << '"';
        // Only where a power is allowed: elsewhere W is another unit, dBm a level.
        if (c.power != Power::None) {
            // The same text against a volt row that takes a loss but no power: watts become a
            // foreign unit (WrongUnit) and dBm a level that row refuses (NotAllowedHere).
            EXPECT_EQ(numbers::ReadValue(c.text, English, {"V", true}).result,
                      c.power == Power::Watts ? ValueResult::WrongUnit : ValueResult::NotAllowedHere)
                << '"' << c.text << '"';
        }
    }
}

// The voltage across the impedance is the square root of power times resistance: 2 W into 50 Ω is
// √100 = 10 V, and 30 dBm is 1 W, giving √50. The 33 dBm row builds its expected value in long
// double, so the result must match correct rounding exactly.
TEST(VoltageFromPower, IntoTheImpedance) {
    using numbers::Power;
    // ok is false for negative power or impedance, NaN, or a dBm level whose watts exceed any
    // double; 1e308 W into 1e308 Ω must still give 1e308 V, although the product 1e616 exceeds any
    // double.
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
        // The sentinel -123 proves that a failing call leaves the output untouched, while a
        // successful one overwrites it.
        double volts = -123;
        EXPECT_EQ(numbers::VoltageFromPower(c.power, c.unit, c.ohms, volts), c.ok) << c.power << ", " << c.ohms;
        EXPECT_EQ(volts, c.ok ? c.volts : -123) << c.power << ", " << c.ohms;
    }
}

// Long inputs must be read in full: leading blanks, long runs of zeros and characters past the
// 255th all count. The ten-thousand-fold zero rows work because zeros only shift the exponent:
// 1e-100001 × 1e100005 = 1e4.
TEST(ReadValue, TheWholeTextCounts) {
    // Held as a std::string so it can be concatenated with the generated padding.
    const std::string micro = "\xC2\xB5";
    struct Case {
        std::string text;
        ValueResult result;
        double value;
    };
    // "4" followed by 260 zeros is 4e260, and the k prefix lifts it to 4e263; with 400 zeros after
    // "0." the value would be 1e-401, below any double, hence OutOfRange.
    const Case cases[] = {
        {std::string(300, ' ') + "1" + micro, ValueResult::Ok, 1e-6},
        {std::string(300, ' ') + "12", ValueResult::Ok, 12},
        {std::string(254, ' ') + "1\x80", ValueResult::NotANumber, 0},
        {"4" + std::string(260, '0') + "k", ValueResult::Ok, 4e263},
        {"0." + std::string(300, '0') + "1", ValueResult::Ok, 1e-301},
        {"0." + std::string(400, '0') + "1", ValueResult::OutOfRange, 0},
        {"1" + std::string(400, '0'), ValueResult::OutOfRange, 0},
        // Zeros before or after the digits never move their place.
        {"0." + std::string(100000, '0') + "1e100005", ValueResult::Ok, 1e4},
        {"1" + std::string(100000, '0') + "e-100000", ValueResult::Ok, 1},
        {std::string(100000, '0') + "12.5" + std::string(100000, '0'), ValueResult::Ok, 12.5},
        {std::string(255, '1') + "x", ValueResult::NotANumber, 0},
    };
    for (const Case& c : cases) {
        const auto reading = numbers::ReadValue(c.text, English, Plain);
        // Only the first 40 characters go into the failure message, because some inputs run to a
        // hundred thousand characters.
        EXPECT_EQ(reading.result, c.result) << c.text.substr(0, 40);
        EXPECT_EQ(reading.value, c.value) << c.text.substr(0, 40);
    }
}

// The output is the input divided by 10^(dB/20), rounded once: 10 V through 6 dB must equal the
// exact double 10 / 10^0.3. ok is false whenever the result is no finite double; a loss so large
// that the result underflows to 0 still counts as ok.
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
        // The same sentinel as for VoltageFromPower: a failure must leave uout at -123.
        double uout = -123;
        EXPECT_EQ(numbers::VoltageFromLoss(c.uin, c.db, uout), c.ok) << c.uin << " V, " << c.db << " dB";
        EXPECT_EQ(uout, c.ok ? c.uout : -123) << c.uin << " V, " << c.db << " dB";
    }
}

// A number without unit: five significant digits as a plain decimal, the
// power of ten beyond it, never "E".
TEST(FormatValue, Forms) {
    struct Case {
        double value;
        std::string text;
    };
    // Rounding can change the form: 999.9996 rounds to 1000.0 and shows as "1000", and
    // 999999999999999 rounds to 1.0000e15, past fifteen digits, so it takes the power form. -0.0
    // prints as "0", NaN as the no-value dash.
    const Case cases[] = {
        {12.5, "12.5"}, {1000, "1000"}, {2.00004, "2"}, {1.99526, "1.9953"}, {1234.56789, "1234.6"},
        {2500000, "2500000"}, {-50.0 / 3, "-16.667"}, {999.9996, "1000"}, {450.0 / 11, "40.909"},
        {0.25, "0.25"}, {-0.5, "-0.5"}, {0.123456, "0.12346"}, {0.0005, "0.0005"}, {0.0001234, "0.0001234"},
        {0.999996, "1"}, {99e-6, "0.000099"}, {1.23456e-5, "0.000012346"},
        // The plain decimal from ten zeros after the separator to fifteen digits before it.
        {1e-10, "0.0000000001"}, {1e-11, "1\u00d710\u207b\u00b9\u00b9"}, {1e14, "100000000000000"},
        {999999999999999.0, "1\u00d710\u00b9\u2075"}, {-2.25e20, "-2.25\u00d710\u00b2\u2070"},
        {DBL_MAX, "1.7977\u00d710\u00b3\u2070\u2078"}, {DBL_TRUE_MIN, "4.9407\u00d710\u207b\u00b3\u00b2\u2074"},
        // Zero and beyond the numbers.
        {0.0, "0"}, {-0.0, "0"}, {NAN, "\u2014"}, {INFINITY, "\u221e"}, {-INFINITY, "-\u221e"},
    };
    for (const auto& c : cases) EXPECT_EQ(numbers::FormatValue(c.value), c.text) << c.value;
    // The second argument is the decimal separator; it replaces the point without adding grouping.
    EXPECT_EQ(numbers::FormatValue(-0.00666, ","), "-0,00666");
    EXPECT_EQ(numbers::FormatValue(1234.5, "\xD9\xAB"), "1234\xD9\xAB" "5");
    // The separator is also used in the mantissa of the power form.
    EXPECT_EQ(numbers::FormatValue(1.5e19, ","), "1,5\u00d710\u00b9\u2079");
}

// The plain decimal and the prefixed quantity read back within their five
// digits, in any decimal separator.
TEST(FormatValue, ReadsBackWithinTheShownPrecision) {
    // Values just below and above the points where five-digit rounding carries, such as the
    // largest double below 1 and 0.999995.
    std::vector<double> values = {std::nextafter(1.0, 0.0), 0.999995, 0.9999949, 1.000005, 1.0000049999};
    // Each mantissa is spread over 10^-10 to 10^13, covering the whole plain-decimal range and
    // both ends of it.
    for (int e = -10; e <= 13; ++e)
        for (double mantissa : {1.0, 1.0004999, 1.0005001, 1.23456789, 3.3333333, 4.99995, 9.99995, 9.99999})
            values.push_back(mantissa * std::pow(10.0, e));
    const numbers::Accept ohms{"\u03a9"};
    for (const double positive : values) {
        for (const double v : {positive, -positive}) {
            // A grouping mark of "" in both notations keeps the shown text from ever being read as
            // Ambiguous.
            for (const Notation& notation : {Ungrouped, Notation{"\xD9\xAB", ""}}) {
                const std::string shown = numbers::FormatValue(v, notation.decimal);
                const auto back = numbers::ReadValue(shown, notation, Plain);
                ASSERT_EQ(back.result, ValueResult::Ok) << shown;
                // Half a unit in the fifth significant digit is at most 5e-5 of the value: for
                // 1.00005 rounded to 1.0001 the error is 0.00005, which is 5e-5 relative.
                EXPECT_LE(std::fabs(back.value - v), std::fabs(v) * 5e-5) << std::setprecision(17) << v << " " << shown;
                // The reader knows the prefixes from p to T.
                if (std::fabs(v) < 1e-12) continue;
                // The quantity is read with an ohm row, so its prefix and unit must parse together
                // back into plain ohms.
                const std::string quantity = numbers::FormatQuantity(v, "\u03a9", notation.decimal, numbers::Digits::Shown);
                const auto read = numbers::ReadValue(quantity, notation, ohms);
                ASSERT_EQ(read.result, ValueResult::Ok) << quantity;
                EXPECT_LE(std::fabs(read.value - v), std::fabs(v) * 5e-5) << std::setprecision(17) << v << " " << quantity;
            }
        }
    }
}

// The typed digits are kept as the value: 1.995262 is shown as "1.9953", which reads back as a
// different double, yet within 5e-5 of it (0.000038 / 1.995262 ≈ 1.9e-5).
TEST(FormatValue, TypedDigitsOutliveTheShownForm) {
    // A 6 dB pad typed as Uin = 1.995262: the input is read as typed, shown
    // with five digits, and what is shown reads back within them.
    const auto typed = numbers::ReadValue("1.995262", English, Plain);
    ASSERT_EQ(typed.result, ValueResult::Ok);
    EXPECT_EQ(typed.value, 1.995262);
    const std::string shown = numbers::FormatValue(typed.value);
    EXPECT_EQ(shown, "1.9953");
    const auto back = numbers::ReadValue(shown, English, Plain);
    EXPECT_NE(back.value, typed.value);  // the window must not write the shown form into an input
    EXPECT_NEAR(back.value, typed.value, typed.value * 5e-5);
}

// A descriptor splits on '|' into symbol, unit and description, numbered from 1; field 4 builds
// "symbol [unit]". An index outside 1–4 gives "", extra fields beyond the third are ignored, and a
// missing unit leaves empty brackets ("sym []").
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
    // ShownInput rewrites typed text into the notation's plain decimal only where that text reads
    // back as the same double; otherwise the text as typed is kept. "1.99526" stays because five
    // digits would give another double, "5e-5" becomes "0.00005", and prefixed or unit forms stay
    // as typed.
    struct Case {
        std::string typed;
        Notation notation;
        bool decibels;
        std::string shown;
    };
    // Blanks are trimmed, the decimal mark follows the notation ("1,5" becomes "1.5" in English
    // but stays "1,5" in German), and "-0" loses its sign.
    const Case cases[] = {
        {"1.99526", English, false, "1.99526"},  // "1.995" would be another value
        {"5e-5", English, false, "0.00005"},     // the same double, without exponent
        {"1e20", English, false, "1e20"},        // no plain decimal: kept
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
        const numbers::Reading r = numbers::ReadValue(c.typed, c.notation, c.decibels ? Loss : Plain);
        ASSERT_EQ(r.result, ValueResult::Ok) << c.typed;
        EXPECT_EQ(numbers::ShownInput(c.typed, r, c.notation), c.shown) << c.typed;
    }
    // prefixed is true for an SI prefix or a resistor code, false for an exponent form with the
    // same value; these match the forms ShownInput keeps as typed.
    EXPECT_TRUE(numbers::ReadValue("4.7k", English, Plain).prefixed);
    EXPECT_TRUE(numbers::ReadValue("R47", English, Plain).prefixed);
    EXPECT_FALSE(numbers::ReadValue("4.7e3", English, Plain).prefixed);
}

// Every quantity shown: SI prefixes from f to T, rounding that carries into
// the next prefix, the power of ten beyond them, ∞ and the no-value mark.
TEST(FormatQuantity, EngineeringNotation) {
    using numbers::Digits;
    // Digits picks the precision: Shown gives five significant digits, Three gives three, and Part
    // gives three where they name the value exactly, else five.
    struct Case {
        double value;
        std::string_view unit;
        Digits digits;
        std::string text;
    };
    const std::string_view Ohm = "\u03a9";
    // Rounding can carry into the next prefix: 999999000 Ω is 999.999 MΩ, which rounds to 1000.0 M
    // and becomes "1 GΩ". Past f and T the mantissa is shown with a power of ten and then the
    // unit. A prefixed unit counts from its own prefix: 1e-4 mA is 1e-7 A, shown as "100 nA"; dB
    // takes no prefix at all.
    const Case cases[] = {
        // Calculated values and figures: five significant digits.
        {450.0 / 11, Ohm, Digits::Shown, "40.909 \u03a9"},
        {21964.286, Ohm, Digits::Shown, "21.964 k\u03a9"},
        {999990000, Ohm, Digits::Shown, "999.99 M\u03a9"},
        {999999000, Ohm, Digits::Shown, "1 G\u03a9"},
        {4712.3456, Ohm, Digits::Shown, "4.7123 k\u03a9"},
        {0.0005, Ohm, Digits::Shown, "500 \u00b5\u03a9"},
        {1e-4, "A", Digits::Shown, "100 \u00b5A"},
        {9.547e-5, "A", Digits::Shown, "95.47 \u00b5A"},
        {999.995, "mA", Digits::Shown, "1 A"},  // rounding moves the prefix up
        {0.999996, "V", Digits::Shown, "1 V"},
        {0.99999499, "V", Digits::Shown, "999.99 mV"},
        {999.9996, Ohm, Digits::Shown, "1 k\u03a9"},
        {-21964.286, Ohm, Digits::Shown, "-21.964 k\u03a9"},
        {-0.5, "W", Digits::Shown, "-500 mW"},
        // The ends of the prefixes and beyond them.
        {1e-15, "W", Digits::Shown, "1 fW"},
        {9.999996e-16, "W", Digits::Shown, "1 fW"},
        {2e-16, "W", Digits::Shown, "2\u00d710\u207b\u00b9\u2076 W"},
        {1e12, Ohm, Digits::Shown, "1 T\u03a9"},
        {999.9999e12, Ohm, Digits::Shown, "1\u00d710\u00b9\u2075 \u03a9"},
        {1.23456e15, Ohm, Digits::Shown, "1.2346\u00d710\u00b9\u2075 \u03a9"},
        {-8.1818e99, "W", Digits::Three, "-8.18\u00d710\u2079\u2079 W"},
        // Zero, the infinities and no number.
        {0, "W", Digits::Three, "0 W"},
        {-0.0, Ohm, Digits::Shown, "0 \u03a9"},
        {INFINITY, "W", Digits::Shown, "\u221e W"},
        {-INFINITY, Ohm, Digits::Shown, "-\u221e \u03a9"},
        {NAN, "V", Digits::Shown, "\u2014"},
        // Power and voltage: three digits.
        {1.6363636, "W", Digits::Three, "1.64 W"},
        {0.00099996, "W", Digits::Three, "1 mW"},
        {123456, "W", Digits::Three, "123 kW"},
        {0.000941, "W", Digits::Three, "941 \u00b5W"},
        // Parts: three digits where they name the value, else five.
        {4700, Ohm, Digits::Part, "4.7 k\u03a9"},
        {1020, Ohm, Digits::Part, "1.02 k\u03a9"},
        {0.001, Ohm, Digits::Part, "1 m\u03a9"},
        {4712.3, Ohm, Digits::Part, "4.7123 k\u03a9"},
        // A unit with its own prefix counts from it.
        {1500, "mA", Digits::Shown, "1.5 A"},
        {1e-4, "mA", Digits::Shown, "100 nA"},
        {250, "mm", Digits::Shown, "250 mm"},
        {0.5, "m", Digits::Shown, "500 mm"},
        // A unit that takes no prefix: the plain decimal.
        {19.55563, "dB", Digits::Shown, "19.556 dB"},
        {1e-5, "dB", Digits::Shown, "0.00001 dB"},
    };
    // Each case passes "." and its own Digits explicitly.
    for (const Case& c : cases) EXPECT_EQ(numbers::FormatQuantity(c.value, c.unit, ".", c.digits), c.text) << c.value;
    // Called without Digits: 4700 shows as "4,7 kΩ", with the comma as separator and no extra
    // digits.
    EXPECT_EQ(numbers::FormatQuantity(4700, Ohm, ","), "4,7 k\u03a9");
    // 10.0909 at five significant digits is 10.091, written with the given separator.
    EXPECT_EQ(numbers::FormatQuantity(10.0909, "A", "\u066B", Digits::Shown), "10\u066B091 A");
}

// Deviations in the shown form, as the window writes them; the rounding of
// the calculation is no deviation.
TEST(PercentText, ShownForm) {
    // The fraction is shown as a percentage; sign adds "+" to positive values. Four significant
    // digits are used, so -0.046666 gives "-4.667 %" and 0.123456 gives "+12.35 %".
    struct Case {
        double fraction;
        bool sign;
        const char* text;
    };
    // Very small deviations are still written out ("-0.0000004 %"), but one at the size of the
    // calculation's own rounding, 1.3e-16, shows as "0 %". 1e20 is 1e22 %, which takes the power
    // form.
    const Case cases[] = {
        {0.0007326, true, "+0.07326 %"}, {-0.046666, true, "-4.667 %"}, {0.0498, false, "4.98 %"},
        {-0.01, true, "-1 %"},           {4e-6, false, "0.0004 %"},     {-4e-9, true, "-0.0000004 %"},
        {1.169e-6, false, "0.0001169 %"}, {0.123456, true, "+12.35 %"}, {1e20, false, "1\u00d710\u00b2\u00b2 %"},
        {0, true, "0 %"},                {-0.0, true, "0 %"},
        {1.3e-16, true, "0 %"},  // 55 against 54.99999999999999
        {INFINITY, false, "\u221e %"},
    };
    // The third argument is the decimal separator, as in FormatValue.
    for (const Case& c : cases) EXPECT_EQ(numbers::PercentText(c.fraction, c.sign, "."), c.text) << c.fraction;
    EXPECT_EQ(numbers::PercentText(-0.000991, true, ","), "-0,0991 %");
    // NaN yields the library's NoValue mark, whatever sign is requested.
    EXPECT_EQ(numbers::PercentText(NAN, true), numbers::NoValue);
}

// Two decimals for the standard-value tooltip, unless they would show a
// deviation as none.
TEST(PercentText, TwoDecimals) {
    using numbers::PercentDigits;
    // PercentDigits::Two fixes two decimals and keeps trailing zeros ("-1,00 %", "0.00 %"), but
    // -2.128e-5 would show as "-0.00 %", which hides a deviation, so it keeps the significant
    // digits instead.
    EXPECT_EQ(numbers::PercentText(-0.046666, true, ".", PercentDigits::Two), "-4.67 %");
    EXPECT_EQ(numbers::PercentText(-0.01, true, ",", PercentDigits::Two), "-1,00 %");
    EXPECT_EQ(numbers::PercentText(0.0071, true, ".", PercentDigits::Two), "+0.71 %");
    EXPECT_EQ(numbers::PercentText(0, true, ".", PercentDigits::Two), "0.00 %");
    EXPECT_EQ(numbers::PercentText(-2.128e-5, true, ".", PercentDigits::Two), "-0.002128 %");
}

// ---------------------------------------------------------------------------
// Parts typed into the Parts column: each value as a Value cell reads it.
