#pragma once
// Numbers as the user types them into a Value cell and as the program shows
// them. Standard library only.

#include <string>
#include <string_view>

namespace numbers {

enum class ReadResult {
    Ok,          // a number; the value is set
    NotANumber,  // the text does not follow the number syntax
    OutOfRange,  // a number whose magnitude is beyond the range of a double
};

// Reads a number: optional leading blanks (spaces, tabs), an optional sign,
// decimal digits with at most one point and at least one digit, an optional
// exponent (E or e, optional sign, digits), and nothing after. Commas count
// as points, and only the first 255 characters are read. A number too small
// for a double reads as zero.
ReadResult ReadNumber(std::string_view text, double& value);

// The value in the pattern "######.###": rounded to three decimals, trailing
// zeros dropped, no zero before the separator, no grouping; the empty text
// when it rounds to zero. From 1E18 on, the general form: at most 15
// significant digits and the exponent after "E". `separator` is the
// locale's decimal separator (UTF-8).
std::string FormatNumber(double value, std::string_view separator = ".");

}  // namespace numbers
