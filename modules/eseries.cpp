#include "eseries.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace eseries {
namespace {

// The decades of IEC 60063 as published. E3 to E24 keep their historical
// values (2.7, 3.0, 3.3, 3.6, 3.9, 4.3, 4.7, 8.2 are not the rounded powers of
// 10^(1/24)); E48 and E96 are every fourth and every second E192 value, and
// E192 has 9.20 where the rounded power would be 9.19.
constexpr std::array<int, 3> E3 = {100, 220, 470};
constexpr std::array<int, 6> E6 = {100, 150, 220, 330, 470, 680};
constexpr std::array<int, 12> E12 = {100, 120, 150, 180, 220, 270, 330, 390, 470, 560, 680, 820};
constexpr std::array<int, 24> E24 = {100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
                                     330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910};
constexpr std::array<int, 48> E48 = {100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169,
                                     178, 187, 196, 205, 215, 226, 237, 249, 261, 274, 287, 301,
                                     316, 332, 348, 365, 383, 402, 422, 442, 464, 487, 511, 536,
                                     562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
constexpr std::array<int, 96> E96 = {
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143, 147, 150, 154, 158,
    162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210, 215, 221, 226, 232, 237, 243, 249, 255,
    261, 267, 274, 280, 287, 294, 301, 309, 316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412,
    422, 432, 442, 453, 464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};
constexpr std::array<int, 192> E192 = {
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123, 124, 126,
    127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152, 154, 156, 158, 160,
    162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189, 191, 193, 196, 198, 200, 203,
    205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234, 237, 240, 243, 246, 249, 252, 255, 258,
    261, 264, 267, 271, 274, 277, 280, 284, 287, 291, 294, 298, 301, 305, 309, 312, 316, 320, 324, 328,
    332, 336, 340, 344, 348, 352, 357, 361, 365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417,
    422, 427, 432, 437, 442, 448, 453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530,
    536, 542, 549, 556, 562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673,
    681, 690, 698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988};

constexpr std::array<double, 23> PowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// mantissa (in hundredths) times ten to the power `decade`. Powers of ten are
// exact doubles up to 1e22, so within that range one multiplication or
// division rounds once and 47 hundredths of decade 0 is the double 0.47 that
// a user types.
double Value(int mantissa, int decade) {
    const int k = decade - 2;
    if (k >= 0) return k <= 22 ? mantissa * PowersOfTen[k] : mantissa * std::pow(10.0, k);
    return -k <= 22 ? mantissa / PowersOfTen[-k] : mantissa * std::pow(10.0, k);
}

// The value of the index-th step of a series that goes on without end in
// both directions: index 0 is 1.0 Ω, index n (the series' size) 10 Ω, index
// −n 0.1 Ω.
double StepValue(std::span<const int> mantissas, int index) {
    const int n = static_cast<int>(mantissas.size());
    const int decade = index >= 0 ? index / n : -((-index + n - 1) / n);
    return Value(mantissas[index - decade * n], decade);
}

std::vector<double> AllValues(Series series) {
    const auto mantissas = Mantissas(series);
    std::vector<double> values;
    values.reserve(mantissas.size() * (HighestDecade - LowestDecade + 1));
    for (int d = LowestDecade; d <= HighestDecade; ++d)
        for (int m : mantissas) values.push_back(Value(m, d));
    return values;
}

}  // namespace

std::span<const int> Mantissas(Series series) {
    switch (series) {
    case Series::E3: return E3;
    case Series::E6: return E6;
    case Series::E12: return E12;
    case Series::E24: return E24;
    case Series::E48: return E48;
    case Series::E96: return E96;
    case Series::E192: break;
    }
    return E192;
}

std::string_view Name(Series series) {
    switch (series) {
    case Series::E3: return "E3";
    case Series::E6: return "E6";
    case Series::E12: return "E12";
    case Series::E24: return "E24";
    case Series::E48: return "E48";
    case Series::E96: return "E96";
    case Series::E192: break;
    }
    return "E192";
}

std::optional<Series> SeriesNamed(std::string_view name) {
    if (name.size() >= 2 && name[0] == 'e') {
        std::string upper(name);
        upper[0] = 'E';
        return SeriesNamed(upper);
    }
    for (Series s : AllSeries)
        if (Name(s) == name) return s;
    return std::nullopt;
}

std::span<const double> Values(Series series) {
    // Built once, on first use (a function-local static is thread-safe).
    static const std::array<std::vector<double>, AllSeries.size()> tables = [] {
        std::array<std::vector<double>, AllSeries.size()> t;
        for (Series s : AllSeries) t[static_cast<std::size_t>(s)] = AllValues(s);
        return t;
    }();
    return tables[static_cast<std::size_t>(series)];
}

std::vector<double> Around(Series series, double value, int steps) {
    if (!(value > 0) || !std::isfinite(value) || steps < 0) return {};
    const auto mantissas = Mantissas(series);
    const int n = static_cast<int>(mantissas.size());
    const int decade = static_cast<int>(std::floor(std::log10(value)));
    // The last step below the value and the step on it, if any. The decades
    // next to the value's cover a log10 that lands a hair off; the first step
    // of the decade below always lies below the value.
    int below = (decade - 1) * n;
    bool on = false;
    for (int i = (decade - 1) * n; i < (decade + 2) * n; ++i) {
        const double v = StepValue(mantissas, i);
        if (std::fabs(v / value - 1) <= SameValue)
            on = true;
        else if (v < value)
            below = i;
    }
    const int first = below - steps + 1;
    const int last = below + (on ? 1 : 0) + steps;
    std::vector<double> values;
    for (int i = std::max(first, LowestDecade * n); i <= std::min(last, (HighestDecade + 1) * n - 1); ++i)
        values.push_back(StepValue(mantissas, i));
    return values;
}

Nearest NearestValues(Series series, double value) {
    if (!(value > 0) || !std::isfinite(value)) return {0, 0};
    const int decade = static_cast<int>(std::floor(std::log10(value)));
    Nearest n{0, 0};
    // The decade of the value and its neighbours cover the edges (9.76 -> 10.0)
    // and a log10 that lands a hair off.
    for (int d = decade - 1; d <= decade + 1; ++d) {
        for (int m : Mantissas(series)) {
            const double v = Value(m, d);
            if (v <= value && v > n.below) n.below = v;
            if (v >= value && (n.above == 0 || v < n.above)) n.above = v;
        }
    }
    return n;
}

}  // namespace eseries
