#pragma once
// What the widget tests of the main window share: a temporary HOME for
// every test, scripted message boxes and file dialogs, the three windows
// made as the program makes them, and the ways a user reaches the grids.
// A test class derives from it and calls Begin() in init() and End() in
// cleanup().

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <memory>
#include <optional>

#include "common/commonproc.h"
#include "common/commonproc_internal.h"
#include "forms/aboutdialog.h"
#include "forms/mainwindow.h"
#include "forms/preferencesdialog.h"
#include "forms/standardpartspanel.h"
#include "modules/modulelist.h"
#include "support/controls.h"
#include "support/scripteddialogs.h"

class WindowFixture {
protected:
    const QString Caption = "Quorvandelistrand [Zelvarion series]";
    const QString SaveQuestion = "ask: Do you want to save your work?";


    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<ScopedScriptedDialogs> script;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<AboutDialog> about;
    std::unique_ptr<PreferencesDialog> preferences;

    // Once per test program: the modules' texts in English, numbers in the
    // C locale, and a version server that answers at once that there is
    // nothing (nothing listens on port 1).
    static void PrepareProgram() {
        QLocale::setDefault(QLocale::c());
        modulelist::InitializeModules();
        commonproc::internal::SetVersionServer("127.0.0.1:1");
        // The tables are read right after Calculate: every search is waited for.
        StandardPartsPanel::SetSearchWait(std::chrono::hours(1));
    }

    void Begin() {
        home = std::make_unique<QTemporaryDir>();
        qputenv("HOME", QFile::encodeName(home->path()));
        qunsetenv("XDG_CONFIG_HOME");
        script = std::make_unique<ScopedScriptedDialogs>();
    }

    void End() {
        CloseWindows();
        script.reset();
        home.reset();
    }

    void CloseWindows() {
        // The dialogs are the window's children: they go first.
        about.reset();
        preferences.reset();
        window.reset();
    }

    ScriptedDialogs& Dialogs() { return script->dialogs; }
    QString ReportPath(const QString& name = "report.txt") const { return home->path() + "/" + name; }
    QString ConfigPath() const { return home->path() + "/.config/Zelvarion/vondrellex.cfg"; }

    static QByteArray ReadAll(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void WriteFile(const QString& path, const QByteArray& content) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(content), content.size());
    }

    // Starts the program's windows with `config` as the configuration file
    // (none without a value), settings at their start values.
    void Start(const QString& firstArgument, const std::optional<QByteArray>& config = QByteArray("LN=en\r\n")) {
        CloseWindows();
        commonproc::UserSettings = {};
        if (config) {
            QDir(home->path()).mkpath(".config/Zelvarion");
            WriteFile(ConfigPath(), *config);
        }
        window = std::make_unique<MainWindow>(firstArgument);
        about = std::make_unique<AboutDialog>(window.get());
        preferences = std::make_unique<PreferencesDialog>(window.get(), window.get());
        window->SetDialogs(about.get(), preferences.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    template <class W>
    W* Find(const char* name) {
        auto* w = window->findChild<W*>(name);
        if (!w) qFatal("no control %s", name);
        return w;
    }
    QAction* Action(const char* name) { return Find<QAction>(name); }
    QTableWidget* Grid(int n) {
        return Find<QTableWidget>(n == 1 ? controls::main::InputGrid : controls::main::OutputGrid);
    }
    QStringList Values(int n) {
        QStringList v;
        for (int r = 0; r < Grid(n)->rowCount(); ++r) v << Grid(n)->item(r, 1)->text();
        return v;
    }
    // Writes the Value cells of the input grid from the top, as a paste would.
    void SetValues(const QStringList& values) {
        for (int r = 0; r < values.size(); ++r) Grid(1)->item(r, 1)->setText(values[r]);
    }
    // Types into a Value cell as a user does: select it, type, Enter.
    void Type(int row, const QString& text) {
        QTableWidget* grid = Grid(1);
        grid->setFocus();
        grid->setCurrentCell(row, 1);
        QWidget* editor = StartEditing(text);
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // Return commits through a queued call
    }
    // The first key opens the cell's editor, which takes the rest; the
    // editor stays open.
    QWidget* StartEditing(const QString& text) {
        QTest::keyClick(Grid(1), text.at(0).toLatin1());
        QWidget* editor = QApplication::focusWidget();
        if (!editor || editor == Grid(1)) return nullptr;
        QTest::keyClicks(editor, text.mid(1));
        return editor;
    }
    // The 20 dB T pad at 50 Ω, calculated.
    void TPad() {
        Pick("T-section attenuator");
        SetValues({"10", "1", "50"});
        window->Calculate();
    }
    // Picks a module in the list as the user does.
    void Pick(const QString& name) {
        auto* box = Find<QComboBox>(controls::main::ModuleList);
        const int index = box->findText(name);
        QVERIFY2(index >= 0, qPrintable(name));
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
};
