// The main window driven through its controls, keys and menu, with every
// question and file dialog answered by a script.

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <sys/resource.h>

#include "common/commonproc.h"
#include "common/commonproc_internal.h"
#include "forms/frmabout.h"
#include "forms/frmmain.h"
#include "forms/frmpref.h"
#include "modules/modulelist.h"
#include "support/scripteddialogs.h"

namespace {

// Window title while nothing is modified; the tests append "*" to it to expect the modified state.
const QString Caption = "Quorvandelistrand [Zelvarion series]";
// Log entry for the save question, with the "ask: " prefix that the log gives to yes/no questions.
const QString SaveQuestion = "ask: Do you want to save your work?";

// Gives the whole file, or the marker "<missing>" when it cannot be opened, so a failed comparison
// shows a readable value rather than an empty array.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Creates or truncates the file. A failed QVERIFY only returns from this helper, so the calling
// test records the failure but carries on.
void WriteFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

}  // namespace

// Before each slot, init builds a fresh temporary HOME and a fresh dialog script. Start then
// builds the windows, and cleanup destroys them. The answers to questions and file dialogs must be
// queued in Dialogs() before the action that asks, and each answer is read from the front of its
// list.
class TestMainWindow : public QObject {
    Q_OBJECT

private:
    // Temporary home for the configuration file and the reports. It is removed, with its contents,
    // when the pointer is reset by the next init.
    std::unique_ptr<QTemporaryDir> home;
    // The scripted dialogs are in force from init until cleanup resets this pointer.
    std::unique_ptr<ScopedScriptedDialogs> script;
    std::unique_ptr<TForm1> window;
    std::unique_ptr<TForm2> about;
    std::unique_ptr<TForm4> preferences;

    // Queued answers (yesNo, files), the recorded log and the file requests of the current test.
    ScriptedDialogs& Dialogs() { return script->dialogs; }
    template <class W>
    W* Find(const char* name) {
        // A missing name stops the whole run with qFatal, so callers never get null back.
        auto* w = window->findChild<W*>(name);
        if (!w) qFatal("no control %s", name);
        return w;
    }
    // Grid 1 is the input grid and any other number gives the output grid.
    QTableWidget* Grid(int n) { return Find<QTableWidget>(n == 1 ? "StringGrid1" : "StringGrid2"); }
    QAction* Action(const char* name) { return Find<QAction>(name); }
    QStringList Values(int n) {
        QStringList v;
        // Column 1 is the Value column. Column 0 holds the name with its unit and column 2 the
        // description.
        for (int r = 0; r < Grid(n)->rowCount(); ++r) v << Grid(n)->item(r, 1)->text();
        return v;
    }
    void SetValues(const QStringList& values) {
        // Writes the items directly, without an editor. calculateShowsResultsAndWarnings shows
        // that this leaves the title unmarked, unlike Type. The list must not be longer than the
        // grid's row count.
        for (int r = 0; r < values.size(); ++r) Grid(1)->item(r, 1)->setText(values[r]);
    }
    // Types into a Value cell as a user does: select it, type, Enter.
    void Type(int row, const QString& text) {
        QTableWidget* grid = Grid(1);
        // The grid needs focus so that the key clicks in StartEditing reach it and open the
        // editor.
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
        // Only the first character goes to the grid, through toLatin1; it opens the editor and
        // becomes its first character.
        QTest::keyClick(Grid(1), text.at(0).toLatin1());
        QWidget* editor = QApplication::focusWidget();
        // If focus did not move to a separate editor, editing did not start. The null result makes
        // the caller's QVERIFY fail.
        if (!editor || editor == Grid(1)) return nullptr;
        QTest::keyClicks(editor, text.mid(1));
        return editor;
    }
    void Pick(const QString& name) {
        auto* box = Find<QComboBox>("ComboBox1");
        // Matches the visible module name exactly, not its position in the sorted list.
        const int index = box->findText(name);
        QVERIFY2(index >= 0, qPrintable(name));
        box->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt emits only for user choices. Emitting
        // it by hand makes the window react as it does to a user's pick.
        emit box->activated(index);
    }
    // Starts the program's windows; `config` is the configuration file to
    // start with (none for nullptr).
    void Start(const QString& firstArgument, const char* config = "LN=en\r\n") {
        // The dialogs are the window's children: they go first.
        about.reset();
        preferences.reset();
        window.reset();
        // The settings are global, so they are cleared here; otherwise a previous Start in the
        // same test, such as one made with the off-line switch, would carry over.
        commonproc::UserSettings = {};
        if (config) {
            // The path lies under HOME because init unset XDG_CONFIG_HOME.
            QDir(home->path()).mkpath(".config/Zelvarion");
            WriteFile(home->path() + "/.config/Zelvarion/vondrellex.cfg", config);
        }
        // The switch tests show that "--offline" and "-o" start off-line and that any other first
        // argument stays on-line.
        window = std::make_unique<TForm1>(firstArgument);
        about = std::make_unique<TForm2>(window.get());
        preferences = std::make_unique<TForm4>(window.get(), window.get());
        // Gives the window the single instance of each dialog; preferencesDialogIsOne checks that
        // no second instance appears.
        window->SetDialogs(about.get(), preferences.get());
        window->show();
        // Key clicks, focus and activation in later steps need a window that is exposed on screen.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // Report file in the temporary home, with a default name.
    QString ReportPath(const QString& name = "report.txt") { return home->path() + "/" + name; }

private slots:
    void initTestCase() {
        // The C locale makes the grids show a decimal point. The German case in
        // calculateShowsResultsAndWarnings switches away and restores this locale.
        QLocale::setDefault(QLocale::c());
        // Done once for the whole run, before any window is built.
        modulelist::InitializeModules();
        // Nothing listens on port 1: the version check answers false at once.
        commonproc::internal::SetVersionServer("127.0.0.1:1");
    }

    void init() {
        home = std::make_unique<QTemporaryDir>();
        // Each test gets its own configuration file and its own default save folder under the
        // temporary home.
        qputenv("HOME", QFile::encodeName(home->path()));
        qunsetenv("XDG_CONFIG_HOME");
        script = std::make_unique<ScopedScriptedDialogs>();
    }

    void cleanup() {
        // The dialogs are the window's children: they go first.
        about.reset();
        preferences.reset();
        window.reset();
        // The script is reset last, so it is still in force while the windows are destroyed.
        script.reset();
    }

    void startsWithoutConfigurationFile() {
        // nullptr writes no configuration file. The start then records exactly one message and
        // uses the defaults: on-line, with English texts.
        Start({}, nullptr);
        QCOMPARE(Dialogs().log, QStringList{"message: Cannot read the users's configuration file!"});
        QCOMPARE(window->ConnectionText(), QString(" On-line"));
        QVERIFY(Action("MenuItem15")->isEnabled());
        QVERIFY(Action("MenuItem7")->isEnabled());
        auto* list = Find<QComboBox>("ComboBox1");
        QCOMPARE(list->count(), 20);
        QCOMPARE(list->itemText(0), QString("Bridged T-section attenuator"));
        QCOMPARE(list->currentIndex(), 0);
        // The module number differs from the list index: the first entry in the sorted list is
        // module 4.
        QCOMPARE(window->CurrentModule, 4);
        QCOMPARE(Values(1), QStringList({"0", "0", "0"}));
        QCOMPARE(Grid(1)->item(0, 0)->text(), QString("Uin [V]"));
        QCOMPARE(Grid(1)->item(2, 0)->text(), QString("Z [\u03a9]"));
        QCOMPARE(Grid(1)->item(0, 2)->text(), QString("input voltage"));
        QCOMPARE(Grid(2)->rowCount(), 3);
        QCOMPARE(window->windowTitle(), Caption);
        QCOMPARE(QGuiApplication::applicationDisplayName(), QString("Quorvandelistrand v0.1.1"));
        // The module list is sorted by name.
        for (int i = 1; i < list->count(); ++i)
            QVERIFY(QString::localeAwareCompare(list->itemText(i - 1).toLower(), list->itemText(i).toLower()) < 0);
        // Nothing modified: closing asks nothing.
        window->close();
        // Still only the start-up message: closing unmodified work added nothing.
        QCOMPARE(Dialogs().log.size(), 1);
    }

    void offlineSwitchAndConfiguration() {
        // The configuration text holds CRLF-separated KEY=value lines. H1 ticks CheckBox2, which
        // shows the description column of the input grid.
        Start("--offline", "WB=true\r\nLN=hu\r\nH1=1\r\n");
        // The configuration was readable and the off-line start makes no version check, so no
        // dialog appeared at all.
        QVERIFY(Dialogs().log.isEmpty());
        QCOMPARE(window->ConnectionText(), QString(" Off-line"));
        QVERIFY(!Action("MenuItem15")->isEnabled());
        QVERIFY(!Action("MenuItem7")->isEnabled());
        QVERIFY(Find<QCheckBox>("CheckBox2")->isChecked());   // H1=1
        QVERIFY(!Find<QCheckBox>("CheckBox1")->isChecked());
        QCOMPARE(Grid(1)->columnWidth(1), 100);
        // CheckBox1 stays unticked, so the output grid's description column is collapsed to width
        // 0.
        QCOMPARE(Grid(2)->columnWidth(2), 0);
        QVERIFY(commonproc::UserSettings.OfflineMode);
        // Unticking hides the description again and changes the setting.
        Find<QCheckBox>("CheckBox2")->setChecked(false);
        QCOMPARE(Grid(1)->columnWidth(2), 0);
        QVERIFY(!commonproc::UserSettings.Hint1);
        // Search new version does nothing while off-line, even when called.
        window->MenuItem15Click();
        QVERIFY(Dialogs().log.isEmpty());

        // The switch as second argument has no effect.
        Start("x");
        // Start rebuilds the windows within the same test, and this argument leaves the program
        // on-line.
        QCOMPARE(window->ConnectionText(), QString(" On-line"));
    }

    void calculateReadsTypedNumbers_data() {
        // Each row gives the text typed for Uin, the text Uin shows after calculating, and the
        // expected message, which is empty when none is expected.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::newRow("decimal comma") << "1,5" << "1.5" << "";
        // A comma is read as the decimal point, so "1,000" is one, not a thousand.
        QTest::newRow("comma as decimal separator") << "1,000" << "1" << "";
        QTest::newRow("two separators") << "1.000,5" << "0" << "Bad value, fix it: Uin";
        QTest::newRow("leading blanks") << "  12" << "12" << "";
        QTest::newRow("trailing blank") << "12 " << "0" << "Bad value, fix it: Uin";
        QTest::newRow("empty") << "" << "0" << "";
        QTest::newRow("rounds to zero") << "0.0001" << "" << "";
        QTest::newRow("letters") << "abc" << "0" << "Bad value, fix it: Uin";
        QTest::newRow("nan") << "nan" << "0" << "Bad value, fix it: Uin";
        // A value beyond a double keeps its typed text and gets its own out-of-range message.
        QTest::newRow("beyond a double") << "1e400" << "1e400" << "Value out of range, fix it: Uin";
        QTest::newRow("exponent") << "2.5e3" << "2500" << "";
        // Results and read-back inputs are shown without the leading zero.
        QTest::newRow("negative below one") << "-0.5" << "-.5" << "";
    }

    void calculateReadsTypedNumbers() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        // Voltage divider, with R1 = 1000 and R2 = 2000 fixed; only Uin varies.
        Start("-o");
        Pick("Voltage divider");
        SetValues({typed, "1000", "2000"});
        // Cleared after the start and the pick, so only messages raised by calculating are
        // compared.
        Dialogs().log.clear();
        window->MenuItem18Click();
        QCOMPARE(Values(1).first(), shown);
        if (message.isEmpty()) {
            QVERIFY(Dialogs().log.isEmpty());
            QCOMPARE(Values(1).mid(1), QStringList({"1000", "2000"}));
        } else {
            QCOMPARE(Dialogs().log, QStringList{"message: " + message});
            QCOMPARE(Values(1).mid(1), QStringList({"1000", "2000"}));  // not reached
            QCOMPARE(Values(2), QStringList{"0"});                      // nothing calculated
        }
    }

    // Worked case: 12 × 2000 / (1000 + 2000) = 8.
    void calculateStopsAtTheBadRow() {
        Start("-o");
        Pick("Voltage divider");
        SetValues({"12", "1000", "2000"});
        window->MenuItem18Click();
        QCOMPARE(Values(2), QStringList{"8"});
        // Uin "24,0" reads as 24. R1 "1e3x" is rejected and reset to "0", and reading stops there:
        // R2 " 7 " is left as typed and the old output 8 stays.
        SetValues({"24,0", "1e3x", " 7 "});
        window->MenuItem18Click();
        QCOMPARE(Dialogs().log.last(), QString("message: Bad value, fix it: R1"));
        QCOMPARE(Values(1), QStringList({"24", "0", " 7 "}));
        QCOMPARE(Values(2), QStringList{"8"});
        // Row 1 was passed on: with R1 mended the new Uin counts.
        SetValues({"24,0", "1000", "2000"});
        window->MenuItem18Click();
        // 24 × 2000 / 3000 = 16, so the Uin read before the failure was kept.
        QCOMPARE(Values(2), QStringList{"16"});
    }

    void calculateShowsResultsAndWarnings() {
        Start("-o");
        Pick("Voltage divider");
        SetValues({"1", "1", "1"});
        window->MenuItem18Click();
        // 1 × 1 / (1 + 1) shows as ".5".
        QCOMPARE(Values(2), QStringList{".5"});
        SetValues({"0.0008", "1", "1"});
        window->MenuItem18Click();
        QCOMPARE(Values(2), QStringList{"0"});  // 0.0004 shows as 0
        SetValues({"5000000", "1", "1"});
        window->MenuItem18Click();
        // 5000000 / 2 is shown in full, without an exponent.
        QCOMPARE(Values(2), QStringList{"2500000"});
        QVERIFY(Dialogs().log.isEmpty());
        // R1 + R2 = 0 makes the division fail, which gives the warning and a shown 0.
        SetValues({"1", "1", "-1"});
        window->MenuItem18Click();
        QCOMPARE(Dialogs().log, QStringList{"message: Warning! Calculating error, the result can be wrong."});
        QCOMPARE(Values(2), QStringList{"0"});
        // Calculate leaves the modified state alone.
        QCOMPARE(window->windowTitle(), Caption);

        // A German locale shows a decimal comma, which reads back the same.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Under the German locale 1.5 × 2 / (1 + 2) = 1, and the input is shown again with a
        // comma.
        SetValues({"1,5", "1", "2"});
        window->MenuItem18Click();
        QLocale::setDefault(QLocale::c());
        QCOMPARE(Values(1).first(), QString("1,5"));
        QCOMPARE(Values(2), QStringList{"1"});
    }

    void editingMarksTheWorkAndModuleChangeAsks() {
        Start("-o");
        Pick("Voltage divider");
        // Typing through the editor is what marks the work, unlike SetValues.
        Type(0, "12");
        Type(1, "5");
        QCOMPARE(Values(1), QStringList({"12", "5", "0"}));
        QCOMPARE(window->windowTitle(), Caption + "*");
        QVERIFY(window->WorkModified);
        // Values written by the program do not mark the work.
        window->MenuItem18Click();
        QCOMPARE(window->windowTitle(), Caption + "*");

        Dialogs().log.clear();
        // The single "no" answers the save question raised by the module change; it neither saves
        // nor opens a file dialog.
        Dialogs().yesNo = {false};
        Pick("Current divider");
        QCOMPARE(Dialogs().log, QStringList{SaveQuestion});
        QCOMPARE(window->windowTitle(), Caption);
        QCOMPARE(Values(1), QStringList({"0", "0", "0"}));
        // The divider kept its inputs: calculating with the grid's zeros passes zeros.
        Pick("Voltage divider");
        QCOMPARE(Values(1), QStringList({"0", "0", "0"}));
        // Going back asks nothing, because the change of module cleared the modified state.
        QCOMPARE(Dialogs().log.size(), 1);
    }

    void resetAsksOnceAndSaves() {
        Start("-o");
        Pick("T-section attenuator");
        // For the T-section, Uin 10, Uout 1 and Z 50 give K = 10, R1 = 50 × 9 / 11 = 40.909 and R2
        // = 2 × 50 × 10 / 99 = 10.101.
        Type(0, "10");
        Type(1, "1");
        Type(2, "50");
        window->MenuItem18Click();
        QCOMPARE(Values(2), QStringList({"40.909", "10.101"}));
        Dialogs().log.clear();
        // "Yes" to the save question leads to the file dialog, which is answered with the report
        // path before the grids are reset.
        Dialogs().yesNo = {true};
        Dialogs().files = {ReportPath()};
        window->MenuItem17Click();
        QCOMPARE(Dialogs().log, QStringList({SaveQuestion, "save: Save result to file"}));
        QCOMPARE(window->windowTitle(), Caption);
        QCOMPARE(Values(1), QStringList({"0", "0", "0"}));
        QCOMPARE(Values(2), QStringList({"0", "0"}));
        // The report has a title, an 80-dash rule, names padded to 17 characters, values with
        // their units, ohms as UTF-8 bytes, and a footer line.
        QCOMPARE(ReadAll(ReportPath()),
                 QByteArray("Sizing report - T-section attenuator\n" + QByteArray(80, '-') +
                            "\n"
                            "Initial values:\n"
                            " Uin:            10 V\n"
                            " Uout:           1 V\n"
                            " Z:              50 \xCE\xA9\n"
                            "\n"
                            "Calculated values:\n"
                            " R1:             40.909 \xCE\xA9\n"
                            " R2:             10.101 \xCE\xA9\n" +
                            QByteArray(80, '-') + "\nQuorvandelistrand v0.1.1 " VONDRELLEX_COPYRIGHT "\n"));
        // The file dialog proposes result.txt in a folder under HOME, with a text-file filter and
        // an all-files filter.
        const auto& request = Dialogs().fileRequests.front();
        QCOMPARE(request.proposedName, QString("result.txt"));
        QCOMPARE(request.folder, QDir(home->path()).filePath("Zelvarion/"));
        QCOMPARE(request.filter, QString("text files (*.txt);;all files (*)"));
    }

    void saveAsksBeforeReplacing() {
        Start("-o");
        WriteFile(ReportPath(), "old report\n");
        // Two save attempts: "no" to the first overwrite question leaves the old content, and
        // "yes" to the second replaces it.
        Dialogs().files = {ReportPath(), ReportPath()};
        Dialogs().yesNo = {false, true};
        window->MenuItem14Click();
        QCOMPARE(ReadAll(ReportPath()), QByteArray("old report\n"));
        window->MenuItem14Click();
        // Only overwrite questions appear, because unmodified work raises no save question.
        QCOMPARE(Dialogs().log.filter("ask:"),
                 QStringList({"ask: File exists, overwrite?", "ask: File exists, overwrite?"}));
        QVERIFY(ReadAll(ReportPath()).startsWith("Sizing report - Bridged T-section attenuator\n"));
        // Right after start-up every value is "0".
        QVERIFY(ReadAll(ReportPath()).contains(" Uin:            0 V\n"));
        // A cancelled dialog writes nothing and keeps the mark.
        Type(0, "3");
        // Both queued file answers were used above, so this dialog gets none.
        window->MenuItem14Click();
        QCOMPARE(window->windowTitle(), Caption + "*");
    }

    void failedSaveKeepsTheOldFileAndTheMark() {
        Start("-o");
        WriteFile(ReportPath(), "old report\n");
        // Marks the work, so the test can show that a failed save keeps the mark.
        Type(0, "3");
        // A file size limit makes the write fail as a full disk would, for root too.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit tiny = old;
        // 16 bytes is less than any report, so writing the report fails.
        tiny.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &tiny);
        Dialogs().files = {ReportPath()};
        Dialogs().yesNo = {true};
        window->MenuItem14Click();
        // The limit is restored right after the save, before the test reads files or runs later
        // slots.
        setrlimit(RLIMIT_FSIZE, &old);
        QCOMPARE(Dialogs().log.last(), QString("error: Write error"));
        QCOMPARE(ReadAll(ReportPath()), QByteArray("old report\n"));
        QCOMPARE(window->windowTitle(), Caption + "*");
        // Only the old report remains in the folder, with no partly written file beside it.
        QCOMPARE(QDir(home->path()).entryList(QDir::Files), QStringList{"report.txt"});  // no leftovers
    }

    void picturesAndNotices() {
        Start("-o");
        QCOMPARE(window->NoticeText(), QString(" No picture!"));  // the tests' folder has no figures
        QDir(home->path()).mkpath("figures");
        // A small valid white image for the voltage divider's picture; the next file holds text,
        // not image data.
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QVERIFY(picture.save(home->path() + "/figures/module_12.png"));
        WriteFile(home->path() + "/figures/module_13.png", "not a picture");
        // Pictures are looked up in the figures folder under ProgramFolder.
        commonproc::ProgramFolder = home->path() + "/";
        Pick("Voltage divider");
        QCOMPARE(window->NoticeText(), QString());
        QVERIFY(Find<PictureBox>("Image1")->HasPicture());
        Pick("Current divider");
        QCOMPARE(window->NoticeText(), QString(" No picture!"));
        QVERIFY(!Find<PictureBox>("Image1")->HasPicture());
    }

    void shortcutsReachTheCommands() {
        Start("-o");
        QCOMPARE(Action("MenuItem14")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(Action("MenuItem17")->shortcut(), QKeySequence(Qt::Key_F2));
        QCOMPARE(Action("MenuItem18")->shortcut(), QKeySequence(Qt::Key_F3));
        QCOMPARE(Action("MenuItem2")->shortcut(), QKeySequence(Qt::Key_F1));
        // The window must be active for the key shortcuts to reach its actions.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        Pick("Voltage divider");
        SetValues({"12", "1000", "2000"});
        QTest::keyClick(Grid(1), Qt::Key_F3);
        QCOMPARE(Values(2), QStringList{"8"});
        // F3 while a cell is being edited calculates with the typed text.
        Grid(1)->setFocus();
        Grid(1)->setCurrentCell(0, 1);
        // The editor stays open with "24" typed, and F3 then calculates 24 × 2000 / 3000 = 16.
        QWidget* editor = StartEditing("24");
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_F3);
        QCOMPARE(Values(2), QStringList{"16"});
        // "No" to the save question raised by the reset that F2 triggers.
        Dialogs().yesNo = {false};
        QTest::keyClick(Grid(1), Qt::Key_F2);
        QCOMPARE(Values(1), QStringList({"0", "0", "0"}));
        // Ctrl+S opens the save dialog; with no file answer queued, only its request is logged.
        QTest::keyClick(Grid(1), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Dialogs().log.last(), QString("save: Save result to file"));
    }

    void closingAsksOnce() {
        Start("-o");
        // Marks the work, so closing raises the save question exactly once.
        Type(0, "1");
        Dialogs().log.clear();
        window->close();
        QCOMPARE(Dialogs().log, QStringList{SaveQuestion});
        QVERIFY(!window->isVisible());
    }

    void settingsSaveWritesTheHints() {
        Start("-o");
        Find<QCheckBox>("CheckBox1")->setChecked(true);
        // Saves the settings. CheckBox1 is written as H2, and the off-line start as OM.
        window->MenuItem19Click();
        const QByteArray cfg = ReadAll(home->path() + "/.config/Zelvarion/vondrellex.cfg");
        QVERIFY(cfg.contains("\r\nOM=1\r\nH1=0\r\nH2=1\r\n"));
    }

    void helpAndBugReportPages() {
        Start("-o");
        // A browser that writes its arguments into a file.
        const QString log = home->path() + "/browser.log";
        const QString browser = home->path() + "/browser";
        // The fake browser appends each argument on a line of its own, so each case expects two
        // lines: the help page, then the bug page.
        WriteFile(browser, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> " + QFile::encodeName(log) + "\n");
        QFile::setPermissions(browser, QFile::permissions(browser) | QFileDevice::ExeOwner);
        commonproc::UserSettings.BrowserCommand = browser;
        const QString folder = home->path() + "/program/";
        QDir().mkpath(folder + "help");
        // Only a Hungarian help page exists. Other codes fall back to the English help file and
        // the English bug page, and a code matches only when it is spelled exactly.
        WriteFile(folder + "help/hu.html", "<html></html>");
        commonproc::ProgramFolder = folder;
        struct Case {
            const char* code;
            QString help, bugs;
        };
        const QString site = "http://" VONDRELLEX_SERVER "/zelvarion/";
        const Case cases[] = {
            {"hu", folder + "help/hu.html", site + "bugreport_hu.php"},
            {"de", folder + "help/en.html", site + "bugreport_en.php"},  // no German page here
            {"", folder + "help/en.html", site + "bugreport_en.php"},
            {"HU", folder + "help/en.html", site + "bugreport_en.php"},  // the code is compared exactly
        };
        for (const auto& c : cases) {
            // Removed so that each case reads only its own two lines.
            QFile::remove(log);
            commonproc::UserSettings.LanguageCode = QString(c.code);
            window->MenuItem2Click();
            window->MenuItem7Click();
            // The browser runs on its own, so the test polls up to 100 × 20 ms for both lines.
            for (int i = 0; i < 100 && ReadAll(log).count('\n') < 2; ++i) QTest::qWait(20);
            QCOMPARE(QString::fromUtf8(ReadAll(log)), c.help + "\n" + c.bugs + "\n");
        }
        // Launching the browser raised no dialog in any case.
        QVERIFY(Dialogs().log.isEmpty());
    }

    void versionCheckAtStartAndOnDemand() {
        // A web server that answers every request with a newer version.
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        int requests = 0;
        connect(&server, &QTcpServer::newConnection, &server, [&] {
            QTcpSocket* socket = server.nextPendingConnection();
            ++requests;
            connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                // Waits until the blank line that ends the request headers has arrived, then
                // answers and closes.
                if (!socket->readAll().contains("\r\n\r\n")) return;
                // Content-Length 7 covers "0.1.2\r\n", a version newer than the program's 0.1.1.
                socket->write("HTTP/1.0 200 OK\r\nContent-Length: 7\r\n\r\n0.1.2\r\n");
                socket->disconnectFromHost();
            });
        });
        // The version check now reaches this server's port.
        commonproc::internal::SetVersionServer(QStringLiteral("127.0.0.1:%1").arg(server.serverPort()));
        Start({});
        // The on-line start makes exactly one request.
        QCOMPARE(requests, 1);
        // The first module's picture is missing in the tests' folder: its
        // notice stands in the panel and the new-version notice waits.
        QCOMPARE(window->NoticeText(), QString(" No picture!"));
        // The new-version notice is kept in SavedNotice while the panel shows the missing-picture
        // notice.
        QCOMPARE(window->SavedNotice, QString(" New version is available. Please visit Zelvarion's homepage!"));
        window->MenuItem15Click();
        QCOMPARE(requests, 2);
        QCOMPARE(Dialogs().log.last(), QString("message: New version is available. Please visit Zelvarion's homepage!"));
        // A missing picture takes the notice's place and gives it back.
        QDir(home->path()).mkpath("figures");
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QVERIFY(picture.save(home->path() + "/figures/module_12.png"));
        commonproc::ProgramFolder = home->path() + "/";
        Pick("Current divider");  // a second missing picture keeps the first remembered notice
        QCOMPARE(window->NoticeText(), QString(" No picture!"));
        Pick("Voltage divider");
        // This module's picture exists, so the panel gives back the remembered new-version notice.
        QCOMPARE(window->NoticeText(), QString(" New version is available. Please visit Zelvarion's homepage!"));

        commonproc::internal::SetVersionServer("127.0.0.1:1");
        window->MenuItem15Click();
        // No answer from the server counts as "no newer version" when the check is asked for.
        QCOMPARE(Dialogs().log.last(), QString("message: There is not newer version."));
    }

    void nearestStandardValuesInTooltips() {
        Start("-o");
        Pick("T-section attenuator");
        SetValues({"10", "1", "50"});
        window->MenuItem18Click();
        // R1 = 40.909 lies between standard values, for example E12 39 at (39 − 40.909) / 40.909 =
        // −4.67 % and 47 at +14.89 %.
        QCOMPARE(Grid(2)->item(0, 1)->toolTip(),
                 QString("Nearest standard values:\n"
                         "E12:  39 \u03a9 (-4.67 %)  \u2013  47 \u03a9 (+14.89 %)\n"
                         "E24:  39 \u03a9 (-4.67 %)  \u2013  43 \u03a9 (+5.11 %)\n"
                         "E96:  40.2 \u03a9 (-1.73 %)  \u2013  41.2 \u03a9 (+0.71 %)"));
        QVERIFY(Grid(2)->item(1, 1)->toolTip().contains("E24:  10 \u03a9 (-1.00 %)  \u2013  11 \u03a9 (+8.90 %)"));
        QVERIFY(Grid(2)->item(0, 0)->toolTip().isEmpty());  // only the Value cells
        // A negative or failed result has no standard neighbours; Reset clears the tips.
        SetValues({"1", "2", "50"});
        window->MenuItem18Click();
        QVERIFY(Grid(2)->item(0, 1)->toolTip().isEmpty());
        SetValues({"10", "1", "50"});
        window->MenuItem18Click();
        QVERIFY(!Grid(2)->item(0, 1)->toolTip().isEmpty());
        // Reset clears the tooltips together with the values.
        window->MenuItem17Click();
        QVERIFY(Grid(2)->item(0, 1)->toolTip().isEmpty());

        // Outputs in dB, mm, m, V and A get none; the ohms beside them do.
        struct Case {
            QString module;
            QStringList inputs;
            // One flag per output row, true where a tooltip is expected.
            QList<bool> tips;
        };
        const Case cases[] = {
            {"L-section impedance converter", {"600", "150"}, {false, true, true}},
            {"Shunt resistor from Cu wire", {"1000", "0.1"}, {false, false}},
            {"Voltage divider", {"12", "1000", "2000"}, {false}},
            {"Current divider", {"1", "100", "300"}, {false}},
            {"Wheatstone-bridge", {"100", "200", "0"}, {false}},  // failed: 0
        };
        for (const auto& c : cases) {
            Pick(c.module);
            SetValues(c.inputs);
            window->MenuItem18Click();
            for (int row = 0; row < c.tips.size(); ++row)
                QVERIFY2(Grid(2)->item(row, 1)->toolTip().isEmpty() != c.tips[row],
                         qPrintable(c.module + " row " + QString::number(row)));
        }
    }

    void copyingCells() {
        Start("-o");
        Pick("T-section attenuator");
        SetValues({"10", "1", "50"});
        window->MenuItem18Click();
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Input grid, description hidden: names and values of two rows.
        Grid(1)->setFocus();
        // Rows 0–1 and columns 0–2 are selected, but the hidden description column is left out of
        // the copy. Cells are separated by tabs and each row ends with a newline.
        Grid(1)->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 2), true);
        QTest::keyClick(Grid(1), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QString("Uin [V]\t10\nUout [V]\t1\n"));
        // Output grid with its description shown, through the context menu.
        Find<QCheckBox>("CheckBox1")->setChecked(true);
        Grid(2)->clearSelection();
        Grid(2)->setRangeSelected(QTableWidgetSelectionRange(0, 1, 1, 2), true);
        auto* copy = Grid(2)->findChild<QAction*>("CopyAction");
        QVERIFY(copy);
        copy->trigger();
        QCOMPARE(clipboard->text(), QString("40.909\tresistor\n10.101\tresistor\n"));
        auto* report = Grid(2)->findChild<QAction*>("CopyReportAction");
        QVERIFY(report);
        report->trigger();
        QVERIFY(clipboard->text().startsWith("Sizing report - T-section attenuator\n"));
        QVERIFY(clipboard->text().contains(" R1:             40.909 \u03a9\n"));
        // Only the output grid offers copying the report.
        QVERIFY(!Grid(1)->findChild<QAction*>("CopyReportAction"));
    }

    void everyControlIsDescribed() {
        Start("-o");
        QList<QWidget*> controls;
        for (QWidget* form : std::initializer_list<QWidget*>{window.get(), about.get(), preferences.get()})
            for (QWidget* w : form->findChildren<QWidget*>())
                if (w->objectName().contains(QRegularExpression("^(ComboBox|CheckBox|StringGrid|Label|Button|Edit|Image|Panel|GroupBox|PairSplitter|MainMenu)\\d")) ||
                    w->objectName().endsWith("Panel"))
                    controls << w;
        // The minimum makes the check fail if the pattern stops matching the controls.
        QVERIFY(controls.size() >= 35);
        for (QWidget* w : controls) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(a, qPrintable(w->objectName()));
            // Every chosen control must have both an accessible name and an accessible
            // description.
            QVERIFY2(!a->text(QAccessible::Name).isEmpty(), qPrintable(w->objectName()));
            QVERIFY2(!a->text(QAccessible::Description).isEmpty(), qPrintable(w->objectName()));
        }
        // The grids announce their column titles.
        Pick("Voltage divider");
        for (int n : {1, 2}) {
            QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(Grid(n))->tableInterface();
            QVERIFY(table);
            QCOMPARE(table->columnDescription(0), QString("Name [unit]"));
            QCOMPARE(table->columnDescription(1), QString("Value"));
            QCOMPARE(table->columnDescription(2), QString("Description"));
        }
    }

    void keyboardAlone() {
        Start("-o");
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* list = Find<QComboBox>("ComboBox1");
        list->setFocus();
        // Down on the module list picks the next circuit type.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentText(), QString("Current divider"));
        QCOMPARE(window->CurrentModule, 12);
        // Tab past the Hint box into the first Value cell; type, Return, Down.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Grid(1)));
        // Each value is committed with Return, and then Down moves to the next row's Value cell.
        for (const QString value : {"2", "100", "300"}) {
            QWidget* editor = StartEditing(value);
            QVERIFY(editor);
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
            QTest::keyClick(Grid(1), Qt::Key_Down);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        // The inputs 2, 100 and 300 give ".5", which matches 2 × 100 / 400.
        QCOMPARE(Values(2), QStringList{".5"});
        // The menu by its access keys: Alt+F, then S for Save to file.
        Dialogs().files = {ReportPath()};
        QTest::keyClick(window.get(), Qt::Key_F, Qt::AltModifier);
        QMenu* file = Find<QMenu>("MenuItem1");
        // The menu opens asynchronously, so QTRY waits for it.
        QTRY_VERIFY(file->isVisible());
        QTest::keyClick(file, Qt::Key_S);
        QTRY_VERIFY(QFile::exists(ReportPath()));
        QVERIFY(ReadAll(ReportPath()).contains(" Iout:           .5 A\n"));
        // Saving the report cleared the modified state.
        QCOMPARE(window->windowTitle(), Caption);
        // The Preferences dialog by Alt+C, T; Escape closes it.
        QTest::keyClick(window.get(), Qt::Key_C, Qt::AltModifier);
        QMenu* configuration = Find<QMenu>("MenuItem10");
        QTRY_VERIFY(configuration->isVisible());
        QTest::keyClick(configuration, Qt::Key_T);
        QTRY_VERIFY(preferences->isVisible());
        QTest::keyClick(preferences.get(), Qt::Key_Escape);
        QTRY_VERIFY(!preferences->isVisible());
    }

    void preferencesDialogIsOne() {
        Start("-o");
        window->MenuItem12Click();
        QVERIFY(preferences->isVisible());
        window->MenuItem12Click();
        // Opening the dialog twice still leaves one TForm4 child of the window.
        QCOMPARE(window->findChildren<TForm4*>().size(), 1);
        QVERIFY(window->isEnabled());  // modeless
    }
};

// QTEST_MAIN creates the application and runs the private slots. The moc include follows because
// Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "test_frmmain.moc"
