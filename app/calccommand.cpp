/*
 * Runs one --calc or --list request from start to end. Run loads the language and module texts
 * first, then either prints the module list or reads the arguments through calcarguments::Read.
 * Calculate turns the Request into calculation options, and the result is written in the single
 * output form chosen. Usage errors return before anything goes to out, while write failures on out
 * are found after one final flush and reported with the system's reason. Main binds Run to this
 * process's folder, environment, locale and standard streams.
 */
#include "calccommand.h"

#include <QDate>
#include <QGuiApplication>
#include <QString>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "calcarguments.h"
#include "calculation/calculation.h"
#include "calculation/writepdf.h"
#include "calculation/writers.h"
#include "common/commonproc.h"
#include "commandline.h"
#include "common/localenotation.h"
#include "common/partstext.h"
#include "modules/circuitmodel.h"
#include "modules/circuits.h"
#include "modules/eseries.h"
#include "modules/modulelist.h"
#include "modules/realisation.h"

namespace calccommand {
namespace {

using calcarguments::Output;
using calcarguments::Request;
using calcarguments::Usage;

constexpr std::string_view Program = "vondrellex: ";
// The PDF report in `path`, replaced whole or not at all, or on `out` for
// "-"; false with the system's reason when it cannot be written. Pages are
// laid out by Qt Gui: without an application, one without any display is
// made for the time it takes.
bool WritePdf(const calculation::Result& result, const std::string& path, const Surroundings& surroundings,
              std::ostream& out, std::string& reason) {
    // Qt's own notes on the way (no runtime folder, ...) are no concern of
    // the user's; a failure shows in the line the caller writes.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // Puts the previous message handler back on every return path, including the early return for
    // "-".
    struct Restore {
        QtMessageHandler handler;
        ~Restore() { qInstallMessageHandler(handler); }
    } restore{previous};
    std::unique_ptr<QGuiApplication> application;
    if (!QCoreApplication::instance()) {
        // QGuiApplication needs argc and argv to stay valid while it lives, so they are static.
        // The offscreen platform lets pages be laid out without a display, and an application made
        // here is destroyed when this function returns.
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
    // Standard output gets the bytes directly, with no replace step. A failed write there is
    // caught by the caller's check of out after flushing.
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
    if (request.tcr) {
        // Drift needs an operating range, so --tcr without --temp uses 25..25 °C. For example,
        // --tcr 100 alone gives drift {100, 25, 25}.
        const auto [low, high] = request.temperatures.value_or(std::pair{25.0, 25.0});
        options.drift = {*request.tcr, low, high};
    }
    if (request.series) {
        // The parts' tolerance is --tolerance, 1 % without it; the target a
        // tenth of that unless --target says otherwise.
        realisation::Options standard{*request.series, request.maxParts.value_or(1)};
        // Percents become fractions here: --tolerance 5 gives 0.05, no --tolerance gives 0.01, and
        // --target 0.1 gives 0.001. maxParts defaults to 1 part per resistor.
        standard.tolerance = request.percent.value_or(1) / 100;
        if (request.target) standard.target = *request.target / 100;
        options.standard = standard;
    }
    return calculation::Calculation::OfReading(*request.circuit, request.inputs, options);
}

}  // namespace

int Position(int argc, const char* const* argv) { return commandline::CalcPosition(argc, argv); }

int Run(int argc, const char* const* argv, const Surroundings& surroundings, std::ostream& out, std::ostream& err) {
    // The language in force, before the modules copy their texts.
    translator::SetCatalogue({});
    const std::string language = translator::ChooseLanguage(argc, argv, surroundings.environment);
    if (!language.empty()) translator::LoadLanguage(surroundings.programFolder, language);
    // Module texts and names are loaded before any argument is read, since FindModule matches
    // names against them.
    modulelist::InitializeModules();
    modulelist::LoadModuleNames();

    Request request;
    try {
        const int position = Position(argc, argv);
        // Position 0 means neither --calc nor --list was found.
        if (position == 0) throw Usage{"no --calc on the command line"};
        // Position points at either --calc or --list. --list prints every circuit and must be the
        // last argument.
        if (std::strcmp(argv[position], "--list") == 0) {
            if (position + 1 < argc) throw Usage{"--list takes nothing after it"};
            for (int m = 0; m < circuits::Count; ++m)
                out << calculation::UnitNumber(*circuits::Registry[m]) << "  " << modulelist::ModuleNames[m] << '\n';
            out.flush();
            // A failed write of the list goes through the Usage path, so it is reported on err
            // with exit status 2.
            if (!out) throw Usage{std::string("cannot write to standard output: ") + std::strerror(errno)};
            return Calculated;
        }
        request = calcarguments::Read(argc, argv, position, surroundings.notation);
    } catch (const Usage& usage) {
        err << Program << usage.message << '\n';
        return UsageError;
    }

    // This is reached only with a fully read Request. The calculation runs even when it will fail,
    // because its result still decides what is written and which message follows.
    const calculation::Calculation calculated = Calculate(request);
    const calculation::Result result = calculation::Of(calculated);
    bool written = true;
    errno = 0;  // what the system says of a failed write to standard output
    switch (request.output) {
    case Output::Text: calculation::WriteText(result, surroundings.notation.decimal, out); break;
    case Output::Json: calculation::WriteJson(result, out); break;
    case Output::Spice: calculation::WriteSpice(result, out); break;
    case Output::Bom:
        // A parts list is written only for an ok result. When WriteBom returns false and parts
        // were asked for, the refusal sentence goes to err and the run counts as failed.
        if (result.ok && !calculation::WriteBom(result, surroundings.notation.decimal, out) && result.parts) {
            err << Program << partstext::RefusalText(result.parts->refusal, partstext::Form::Sentence, surroundings.notation.decimal) << '\n';
            written = false;
        }
        break;
    case Output::Pdf:
        // A PDF is made only for an ok result. Otherwise nothing is written here, and the failure
        // text below explains why.
        if (std::string reason; result.ok && !WritePdf(result, request.pdfPath, surroundings, out, reason)) {
            err << Program << "cannot write '" << request.pdfPath << "': " << reason << '\n';
            written = false;
        }
        break;
    }
    out.flush();
    // errno is captured right after the flush, before later writes to err could change it.
    const int writeError = out ? 0 : errno;

    // A failed calculation always gets its message on err, after whatever output was written, so
    // JSON still appears with ok false.
    if (!result.ok) err << Program << calculation::FailureText(calculated, surroundings.notation.decimal) << '\n';
    if (!out) {
        err << Program << "cannot write to standard output" << (writeError ? ": " : "")
            << (writeError ? std::strerror(writeError) : "") << '\n';
        return Failed;
    }
    // Exit 0 needs an ok result and, for a parts list or PDF, a successful write. Text, JSON and
    // SPICE always count as written here.
    return result.ok && written ? Calculated : Failed;
}

int Main(int argc, const char* const* argv) {
    // The environment lookup calls getenv each time a name is asked for.
    const Surroundings surroundings{translator::ProgramFolder(argv[0]),
                                    [](const char* name) -> const char* { return std::getenv(name); },
                                    LocaleNotation()};
    return Run(argc, argv, surroundings, std::cout, std::cerr);
}

}  // namespace calccommand
