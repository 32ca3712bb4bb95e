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

// A finite magnitude rounded to significant digits: d.ddd × 10^exponent,
// `digits` without trailing zeros ("12346", 4 for 12345.6 to five digits).
struct Rounded {
    std::string digits;
    int exponent = 0;
};

Rounded RoundedTo(double magnitude, int significant) {
    const std::string text = Scientific(magnitude, significant);
    const auto e = text.find('e');
    Rounded r;
    for (std::size_t i = 0; i < e; ++i)
        if (IsDigit(text[i])) r.digits += text[i];
    while (r.digits.size() > 1 && r.digits.back() == '0') r.digits.pop_back();
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), r.exponent);
    return r;
}

// The digits with the decimal separator after the first `whole` of them,
// zeros filled in before or after ("0.00012", "12000").
std::string Placed(const std::string& digits, int whole, std::string_view separator) {
    const int count = static_cast<int>(digits.size());
    if (whole <= 0) return "0" + std::string(separator) + std::string(static_cast<std::size_t>(-whole), '0') + digits;
    if (whole >= count) return digits + std::string(static_cast<std::size_t>(whole - count), '0');
    return digits.substr(0, static_cast<std::size_t>(whole)) + std::string(separator) +
           digits.substr(static_cast<std::size_t>(whole));
}

// "×10¹⁵", "×10⁻¹⁶": the power of ten of a number beyond the prefixes.
std::string TimesTenTo(int exponent) {
    static constexpr std::array<std::string_view, 10> Superscripts = {
        "\u2070", "\u00b9", "\u00b2", "\u00b3", "\u2074", "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
    std::string text = "\u00d710";
    if (exponent < 0) text += "\u207b";
    const std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    for (const char d : digits) text += Superscripts[static_cast<std::size_t>(d - '0')];
    return text;
}

// The SI prefixes from femto (10^-15) to tera (10^12), a step of 10^3 each.
constexpr std::array<std::string_view, 10> Prefixes = {"f", "p", "n", "\u00b5", "m", "", "k", "M", "G", "T"};
constexpr int UnitStep = 5;  // index of the prefix-less unit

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

namespace {

// Whether a unit takes an SI prefix: none, or a unit of the reader's list
// (also with its prefix: "mA") other than a level in dB.
bool TakesPrefix(std::string_view unit) {
    const RowUnit row = RowUnitOf(unit);
    return unit.empty() || (!UnitNamed(row.base, true).empty() && !IsLevel(row.base));
}

// The one shown form of a number: `significant` digits, trailing zeros
// dropped, then a blank and the unit, with an SI prefix where the unit takes
// one and `prefixes` is set, else a plain decimal; beyond either the power of
// ten ("1.5×10¹⁸ Ω"). The unit's own prefix counts: 1500 mA is "1.5 A".
std::string Engineering(double value, std::string_view unit, std::string_view separator, int significant,
                        bool prefixes) {
    if (value != value) return std::string(NoValue);
    const std::string sign = std::signbit(value) && value != 0 ? "-" : "";
    const auto withUnit = [](std::string number, std::string_view shownUnit) {
        return shownUnit.empty() ? number : number.append(" ").append(shownUnit);
    };
    if (std::isinf(value)) return withUnit(sign + "\u221e", unit);
    if (value == 0) return withUnit("0", unit);
    const Rounded r = RoundedTo(std::fabs(value), significant);
    if (prefixes && TakesPrefix(unit)) {
        const RowUnit row = RowUnitOf(unit);
        const std::string_view base = unit.empty() ? std::string_view() : row.base;
        const int exponent = r.exponent + row.exponent;
        const int step = (exponent >= 0 ? exponent : exponent - 2) / 3;  // rounded down
        if (step >= -UnitStep && step < static_cast<int>(Prefixes.size()) - UnitStep) {
            const std::string shownUnit = std::string(Prefixes[static_cast<std::size_t>(step + UnitStep)]) + std::string(base);
            return withUnit(sign + Placed(r.digits, exponent - 3 * step + 1, separator), shownUnit);
        }
        return withUnit(sign + Placed(r.digits, 1, separator) + TimesTenTo(exponent), base);
    }
    // Plain decimals from 1×10⁻¹⁰ to fifteen digits before the separator.
    if (r.exponent >= -10 && r.exponent < 15) return withUnit(sign + Placed(r.digits, r.exponent + 1, separator), unit);
    return withUnit(sign + Placed(r.digits, 1, separator) + TimesTenTo(r.exponent), unit);
}

constexpr int ShownDigits = 5;         // calculated values and figures
constexpr int PercentSignificant = 4;  // percentages

}  // namespace

std::string FormatValue(double value, std::string_view separator) {
    return Engineering(value, {}, separator, ShownDigits, false);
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

std::string FormatQuantity(double value, std::string_view unit, std::string_view separator, Digits digits) {
    int significant = ShownDigits;
    if (digits == Digits::Three) {
        significant = 3;
    } else if (digits == Digits::Part) {
        // Three digits where they name the value (every standard value), else five.
        const std::string three = Scientific(std::fabs(value), 3);
        double back = 0;
        std::from_chars(three.data(), three.data() + three.size(), back);
        significant = std::isfinite(value) && value != 0 && std::fabs(back / std::fabs(value) - 1) > 1e-9 ? ShownDigits : 3;
    }
    return Engineering(value, unit, separator, significant, true);
}

std::string PercentText(double fraction, bool sign, std::string_view separator, PercentDigits digits) {
    if (fraction != fraction) return std::string(NoValue);
    // Below eseries::SameValue it is the rounding of the calculation, not a
    // deviation (and no "-0 %" either).
    const double percent = std::fabs(fraction) < 1e-12 ? 0 : fraction * 100;
    const std::string plus = sign && percent > 0 ? "+" : "";
    if (digits == PercentDigits::Two && std::isfinite(percent) && (percent == 0 || std::fabs(percent) >= 0.005))
        return plus + WithSeparator(Fixed(percent, 2, true), separator) + " %";
    return plus + Engineering(percent, "%", separator, PercentSignificant, false);
}

std::string DecibelText(double db, bool sign, std::string_view separator) {
    if (db != db) return std::string(NoValue);
    if (std::fabs(db) < 1e-12) db = 0;
    return (sign && db > 0 ? "+" : "") + Engineering(db, "dB", separator, ShownDigits, false);
}

}  // namespace numbers
