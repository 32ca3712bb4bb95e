#include "calccommand.h"

#include <QDate>
#include <QGuiApplication>
#include <QLocale>
#include <QString>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculation/calculation.h"
#include "commandline.h"
#include "calculation/writepdf.h"
#include "calculation/writers.h"
#include "common/commonproc.h"
#include "common/descriptor.h"
#include "common/inputcell.h"
#include "common/localenotation.h"
#include "common/partstext.h"
#include "modules/circuitmodel.h"
#include "modules/circuits.h"
#include "modules/eseries.h"
#include "modules/modulelist.h"
#include "modules/realisation.h"

namespace calccommand {
namespace {

constexpr std::string_view Program = "vondrellex: ";
// How a module may be named, for the usage errors.
std::string ModuleForms() { return "1 to " + std::to_string(circuits::Count) + ", module_NN or the module's name"; }

// A usage error: the one line that names the culprit.
struct Usage {
    std::string message;
};

// What is written: one of these, to standard output but for the PDF.
enum class Output { Text, Json, Spice, Bom, Pdf };

// What the arguments after MODULE ask for.
struct Request {
    const circuits::Record* circuit = circuits::Registry.front();
    calculation::Reading inputs;  // every row read, with a refusal found in reading
    std::array<bool, modulelist::MaxRows> given{};
    // The text of each row given, and its argument for a message; read as
    // the window reads its cells once all are given (a loss below Uin, a
    // power into Z, whatever the order).
    std::vector<std::string> texts;
    std::array<std::string, modulelist::MaxRows> arguments;
    std::optional<double> percent;
    std::optional<double> target;  // in percent
    std::optional<eseries::Series> series;  // standard parts asked for
    std::optional<int> maxParts;
    Output output = Output::Text;
    std::string pdfPath;  // with Output::Pdf; "-" for standard output
};

// --- Options ------------------------------------------------------------------
// Each option of commandline::Options that goes after --calc MODULE takes
// a value where the table names one (the next argument, or after "=" in the
// same one), and does this to the request.

using Apply = void (*)(Request& request, std::string_view value, const numbers::Notation& notation);

void ReadTolerance(Request& request, std::string_view value, const numbers::Notation& notation) {
    if (request.percent) throw Usage{"--tolerance given twice"};
    std::string_view number = value;
    if (!number.empty() && number.back() == '%') number.remove_suffix(1);
    const numbers::Reading reading = numbers::ReadValue(number, notation, {});
    if (reading.result != numbers::ValueResult::Ok || !(reading.value > 0 && reading.value < 100))
        throw Usage{"bad --tolerance '" + std::string(value) + "': a percentage above 0 and below 100"};
    request.percent = reading.value;
}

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
    request.series = eseries::SeriesNamed(value);
    if (!request.series) throw Usage{"bad --series '" + std::string(value) + "': E3, E6, E12, E24, E48, E96 or E192"};
}

void ReadParts(Request& request, std::string_view value, const numbers::Notation&) {
    if (request.maxParts) throw Usage{"--parts given twice"};
    if (value != "1" && value != "2") throw Usage{"bad --parts '" + std::string(value) + "': 1 or 2"};
    request.maxParts = value[0] - '0';
}

template <Output output>
void ChooseOutput(Request& request, std::string_view value, const numbers::Notation&) {
    if (request.output != Output::Text)
        throw Usage{"one output at a time: --json, --spice, --bom or --pdf"};
    request.output = output;
    if (output != Output::Pdf) return;
    if (value.empty()) throw Usage{"--pdf needs a FILE"};
    request.pdfPath = value;
}

// The language was chosen from the whole command line before reading it.
void TakeLanguage(Request&, std::string_view, const numbers::Notation&) {}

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
    case Id::Language: return TakeLanguage;
    default: return nullptr;  // not an option of --calc
    }
}

// --- MODULE -------------------------------------------------------------------

// "7", "07", "007": the number of a circuit as --list writes it; 0 for
// anything else.
int ModuleNumber(std::string_view text) {
    if (text.empty() || text.size() > 3) return 0;
    int n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n <= modulelist::ModuleCount ? n : 0;
}

QString Folded(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).simplified().toCaseFolded();
}

const circuits::Record& FindModule(std::string_view text) {
    int n = ModuleNumber(text);
    constexpr std::string_view Unit = "module_";
    if (n == 0 && text.size() > Unit.size() && Folded(text.substr(0, Unit.size())) == Folded(Unit))
        n = ModuleNumber(text.substr(Unit.size()));
    if (n > 0) return *circuits::Registry[n - 1];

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
    if (request.given[row]) throw Usage{std::string(symbol) + " given twice"};
    request.given[row] = true;

    // The row's unit; a loss in dB or a power where the circuit takes one
    // (an attenuator's Uout and Uin), worked out once all rows are given.
    const numbers::Reading reading = numbers::ReadValue(value, notation, inputcell::AcceptOf(m, row));
    const std::string culprit = std::string("'").append(argument).append("'");
    if (reading.result != numbers::ValueResult::Ok)
        throw Usage{(reading.result == numbers::ValueResult::Ambiguous ? "ambiguous value " : "bad value ") + culprit +
                    ": " + inputcell::RefusalReason(reading, m, row)};
    if (request.texts.size() <= static_cast<std::size_t>(row)) request.texts.resize(row + 1);
    request.texts[row] = value;
    request.arguments[row] = argument;
}

// --- The whole command line -----------------------------------------------------

Request Read(int argc, const char* const* argv, int position, const numbers::Notation& notation) {
    Request request;
    if (position + 1 >= argc || argv[position + 1][0] == '-')
        throw Usage{"--calc needs a MODULE (" + ModuleForms() + ")"};
    request.circuit = &FindModule(argv[position + 1]);

    for (int i = position + 2; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.empty() || argument[0] != '-') {
            if (argument.find('=') == std::string_view::npos)
                throw Usage{"unexpected argument '" + std::string(argument) + "' (SYMBOL=VALUE or an option)"};
            ReadAssignment(request, argument, notation);
            continue;
        }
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
    // --parts alone asks for standard parts too: of the series the window
    // starts with.
    if ((request.maxParts || request.target) && !request.series) request.series = eseries::Series::E24;
    if (request.output == Output::Bom && !request.series)
        throw Usage{"--bom lists standard parts: give --series NAME too"};
    return request;
}

// The PDF report in `path`, replaced whole or not at all, or on `out` for
// "-"; false with the system's reason when it cannot be written. Pages are
// laid out by Qt Gui: without an application, one without any display is
// made for the time it takes.
bool WritePdf(const calculation::Result& result, const std::string& path, const Surroundings& surroundings,
              std::ostream& out, std::string& reason) {
    // Qt's own notes on the way (no runtime folder, ...) are no concern of
    // the user's; a failure shows in the line the caller writes.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    struct Restore {
        QtMessageHandler handler;
        ~Restore() { qInstallMessageHandler(handler); }
    } restore{previous};
    std::unique_ptr<QGuiApplication> application;
    if (!QCoreApplication::instance()) {
        static char name[] = "vondrellex", platform[] = "-platform", offscreen[] = "offscreen";
        static char* arguments[] = {name, platform, offscreen, nullptr};
        static int count = 3;
        application = std::make_unique<QGuiApplication>(count, arguments);
    }
    calculation::ReportPage page;
    page.separator = surroundings.notation.decimal;
    page.date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    page.picture = calculation::FigureFile(surroundings.programFolder.string(), *result.circuit);
    page.programLine = "Quorvandelistrand v" VONDRELLEX_VERSION " " VONDRELLEX_COPYRIGHT;
    const QByteArray pdf = calculation::PdfReport(result, page);
    if (path == "-") {
        out.write(pdf.constData(), pdf.size());
        return true;  // a failure shows on `out`
    }
    QString why;
    if (commonproc::WriteFileReplacing(QString::fromStdString(path), pdf, &why)) return true;
    reason = why.toStdString();
    return false;
}

calculation::Calculation Calculate(const Request& request) {
    calculation::Options options;
    options.percent = request.percent;
    if (request.series) {
        // The parts' tolerance is --tolerance, 1 % without it; the target a
        // tenth of that unless --target says otherwise.
        realisation::Options standard{*request.series, request.maxParts.value_or(1)};
        standard.tolerance = request.percent.value_or(1) / 100;
        if (request.target) standard.target = *request.target / 100;
        options.standard = standard;
    }
    return calculation::Calculation(*request.circuit, request.inputs, options);
}

}  // namespace

int Position(int argc, const char* const* argv) {
    int i = 1;
    while (i < argc && (!translator::LanguageAssigned(argv[i]).empty() || (i + 1 < argc && translator::IsLanguageOption(argv[i]))))
        i += translator::IsLanguageOption(argv[i]) ? 2 : 1;
    return i < argc && (std::strcmp(argv[i], "--calc") == 0 || std::strcmp(argv[i], "--list") == 0) ? i : 0;
}

int Run(int argc, const char* const* argv, const Surroundings& surroundings, std::ostream& out, std::ostream& err) {
    // The language in force, before the modules copy their texts.
    translator::SetCatalogue({});
    const std::string language = translator::ChooseLanguage(argc, argv, surroundings.environment);
    if (!language.empty()) translator::LoadLanguage(surroundings.programFolder, language);
    modulelist::InitializeModules();
    modulelist::LoadModuleNames();

    Request request;
    try {
        const int position = Position(argc, argv);
        if (position == 0) throw Usage{"no --calc on the command line"};
        if (std::strcmp(argv[position], "--list") == 0) {
            if (position + 1 < argc) throw Usage{"--list takes nothing after it"};
            for (int m = 0; m < circuits::Count; ++m)
                out << calculation::UnitNumber(*circuits::Registry[m]) << "  " << modulelist::ModuleNames[m] << '\n';
            out.flush();
            if (!out) throw Usage{std::string("cannot write to standard output: ") + std::strerror(errno)};
            return Calculated;
        }
        request = Read(argc, argv, position, surroundings.notation);
    } catch (const Usage& usage) {
        err << Program << usage.message << '\n';
        return UsageError;
    }

    const calculation::Calculation calculated = Calculate(request);
    const calculation::Result result = calculation::Of(calculated);
    bool written = true;
    errno = 0;  // what the system says of a failed write to standard output
    switch (request.output) {
    case Output::Text: calculation::WriteText(result, surroundings.notation.decimal, out); break;
    case Output::Json: calculation::WriteJson(result, out); break;
    case Output::Spice: calculation::WriteSpice(result, out); break;
    case Output::Bom:
        if (result.ok && !calculation::WriteBom(result, surroundings.notation.decimal, out) && result.parts) {
            err << Program << partstext::RefusalText(result.parts->refusal, partstext::Form::Sentence, surroundings.notation.decimal) << '\n';
            written = false;
        }
        break;
    case Output::Pdf:
        if (std::string reason; result.ok && !WritePdf(result, request.pdfPath, surroundings, out, reason)) {
            err << Program << "cannot write '" << request.pdfPath << "': " << reason << '\n';
            written = false;
        }
        break;
    }
    out.flush();
    const int writeError = out ? 0 : errno;

    if (!result.ok) err << Program << calculation::FailureText(calculated, surroundings.notation.decimal) << '\n';
    if (!out) {
        err << Program << "cannot write to standard output" << (writeError ? ": " : "")
            << (writeError ? std::strerror(writeError) : "") << '\n';
        return Failed;
    }
    return result.ok && written ? Calculated : Failed;
}

int Main(int argc, const char* const* argv) {
    const Surroundings surroundings{translator::ProgramFolder(argv[0]),
                                    [](const char* name) -> const char* { return std::getenv(name); },
                                    LocaleNotation()};
    return Run(argc, argv, surroundings, std::cout, std::cerr);
}

}  // namespace calccommand
