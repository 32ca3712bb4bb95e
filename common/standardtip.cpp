#include "common/standardtip.h"

#include <cmath>

#include "common/numbers.h"
#include "modules/eseries.h"

namespace standardtip {

std::string NearestValuesText(double ohms, std::string_view heading, std::string_view separator) {
    if (!(ohms > 0) || !std::isfinite(ohms)) return {};
    // "40.2 Ω (-1.73 %)": a standard value and how far it is off the ideal one.
    auto standard = [&](double v) {
        return numbers::FormatQuantity(v, "\u03a9", separator, numbers::Digits::Part) + " (" +
               numbers::PercentText((v - ohms) / ohms, true, separator, numbers::PercentDigits::Two) + ")";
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
