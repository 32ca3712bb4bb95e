#include "common/standardtip.h"

#include <charconv>
#include <cmath>

#include "common/numbers.h"
#include "modules/eseries.h"

namespace standardtip {
namespace {

// "+0.71 %", "-1.73 %": the deviation of a standard value from the ideal one.
std::string Deviation(double standard, double ideal, std::string_view separator) {
    const double percent = (standard - ideal) / ideal * 100;
    // Two decimals, unless they would show a deviation that is not zero as
    // zero ("+0.003 %").
    std::string text = percent > 0 ? "+" : "";
    if (percent != 0 && std::fabs(percent) < 0.005) {
        text += numbers::FormatValue(percent, separator);
    } else {
        char buf[64];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, percent, std::chars_format::fixed, 2);
        std::string digits(buf, ec == std::errc() ? end : buf);
        if (auto p = digits.find('.'); p != std::string::npos) digits.replace(p, 1, separator);
        text += digits;
    }
    text += " %";
    return text;
}

}  // namespace

std::string NearestValuesText(double ohms, std::string_view heading, std::string_view separator) {
    if (!(ohms > 0) || !std::isfinite(ohms)) return {};
    auto standard = [&](double v) {
        return eseries::FormatOhms(v, separator) + " (" + Deviation(v, ohms, separator) + ")";
    };
    std::string text(heading);
    for (auto series : {eseries::Series::E12, eseries::Series::E24, eseries::Series::E96}) {
        const auto n = eseries::NearestValues(series, ohms);
        text += '\n';
        text += eseries::Name(series);
        text += ":  " + standard(n.below);
        if (n.above != n.below) text += "  \u2013  " + standard(n.above);
    }
    return text;
}

}  // namespace standardtip
