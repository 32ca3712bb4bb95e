// Entry of vondrellex. The help and version options, a calculation from the
// command line (--calc, app/calccommand.h) and any usage error (an unknown
// option: app/commandline.h) are answered before any part of the user
// interface exists, so they need no display and return at once.

#include <QApplication>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calccommand.h"
#include "commandline.h"
#include "common/dialogs.h"
#include "messages/translator.h"
#include "forms/aboutdialog.h"
#include "forms/mainwindow.h"
#include "forms/preferencesdialog.h"
#include "forms/qtdialogs.h"
#include "modules/modulelist.h"
#include "windowicon.h"

namespace {

bool Is(const char* argument, const char* shortForm, const char* longForm) {
    return std::strcmp(argument, shortForm) == 0 || std::strcmp(argument, longForm) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const char* first = argc > 1 ? argv[1] : "";
    if (Is(first, "-h", "--help")) {
        std::fputs(commandline::HelpText().c_str(), stdout);
        return 0;
    }
    if (Is(first, "-v", "--version")) {
        std::puts("Quorvandelistrand v0.1.1");
        return 0;
    }
    if (calccommand::Position(argc, argv) > 0) return calccommand::Main(argc, argv);
    if (const auto usage = commandline::WindowUsageError(argc, argv)) {
        std::fprintf(stderr, "vondrellex: %s\n", usage->c_str());
        return commandline::UsageError;
    }
    bool offline = false;
    for (int i = 1; i < argc; ++i) offline = offline || Is(argv[i], "-o", "--offline");

    // The language of this run, before the modules copy their texts and
    // before any window exists (messages/translator.h has the rules).
    const std::string language =
        translator::ChooseLanguage(argc, argv, [](const char* name) { return std::getenv(name); });
    const bool translated = !translator::LoadLanguage(translator::ProgramFolder(argv[0]), language).empty();

    // The application's title, which message boxes carry; it is not Qt's
    // display name, which would be appended to every window's caption.
    dialogs::SetApplicationTitle(QStringLiteral("Vondrellex"));
    QApplication application(argc, argv);
    QApplication::setApplicationName("vondrellex");
    QApplication::setOrganizationName("Zelvarion");
    QApplication::setDesktopFileName(QStringLiteral(VONDRELLEX_APP_ID));
    QApplication::setWindowIcon(ProgramIcon());

    // Qt's own texts (Yes, No, OK, Cancel, the file dialogs) in the same
    // language, where Qt's translations are installed; only when the program
    // itself speaks that language, so a run is never half translated.
    QTranslator qtTexts;
    if (translated &&
        qtTexts.load(QStringLiteral("qtbase_") + QString::fromStdString(language),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);

    QtDialogs boxes;
    dialogs::SetDialogs(&boxes);
    modulelist::InitializeModules();

    int status = 0;
    {
        MainWindow mainWindow(offline ? QStringLiteral("-o") : QString());
        AboutDialog about(&mainWindow);
        PreferencesDialog preferences(&mainWindow, &mainWindow);
        mainWindow.SetDialogs(&about, &preferences);
        mainWindow.show();
#ifdef VONDRELLEX_BENCH_EXIT_WHEN_IDLE
        // Built for the start-up benchmark only: end as soon as the window is
        // up and idle.
        if (qEnvironmentVariableIsSet("VONDRELLEX_EXIT_WHEN_IDLE"))
            QTimer::singleShot(0, &application, &QCoreApplication::quit);
#endif
        status = application.exec();
    }
    dialogs::SetDialogs(nullptr);
    modulelist::FinalizeModules();
    return status;
}
