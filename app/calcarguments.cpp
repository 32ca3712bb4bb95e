/*
 * Turns the arguments after --calc into a Request without calculating anything. Read wraps
 * ReadArguments, which finds the module from the first argument and then walks the rest.
 * SYMBOL=VALUE arguments go to ReadAssignment, which checks each value on its own against its row.
 * Arguments starting with '-' are looked up in commandline and handed, through ApplyOf, to one
 * reader per option. Only after the whole line has been read are all row texts read together by
 * calculation::Read, and the rules that tie options together (--temp needs --tcr, --bom needs a
 * series) are checked last; every refusal is a thrown Usage.
 */
#include "calcarguments.h"

#include <cmath>

#include <QString>
#include <string_view>

#include "calculation/result.h"
#include "commandline.h"
#include "common/inputcell.h"

namespace calcarguments {
namespace {

// How a module may be named, for the usage errors.
std::string ModuleForms() { return "1 to " + std::to_string(circuits::Count) + ", module_NN or the module's name"; }

// --- Options ------------------------------------------------------------------
// Each option of commandline::Options that goes after --calc MODULE takes
// a value where the table names one (the next argument, or after "=" in the
// same one), and does this to the request.

using Apply = void (*)(Request& request, std::string_view value, const numbers::Notation& notation);

// Both "5" and "5%" give 5, because one trailing % is dropped before reading. The negated range
// test also refuses NaN, and 0 and 100 themselves are refused. A second --tolerance fails because
// percent is already set.
void ReadTolerance(Request& request, std::string_view value, const numbers::Notation& notation) {
    if (request.percent) throw Usage{"--tolerance given twice"};
    std::string_view number = value;
    if (!number.empty() && number.back() == '%') number.remove_suffix(1);
    const numbers::Reading reading = numbers::ReadValue(number, notation, {});
    if (reading.result != numbers::ValueResult::Ok || !(reading.value > 0 && reading.value < 100))
        throw Usage{"bad --tolerance '" + std::string(value) + "': a percentage above 0 and below 100"};
    request.percent = reading.value;
}

// This reads the value the same way as --tolerance, but 0 is allowed, so the range is 0 up to, but
// not including, 100.
void ReadTarget(Request& request, std::string_view value, const numbers::Notation& notation) {
    if (request.target) throw Usage{"--target given twice"};
    std::string_view number = value;
    if (!number.empty() && number.back() == '%') number.remove_suffix(1);
    const numbers::Reading reading = numbers::ReadValue(number, notation, {});
    if (reading.result != numbers::ValueResult::Ok || !(reading.value >= 0 && reading.value < 100))
        throw Usage{"bad --target '" + std::string(value) + "': a percentage from 0 to below 100"};
    request.target = reading.value;
}

void ReadSeries(Request& request, std::string_view value, const numbers::Notation&) {
    if (request.series) throw Usage{"--series given twice"};
    // SeriesNamed leaves the optional empty for a name it does not take, which is what the next
    // line tests.
    request.series = eseries::SeriesNamed(value);
    if (!request.series) throw Usage{"bad --series '" + std::string(value) + "': E3, E6, E12, E24, E48, E96 or E192"};
}

void ReadParts(Request& request, std::string_view value, const numbers::Notation&) {
    if (request.maxParts) throw Usage{"--parts given twice"};
    // Only the exact texts "1" and "2" pass, so value[0] - '0' below is 1 or 2. Texts such as "02"
    // or " 2" are refused.
    if (value != "1" && value != "2") throw Usage{"bad --parts '" + std::string(value) + "': 1 or 2"};
    request.maxParts = value[0] - '0';
}

void ReadTcr(Request& request, std::string_view value, const numbers::Notation& notation) {
    if (request.tcr) throw Usage{"--tcr given twice"};
    const numbers::Reading reading = numbers::ReadValue(value, notation, {});
    // A prefixed reading is refused, so only a plain number of ppm/K passes. Its magnitude must be
    // at most 100000, and the negated test also refuses NaN. The sign is dropped when the value is
    // stored, so "-50" gives 50.
    if (reading.result != numbers::ValueResult::Ok || reading.prefixed || !(std::fabs(reading.value) <= 1e5))
        throw Usage{"bad --tcr '" + std::string(value) + "': a temperature coefficient in ppm/K, as 100"};
    request.tcr = std::fabs(reading.value);
}

// "-40..85": the operating range in °C, the lowest first.
void ReadTemperatures(Request& request, std::string_view value, const numbers::Notation& notation) {
    if (request.temperatures) throw Usage{"--temp given twice"};
    const auto bad = [&] { return Usage{"bad --temp '" + std::string(value) + "': MIN..MAX in \u00b0C, as -40..85"}; };
    // The text is split at the first "..", so "-40..85" gives "-40" and "85". Each end must be a
    // plain number from -273.15 to 1000, and the two ends may be equal, as in "25..25".
    const auto dots = value.find("..");
    if (dots == std::string_view::npos) throw bad();
    const numbers::Reading low = numbers::ReadValue(value.substr(0, dots), notation, {});
    const numbers::Reading high = numbers::ReadValue(value.substr(dots + 2), notation, {});
    const auto ok = [](const numbers::Reading& r) {
        return r.result == numbers::ValueResult::Ok && !r.prefixed && r.value >= -273.15 && r.value <= 1000;
    };
    // Reversed ends, as in "85..-40", are refused rather than swapped.
    if (!ok(low) || !ok(high) || low.value > high.value) throw bad();
    request.temperatures = {low.value, high.value};
}

// There is one instance per output kind, so ApplyOf can hand out a plain function pointer. Output
// still being Text is what shows that no output was chosen yet, so any second output option is
// refused, even a repeat of the same one.
template <Output output>
void ChooseOutput(Request& request, std::string_view value, const numbers::Notation&) {
    if (request.output != Output::Text)
        throw Usage{"one output at a time: --json, --spice, --bom or --pdf"};
    request.output = output;
    if (output != Output::Pdf) return;
    // The value is empty only for "--pdf=" or for an empty next argument, since the separate form
    // always takes the next argument.
    if (value.empty()) throw Usage{"--pdf needs a FILE"};
    request.pdfPath = value;
}

// The language was chosen from the whole command line before reading it.
void TakeLanguage(Request&, std::string_view, const numbers::Notation&) {}

// Maps an option found by commandline to its reader here. It gives nullptr for an option valid
// only elsewhere, and ReadArguments reports that as unknown in this place.
Apply ApplyOf(commandline::Id id) {
    using commandline::Id;
    switch (id) {
    case Id::Json: return ChooseOutput<Output::Json>;
    case Id::Spice: return ChooseOutput<Output::Spice>;
    case Id::Bom: return ChooseOutput<Output::Bom>;
    case Id::Pdf: return ChooseOutput<Output::Pdf>;
    case Id::Tolerance: return ReadTolerance;
    case Id::Target: return ReadTarget;
    case Id::Series: return ReadSeries;
    case Id::Parts: return ReadParts;
    case Id::Tcr: return ReadTcr;
    case Id::Temperatures: return ReadTemperatures;
    case Id::Language: return TakeLanguage;
    default: return nullptr;  // not an option of --calc
    }
}

// --- MODULE -------------------------------------------------------------------

// "7", "07", "007": the number of a circuit as --list writes it; 0 for
// anything else.
int ModuleNumber(std::string_view text) {
    // An empty text, or one longer than three digits, gives 0. Because 0 always means "no number",
    // "0" and "000" fail too.
    if (text.empty() || text.size() > 3) return 0;
    int n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    // A number above the module count gives 0, so FindModule goes on to try names.
    return n <= modulelist::ModuleCount ? n : 0;
}

QString Folded(std::string_view text) {
    // Trims both ends, collapses inner runs of white space to single spaces and folds case, so "
    // lattice  ATTENUATOR" and "Lattice attenuator" compare equal.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).simplified().toCaseFolded();
}

const circuits::Record& FindModule(std::string_view text) {
    int n = ModuleNumber(text);
    constexpr std::string_view Unit = "module_";
    // The prefix is compared folded, so "MODULE_05" works too. For example, "module_05" gives
    // ModuleNumber("05") = 5, and Registry[4] is returned. A bare "module_" fails the length test
    // and is left to the name search.
    if (n == 0 && text.size() > Unit.size() && Folded(text.substr(0, Unit.size())) == Folded(Unit))
        n = ModuleNumber(text.substr(Unit.size()));
    if (n > 0) return *circuits::Registry[n - 1];

    // An empty or all-space text folds to empty, skips the search and falls through to the error.
    // Each circuit is matched by its listed name, its English name or its former English name, and
    // the first match in registry order wins.
    const QString wanted = Folded(text);
    if (!wanted.isEmpty())
        for (int m = 0; m < circuits::Count; ++m) {
            const circuits::Record& circuit = *circuits::Registry[m];
            if (Folded(modulelist::ModuleNames[m]) == wanted || Folded(circuit.unit->EnglishName()) == wanted ||
                Folded(circuit.unit->FormerEnglishName()) == wanted)
                return circuit;
        }
    throw Usage{"unknown module '" + std::string(text) + "' (" + ModuleForms() + ")"};
}

// --- SYMBOL=VALUE -------------------------------------------------------------

int InputCount(const circuits::Record& circuit) { return static_cast<int>(circuit.unit->Inputs().size()); }

// This is only called for arguments holding '='. The symbol is everything before the first '=',
// and the value is everything after it, which may itself hold '='.
void ReadAssignment(Request& request, std::string_view argument, const numbers::Notation& notation) {
    const auto equals = argument.find('=');
    const std::string_view symbol = argument.substr(0, equals), value = argument.substr(equals + 1);
    const circuits::Record& m = *request.circuit;
    const int count = InputCount(m);
    int row = 0;
    while (row < count && inputcell::Symbol(m, row) != symbol) ++row;
    if (row == count) {
        std::string inputs;
        for (int r = 0; r < count; ++r) inputs.append(r ? ", " : "").append(inputcell::Symbol(m, r));
        throw Usage{std::string("unknown symbol '").append(symbol) + "' for module " + calculation::UnitNumber(m) +
                    " (its inputs: " + inputs + ")"};
    }
    // given is indexed by row, and it refuses a symbol given twice even when both values are the
    // same.
    if (request.given[row]) throw Usage{std::string(symbol) + " given twice"};
    request.given[row] = true;

    // The row's unit; a loss in dB or a power where the circuit takes one
    // (an attenuator's Uout and Uin), worked out once all rows are given.
    const std::string culprit = std::string("'").append(argument).append("'");
    // The value is checked alone here so that the error can name its argument: any tolerance part
    // is split off first, then the rest is read with the forms this row accepts. The reading is
    // then dropped; only the text is kept, for calculation::Read below.
    const inputcell::Toleranced split = inputcell::SplitTolerance(value, notation);
    if (!split.ok) throw Usage{"bad value " + culprit + ": " + inputcell::ToleranceReason()};
    const numbers::Reading reading = numbers::ReadValue(split.value, notation, inputcell::AcceptOf(m, row));
    if (reading.result != numbers::ValueResult::Ok)
        throw Usage{(reading.result == numbers::ValueResult::Ambiguous ? "ambiguous value " : "bad value ") + culprit +
                    ": " + inputcell::RefusalReason(reading, m, row)};
    // texts grows only as far as the highest row given, so rows skipped below it stay empty
    // strings.
    if (request.texts.size() <= static_cast<std::size_t>(row)) request.texts.resize(row + 1);
    request.texts[row] = value;
    request.arguments[row] = argument;
}

// --- The whole command line -----------------------------------------------------

Request ReadArguments(int argc, const char* const* argv, int position, const numbers::Notation& notation) {
    Request request;
    // A missing MODULE, or an option standing in its place, is a usage error. No module lookup is
    // attempted for a text starting with '-'.
    if (position + 1 >= argc || argv[position + 1][0] == '-')
        throw Usage{"--calc needs a MODULE (" + ModuleForms() + ")"};
    request.circuit = &FindModule(argv[position + 1]);

    for (int i = position + 2; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // An empty argument lands here and, having no '=', is refused.
        if (argument.empty() || argument[0] != '-') {
            if (argument.find('=') == std::string_view::npos)
                throw Usage{"unexpected argument '" + std::string(argument) + "' (SYMBOL=VALUE or an option)"};
            ReadAssignment(request, argument, notation);
            continue;
        }
        // An option takes its value either after '=' in the same argument or as the whole next
        // argument, and the next argument is taken even when it starts with '-'. For example,
        // "--tolerance=5" and "--tolerance 5" both hand "5" to the reader.
        const auto equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const commandline::Option* option = commandline::Find(name);
        const Apply apply = option ? ApplyOf(option->id) : nullptr;
        if (!apply) throw Usage{commandline::UnknownOption(argument, commandline::Place::AfterCalc)};
        const bool takesValue = !option->value.empty();
        std::string_view value;
        if (equals != std::string_view::npos) {
            if (!takesValue) throw Usage{std::string(name) + " takes no value"};
            value = argument.substr(equals + 1);
        } else if (takesValue) {
            if (i + 1 >= argc) throw Usage{std::string(name) + " needs a value"};
            value = argv[++i];
        }
        // An option without a value gets an empty view.
        apply(request, value, notation);
    }

    const calculation::Reading reading = calculation::Read(*request.circuit, request.texts, notation);
    if (!reading.Ok()) {
        // Every text was read alone above: what fails here is a loss or a power.
        const int row = *reading.badRow;
        const bool loss = row == request.circuit->loss.row;
        throw Usage{"bad value '" + request.arguments[row] + "': " +
                    (loss ? "Uin / 10^(dB/20) is no finite number" : "\u221a(P\u00b7Z) is no finite number (P and Z must not be negative)")};
    }
    request.inputs = reading;
    // --temp without --tcr is refused, while --tcr alone is accepted.
    if (request.temperatures && !request.tcr) throw Usage{"--temp needs --tcr PPM: how far the parts drift per kelvin"};
    // --parts alone asks for standard parts too: of the series the window
    // starts with.
    if ((request.maxParts || request.target) && !request.series) request.series = eseries::Series::E24;
    // This is checked after the E24 default, so --bom together with --parts or --target passes
    // without --series.
    if (request.output == Output::Bom && !request.series)
        throw Usage{"--bom lists standard parts: give --series NAME too"};
    return request;
}

}  // namespace

// Only Usage is caught and rewritten. Any other exception passes through unchanged.
Request Read(int argc, const char* const* argv, int position, const numbers::Notation& notation) {
    try {
        return ReadArguments(argc, argv, position, notation);
    } catch (const Usage& usage) {
        throw Usage{commandline::OneLine(usage.message)};  // an argument's line end stays in the one line
    }
}

}  // namespace calcarguments
