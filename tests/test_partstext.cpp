// Parts as a user types them and as the program writes them: each part read
// by the one reader of typed values, in the locale's notation.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "common/partstext.h"

using numbers::Notation;
using numbers::ValueResult;

namespace {

// The notations of a few locales.
const Notation English{".", ","};
// The first field is the decimal mark, the one the round trip below passes on as notation.decimal;
// here it is a comma, so "1,000" reads as 1 and "1.000" is refused.
const Notation German{",", "."};
const Notation Persian{"\xD9\xAB", "\xD9\xAC"};  // U+066B, U+066C

}  // namespace

// Each row pairs a typed text and a notation with the Assembly it must read as, or with an empty
// optional when ReadParts must refuse it; pairs, codes, units and chains all go through the same
// reader.
TEST(ReadParts, EveryFormInThreeNotations) {
    using realisation::Assembly;
    using realisation::Join;
    // One row of the table; parts holds the whole expected outcome, so a wrong value and a wrong
    // refusal fail the same check.
    struct Case {
        std::string text;
        Notation notation;
        std::optional<Assembly> parts;  // none: refused
    };
    // These helpers wrap each Assembly in an optional, so that expected values and refused share
    // one column type.
    const auto one = [](double v) { return std::optional(Assembly::Single(v)); };
    // The series rows expect the parts in the order typed ("1.8 + 39" gives 1.8 first), while the
    // parallel row "120 ∥ 100" expects (100, 120).
    const auto series = [](double a, double b) { return std::optional(Assembly::Pair(a, b, Join::Series)); };
    const auto parallel = [](double a, double b) { return std::optional(Assembly::Pair(a, b, Join::Parallel)); };
    // Takes the Assembly by value and sets its chain count, narrowed to 8 bits; the rows accept
    // counts 2, 3 and 5 and refuse 0 and 65.
    const auto chain = [](int k, Assembly a) {
        a.chain = static_cast<std::uint8_t>(k);
        return std::optional(a);
    };
    // An empty optional: a refused text must make ReadParts return nothing at all, not a zero or
    // partial value.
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
        // Chains of equal elements in series.
        {"5 \u00d7 2.15M", English, chain(5, Assembly::Single(2.15e6))},
        {"5x2M15", English, chain(5, Assembly::Single(2.15e6))},
        {"3 * (10k + 1k)", English, chain(3, Assembly::Pair(1e3, 1e4, Join::Series))},
        {"2\u00d7100|120", English, chain(2, Assembly::Pair(100, 120, Join::Parallel))},
        {"0 \u00d7 1k", English, refused},
        {"65 \u00d7 1k", English, refused},
        {"2 \u00d7", English, refused},
        {"\u00d7 1k", English, refused},
    };
    // Comparing optionals checks presence as well as value; the text is quoted in the message so
    // that leading or trailing spaces show.
    for (const Case& c : cases) EXPECT_EQ(partstext::ReadParts(c.text, c.notation), c.parts) << '"' << c.text << '"';
}

// PartsText writes the smaller part of a pair first, puts a space before prefix and unit, and its
// output must read back to the same Assembly.
TEST(PartsText, WrittenAsReadBack) {
    using realisation::Assembly;
    using realisation::Join;
    // Pair(39, 1.8) comes out as "1.8 Ω + 39 Ω": the smaller value leads, whatever the order
    // given.
    EXPECT_EQ(partstext::PartsText(Assembly::Pair(39, 1.8, Join::Series)), "1.8 \u03a9 + 39 \u03a9");
    // The comma given as decimal mark changes nothing here, because neither part needs a decimal.
    EXPECT_EQ(partstext::PartsText(Assembly::Pair(100, 120, Join::Parallel), ","), "100 \u03a9 \u2225 120 \u03a9");
    // Without a decimal mark argument the point is used: 4700 becomes "4.7 kΩ".
    EXPECT_EQ(partstext::PartsText(Assembly::Single(4700)), "4.7 k\u03a9");
    // 1500 is scaled to 1.5 k and written with the given mark between the 1 and the 5.
    EXPECT_EQ(partstext::PartsText(Assembly::Single(1500), "\u066B"), "1\u066B5 k\u03a9");
    // Built field by field as join, first part, second part, chain; a single part keeps 0 as its
    // second, and the chain count leads as "5 ×".
    EXPECT_EQ(partstext::PartsText({Join::Single, 2.15e6, 0, 5}), "5 \u00d7 2.15 M\u03a9");
    // A chained pair is put in parentheses so that the count applies to the whole pair.
    EXPECT_EQ(partstext::PartsText({Join::Series, 1e3, 1e4, 3}), "3 \u00d7 (1 k\u03a9 + 10 k\u03a9)");
    // Each Assembly, chains included, is written with a notation's decimal mark and read back
    // under the same notation; the streamed mark tells which notation failed.
    for (const Assembly& a : {Assembly::Pair(0.1, 9.88e7, Join::Series), Assembly::Pair(0.47, 1e4, Join::Parallel),
                              Assembly::Single(1.21e6), Assembly::Single(1.5), Assembly{Join::Single, 2e6, 0, 5},
                              Assembly{Join::Parallel, 100, 120, 12}})
        for (const Notation& notation : {English, German, Persian})
            EXPECT_EQ(partstext::ReadParts(partstext::PartsText(a, notation.decimal), notation), a) << notation.decimal;
}
