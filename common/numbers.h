#pragma once
// Numbers as the user types them into a Value cell and as the program shows
// them: values, quantities with their unit, percentages. Standard library
// only.

#include <string>
#include <string_view>

namespace numbers {

// How the user's locale writes numbers; UTF-8 texts.
struct Notation {
    std::string decimal = ".";  // decimal separator, e.g. ".", ",", "\u066B"
    std::string group = ",";    // digit-group separator; empty when there is none
};

enum class ValueResult {
    Ok,              // a number; the reading's value is set
    NotANumber,      // the text does not follow the syntax below
    OutOfRange,      // a number whose magnitude is beyond the range of a double, or
                     // not zero but too small for one ("1e-400")
    Ambiguous,       // digits grouped like thousands ("10,000"): no value is taken
    WrongUnit,       // a number with a unit other than the row's ("12 V" for a resistance)
    NotAllowedHere,  // a loss in dB where the row takes none
};

// What the row a text is typed into takes after its number.
struct Accept {
    // The row's unit as its circuit names it: "Ω", "V", "A", "W", "dB", or
    // one of them with a prefix ("mA", "mm"); "m" is the metre. Empty: none.
    std::string_view unit;
    bool loss = false;   // also a loss in dB below another row ("20 dB"): an attenuator's Uout
    bool power = false;  // also a power in W or dBm ("2 W", "33 dBm"): an attenuator's Uin
};

// A power typed in place of a voltage.
enum class Power : unsigned char {
    None,
    Watts,              // "2 W", "500 mW": the value is in watts
    DecibelMilliwatts,  // "33 dBm": the value is the level in dBm
};

struct Reading {
    ValueResult result = ValueResult::NotANumber;
    double value = 0;       // the number (0 unless Ok) in the row's unit; with decibels, the loss
                            // in dB; with power, the power in watts or the level in dBm
    bool decibels = false;  // the text was a loss such as "20 dB"
    Power power = Power::None;  // the text was a power such as "2 W" or "33 dBm"
    bool prefixed = false;  // written with an SI prefix or as a resistor code ("4.7k", "4k7")
    bool withUnit = false;  // written with the row's unit ("10 kΩ", "12V")
    std::string unit;       // WrongUnit, NotAllowedHere: the unit as the program writes it ("V", "dB")
};

// Reads what the user types into a Value cell or gives on the command line.
// The whole text counts, however long; spaces and tabs around the number
// are allowed. The number is one of
//   - an optional sign, digits with at most one decimal mark and at least
//     one digit, and an optional exponent (E or e, optional sign, digits);
//     the decimal marks are the point, the comma and the notation's decimal
//     separator (unless it holds an ASCII letter, digit, sign or blank), so
//     "1,5" is 1.5 everywhere;
//   - such a number without exponent followed, directly or after one space,
//     by an SI prefix: p n u µ (U+00B5 or U+03BC) m k K M G T, where m is
//     milli, M mega and K kilo ("4.7k", "100 µ");
//   - a resistor code: an optional sign, then a prefix letter or R (or r) in place
//     of the decimal mark, digits on at least one side, no blank, no
//     exponent ("4k7", "2R2", "R47", "4R");
//   - with `accept.loss`, a number as in the first form followed,
//     directly or after one space, by dB in any case ("20 dB"): the reading
//     is the loss, with `decibels` set. Elsewhere such a text is
//     NotAllowedHere (unless dB is the row's unit);
//   - with `accept.power`, a power: a number followed, directly or after one
//     space, by W with an optional SI prefix ("2 W", "500 mW", "1.5kW"; the
//     value in watts) or by dBm in any case ("33 dBm", the level), with
//     `power` set. Elsewhere W is a unit like the others and dBm is
//     NotAllowedHere.
// After the number, its prefix or its code, directly or after one space,
// may come a unit: Ω (U+03A9 or U+2126), ohm or ohms in any case, V or v,
// A, W, Hz, F, H, dB in any case, and m (the metre) where the row's unit is
// in metres. A prefix is written directly before the unit ("10 kΩ", "4k7Ω",
// "2.2 kohm", "100 mA"); dB takes none, and an exponent form only the unit
// ("1e3 Ω"). The row's unit (whatever its prefix: "0.1 A" in a row in mA is
// 100) sets `withUnit`; another is WrongUnit, naming it in `unit`.
// The value is the decimal number written, in the row's unit, rounded once
// ("100u" is the double nearest 0.0001). Not zero but too small for a
// double is OutOfRange, as is too large.
// Ambiguous, when the notation groups with "," (or ".") and the number
// before any exponent, prefix or dB is 1 to 3 digits not starting with 0,
// then one or more groups of that separator and three digits, then
// optionally the other mark ("." or ",") and digits: "10,000", "1,000.5"
// ("10.000" when grouping with "."). "1,5", "0,001", "1,0000" are decimals.
// Syntax first, then grouping, then the unit, then the range decide.
Reading ReadValue(std::string_view text, const Notation& notation, const Accept& accept);

// The output voltage for a loss of `db` decibels below `uin`:
// uin / 10^(db/20), computed in long double and rounded once. False, with
// `uout` left alone, when either input or the result is not a finite double.
bool VoltageFromLoss(double uin, double db, double& uout);

// The voltage that delivers `power` (in `unit`, watts or dBm) into `ohms`:
// √(P·Z), computed in long double and rounded once. False, with `volts`
// left alone, for a negative power or resistance, and when either input or
// the result is not a finite double.
bool VoltageFromPower(double power, Power unit, double ohms, double& volts);

// Every number the program shows goes through one form: significant digits
// with trailing zeros dropped, no digit grouping, the locale's decimal
// `separator` (UTF-8), and never an exponent after "E": beyond the range of
// the form the power of ten in superscript ("1.5×10¹⁸"). An infinity is "∞"
// or "-∞", NaN the no-value mark alone, 0 and -0 "0"; rounding may carry
// into the next power (0.999996 is "1"). The unit follows after a blank.

// A number without unit as a plain decimal of five significant digits
// ("1234.6", "0.00012", "12"), from 1×10⁻¹⁰ to below 1×10¹⁵; beyond them the
// power of ten ("1.5×10¹⁸").
std::string FormatValue(double value, std::string_view separator = ".");

// What a Value cell shows once its text has been read as `reading` (Ok):
// the shown form of the value when that reads back to exactly the same
// double, else the text as typed. A text with an SI prefix, a resistor code,
// a unit or a loss in dB stays as typed ("4k7", "12 V", "20 dB"), and so does one whose
// shown form would round ("1.99526" is not rewritten as "1.9953").
std::string ShownInput(std::string_view typed, const Reading& reading, const Notation& notation);

// The mark for a value that is not there or not a number: "—".
inline constexpr std::string_view NoValue = "\u2014";

enum class Digits : unsigned char {
    Three,  // three significant digits: power and voltage ("1.64 W", "941 µW")
    Part,   // a part's value: three significant digits, five where three do not name it
            // ("4.7 kΩ", "4.7123 kΩ")
    Shown,  // five significant digits: calculated values and figures ("40.909 Ω", "21.964 kΩ")
};

// A quantity in `unit` in engineering notation: the number as `digits`
// says, a blank, an SI prefix from f to T and the unit ("4.7 kΩ", "81.8 mW",
// "1 kΩ" for 999.9996 Ω, "100 µA"); beyond the prefixes the power of ten
// ("2×10⁻¹⁶ W", "1.2346×10¹⁵ Ω"). A unit with its own prefix counts from it
// (1500 in "mA" is "1.5 A"). A unit that takes no prefix (dB, %) gets the
// plain decimal of FormatValue ("19.556 dB"). "∞ W", "-∞ Ω"; NoValue alone
// for NaN.
std::string FormatQuantity(double value, std::string_view unit, std::string_view separator = ".",
                           Digits digits = Digits::Three);

enum class PercentDigits : unsigned char {
    Shown,  // four significant digits, plain decimals: "+0.07326 %", "-4.667 %", "-1 %", "0.0001169 %"
    Two,    // two decimals ("-1.00 %", "0.00 %"), the shown form where they would show a deviation as 0
};

// A relative deviation in percent: "+0.071 %", "-4.667 %", "0.0004 %". One
// below 1e-12 (eseries::SameValue) is the rounding of the calculation and
// shows as "0 %" (never "-0 %"). `sign` writes "+" before a positive one.
// "∞ %" for an infinite one, NoValue for NaN.
std::string PercentText(double fraction, bool sign, std::string_view separator = ".",
                        PercentDigits digits = PercentDigits::Shown);

// A level or difference in decibels: five significant digits and " dB",
// "+" before a positive one with `sign` ("-0.44368 dB", "+0.02 dB", "33.759 dB"); one
// below 1e-12 dB shows as "0 dB"; NoValue for NaN.
std::string DecibelText(double db, bool sign, std::string_view separator = ".");

}  // namespace numbers
