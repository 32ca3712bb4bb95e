#include "eseries.h"

#include <array>
#include <charconv>
#include <cmath>

namespace eseries {
namespace {

constexpr std::array<int, 12> E12 = {100, 120, 150, 180, 220, 270, 330, 390, 470, 560, 680, 820};
constexpr std::array<int, 24> E24 = {100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
                                     330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910};
constexpr std::array<int, 96> E96 = {
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143, 147, 150, 154, 158,
    162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210, 215, 221, 226, 232, 237, 243, 249, 255,
    261, 267, 274, 280, 287, 294, 301, 309, 316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412,
    422, 432, 442, 453, 464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};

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

}  // namespace

std::span<const int> Mantissas(Series series) {
    switch (series) {
    case Series::E12: return E12;
    case Series::E24: return E24;
    case Series::E96: break;
    }
    return E96;
}

std::string_view Name(Series series) {
    switch (series) {
    case Series::E12: return "E12";
    case Series::E24: return "E24";
    case Series::E96: break;
    }
    return "E96";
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

std::string FormatOhms(double value, std::string_view separator) {
    struct Prefix {
        double scale;
        const char* text;
    };
    static constexpr Prefix prefixes[] = {{1e12, " T"}, {1e9, " G"}, {1e6, " M"}, {1e3, " k"},
                                          {1, " "},     {1e-3, " m"}, {1e-6, " \u00b5"}, {1e-9, " n"},
                                          {1e-12, " p"}};
    const double magnitude = std::fabs(value);
    const Prefix* prefix = &prefixes[4];
    for (const auto& p : prefixes) {
        // Rounded to three digits a value may reach the next prefix (999.9 -> 1 k).
        if (magnitude >= p.scale * (1 - 5e-4)) {
            prefix = &p;
            break;
        }
    }
    if (magnitude == 0) prefix = &prefixes[4];
    const double scaled = value / prefix->scale;
    const double a = std::fabs(scaled);
    const int decimals = a >= 99.95 ? 0 : a >= 9.995 ? 1 : 2;
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, scaled, std::chars_format::fixed, decimals);
    std::string text(buf, ec == std::errc() ? end : buf);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    if (auto p = text.find('.'); p != std::string::npos) text.replace(p, 1, separator);
    return text + prefix->text + "\u03a9";
}

}  // namespace eseries
