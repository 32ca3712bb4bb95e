#include "common/partstext.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "messages/translator.h"
#include "modules/circuit.h"
#include "modules/eseries.h"

namespace partstext {
namespace {

using realisation::Assembly;
using realisation::Join;

constexpr std::string_view Ohm = "\u03a9";
constexpr std::string_view ParallelSign = "\u2225";

// One part: a value as a Value cell in ohms takes it ("4.7 kΩ", "4k7").
std::optional<double> ReadPart(std::string_view text, const numbers::Notation& notation) {
    const numbers::Reading reading = numbers::ReadValue(text, notation, {Ohm});
    if (reading.result != numbers::ValueResult::Ok || !(reading.value > 0) || !std::isfinite(reading.value))
        return std::nullopt;
    return reading.value;
}

// The one wording of a reason, as a clause after a heading or in JSON; the
// sentence of its own is the clause with a capital and a full stop. %1 and
// %2 are the refusal's symbol and other symbol (other first for opposite
// signs: "Uin and Uout"); OutOfRange names the series and values. A failed
// calculation stands alone as the program's warning.
struct Wording {
    std::string_view id, english;
};

Wording WordingOf(realisation::Reason reason) {
    using realisation::Reason;
    switch (reason) {
    case Reason::None: break;
    case Reason::NoResistors:
        return {"partstext.message01", "this circuit has no calculated resistors to build from standard parts"};
    case Reason::ZeroInput: return {"partstext.message02", "no network: %1 must not be 0"};
    case Reason::OppositeSigns: return {"partstext.message03", "no passive network: %1 and %2 must have the same sign"};
    case Reason::NotBelow: return {"partstext.message04", "no passive network: %1 must be below %2"};
    case Reason::InputNotPositive: return {"partstext.message05", "no passive network: %1 must be above 0"};
    case Reason::SumNotPositive: return {"partstext.message28", "no passive network: %1 + %2 must be above 0"};
    case Reason::CalculationFailed: return {"partstext.message06", "the calculation failed"};
    case Reason::RowNotPositive: return {"partstext.message07", "no passive network: %1 is not above 0"};
    case Reason::OutOfRange:
        return {"partstext.message08", "no standard parts for %1 (%2): the %3 values reach from %4 to %5"};
    case Reason::BadPart: return {"partstext.message09", "the parts of %1 must be above 0"};
    case Reason::BoundNotKept: return {"partstext.message27", "no network of %1 parts keeps %2 within \u00b1%3 of %4"};
    case Reason::SumZero: return {"partstext.message31", "no network: %1 + %2 must not be 0"};
    case Reason::LossNotPositive:
        return {"partstext.message32", "no passive network: the loss in %1 must be above 0 dB"};
    case Reason::PowerOverflow:
        return {"partstext.message33", "no result: the power in %1 is beyond the range of numbers"};
    }
    return {};
}

// A clause as a sentence of its own: a capital (of an ASCII letter) and a
// full stop.
std::string Sentence(std::string clause) {
    if (!clause.empty() && clause[0] >= 'a' && clause[0] <= 'z') clause[0] = static_cast<char>(clause[0] - 'a' + 'A');
    return clause + ".";
}

std::string CalculatingError() {
    return translator::Message("frmmain.message18", "Warning! Calculating error, the result can be wrong.");
}

// Where `sign` joins two parts in `text`; a "+" right after an exponent's E
// is the exponent's sign ("1e+3").
std::size_t SignAt(std::string_view text, std::string_view sign) {
    for (auto at = text.find(sign); at != std::string_view::npos; at = text.find(sign, at + 1))
        if (sign != "+" || at == 0 || (text[at - 1] != 'e' && text[at - 1] != 'E')) return at;
    return std::string_view::npos;
}

}  // namespace

std::string Filled(std::string_view text, std::initializer_list<std::string_view> arguments) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t n = i + 1 < text.size() ? static_cast<std::size_t>(text[i + 1] - '1') : arguments.size();
        if (text[i] == '%' && n < arguments.size() && n < 9) {
            out += arguments.begin()[n];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::optional<Assembly> ReadElement(std::string_view text, const numbers::Notation& notation) {
    struct Sign {
        std::string_view text;
        Join join;
    };
    for (const Sign& sign : {Sign{"+", Join::Series}, Sign{"|", Join::Parallel}, Sign{ParallelSign, Join::Parallel}}) {
        const auto at = SignAt(text, sign.text);
        if (at == std::string_view::npos) continue;
        // A second sign makes one side unreadable.
        const auto a = ReadPart(text.substr(0, at), notation);
        const auto b = ReadPart(text.substr(at + sign.text.size()), notation);
        if (!a || !b) return std::nullopt;
        return Assembly::Pair(*a, *b, sign.join);
    }
    const auto v = ReadPart(text, notation);
    if (!v) return std::nullopt;
    return Assembly::Single(*v);
}

}  // namespace

std::optional<Assembly> ReadParts(std::string_view text, const numbers::Notation& notation) {
    // A chain: its length, a times sign, and the element, in brackets or not.
    std::string_view rest = Trimmed(text);
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
    std::string_view after = Trimmed(rest.substr(digits));
    for (std::string_view times : {std::string_view("\u00d7"), std::string_view("x"), std::string_view("X"),
                                   std::string_view("*")}) {
        if (digits == 0 || digits > 2 || !after.starts_with(times)) continue;
        const int chain = std::stoi(std::string(rest.substr(0, digits)));
        std::string_view element = Trimmed(after.substr(times.size()));
        if (element.size() >= 2 && element.front() == '(' && element.back() == ')')
            element = element.substr(1, element.size() - 2);
        auto parts = ReadElement(element, notation);
        if (!parts || chain < 1 || chain > realisation::MaxChain) return std::nullopt;
        parts->chain = static_cast<std::uint8_t>(chain);
        return parts;
    }
    return ReadElement(text, notation);
}

std::string PartsText(const Assembly& parts, std::string_view separator) {
    std::string text = numbers::FormatQuantity(parts.first, Ohm, separator, numbers::Digits::Part);
    if (parts.join != Join::Single) {
        text += parts.join == Join::Series ? " + " : " \u2225 ";
        text += numbers::FormatQuantity(parts.second, Ohm, separator, numbers::Digits::Part);
    }
    if (parts.chain == 1) return text;
    return std::to_string(parts.chain) + " \u00d7 " + (parts.join == Join::Single ? text : "(" + text + ")");
}

namespace {

constexpr std::string_view PartSeparator = " / ";

// One class's power: below 1 W the fraction it is sold as ("1/16 W").
std::string ClassText(double watts, std::string_view separator) {
    if (watts < 1) return "1/" + std::to_string(std::lround(1 / watts)) + " W";
    return numbers::FormatQuantity(watts, "W", separator);
}

}  // namespace

std::string Reference(std::string_view symbol, int copy, int half, int link) {
    std::string name(symbol);
    if (name.empty() || (name[0] != 'R' && name[0] != 'r')) name.insert(0, "R");
    if (copy > 0) name += "_" + std::to_string(copy + 1);
    if (link >= 0) name += "c" + std::to_string(link + 1);
    if (half >= 0) name += half == 0 ? "a" : "b";
    return name;
}

std::string Reference(const realisation::Result& result, const realisation::Position& position, int part) {
    const Assembly& a = result.rows[position.row].parts;
    return Reference(result.rows[position.row].symbol, position.copy, a.join == Join::Single ? -1 : part % a.Halves(),
                     a.chain == 1 ? -1 : part / a.Halves());
}

std::vector<BoughtPart> PartsBought(const realisation::Result& result) {
    std::vector<BoughtPart> parts;
    for (int p = 0; p < result.positionCount; ++p) {
        const realisation::Position& at = result.positions[p];
        const realisation::RowResult& row = result.rows[at.row];
        if (!row.hasWatts) continue;
        const std::array<double, 2> values = {row.parts.first, row.parts.second};
        const int halves = row.parts.Halves();
        for (int i = 0; i < row.parts.Parts(); ++i)
            parts.push_back({Reference(result, at, i), values[i % halves], at.parts[i % halves]});
    }
    return parts;
}

std::string RatingText(const realisation::Rating& rating, std::string_view separator) {
    const bool voltage = rating.by == realisation::Limit::Voltage;
    if (!rating.Found())
        return voltage ? translator::Message("partstext.message30", "none above 500 V")
                       : translator::Message("partstext.message20", "none above 100 W");
    const std::string shown = ClassText(rating.watts, separator);
    return voltage ? Filled(translator::Message("partstext.message29", "%1 for its voltage"), {shown}) : shown;
}

std::string LoadText(const realisation::Result& result, const realisation::Position& position, Load load,
                     std::string_view separator) {
    const realisation::RowResult& row = result.rows[position.row];
    if (!row.hasWatts) return std::string(numbers::NoValue);
    std::string text;
    for (int i = 0; i < row.parts.Halves(); ++i) {
        const realisation::PartLoad& part = position.parts[i];
        text.append(i ? PartSeparator : "");
        if (load == Load::Rating)
            text.append(RatingText(part.rating, separator));
        else
            text.append(numbers::FormatQuantity(static_cast<double>(load == Load::Watts ? part.watts : part.volts),
                                                load == Load::Watts ? "W" : "V", separator));
    }
    return text;
}

std::string RowLoadText(const realisation::Result& result, int row, Load load, std::string_view separator) {
    if (!result.rows[row].hasWatts) return std::string(numbers::NoValue);
    std::vector<const realisation::Position*> positions;
    for (int p = 0; p < result.positionCount; ++p)
        if (result.positions[p].row == row) positions.push_back(&result.positions[p]);
    if (positions.size() == 1) return LoadText(result, *positions.front(), load, separator);
    std::string text;
    for (const realisation::Position* at : positions)
        text.append(text.empty() ? "" : "\n")
            .append(Reference(result.rows[row].symbol, at->copy))
            .append(": ")
            .append(LoadText(result, *at, load, separator));
    return text;
}

std::string TargetText(const realisation::Result& result, bool typed, std::string_view separator) {
    if (!result.Ok()) return {};
    const realisation::Options& o = result.options;
    const std::string target = numbers::PercentText(o.Target(), false, separator);
    const std::string worst = numbers::PercentText(static_cast<double>(result.worst), false, separator);
    // Not reachable: the best there is, which the chosen network may trade
    // for rows nearer their design.
    const std::string best = numbers::PercentText(static_cast<double>(result.least), false, separator);
    const std::string count = std::to_string(result.partCount);
    if (o.Target() == 0)
        return Filled(translator::Message("partstext.message21", "Smallest deviation %1 with %2 parts"), {worst, count});
    if (result.met)
        return result.partCount == 1
                   ? Filled(translator::Message("partstext.message22", "Target %1 met with 1 part"), {target})
                   : Filled(translator::Message("partstext.message23", "Target %1 met with %2 parts"), {target, count});
    if (typed) return Filled(translator::Message("partstext.message24", "Target %1 not met: worst %2"), {target, worst});
    const std::string series(eseries::Name(o.series));
    return o.maxParts > 1 ? Filled(translator::Message("partstext.message25",
                                                       "Target %1 not reachable with %2 and 2 parts per resistor: best %3"),
                                   {target, series, best})
                          : Filled(translator::Message("partstext.message26",
                                                       "Target %1 not reachable with %2 and 1 part per resistor: best %3"),
                                   {target, series, best});
}

std::string WithinText(const circuitmodel::Figure& figure, std::string_view separator) {
    if (!(figure.bound > 0)) return {};
    return " \u00b1" + numbers::PercentText(figure.bound, false, separator);
}

std::string RefusalText(const realisation::Refusal& refusal, Form form, std::string_view separator) {
    using realisation::Reason;
    if (refusal.reason == Reason::None) return {};
    if (form == Form::Sentence && (refusal.reason == Reason::CalculationFailed || refusal.reason == Reason::BadPart))
        return CalculatingError();
    const Wording w = WordingOf(refusal.reason);
    const std::string text = translator::Message(w.id, w.english);
    std::string filled;
    if (refusal.reason == Reason::OppositeSigns)
        filled = Filled(text, {refusal.other, refusal.symbol});
    else if (refusal.reason == Reason::BoundNotKept)
        filled = Filled(text, {eseries::Name(refusal.series), refusal.symbol,
                               numbers::PercentText(refusal.bound, false, separator),
                               numbers::FormatQuantity(refusal.value, refusal.other, separator, numbers::Digits::Shown)});
    else if (refusal.reason == Reason::OutOfRange) {
        const auto values = eseries::Values(refusal.series);
        filled = Filled(text, {refusal.symbol, numbers::FormatQuantity(refusal.value, Ohm, separator, numbers::Digits::Shown),
                               eseries::Name(refusal.series),
                               numbers::FormatQuantity(values.front(), Ohm, separator, numbers::Digits::Part),
                               numbers::FormatQuantity(values.back(), Ohm, separator, numbers::Digits::Part)});
    } else
        filled = Filled(text, {refusal.symbol, refusal.other});
    return form == Form::Sentence ? Sentence(std::move(filled)) : filled;
}

std::string RefusedInputsText(const circuits::Record& circuit, const circuitmodel::Inputs& inputs,
                              std::string_view separator) {
    if (const auto refusal = realisation::CheckInputs(circuit, inputs)) return RefusalText(*refusal, Form::Sentence, separator);
    return CalculatingError();
}

std::string CalculationFailedText(const circuits::Record& circuit, const circuitmodel::Inputs& inputs,
                                  std::string_view separator) {
    std::string text = CalculatingError();
    if (const auto refusal = realisation::CheckInputs(circuit, inputs))
        text.append(" ").append(RefusalText(*refusal, Form::Sentence, separator));
    return text;
}

}  // namespace partstext
