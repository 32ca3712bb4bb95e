// Reading typed numbers, formatting shown numbers, splitting descriptors.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "common/descriptor.h"
#include "common/numbers.h"

using numbers::ReadResult;

TEST(ReadNumber, Syntax) {
    struct Case {
        std::string text;
        ReadResult result;
        double value;
    };
    const Case cases[] = {
        {"12", ReadResult::Ok, 12},
        {"-3.5", ReadResult::Ok, -3.5},
        {".5", ReadResult::Ok, 0.5},
        {"5.", ReadResult::Ok, 5},
        {"+2", ReadResult::Ok, 2},
        {"1e3", ReadResult::Ok, 1000},
        {"1E-3", ReadResult::Ok, 0.001},
        {"2.5e+2", ReadResult::Ok, 250},
        {"  \t7", ReadResult::Ok, 7},
        {"1,5", ReadResult::Ok, 1.5},
        {"1,000", ReadResult::Ok, 1},
        {"0.0001", ReadResult::Ok, 0.0001},
        {"-0", ReadResult::Ok, 0},
        {"1e-400", ReadResult::Ok, 0},  // below the smallest double: zero
        {"1.7976931348623157e308", ReadResult::Ok, 1.7976931348623157e308},
        {"1e400", ReadResult::OutOfRange, 0},
        {"-1e400", ReadResult::OutOfRange, 0},
        {"123456789e305", ReadResult::OutOfRange, 0},
        {"0.00000000001e310", ReadResult::Ok, 1e299},
        {"0.00000000001e320", ReadResult::OutOfRange, 0},
        {"100000e-330", ReadResult::Ok, 0},
        {"5e-320", ReadResult::Ok, 5e-320},
        {".", ReadResult::NotANumber, 0},
        {"1.2.3", ReadResult::NotANumber, 0},
        {"1.000,5", ReadResult::NotANumber, 0},
        {"1e", ReadResult::NotANumber, 0},
        {"1e+", ReadResult::NotANumber, 0},
        {"12 ", ReadResult::NotANumber, 0},
        {"abc", ReadResult::NotANumber, 0},
        {"nan", ReadResult::NotANumber, 0},
        {"inf", ReadResult::NotANumber, 0},
        {"0x10", ReadResult::NotANumber, 0},
        {"--1", ReadResult::NotANumber, 0},
        {"", ReadResult::NotANumber, 0},
        {"\xD9\xA1\xD9\xA2", ReadResult::NotANumber, 0},  // Arabic-Indic digits
        {"1\xC2\xA0", ReadResult::NotANumber, 0},         // no-break space after
    };
    for (const auto& c : cases) {
        double value = -123;
        EXPECT_EQ(numbers::ReadNumber(c.text, value), c.result) << '"' << c.text << '"';
        if (c.result == ReadResult::Ok) {
            EXPECT_DOUBLE_EQ(value, c.value) << '"' << c.text << '"';
        }
    }
}

TEST(ReadNumber, OnlyTheFirst255CharactersCount) {
    double value = 0;
    EXPECT_EQ(numbers::ReadNumber(std::string(255, '1') + "x", value), ReadResult::Ok);
    EXPECT_GT(value, 1e254);
    EXPECT_EQ(numbers::ReadNumber(std::string(100000, '9'), value), ReadResult::Ok);
    EXPECT_EQ(numbers::ReadNumber(std::string(254, ' ') + "12", value), ReadResult::Ok);
    EXPECT_EQ(value, 1);  // the 2 lies beyond character 255
}

TEST(FormatNumber, Pattern) {
    struct Case {
        double value;
        std::string text;
    };
    const Case cases[] = {
        {12.5, "12.5"},        {0.25, ".25"},          {1000, "1000"},
        {2.0004, "2"},         {1234.56789, "1234.568"}, {-0.5, "-.5"},
        {0.0004, ""},          {-0.0004, ""},          {0, ""},
        {2500000, "2500000"},  {0.5, ".5"},            {450.0 / 11, "40.909"},
        {-50.0 / 3, "-16.667"}, {999999999999999999.0 / 1.0 - 1e3, "999999999999998976"},
        {1e18, "1E18"},        {1.5e18, "1.5E18"},     {-2.25e20, "-2.25E20"},
        {1.23456789012345678e25, "1.23456789012346E25"}, {1.79769313486231e308, "1.79769313486231E308"},
        {1.7976931348623157e308, "1.7976931348623E308"},  // 15 digits would round beyond the largest double
    };
    for (const auto& c : cases) EXPECT_EQ(numbers::FormatNumber(c.value), c.text) << c.value;
    EXPECT_EQ(numbers::FormatNumber(1234.5, ","), "1234,5");
    EXPECT_EQ(numbers::FormatNumber(-0.75, ","), "-,75");
    EXPECT_EQ(numbers::FormatNumber(1.5e19, ","), "1,5E19");
}

TEST(FormatNumber, ShownTextReadsBackAsTheRoundedValue) {
    for (double v : {12.5, -0.125, 1234.5678, 7e17, 3.25e30, DBL_MAX, -DBL_MAX, 1.797693134862315e308}) {
        double back = 0;
        ASSERT_EQ(numbers::ReadNumber(numbers::FormatNumber(v, ","), back), ReadResult::Ok) << v;
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-14 + 5e-4) << v;
    }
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
