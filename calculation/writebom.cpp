#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <tuple>

#include "calculation/network.h"
#include "calculation/writers.h"
#include "common/partstext.h"
#include "modules/eseries.h"

namespace calculation {

namespace {

constexpr std::string_view Crlf = "\r\n";

// A text field of RFC 4180, always quoted: a comma, a quote or a line break
// in it, and any decimal comma of the language, cannot split it.
std::string Quoted(std::string_view text) {
    std::string field = "\"";
    for (const char c : text) field.append(c == '"' ? "\"\"" : std::string(1, c));
    return field + "\"";
}

// A plain decimal that reads back to the same double, never an exponent
// ("0.0001", not "1e-04"); empty for one that is not finite.
std::string Number(double value) {
    if (!std::isfinite(value)) return {};
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// The series a part belongs to: the one chosen; for a part the user typed,
// that series when the value is one of it, else none.
std::string SeriesOf(const Result& result, double ohms) {
    const eseries::Series series = result.parts->options.series;
    if (result.partsTyped) {
        const eseries::Nearest near = eseries::NearestValues(series, ohms);
        const auto same = [ohms](double v) { return std::fabs(v / ohms - 1) <= eseries::SameValue; };
        if (!same(near.below) && !same(near.above)) return {};
    }
    return std::string(eseries::Name(series));
}

}  // namespace

bool WriteBom(const Result& result, std::string_view separator, std::ostream& out) {
    if (!result.parts || !result.parts->Ok()) return false;
    const Network network = NetworkOf(result);
    if (!network.standard) return false;

    // One line per distinct part: its value and the class it needs where it
    // sits (the copies of a row may need different ones); the lines in the
    // order of their values.
    struct Line {
        int quantity = 0;
        std::string references;
    };
    // By value and rating, the smaller first; a part no class takes last.
    std::map<std::tuple<double, double>, Line> lines;
    constexpr double None = std::numeric_limits<double>::infinity();
    for (const Element& e : network.elements) {
        Line& line = lines[{e.ohms, std::isnan(e.rating) ? None : e.rating}];
        ++line.quantity;
        line.references.append(line.references.empty() ? "" : " ").append(e.name);
    }

    const std::string tolerance = Number(result.parts->options.TolerancePercent());  // the one the search assumed
    out << "Quantity,Value (ohm),Value,Series,Tolerance (%),Rating (W),References" << Crlf;
    for (const auto& [key, line] : lines) {
        const auto& [ohms, rating] = key;
        out << line.quantity << ',' << Number(ohms) << ','
            << Quoted(partstext::PartsText(realisation::Assembly::Single(ohms), separator)) << ','
            << Quoted(SeriesOf(result, ohms)) << ',' << tolerance << ',' << Number(rating) << ','
            << Quoted(line.references) << Crlf;
    }
    return true;
}

}  // namespace calculation
