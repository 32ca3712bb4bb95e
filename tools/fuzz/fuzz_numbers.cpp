// The number reader on any text, checked against the syntax it documents
// and against strtod; the shown forms of any double, which must read back
// as the value they show; and the voltage for a loss on any two doubles.

#include <algorithm>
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
#include <utility>

#include "common/numbers.h"

using numbers::Notation;
using numbers::ValueResult;

namespace {

void Check(bool ok, const char* what, std::string_view text) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s, text \"%.*s\"\n", what, static_cast<int>(text.size()), text.data());
        std::abort();
    }
}

// ---- ReadValue ---------------------------------------------------------

const Notation English{".", ","};
const Notation German{",", "."};
const Notation Persian{"\xD9\xAB", "\xD9\xAC"};  // U+066B, U+066C
const Notation Ungrouped{".", ""};

std::string Replaced(std::string s, std::string_view from, std::string_view to) {
    for (std::size_t p = 0; (p = s.find(from, p)) != std::string::npos; p += to.size()) s.replace(p, from.size(), to);
    return s;
}

// The power of ten of a prefix or the resistor code's R (or r).
int Exponent(char prefix) {
    switch (prefix) {
        case 'p': return -12;
        case 'n': return -9;
        case 'u': return -6;
        case 'm': return -3;
        case 'k':
        case 'K': return 3;
        case 'M': return 6;
        case 'G': return 9;
        case 'T': return 12;
        default: return 0;  // R, r
    }
}

bool AllDigits(std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; }

// Thousands grouping: pieces between `group` separators, the first of 1 to 3
// digits not starting with 0, the others of exactly 3, at least two pieces;
// after them optionally `decimal` and digits.
bool Grouped(std::string_view m, char group, char decimal) {
    if (const std::size_t d = m.find(decimal); d != std::string_view::npos) {
        if (!AllDigits(m.substr(d + 1))) return false;
        m = m.substr(0, d);
    }
    std::size_t pieces = 0;
    for (std::size_t start = 0; start <= m.size(); ++pieces) {
        const std::size_t end = std::min(m.find(group, start), m.size());
        const std::string_view piece = m.substr(start, end - start);
        const bool fits = pieces == 0 ? !piece.empty() && piece.size() <= 3 && piece[0] != '0' : piece.size() == 3;
        if (!fits || !AllDigits(piece)) return false;
        start = end + 1;
    }
    return pieces >= 2;
}

// The documented rules, written out once more, taking the text apart from
// its end: a dB or a prefix, then an exponent, then a number or a resistor
// code. The notation's separator is made "#" and the micro signs "u".
struct Expected {
    ValueResult result = ValueResult::NotANumber;
    double value = 0;  // from strtod; valid when result is Ok
    bool decibels = false;
};

Expected ExpectedReading(std::string_view text, const Notation& notation, bool decibelsAllowed) {
    std::string s(text);
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos || s.find('#') != std::string::npos) return {};
    s = s.substr(first, s.find_last_not_of(" \t") - first + 1);
    if (notation.decimal != "." && notation.decimal != ",") s = Replaced(s, notation.decimal, "#");
    s = Replaced(Replaced(s, "\xC2\xB5", "u"), "\xCE\xBC", "u");

    std::string_view rest = s;
    std::string sign;
    if (rest[0] == '+' || rest[0] == '-') {
        sign = rest[0];
        rest.remove_prefix(1);
    }
    bool decibels = false, prefixed = false;
    int shift = 0;
    const auto unitAfterOneSpace = [&rest](std::size_t length) {
        rest.remove_suffix(length);
        if (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    };
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (rest.size() >= 2 && lower(rest[rest.size() - 2]) == 'd' && lower(rest.back()) == 'b') {
        decibels = true;
        unitAfterOneSpace(2);
    } else if (!rest.empty() && std::string_view("pnumkKMGT").find(rest.back()) != std::string_view::npos) {
        prefixed = true;
        shift = Exponent(rest.back());
        unitAfterOneSpace(1);
    }
    std::string_view exponent;
    if (const std::size_t e = rest.find_first_of("eE"); e != std::string_view::npos) {
        exponent = rest.substr(e);
        rest = rest.substr(0, e);
        std::string_view digits = exponent.substr(1);
        if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
        if (prefixed || digits.empty() || !AllDigits(digits)) return {};
    }

    std::string number;
    if (rest.find_first_not_of("0123456789.,#") == std::string_view::npos) {
        if (rest.find_first_of("0123456789") == std::string_view::npos) return {};
        if ((notation.group == "," && Grouped(rest, ',', '.')) || (notation.group == "." && Grouped(rest, '.', ',')))
            return {ValueResult::Ambiguous};
        number = Replaced(Replaced(std::string(rest), "#", "."), ",", ".");
        if (std::count(number.begin(), number.end(), '.') > 1) return {};
        number += exponent.empty() ? "e" + std::to_string(shift) : std::string(exponent);
    } else {
        // A resistor code: one letter between digits, digits on a side at least.
        const std::size_t letter = rest.find_first_not_of("0123456789");
        const std::string_view before = rest.substr(0, letter), after = rest.substr(letter + 1);
        const bool isCodeLetter = std::string_view("pnumkKMGTRr").find(rest[letter]) != std::string_view::npos;
        if (decibels || prefixed || !exponent.empty() || !isCodeLetter || !AllDigits(after) ||
            before.size() + after.size() == 0)
            return {};
        number = std::string(before) + "." + std::string(after) + "e" + std::to_string(Exponent(rest[letter]));
        if (before.empty()) number.insert(0, "0");
    }
    const std::string decimal = sign + number;
    char* last = nullptr;
    const double value = std::strtod(decimal.c_str(), &last);
    if (*last != '\0') return {};  // cannot happen: only what strtod reads is left
    // A loss where the row takes none is refused once the number is read.
    if (decibels && !decibelsAllowed) return {ValueResult::NotAllowedHere};
    // Too large, or not zero but too small: no double holds it.
    if (std::isinf(value) || (value == 0 && number.find_first_of("123456789") < number.find_first_of("eE")))
        return {ValueResult::OutOfRange};
    return {ValueResult::Ok, value, decibels};
}

void CheckValueReading(std::string_view text) {
    for (const Notation* notation : {&English, &German, &Persian, &Ungrouped}) {
        for (const bool decibelsAllowed : {false, true}) {
            const numbers::Reading reading =
                numbers::ReadValue(text, *notation, numbers::Accept{{}, decibelsAllowed});
            const Expected expected = ExpectedReading(text, *notation, decibelsAllowed);
            // A power only adds forms: a number reads the same where one is
            // allowed, and a power is another unit (W) or a level (dBm) elsewhere.
            const numbers::Reading withPower =
                numbers::ReadValue(text, *notation, numbers::Accept{{}, decibelsAllowed, true});
            if (reading.result == ValueResult::Ok)
                Check(withPower.result == ValueResult::Ok && withPower.value == reading.value &&
                          withPower.power == numbers::Power::None,
                      "a power allowed changes no other reading", text);
            if (withPower.power != numbers::Power::None)
                Check((reading.result == ValueResult::WrongUnit && reading.unit == "W") ||
                          (reading.result == ValueResult::NotAllowedHere && reading.unit == "dBm"),
                      "a power is refused where none is allowed", text);
            if (reading.result == ValueResult::WrongUnit ||
                (reading.result == ValueResult::NotAllowedHere && reading.unit == "dBm")) {
                // A unit or a level in dBm after the number: the rules above know none.
                Check(expected.result == ValueResult::NotANumber && !reading.unit.empty() && reading.value == 0,
                      "a unit is named where the number before it is read", text);
                continue;
            }
            if (reading.result == ValueResult::Ambiguous && expected.result == ValueResult::NotANumber) {
                // A unit after a number grouped like thousands: the grouping
                // is refused first, as the rules say of the number before it.
                const std::size_t last = text.find_last_of("0123456789");
                Check(last != std::string_view::npos && last + 1 < text.size() &&
                          ExpectedReading(text.substr(0, last + 1), *notation, decibelsAllowed).result ==
                              ValueResult::Ambiguous,
                      "digits grouped like thousands before a unit", text);
                continue;
            }
            Check(reading.result == expected.result, "ReadValue follows the rules", text);
            Check(reading.decibels == expected.decibels, "dB where the text says so and the cell allows", text);
            if (reading.result != ValueResult::Ok) {
                Check(reading.value == 0, "no value but 0 without a number", text);
                continue;
            }
            Check(std::isfinite(reading.value), "a read value is finite", text);
            const bool same = reading.value == expected.value &&
                              std::signbit(reading.value) == std::signbit(expected.value);
            Check(same || (reading.value == 0 && std::fabs(expected.value) < DBL_MIN),
                  "the value is the decimal number written, rounded once", text);
        }
    }
}

// ---- FormatValue -------------------------------------------------------

// The shown form of a double: never an exponent after E, never INF or NaN;
// the same with the point and with a separator of several bytes. In the
// range of plain decimals (1×10⁻¹⁰ to below 1×10¹⁵) it reads back within
// its five significant digits, never as zero unless it is zero; beyond it
// the power of ten.
void CheckShownValue(double value) {
    const std::string shown = numbers::FormatValue(value);
    Check(shown.find('E') == std::string::npos && shown.find('e') == std::string::npos &&
              shown.find("INF") == std::string::npos && shown.find("NaN") == std::string::npos,
          "no E notation, no INF, no NaN", shown);
    if (!std::isfinite(value)) {
        Check(shown == (value != value ? std::string(numbers::NoValue) : value < 0 ? "-\u221e" : "\u221e"),
              "the no-value mark for NaN, the infinities as ∞", shown);
        return;
    }
    const std::string arabic = numbers::FormatValue(value, "\xD9\xAB");
    Check(Replaced(arabic, "\xD9\xAB", ".") == shown, "the separator is the only difference", arabic);
    if (value == 0) {
        Check(shown == "0", "zero is 0", shown);
        return;
    }
    Check(shown[0] != '.' && shown.rfind("-.", 0) != 0, "a zero before the separator", shown);
    const double a = std::fabs(value);
    const bool plain = a >= 1e-10 && a < 9.9999e14;
    if (!plain) return;
    Check(shown.find("\u00d710") == std::string::npos, "a plain decimal in its range", shown);
    std::string digits = Replaced(shown, ".", "");
    digits.erase(0, digits.find_first_not_of("-0"));
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    Check(digits.size() <= 5, "five significant digits", shown);
    for (const Notation& notation : {Ungrouped, Notation{"\xD9\xAB", ""}}) {
        const std::string& text = notation.decimal == "." ? shown : arabic;
        const numbers::Reading back = numbers::ReadValue(text, notation, {});
        Check(back.result == ValueResult::Ok && !back.decibels, "the shown form reads back", text);
        Check(back.value != 0, "a value that is not zero is not shown as zero", text);
        Check(std::fabs(back.value - value) <= a * 5e-5, "the shown form is within its five digits", text);
    }
}

// A quantity with its prefix reads back as a Value cell reads it (without
// the unit): within 0.5 % with three significant digits, within 0.005 % with
// five. Only the prefixes a Value cell knows are tried.
void CheckQuantity(double value) {
    if (!std::isfinite(value) || std::fabs(value) < 1e-12 || std::fabs(value) >= 999e12) return;
    for (const auto& [digits, within] : {std::pair{numbers::Digits::Three, 5e-3}, std::pair{numbers::Digits::Shown, 5e-5}}) {
        const std::string text = numbers::FormatQuantity(value, "W", "\xD9\xAB", digits);
        Check(text.ends_with("W"), "the unit at the end", text);
        const numbers::Reading back =
            numbers::ReadValue(std::string_view(text).substr(0, text.size() - 1), Persian, {});
        Check(back.result == ValueResult::Ok, "the number and prefix read back", text);
        Check(std::fabs(back.value - value) <= std::fabs(value) * within, "the quantity is the value, rounded", text);
    }
}

// ---- VoltageFromLoss ---------------------------------------------------

void CheckLoss(double uin, double db) {
    double uout = 12345;
    const bool ok = numbers::VoltageFromLoss(uin, db, uout);
    char text[80];
    std::snprintf(text, sizeof text, "%a V, %a dB", uin, db);
    if (!ok) {
        Check(uout == 12345, "uout is left alone on failure", text);
        // Within these bounds the result is a finite double.
        Check(!(std::isfinite(uin) && std::fabs(uin) <= 1e300 && std::fabs(db) <= 100), "a loss of -100 to 100 dB",
              text);
        return;
    }
    Check(std::isfinite(uout), "a finite result", text);
    Check(uout == 0 || std::signbit(uout) == std::signbit(uin), "the sign of Uin", text);
    if (db >= 0) Check(std::fabs(uout) <= std::fabs(uin), "a loss does not raise the voltage", text);
    if (db <= 0) Check(std::fabs(uout) >= std::fabs(uin), "a gain does not lower it", text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_ALL, "C");  // strtod reads a point
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckValueReading(text);
    double values[2];
    if (size >= sizeof values[0]) {
        std::memcpy(&values[0], data, sizeof values[0]);
        CheckShownValue(values[0]);
        CheckQuantity(values[0]);
    }
    if (size >= sizeof values) {
        std::memcpy(&values[1], data + sizeof values[0], sizeof values[1]);
        CheckLoss(values[0], values[1]);
    }
    return 0;
}
