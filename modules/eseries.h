#pragma once
// Standard resistor values of the IEC 60063 series E12, E24 and E96, and the
// nearest of them below and above a calculated resistance.

#include <span>
#include <string>
#include <string_view>

namespace eseries {

enum class Series { E12, E24, E96 };

// The mantissas of one decade (1.0 .. 9.x) in hundredths: 100, 120, 150 ...
std::span<const int> Mantissas(Series series);
std::string_view Name(Series series);  // "E12", "E24", "E96"

struct Nearest {
    double below;  // largest series value not above the value
    double above;  // smallest series value not below it (equal to below on a series value)
};

// For a positive, finite value; anything else has no standard neighbours
// (both fields 0).
Nearest NearestValues(Series series, double value);

// A resistance with an engineering prefix and at most three significant
// digits, trailing zeros dropped: "4.7 kΩ", "40.2 Ω", "1.5 MΩ", "100 mΩ".
// `separator` is the decimal separator to use (UTF-8).
std::string FormatOhms(double value, std::string_view separator = ".");

}  // namespace eseries
