#pragma once
// The tooltip of a calculated resistance: the standard values of the E12,
// E24 and E96 series on either side of it and how far each is off. Built from
// plain data, so it needs no window.

#include <string>
#include <string_view>

namespace standardtip {

// `heading` ("Nearest standard values:") on the first line, then one line per
// series: "E96:  40.2 Ω (-1.73 %)  –  41.2 Ω (+0.71 %)"; a value that is a
// series value names it once. The empty text for a value that is not
// positive and finite. `separator` is the locale's decimal separator (UTF-8).
std::string NearestValuesText(double ohms, std::string_view heading, std::string_view separator = ".");

}  // namespace standardtip
