#include "numbers.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace numbers {
namespace {

constexpr std::size_t MaxRead = 255;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Replaces the point of a number written by std::to_chars.
std::string WithSeparator(std::string text, std::string_view separator) {
    if (auto p = text.find('.'); p != std::string::npos) text.replace(p, 1, separator);
    return text;
}

// The value with `digits` significant digits, as std::to_chars writes it.
std::string Scientific(double value, int digits) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits - 1);
    return std::string(buf, ec == std::errc() ? end : buf);
}

// "1.50000000000000e+18" -> "1.5E18"
std::string GeneralForm(double value) {
    std::string text = Scientific(value, 15);
    // Near the largest double, 15 digits can round up beyond it: the shown
    // value would no longer read back. 14 digits stay below it.
    double back = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), back).ec == std::errc::result_out_of_range)
        text = Scientific(value, 14);
    const auto e = text.find('e');
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    if (mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0') mantissa.pop_back();
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    const bool negative = exponent[0] == '-';
    exponent.erase(0, 1);  // the sign
    exponent.erase(0, exponent.find_first_not_of('0') == std::string::npos ? exponent.size() - 1
                                                                          : exponent.find_first_not_of('0'));
    return mantissa + "E" + (negative ? "-" : "") + exponent;
}

}  // namespace

ReadResult ReadNumber(std::string_view text, double& value) {
    value = 0;
    std::string s(text.substr(0, MaxRead));
    for (auto& c : s)
        if (c == ',') c = '.';

    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const std::size_t start = i;

    // Mantissa: digits with at most one point, at least one digit.
    std::size_t digits = 0, point = std::string::npos, firstNonZero = std::string::npos;
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i])) {
            ++digits;
            if (s[i] != '0' && firstNonZero == std::string::npos) firstNonZero = i;
        } else if (s[i] == '.' && point == std::string::npos) {
            point = i;
        } else {
            break;
        }
    }
    if (digits == 0) return ReadResult::NotANumber;
    const std::size_t mantissaEnd = i;

    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativeExponent = s[i++] == '-';
        const std::size_t expStart = i;
        while (i < s.size() && IsDigit(s[i])) {
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (i == expStart) return ReadResult::NotANumber;
        if (negativeExponent) exponent = -exponent;
    }
    if (i != s.size()) return ReadResult::NotANumber;

    if (firstNonZero == std::string::npos) {  // all digits zero
        value = negative ? -0.0 : 0.0;
        return ReadResult::Ok;
    }

    const char* first = s.data() + start;
    const char* last = s.data() + i;
    double parsed = 0;
    auto [end, ec] = std::from_chars(first, last, parsed, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Overflow or underflow: the decimal magnitude tells which.
        const std::size_t intEnd = point == std::string::npos ? mantissaEnd : point;
        const long long magnitude = firstNonZero < intEnd
                                        ? static_cast<long long>(intEnd - firstNonZero) - 1 + exponent
                                        : -static_cast<long long>(firstNonZero - intEnd) + exponent;
        if (magnitude > 0) return ReadResult::OutOfRange;
        parsed = 0;  // too small for a double
    } else if (ec != std::errc() || end != last) {
        return ReadResult::NotANumber;
    }
    value = negative ? -parsed : parsed;
    return ReadResult::Ok;
}

std::string FormatNumber(double value, std::string_view separator) {
    if (!std::isfinite(value)) return value != value ? "NaN" : (value < 0 ? "-INF" : "INF");
    if (std::fabs(value) >= 1e18) return WithSeparator(GeneralForm(value), separator);

    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 3);
    std::string text(buf, ec == std::errc() ? end : buf);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();

    const bool negative = !text.empty() && text[0] == '-';
    std::string digits = negative ? text.substr(1) : text;
    if (digits == "0" || digits.empty()) return {};
    if (digits.rfind("0.", 0) == 0) digits.erase(0, 1);  // no zero before the separator
    return WithSeparator((negative ? "-" : "") + digits, separator);
}

}  // namespace numbers
