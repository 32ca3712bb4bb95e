// The number reader of Calculate on any text, checked against the syntax it
// documents and against strtod; and the shown form of any double, which
// must read back as the value it shows.

#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "common/numbers.h"

using numbers::ReadResult;

namespace {

void Check(bool ok, const char* what, std::string_view text) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s, text \"%.*s\"\n", what, static_cast<int>(text.size()), text.data());
        std::abort();
    }
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

// The documented syntax, written out once more: blanks, a sign, digits
// with at most one point and at least one digit, an exponent, nothing
// after. `number` gets the text without the blanks, commas made points.
bool FollowsSyntax(std::string_view text, std::string& number) {
    std::string s(text.substr(0, 255));
    for (char& c : s)
        if (c == ',') c = '.';
    std::size_t i = s.find_first_not_of(" \t");
    if (i == std::string::npos) return false;
    number = s.substr(i);
    std::size_t j = 0;
    if (j < number.size() && (number[j] == '+' || number[j] == '-')) ++j;
    std::size_t digits = 0, points = 0;
    for (; j < number.size() && (Digit(number[j]) || number[j] == '.'); ++j) (Digit(number[j]) ? digits : points)++;
    if (digits == 0 || points > 1) return false;
    if (j < number.size() && (number[j] == 'e' || number[j] == 'E')) {
        ++j;
        if (j < number.size() && (number[j] == '+' || number[j] == '-')) ++j;
        const std::size_t start = j;
        while (j < number.size() && Digit(number[j])) ++j;
        if (j == start) return false;
    }
    return j == number.size();
}

void CheckReading(std::string_view text) {
    double value = 1;
    const ReadResult result = numbers::ReadNumber(text, value);
    std::string number;
    const bool syntax = FollowsSyntax(text, number);
    Check(syntax == (result != ReadResult::NotANumber), "the syntax decides between a number and none", text);
    if (result != ReadResult::Ok) {
        Check(value == 0, "no value but 0 without a number", text);
        if (!syntax) return;
    }

    errno = 0;
    char* end = nullptr;
    const double expected = std::strtod(number.c_str(), &end);
    Check(*end == '\0', "strtod reads the whole number", text);
    if (std::isinf(expected)) {
        Check(result == ReadResult::OutOfRange, "beyond a double is out of range", text);
        return;
    }
    Check(result == ReadResult::Ok, "a double's magnitude reads", text);
    Check(std::isfinite(value), "a read value is finite", text);
    // Too small for a double: zero, or the nearest subnormal.
    Check(value == expected || (value == 0 && std::fabs(expected) < DBL_MIN), "the value is strtod's", text);
}

// The shown form of a finite double reads back as the value it shows:
// rounded to three decimals below 1E18, to 15 significant digits above
// (14 where 15 would round beyond the largest double).
void CheckShownForm(double value) {
    if (!std::isfinite(value)) {
        const std::string shown = numbers::FormatNumber(value);
        Check(shown == "NaN" || shown == "INF" || shown == "-INF", "NaN and infinities by name", shown);
        return;
    }
    const std::string shown = numbers::FormatNumber(value);
    const std::string comma = numbers::FormatNumber(value, ",");
    std::string pointed = comma;
    for (char& c : pointed)
        if (c == ',') c = '.';
    Check(pointed == shown, "the separator is the only difference", comma);
    if (shown.empty()) {
        Check(std::fabs(value) <= 0.0005, "only what rounds to zero is empty", shown);
        return;
    }
    double back = 0;
    const ReadResult result = numbers::ReadNumber(comma, back);
    Check(result == ReadResult::Ok, "the shown form reads back", comma);
    const double a = std::fabs(value);
    // Right below the largest double the shown form has 14 digits.
    const double tolerance = a < 1e18 ? 0.0005 + a * 1e-15 : a * (a > 1.797693134862e308 ? 5.1e-14 : 5.1e-15);
    Check(std::fabs(back - value) <= tolerance, "the shown form is the value, rounded", comma);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_ALL, "C");  // strtod reads a point
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckReading(std::string_view(reinterpret_cast<const char*>(data), size));
    if (size >= sizeof(double)) {
        double value;
        std::memcpy(&value, data, sizeof value);
        CheckShownForm(value);
    }
    return 0;
}
