#include "numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace numbers {
namespace {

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

// "1.50000000000000e+18" -> "1.5E18", "-9.900e-05" -> "-9.9E-5"
std::string ExponentForm(const std::string& scientific) {
    const auto e = scientific.find('e');
    std::string mantissa = scientific.substr(0, e);
    std::string exponent = scientific.substr(e + 1);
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

std::string GeneralForm(double value) {
    std::string text = Scientific(value, 15);
    // Near the largest double, 15 digits can round up beyond it: the shown
    // value would no longer read back. 14 digits stay below it.
    double back = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), back).ec == std::errc::result_out_of_range)
        text = Scientific(value, 14);
    return ExponentForm(text);
}

// The value rounded to `decimals` decimals; unless `keepZeros`, trailing
// zeros and a bare point dropped.
std::string Fixed(double value, int decimals, bool keepZeros = false) {
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    std::string text(buf, ec == std::errc() ? end : buf);
    if (!keepZeros && text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

// The decimal exponent of a text written by Scientific.
int ExponentOf(const std::string& scientific) {
    int exponent = 0;
    const auto e = scientific.find('e');
    std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1),
                    scientific.data() + scientific.size(), exponent);
    return exponent;
}

std::string NonFinite(double value) { return value != value ? "NaN" : (value < 0 ? "-INF" : "INF"); }

// ---- Reading values -------------------------------------------------------

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The notation's decimal separator, when it can serve as a decimal mark
// without being mistaken for a digit, a sign, a blank, a letter or an exponent.
std::string_view UsableDecimal(const Notation& notation) {
    for (char c : notation.decimal) {
        const bool alnum = IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (alnum || IsBlank(c) || c == '+' || c == '-') return {};
    }
    return notation.decimal;
}

// The length of the decimal mark at `i`, or 0.
std::size_t DecimalMarkAt(std::string_view s, std::size_t i, std::string_view decimal) {
    if (!decimal.empty() && s.substr(i, decimal.size()) == decimal) return decimal.size();
    return i < s.size() && (s[i] == '.' || s[i] == ',') ? 1 : 0;
}

struct Prefix {
    std::size_t length = 0;  // 0: no prefix
    int exponent = 0;
};

// The SI prefix at `i`, or the resistor code's R (or r) when `r` is true.
Prefix PrefixAt(std::string_view s, std::size_t i, bool r) {
    if (i >= s.size()) return {};
    switch (s[i]) {
        case 'p': return {1, -12};
        case 'n': return {1, -9};
        case 'u': return {1, -6};
        case 'm': return {1, -3};
        case 'k':
        case 'K': return {1, 3};
        case 'M': return {1, 6};
        case 'G': return {1, 9};
        case 'T': return {1, 12};
        case 'R':
        case 'r': return r ? Prefix{1, 0} : Prefix{};
        default: break;
    }
    const std::string_view rest = s.substr(i);
    if (rest.starts_with("\xC2\xB5") || rest.starts_with("\xCE\xBC")) return {2, -6};  // micro sign, mu
    return {};
}

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
    return true;
}

// The unit a whole text names, as the program writes it; empty for none.
// "m" is the metre only where `metre` is true (elsewhere it is milli).
std::string_view UnitNamed(std::string_view s, bool metre) {
    struct Spelling {
        std::string_view text, unit;
        bool anyCase;
    };
    static constexpr std::array<Spelling, 12> Spellings = {{
        {"\u03a9", "\u03a9", false}, {"\u2126", "\u03a9", false}, {"ohm", "\u03a9", true},
        {"ohms", "\u03a9", true},    {"V", "V", true},            {"A", "A", false},
        {"W", "W", false},           {"Hz", "Hz", false},         {"F", "F", false},
        {"H", "H", false},           {"dB", "dB", true},          {"dBm", "dBm", true},
    }};
    for (const Spelling& spelling : Spellings)
        if (spelling.anyCase ? SameLetters(s, spelling.text) : s == spelling.text) return spelling.unit;
    return metre && s == "m" ? std::string_view("m") : std::string_view();
}

// dB and dBm take no prefix.
bool IsLevel(std::string_view unit) { return unit == "dB" || unit == "dBm"; }

// A row's unit taken apart: "mA" is the ampere and 10^-3.
struct RowUnit {
    std::string_view base;  // as UnitNamed writes it, or the unit itself when it names none
    int exponent = 0;
};

RowUnit RowUnitOf(std::string_view unit) {
    if (const std::string_view base = UnitNamed(unit, true); !base.empty()) return {base, 0};
    if (const Prefix prefix = PrefixAt(unit, 0, false); prefix.length && prefix.length < unit.size())
        if (const std::string_view base = UnitNamed(unit.substr(prefix.length), true); !base.empty() && !IsLevel(base))
            return {base, prefix.exponent};
    return {unit, 0};
}

// What follows a number: nothing, a prefix, a unit, or a prefix joined to a
// unit (not to dB). `read` is false when the text is none of them.
struct Suffix {
    bool read = false;
    int exponent = 0;
    bool prefixed = false;
    std::string_view unit;
};

Suffix SuffixOf(std::string_view s, bool metre, bool prefixAllowed) {
    if (s.empty()) return {true, 0, false, {}};
    if (const std::string_view unit = UnitNamed(s, metre); !unit.empty()) return {true, 0, false, unit};
    if (!prefixAllowed) return {};
    const Prefix prefix = PrefixAt(s, 0, false);
    if (!prefix.length) return {};
    if (prefix.length == s.size()) return {true, prefix.exponent, true, {}};
    const std::string_view unit = UnitNamed(s.substr(prefix.length), metre);
    if (unit.empty() || IsLevel(unit)) return {};
    return {true, prefix.exponent, true, unit};
}

// `s` without one leading space.
std::string_view AfterOneSpace(std::string_view s) { return !s.empty() && s[0] == ' ' ? s.substr(1) : s; }

// Digits grouped like thousands: 1 to 3 digits not starting with 0, one or
// more groups of `group` and three digits, optionally `decimal` and digits.
bool LooksGrouped(std::string_view m, char group, char decimal) {
    std::size_t i = 0;
    while (i < m.size() && IsDigit(m[i])) ++i;
    if (i < 1 || i > 3 || m[0] == '0') return false;
    std::size_t groups = 0;
    while (i + 4 <= m.size() && m[i] == group && IsDigit(m[i + 1]) && IsDigit(m[i + 2]) && IsDigit(m[i + 3])) {
        i += 4;
        ++groups;
    }
    if (groups == 0) return false;
    if (i < m.size() && m[i] == decimal)
        for (++i; i < m.size() && IsDigit(m[i]);) ++i;
    return i == m.size();
}

// The double nearest to the decimal number `integer`.`fraction` E `exponent`
// (digit strings, at least one digit between them, of any length); false
// when its magnitude is beyond a double, or it is not zero but too small for
// one. The significant digits alone go to from_chars, with the exponent of
// their first digit, so no length of zeros before or after them moves it.
bool DecimalValue(const std::string& integer, const std::string& fraction, long long exponent, double& value) {
    const std::string digits = integer + fraction;
    const std::size_t first = digits.find_first_not_of('0');
    value = 0;
    if (first == std::string::npos) return true;
    const std::size_t last = digits.find_last_not_of('0');
    // The power of ten of the first significant digit.
    const long long lead = exponent + static_cast<long long>(integer.size()) - 1 - static_cast<long long>(first);
    if (lead > 400 || lead < -400) return false;  // far beyond a double either way
    std::string text(1, digits[first]);
    if (last > first) text.append(".").append(digits, first + 1, last - first);
    text.append("e").append(std::to_string(lead));
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {  // overflow, or underflow of a number not zero
        value = 0;
        return false;
    }
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

Reading ReadValue(std::string_view text, const Notation& notation, const Accept& accept) {
    Reading reading;
    std::string_view s = text;
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    const std::string_view decimal = UsableDecimal(notation);
    const RowUnit row = RowUnitOf(accept.unit);
    const bool metre = row.base == "m";

    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

    // The digits and decimal marks of the number.
    const std::size_t mantissaStart = i;
    std::string integer, fraction;
    int marks = 0;
    for (;;) {
        if (i < s.size() && IsDigit(s[i])) {
            (marks ? fraction : integer) += s[i++];
        } else if (const std::size_t mark = DecimalMarkAt(s, i, decimal)) {
            ++marks;
            i += mark;
        } else {
            break;
        }
    }
    const std::string_view mantissa = s.substr(mantissaStart, i - mantissaStart);

    // What follows: an exponent and a unit, a resistor code's letter and
    // digits and a unit, or a prefix, a unit or both.
    long long exponent = 0;
    std::string_view unit;
    bool prefixed = false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativeExponent = s[i++] == '-';
        const std::size_t start = i;
        while (i < s.size() && IsDigit(s[i])) {
            // Saturated far beyond any number of digits a text can hold.
            if (exponent < 1000000000000LL) exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (i == start) return reading;
        if (negativeExponent) exponent = -exponent;
        const Suffix suffix = SuffixOf(AfterOneSpace(s.substr(i)), metre, false);
        if (!suffix.read || (i < s.size() && suffix.unit.empty())) return reading;
        unit = suffix.unit;
    } else if (i < s.size()) {
        // A resistor code, the letter in place of the decimal mark ("4k7",
        // "R47", "4R", "4k7Ω"); "4k" is read as a prefix, the same value.
        const Prefix code = PrefixAt(s, i, true);
        std::size_t end = i + code.length;
        while (end < s.size() && IsDigit(s[end])) ++end;
        const std::string_view digits = s.substr(i + code.length, end - i - code.length);
        const std::string_view rest = s.substr(end);
        const Suffix codeUnit = SuffixOf(digits.empty() ? rest : AfterOneSpace(rest), metre, false);
        if (code.length && marks == 0 && (!digits.empty() || code.exponent == 0) && codeUnit.read && !IsLevel(codeUnit.unit) && (rest.empty() || !codeUnit.unit.empty())) {
            fraction = std::string(digits);
            exponent = code.exponent;
            prefixed = true;
            unit = codeUnit.unit;
        } else {
            const Suffix suffix = SuffixOf(AfterOneSpace(s.substr(i)), metre, true);
            if (!suffix.read || (!suffix.prefixed && suffix.unit.empty())) return reading;
            exponent = suffix.exponent;
            prefixed = suffix.prefixed;
            unit = suffix.unit;
        }
    }
    if (integer.empty() && fraction.empty()) return reading;

    const std::string& group = notation.group;
    if (marks > 0 && ((group == "," && LooksGrouped(mantissa, ',', '.')) ||
                      (group == "." && LooksGrouped(mantissa, '.', ',')))) {
        reading.result = ValueResult::Ambiguous;
        return reading;
    }
    if (marks > 1) return reading;

    // The unit: the row's, a loss or a power where the row takes one, or refused.
    bool decibels = false, withUnit = false;
    Power power = Power::None;
    if (unit == "dB" && accept.loss) {
        decibels = true;
    } else if (accept.power && unit == "W" && row.base != "W") {
        power = Power::Watts;
    } else if (accept.power && unit == "dBm") {
        power = Power::DecibelMilliwatts;
    } else if (!unit.empty() && unit == row.base) {
        withUnit = true;
        exponent -= row.exponent;
    } else if (!unit.empty()) {
        reading.result = IsLevel(unit) ? ValueResult::NotAllowedHere : ValueResult::WrongUnit;
        reading.unit = std::string(unit);
        return reading;
    }

    double value = 0;
    if (!DecimalValue(integer, fraction, exponent, value)) {
        reading.result = ValueResult::OutOfRange;
        return reading;
    }
    reading.result = ValueResult::Ok;
    reading.value = negative ? -value : value;
    reading.decibels = decibels;
    reading.power = power;
    reading.prefixed = prefixed;
    reading.withUnit = withUnit;
    return reading;
}

bool VoltageFromLoss(double uin, double db, double& uout) {
    if (!std::isfinite(uin) || !std::isfinite(db)) return false;
    const long double ratio = std::pow(10.0L, static_cast<long double>(db) / 20.0L);
    const long double result = static_cast<long double>(uin) / ratio;
    if (!std::isfinite(result)) return false;  // uin / 0, 0 / 0
    const double rounded = static_cast<double>(result);
    if (!std::isfinite(rounded)) return false;
    uout = rounded;
    return true;
}

bool VoltageFromPower(double power, Power unit, double ohms, double& volts) {
    if (!std::isfinite(power) || !std::isfinite(ohms) || ohms < 0) return false;
    long double watts = power;
    if (unit == Power::DecibelMilliwatts) watts = std::pow(10.0L, static_cast<long double>(power) / 10.0L) / 1000.0L;
    if (watts < 0) return false;
    const double rounded = static_cast<double>(std::sqrt(watts * static_cast<long double>(ohms)));
    if (!std::isfinite(rounded)) return false;
    volts = rounded;
    return true;
}

std::string FormatValue(double value, std::string_view separator) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (value == 0) return "0";
    if (std::fabs(value) >= 1e18) return WithSeparator(GeneralForm(value), separator);

    // The branch follows the magnitude of the value rounded to four
    // significant digits: 0.99996 is shown as 1, 9.99996E-5 as 0.0001.
    const std::string text = Scientific(value, 4);
    const int exponent = ExponentOf(text);
    if (exponent >= 0) return WithSeparator(Fixed(value, 3), separator);
    if (exponent >= -4) return WithSeparator(Fixed(value, 3 - exponent), separator);
    // Four digits stay within 0.05 % on reading back among the subnormals
    // too, where neighbouring doubles lie far apart.
    return WithSeparator(ExponentForm(text), separator);
}

std::string ShownInput(std::string_view typed, const Reading& reading, const Notation& notation) {
    if (reading.prefixed || reading.decibels || reading.power != Power::None || reading.withUnit)
        return std::string(typed);
    const std::string_view decimal = UsableDecimal(notation);
    std::string shown = FormatValue(reading.value, decimal.empty() ? "." : decimal);
    const Reading back = ReadValue(shown, notation, {});
    if (back.result != ValueResult::Ok || back.value != reading.value) return std::string(typed);
    return shown;
}

std::string ShownOrNone(double value, std::string_view separator) {
    return value != value ? std::string(NoValue) : FormatValue(value, separator);
}

std::string BoundText(double value, std::string_view unit, std::string_view separator) {
    if (std::isinf(value)) return value > 0 ? "\u221e" : "-\u221e";
    if (value != value) return std::string(NoValue);
    std::string text = FormatValue(value, separator);
    if (!unit.empty()) text.append(" ").append(unit);
    return text;
}

std::string FormatQuantity(double value, std::string_view unit, std::string_view separator, Digits digits) {
    if (value != value) return std::string(NoValue);
    const double magnitude = std::fabs(value);
    // Zero, not finite, or too small for the smallest prefix: the shown form, never 0.
    if (value == 0 || !std::isfinite(value) || magnitude < 1e-15)
        return FormatValue(value, separator).append(" ").append(unit);
    // Far beyond the largest prefix: the number with an exponent, not a
    // hundred digits before it ("8.18E99 Ω").
    if (magnitude >= 1e15) {
        const std::string number = digits == Digits::Three ? ExponentForm(Scientific(value, 3)) : FormatValue(value);
        return WithSeparator(number, separator).append(" ").append(unit);
    }
    static constexpr std::array<std::string_view, 9> Prefixes = {"f", "p", "n", "\u00b5", "m", "", "k", "M", "G"};
    constexpr int Unit = 5;  // index of the prefix-less unit
    constexpr int First = -Unit, Last = static_cast<int>(Prefixes.size()) - 1 - Unit;
    const auto mantissaAt = [magnitude](int step) { return magnitude / std::pow(10.0, 3 * step); };
    int step = std::clamp(static_cast<int>(std::floor(std::log10(magnitude) / 3)), First, Last);
    while (step > First && mantissaAt(step) < 1) --step;  // log10 a hair above an exact power
    std::string number;
    for (;;) {
        const double mantissa = mantissaAt(step);
        const int whole = mantissa < 1 ? 1 : static_cast<int>(std::floor(std::log10(mantissa))) + 1;
        number = Fixed(mantissa, digits == Digits::Three ? std::max(0, 3 - whole) : 3);
        // 999.96 rounds to 1000: one prefix up, unless there is none.
        if (step == Last || number.size() < 4 || number.find('.') != std::string::npos) break;
        ++step;
    }
    std::string text = value < 0 ? "-" : "";
    text.append(WithSeparator(std::move(number), separator)).append(" ");
    return text.append(Prefixes[step + Unit]).append(unit);
}

std::string PercentText(double fraction, bool sign, std::string_view separator, PercentDigits digits) {
    if (fraction != fraction) return std::string(NoValue);
    // Below eseries::SameValue it is the rounding of the calculation, not a
    // deviation (and no "-0 %" either).
    const double percent = std::fabs(fraction) < 1e-12 ? 0 : fraction * 100;
    std::string text = sign && percent > 0 ? "+" : "";
    if (digits == PercentDigits::Two && std::isfinite(percent) && (percent == 0 || std::fabs(percent) >= 0.005))
        text += WithSeparator(Fixed(percent, 2, true), separator);
    else
        text += FormatValue(percent, separator);
    return text + " %";
}

std::string DecibelText(double db, bool sign, std::string_view separator) {
    if (db != db) return std::string(NoValue);
    if (std::fabs(db) < 1e-12) db = 0;
    return (sign && db > 0 ? "+" : "") + FormatValue(db, separator) + " dB";
}

}  // namespace numbers
