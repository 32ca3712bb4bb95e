#pragma once
// Standard resistor values of the IEC 60063 series E3 to E192, the nearest of
// them below and above a calculated resistance, and the values a few steps of
// a series around it.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eseries {

enum class Series : std::uint8_t { E3, E6, E12, E24, E48, E96, E192 };

inline constexpr std::array<Series, 7> AllSeries = {Series::E3,  Series::E6,  Series::E12, Series::E24,
                                                    Series::E48, Series::E96, Series::E192};

// The mantissas of one decade (1.0 .. 9.x) in hundredths: 100, 120, 150 ...
std::span<const int> Mantissas(Series series);
std::string_view Name(Series series);  // "E3" ... "E192"

// The series of a name as Name writes it; the letter may be lower case
// ("e24"). Nothing else is a series name: no blanks, no leading zeros.
std::optional<Series> SeriesNamed(std::string_view name);

// The parts one can buy: every mantissa times 10^d for d from LowestDecade to
// HighestDecade, that is from 1 mΩ up to the last mantissa of 10^7 (91 MΩ
// in E24, 98.8 MΩ in E192).
inline constexpr int LowestDecade = -3;
inline constexpr int HighestDecade = 7;

// Every series value from 10^LowestDecade up, ascending. Each is the double
// nearest its decimal value (47 hundredths of decade 0 is the double 0.47).
std::span<const double> Values(Series series);

// A value counts as the series value v when it lies within this relative
// distance of v (the rounding of a calculated value is no step away).
inline constexpr double SameValue = 1e-12;

// The series values within `steps` steps of the series on each side of a
// positive, finite value: the `steps` values below it and the `steps` values
// above it, and the value itself where it is a series value (within
// SameValue). The steps are counted along the series as it goes on beyond
// 10^LowestDecade and 10^HighestDecade, but only values within that range
// are returned, ascending: a value far outside the range has none. Anything
// but a positive, finite value has none either.
std::vector<double> Around(Series series, double value, int steps);

struct Nearest {
    double below;  // largest series value not above the value
    double above;  // smallest series value not below it (equal to below on a series value)
};

// For a positive, finite value, in whatever decade it lies; anything else
// has no standard neighbours (both fields 0).
Nearest NearestValues(Series series, double value);

}  // namespace eseries
