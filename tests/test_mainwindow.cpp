// The main window's sizing work driven through its controls: start-up,
// typing and calculating, the save question, the sizing report, pictures.
// Every question and file dialog is answered by a script.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

#include "common/commonproc.h"
#include "forms/picturebox.h"
#include "modules/modulelist.h"
#include "support/permissions.h"
#include "support/windowfixture.h"

// Test class for the main window: QtTest runs each private slot below as a test function, feeding
// each `_data` slot's rows to its namesake one row at a time, while `WindowFixture` supplies the
// window, the scripted `Dialogs()` and the helpers `Start`, `Pick`, `SetValues`, `Type` and
// `Values`.
class TestMainWindow : public QObject, public WindowFixture {
    Q_OBJECT

private slots:
    // Runs once before the first test function, so the program is prepared a single time for the
    // whole class.
    void initTestCase() { PrepareProgram(); }
    // QtTest calls `init` before each test function and `cleanup` after it, so every test starts
    // from `Begin()` and is closed by `End()` even when a check fails halfway.
    void init() { Begin(); }
    void cleanup() { End(); }

    void startsWithoutConfigurationFile() {
        // Empty arguments and `std::nullopt` for the configuration text, so the window comes up on
        // defaults with no configuration file at all.
        Start({}, std::nullopt);
        QCOMPARE(Dialogs().log, QStringList{});  // a first start says nothing
        QCOMPARE(window->ConnectionText(), QString(" On-line"));
        QVERIFY(Action(controls::main::SearchVersionAction)->isEnabled());
        QVERIFY(Action(controls::main::BugReportAction)->isEnabled());
        auto* list = Find<QComboBox>(controls::main::ModuleList);
        QCOMPARE(list->count(), circuits::Count);
        QCOMPARE(list->itemText(0), QString("Bridged T-section attenuator"));
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(window->CurrentModule(), 4);
        QCOMPARE(Values(1), QStringList({"0", "0", "0"}));
        QCOMPARE(Grid(1)->item(0, 0)->text(), QString("Uin [V]"));
        QCOMPARE(Grid(1)->item(2, 0)->text(), QString("Z [\u03a9]"));
        QCOMPARE(Grid(1)->item(0, 2)->text(), QString("input voltage"));
        QCOMPARE(Grid(2)->rowCount(), 3);
        QCOMPARE(window->windowTitle(), Caption);
        // The title the message boxes carry; the log entries checked elsewhere hold only the
        // prefix and the text, not this title.
        QCOMPARE(dialogs::ApplicationTitle(), QString("Quorvandelistrand v0.1.1"));  // the boxes' title
        // The module list is sorted by name.
        for (int i = 1; i < list->count(); ++i)
            QVERIFY(QString::localeAwareCompare(list->itemText(i - 1).toLower(), list->itemText(i).toLower()) < 0);
        // Nothing modified: closing asks nothing.
        window->close();
        // With nothing typed the work is unmodified, so `close()` must not raise the save question
        // and the log stays empty.
        QCOMPARE(Dialogs().log.size(), 0);
    }

    void offlineSwitchAndConfiguration() {
        // The configuration text uses CRLF line ends; `H1=1` ticks the input hint box, which
        // widens the input grid's Description column.
        Start("--offline", "WB=true\r\nLN=hu\r\nH1=1\r\n");
        QVERIFY(Dialogs().log.isEmpty());
        QCOMPARE(window->ConnectionText(), QString(" Off-line"));
        QVERIFY(!Action(controls::main::SearchVersionAction)->isEnabled());
        QVERIFY(!Action(controls::main::BugReportAction)->isEnabled());
        QVERIFY(Find<QCheckBox>(controls::main::InputHintBox)->isChecked());   // H1=1
        QVERIFY(!Find<QCheckBox>(controls::main::OutputHintBox)->isChecked());
        // Column 1 keeps a width of 100 while column 2 of the output grid is 0 wide, because the
        // output hint is off.
        QCOMPARE(Grid(1)->columnWidth(1), 100);
        QCOMPARE(Grid(2)->columnWidth(2), 0);
        // The `--offline` switch is stored in the shared user settings as well as shown in the
        // status panel.
        QVERIFY(commonproc::UserSettings.OfflineMode);
        // Unticking hides the description again and changes the setting.
        Find<QCheckBox>(controls::main::InputHintBox)->setChecked(false);
        // Unticking sets the Description column back to width 0 and clears `Hint1` at once, not
        // only at saving.
        QCOMPARE(Grid(1)->columnWidth(2), 0);
        QVERIFY(!commonproc::UserSettings.Hint1);
        // Search new version does nothing while off-line, even when called.
        window->SearchNewVersion();
        QVERIFY(Dialogs().log.isEmpty());

        // The switch as second argument has no effect.
        Start("x");
        QCOMPARE(window->ConnectionText(), QString(" On-line"));
    }

    // Each row below runs `calculateReadsTypedNumbers` once: the text typed into Uin, the text
    // expected in the cell afterwards, and the expected message, empty when the value is accepted.
    void calculateReadsTypedNumbers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        // Shared by the rows that are simply not numbers, so each of them must produce exactly
        // this one message.
        const QString bad = "Bad value, fix it: Uin \u2014 not a number";
        QTest::newRow("decimal comma") << "1,5" << "1.5" << "";
        QTest::newRow("digit grouping") << "1,000" << "1,000"
                                        << "Bad value, fix it: Uin \u2014 digits grouped like thousands";
        QTest::newRow("two separators") << "1.000,5" << "1.000,5" << bad;
        QTest::newRow("blanks around") << "  12 " << "12" << "";
        // An empty cell is read as zero and rewritten as "0" rather than refused.
        QTest::newRow("empty") << "" << "0" << "";
        QTest::newRow("small") << "0.0001" << "0.0001" << "";
        QTest::newRow("smaller") << "0.00005" << "0.00005" << "";
        // An accepted exponent is rewritten in plain notation: 5e-5 becomes "0.00005" in the cell.
        QTest::newRow("exponent") << "5e-5" << "0.00005" << "";
        QTest::newRow("many digits") << "1.99526" << "1.99526" << "";  // "1.995" would be another value
        QTest::newRow("SI prefix") << "4.7k" << "4.7k" << "";
        QTest::newRow("resistor code") << "4k7" << "4k7" << "";
        QTest::newRow("letters") << "abc" << "abc" << bad;
        QTest::newRow("nan") << "nan" << "nan" << bad;
        QTest::newRow("no loss in dB here") << "20 dB" << "20 dB"
                                            << "Bad value, fix it: Uin \u2014 a loss in dB is for an attenuator's Uout only";
        // 1e400 is above the largest double and 1e-400 below the smallest, so both are refused as
        // out of range instead of turning into infinity or zero.
        QTest::newRow("beyond a double") << "1e400" << "1e400" << "Bad value, fix it: Uin \u2014 out of range";
        QTest::newRow("below a double") << "1e-400" << "1e-400" << "Bad value, fix it: Uin \u2014 out of range";
        QTest::newRow("with its unit") << "12V" << "12V" << "";
        QTest::newRow("prefix and unit") << "1.5 kV" << "1.5 kV" << "";
        // A unit is accepted only when it matches the row's own unit; Ω in the Uin row names both
        // units in the message.
        QTest::newRow("another unit") << "12 \u03a9" << "12 \u03a9" << "Bad value, fix it: Uin \u2014 wrong unit \u03a9, Uin takes V";
        QTest::newRow("exponent") << "2.5e3" << "2500" << "";
        QTest::newRow("negative below one") << "-0.5" << "-0.5" << "";
    }

    // A bad value keeps its text and is opened for mending, its text selected.
    void calculateReadsTypedNumbers() {
        // The three columns of the current data row, in the order
        // `calculateReadsTypedNumbers_data` added them.
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        // Each row starts a fresh window in off-line mode, so no version check adds entries to the
        // dialog log.
        Start("-o");
        Pick("Voltage divider");
        // R1 = 1000 and R2 = 2000 are valid, so any message can come only from the typed Uin.
        SetValues({typed, "1000", "2000"});
        // Cleared so that only what `Calculate` says is compared, not what start-up or `Pick`
        // logged.
        Dialogs().log.clear();
        window->Calculate();
        QCOMPARE(Values(1).first(), shown);
        if (message.isEmpty()) {
            QVERIFY(Dialogs().log.isEmpty());
            QCOMPARE(Values(1).mid(1), QStringList({"1000", "2000"}));
        } else {
            // Exactly one message, with the "message: " prefix the scripted dialogs put in front
            // of a plain message box.
            QCOMPARE(Dialogs().log, QStringList{"message: " + message});
            QCOMPARE(Values(1).mid(1), QStringList({"1000", "2000"}));  // not reached
            // The output grid still holds the single "0" from the fresh start: a refused value
            // stops before anything is calculated.
            QCOMPARE(Values(2), QStringList{"0"});                      // nothing calculated
            // The bad row becomes current and its cell editor takes the focus with the whole typed
            // text selected, so typing replaces it.
            QCOMPARE(Grid(1)->currentRow(), 0);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor);
            QCOMPARE(editor->selectedText(), typed);
        }
    }

    void calculateStopsAtTheBadRow() {
        Start("-o");
        Pick("Voltage divider");
        SetValues({"12", "1000", "2000"});
        window->Calculate();
        // The expected values fit Uout = Uin·R2/(R1+R2): 12·2000/3000 = 8 V.
        QCOMPARE(Values(2), QStringList{"8 V"});
        // Row 0 uses a decimal comma and is valid, row 1 is not a number, row 2 has blanks; the
        // calculation should stop at row 1.
        SetValues({"24,0", "1e3x", " 7 "});
        window->Calculate();
        // `last()` is used because the earlier successful calculation may have logged nothing,
        // while this one must end with the R1 message.
        QCOMPARE(Dialogs().log.last(), QString("message: Bad value, fix it: R1 \u2014 not a number"));
        // Row 0 was read and rewritten as "24" before the stop, while row 2 was never reached and
        // keeps its blanks.
        QCOMPARE(Values(1), QStringList({"24", "1e3x", " 7 "}));
        // The old 8 V stays on screen because a stopped calculation writes no result.
        QCOMPARE(Values(2), QStringList{"8 V"});
        // Row 1 was passed on: with R1 mended the new Uin counts.
        SetValues({"24,0", "1000", "2000"});
        window->Calculate();
        // With R1 mended the result uses the new Uin: 24·2000/3000 = 16 V.
        QCOMPARE(Values(2), QStringList{"16 V"});
    }

    void calculateShowsResultsAndWarnings() {
        Start("-o");
        Pick("Voltage divider");
        SetValues({"1", "1", "1"});
        window->Calculate();
        // 1·1/(1+1) = 0.5 V, shown with the milli prefix as "500 mV".
        QCOMPARE(Values(2), QStringList{"500 mV"});
        SetValues({"0.0008", "1", "1"});
        window->Calculate();
        // 0.0008·1/2 = 0.0004 V is shown as 400 µV instead of being rounded to 0.
        QCOMPARE(Values(2), QStringList{"400 \u00b5V"});  // never shown as 0
        SetValues({"5000000", "1", "1"});
        window->Calculate();
        // 5000000·1/2 = 2.5e6 V takes the mega prefix.
        QCOMPARE(Values(2), QStringList{"2.5 MV"});
        QVERIFY(Dialogs().log.isEmpty());
        // R1 + R2 = 1 + (−1) = 0, so the division has no denominator and a warning is expected
        // instead of a refusal.
        SetValues({"1", "1", "-1"});
        window->Calculate();
        QCOMPARE(Dialogs().log, QStringList{"message: Warning! Calculating error, the result can be wrong. "
                                            "No network: R1 + R2 must not be 0."});
        // After the warning the output still gets a value, 0 V, rather than keeping the previous
        // 2.5 MV.
        QCOMPARE(Values(2), QStringList{"0 V"});
        // Calculate leaves the modified state alone.
        QCOMPARE(window->windowTitle(), Caption);

        // A German locale shows a decimal comma, which reads back the same.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        SetValues({"1,5", "1", "2"});
        window->Calculate();
        // The default locale is restored before the checks, so a failing `QCOMPARE`, which returns
        // at once, cannot leave the German locale to later tests.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(Values(1).first(), QString("1,5"));
        // 1.5·2/(1+2) = 1 V, so the comma was read as a decimal separator.
        QCOMPARE(Values(2), QStringList{"1 V"});
    }

    // What is typed is what is calculated: F3 twice gives the same results,
    // small values are shown, losses in dB and prefixes stay as typed.
    void calculatingTwiceChangesNothing() {
        // One circuit per case: the values typed, how the inputs must look after calculating, and
        // the outputs expected both times.
        struct Case {
            QString module;
            QStringList inputs;
            QStringList shownInputs;
            QStringList outputs;
        };
        // The second attenuator case gives the same resistors as Uin 10 with Uout 1, so "20 dB" is
        // read as a ratio of 10: R1 = 50·9/11 = 40.909 Ω and R2 = 2·50·10/99 = 10.101 Ω.
        const Case cases[] = {
            {"T-section attenuator", {"1.99526", "1", "50"}, {"1.99526", "1", "50"}, {"16.614 \u03a9", "66.931 \u03a9"}},
            {"T-section attenuator", {"10", "20 dB", "50"}, {"10", "20 dB", "50"}, {"40.909 \u03a9", "10.101 \u03a9"}},
            {"Shunt resistor for ammeter", {"100", "1m", "50"}, {"100", "1m", "50"}, {"500.01 \u00b5\u03a9"}},
            {"Shunt resistor for ammeter", {"200", "0.001", "75"}, {"200", "0.001", "75"}, {"375 \u00b5\u03a9"}},
            {"Multiplier resistor for voltmeter", {"10", "5e-5", "4k7"}, {"10", "0.00005", "4k7"}, {"940 M\u03a9"}},
            {"Current divider", {"99u", "1G", "1"}, {"99u", "1G", "1"}, {"99 \u00b5A"}},
        };
        // One window for every case, so each `Pick` also checks that a module change in between
        // disturbs nothing.
        Start("-o");
        for (const auto& c : cases) {
            Pick(c.module);
            SetValues(c.inputs);
            window->Calculate();
            QCOMPARE(Values(1), c.shownInputs);
            QCOMPARE(Values(2), c.outputs);
            // The second run reads the inputs that the first one rewrote; results equal to the
            // first show that rewriting lost no precision.
            window->Calculate();
            QCOMPARE(Values(1), c.shownInputs);
            QCOMPARE(Values(2), c.outputs);
        }
        // Checked once after all cases; none of them may raise a message.
        QVERIFY(Dialogs().log.isEmpty());

        // A locale whose decimal separator is neither a point nor a comma
        // reads back what it shows.
        QLocale::setDefault(QLocale(QLocale::Persian, QLocale::Iran));
        Pick("Voltage divider");
        SetValues({"1.5", "1", "2"});
        window->Calculate();
        window->Calculate();
        QLocale::setDefault(QLocale::c());
        // The cell shows the Persian locale's own decimal separator, and a second `Calculate`
        // reading it back still gives 1.5·2/3 = 1 V.
        QCOMPARE(Values(1).first(), QString("1\u066b5"));
        QCOMPARE(Values(2), QStringList{"1 V"});
        QVERIFY(Dialogs().log.isEmpty());
    }

    // The divider from voltages refuses what no divider gives with the rule
    // it breaks, and keeps the results of the last calculation.
    void dividerFromVoltagesNamesTheRuleItRefuses() {
        // In this module the inputs are Uin, Uout and the divider current.
        Start("-o");
        Pick("Voltage divider from voltages");
        SetValues({"12", "3.3", "100u"});
        window->Calculate();
        const QStringList results{"87 k\u03a9", "33 k\u03a9"};
        // The expected values fit R1 + R2 = 12/100 µ = 120 kΩ and R2 = 3.3/100 µ = 33 kΩ, which
        // leaves R1 = 87 kΩ.
        QCOMPARE(Values(2), results);
        // Each pair is the typed inputs and the rule they break: Uout above Uin, then a current of
        // 0.
        for (const auto& [typed, message] :
             {std::pair{QStringList{"12", "13", "1m"}, QString("No passive network: Uout must be below Uin.")},
              {QStringList{"12", "3.3", "0"}, QString("No passive network: I must be above 0.")}}) {
            // Cleared every round, so each refusal must log exactly its own single message.
            Dialogs().log.clear();
            SetValues(typed);
            window->Calculate();
            QCOMPARE(Dialogs().log, QStringList{"message: " + message});
            // A refusal leaves the previous results on screen untouched.
            QCOMPARE(Values(2), results);
        }
    }

    // Results that do not belong to the values on screen are greyed and say
    // so, in the grid, in a copy and in the report, until the next success.
    void outOfDateAndImpossibleResultsAreMarked() {
        // The exact text that each out-of-date place is expected to show: cell tooltips, the
        // clipboard and the saved report.
        const QString outOfDate =
            "Out of date: these results do not belong to the initial values shown. Calculate again (F3).";
        Start("-o");
        Pick("L-section impedance converter");
        SetValues({"600", "150"});
        window->Calculate();
        // The expected values fit R1 = 600·√(1 − 150/600) = 519.62 Ω and R2 = 150/√0.75 = 173.21
        // Ω.
        const QStringList results{"11.439 dB", "519.62 \u03a9", "173.21 \u03a9"};
        QCOMPARE(Values(2), results);
        // Only the first line of the resistor's tooltip is compared; the standard values follow
        // it.
        QCOMPARE(Grid(2)->item(1, 1)->toolTip().section('\n', 0, 0), QString("Nearest standard values:"));

        // Editing a single input marks every output as out of date before any new calculation is
        // asked for.
        Type(0, "75");  // an edit makes the results out of date at once
        QCOMPARE(Grid(2)->item(0, 1)->toolTip(), outOfDate);
        // An out-of-date value is painted in the palette's disabled text colour, i.e. greyed.
        QCOMPARE(Grid(2)->item(0, 1)->foreground().color(), Grid(2)->palette().color(QPalette::Disabled, QPalette::Text));
        Dialogs().log.clear();
        // With Z1 = 75 below Z2 = 150 there is no passive L-section, so the calculation is refused
        // and the old results stay marked.
        window->Calculate();  // refused: Z1 is the smaller impedance
        QCOMPARE(Dialogs().log, QStringList{"message: No passive network: Z2 must be below Z1."});
        QCOMPARE(Values(2), results);
        QCOMPARE(Grid(2)->item(2, 1)->toolTip(), outOfDate);
        Grid(2)->setRangeSelected(QTableWidgetSelectionRange(0, 1, 0, 1), true);
        // Ctrl+C on a single selected output cell copies its text followed by the out-of-date
        // line.
        QTest::keyClick(Grid(2), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), "11.439 dB\n" + outOfDate + "\n");
        // The scripted save dialog answers with the report path; the file does not exist yet, so
        // no replace question is queued.
        Dialogs().files = {ReportPath()};
        window->SaveReport();
        QVERIFY(ReadAll(ReportPath()).contains(" R2:             173.21 \xCE\xA9\n" + outOfDate.toUtf8() + "\n\n"));
        // The standard-parts section of the report carries the same line, right before its first
        // part.
        QVERIFY(ReadAll(ReportPath()).contains("\n " + outOfDate.toUtf8() + "\n R1:"));  // the parts say so too

        SetValues({"600", "150"});
        window->Calculate();
        // A successful calculation removes the tooltip and resets the foreground role to an empty
        // `QVariant`, i.e. the default colour.
        QCOMPARE(Grid(2)->item(0, 1)->toolTip(), QString());
        QCOMPARE(Grid(2)->item(0, 1)->data(Qt::ForegroundRole), QVariant());
        Dialogs().files = {ReportPath()};
        // The report from the previous save now exists, so the replace question comes up and is
        // answered Yes.
        Dialogs().yesNo = {true};  // replace the report
        window->SaveReport();
        // The replaced report must not keep any trace of the earlier out-of-date lines.
        QVERIFY(!ReadAll(ReportPath()).contains("Out of date"));

        // A bad value stops the calculation: the results on screen are old.
        SetValues({"600", "x"});
        window->Calculate();
        // A stop on a bad value marks the results as out of date, since they belong to the values
        // typed before it.
        QCOMPARE(Grid(2)->item(0, 1)->toolTip(), outOfDate);

        // A negative resistance is marked with its cause.
        Dialogs().yesNoCancel = {dialogs::Answer::No, dialogs::Answer::No};  // the typed work may go
        Pick("T-section attenuator");
        SetValues({"1", "2", "50"});
        window->Calculate();
        // Uout = 2 exceeds Uin = 1: with ratio 0.5, R1 = 50·(−0.5)/1.5 = −16.667 Ω and R2 =
        // 2·50·0.5/(0.25 − 1) = −66.667 Ω.
        QCOMPARE(Values(2), QStringList({"-16.667 \u03a9", "-66.667 \u03a9"}));
        // Impossible results turn red, unlike out-of-date ones, which take the disabled colour.
        QCOMPARE(Grid(2)->item(0, 1)->foreground().color(), QColor(Qt::red));
        QCOMPARE(Grid(2)->item(1, 1)->toolTip(), QString("No passive resistor has a negative value.\n"
                                                         "No passive network: Uout must be below Uin."));
        Pick("Shunt resistor for ammeter");
        SetValues({"0.5", "1", "50"});
        window->Calculate();
        // Ia = 1 above Iin = 0.5 gives a negative shunt; only the tooltip's end is compared, the
        // cause line.
        QVERIFY(Grid(2)->item(0, 1)->toolTip().endsWith("No passive network: Ia must be below Iin."));
    }

    void editingMarksTheWorkAndModuleChangeAsks() {
        Start("-o");
        Pick("Voltage divider");
        Type(0, "12");
        Type(1, "5");
        QCOMPARE(Values(1), QStringList({"12", "5", "0"}));
        // Typed values mark the work: a "*" is appended to the caption and `IsWorkModified`
        // reports it.
        QCOMPARE(window->windowTitle(), Caption + "*");
        QVERIFY(window->IsWorkModified());
        // Values written by the program do not mark the work.
        window->Calculate();
        // The "*" stays after `Calculate`, which neither adds nor clears the mark.
        QCOMPARE(window->windowTitle(), Caption + "*");

        Dialogs().log.clear();
        // The scripted No lets the module change go on without saving and clears the mark.
        Dialogs().yesNoCancel = {dialogs::Answer::No};
        Pick("Current divider");
        QCOMPARE(Dialogs().log, QStringList{SaveQuestion});
        QCOMPARE(window->windowTitle(), Caption);
        // Values go over to the new module by row name: R1 appears in both modules, while Uin has
        // no row in the current divider, so its 12 is lost.
        QCOMPARE(Values(1), QStringList({"0", "5", "0"}));  // R1 goes over, Uin has no row there
        // Back: R1 goes over again, nothing typed is dropped, nothing asked.
        Pick("Voltage divider");
        QCOMPARE(Values(1), QStringList({"0", "5", "0"}));
        // The log still holds only the single earlier question: an unmodified work is switched
        // back without asking.
        QCOMPARE(Dialogs().log.size(), 1);
    }

    void resetAsksOnceAndSaves() {
        Start("-o");
        Pick("T-section attenuator");
        Type(0, "10");
        Type(1, "1");
        Type(2, "50");
        window->Calculate();
        // With a ratio of 10: R1 = 50·9/11 = 40.909 Ω and R2 = 2·50·10/99 = 10.101 Ω.
        QCOMPARE(Values(2), QStringList({"40.909 \u03a9", "10.101 \u03a9"}));
        Dialogs().log.clear();
        Dialogs().yesNoCancel = {dialogs::Answer::Yes};
        Dialogs().files = {ReportPath()};
        // Reset on modified work asks the save question; Yes opens the save dialog, whose scripted
        // answer is the report path.
        window->ResetValues();
        // The question comes first and the file dialog second, each logged once.
        QCOMPARE(Dialogs().log, QStringList({SaveQuestion, "save: Save result to file"}));
        QCOMPARE(window->windowTitle(), Caption);
        // After saving, Reset sets every input and output back to "0" and clears the mark.
        QCOMPARE(Values(1), QStringList({"0", "0", "0"}));
        QCOMPARE(Values(2), QStringList({"0", "0"}));
        // The whole report is compared byte by byte: header, a rule of 80 dashes, the inputs, the
        // results, the standard parts with their power ratings, and a closing line.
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
                            " R2:             10.101 \xCE\xA9\n"
                            "\n"
                            "Standard parts (E24; Parts per resistor: 1; Tolerance: \xC2\xB1" "1 %):\n"
                            " R1:             39 \xCE\xA9 (\xC3\x97" "2, ideal 40.909 \xCE\xA9, -4.667 %, 1.69 W)\n"
                            " R2:             10 \xCE\xA9 (ideal 10.101 \xCE\xA9, -1 %, 351 mW)\n"
                            " attenuation:    19.556 dB (wanted 20 dB, -4.98 %, -0.4437 dB, \xC2\xB1" "1 %: 19.387 dB \xE2\x80\xA6 19.725 dB)\n"
                            " Zin:            47.99 \xCE\xA9 (wanted 50 \xCE\xA9, -4.02 %, return loss 33.759 dB, \xC2\xB1" "1 %: 47.515 \xCE\xA9 \xE2\x80\xA6 48.465 \xCE\xA9)\n"
                            " Zout:           47.99 \xCE\xA9 (wanted 50 \xCE\xA9, -4.02 %, return loss 33.759 dB, \xC2\xB1" "1 %: 47.515 \xCE\xA9 \xE2\x80\xA6 48.465 \xCE\xA9)\n"
                            " worst:          4.98 % (target 0.1 %)\n"
                            " R1 (39 \xCE\xA9): 1.69 W, 8.13 V, rating 5 W\n"
                            " R1_2 (39 \xCE\xA9): 17.3 mW, 821 mV, rating 1/20 W\n"
                            " R2 (10 \xCE\xA9): 351 mW, 1.87 V, rating 1 W\n"
                            " Target 0.1 % not reachable with E24 and 1 part per resistor: best 4.98 %\n" +
                            QByteArray(80, '-') + "\nQuorvandelistrand v0.1.1 " VONDRELLEX_COPYRIGHT "\n"));
        // The first recorded file request holds what the save dialog was opened with.
        const auto& request = Dialogs().fileRequests.front();
        QCOMPARE(request.proposedName, QString("result.txt"));
        // The proposed folder is relative to the fixture's temporary home.
        QCOMPARE(request.folder, QDir(home->path()).filePath("Zelvarion/"));
        QCOMPARE(request.filter, QString("text files (*.txt);;all files (*)"));
    }

    void saveAsksBeforeReplacing() {
        Start("-o");
        WriteFile(ReportPath(), "old report\n");
        // Two dialog answers for the two saves below, both pointing at the same existing file.
        Dialogs().files = {ReportPath(), ReportPath()};
        // The first replace question is refused, so the old file must stay as it was; the second
        // is accepted.
        Dialogs().yesNo = {false, true};
        window->SaveReport();
        QCOMPARE(ReadAll(ReportPath()), QByteArray("old report\n"));
        window->SaveReport();
        QCOMPARE(Dialogs().log.filter("ask:"),
                 QStringList({"ask: File exists, overwrite?", "ask: File exists, overwrite?"}));
        // The report describes the module shown right after start-up.
        QVERIFY(ReadAll(ReportPath()).startsWith("Sizing report - Bridged T-section attenuator\n"));
        // Right after start-up every value is "0".
        QVERIFY(ReadAll(ReportPath()).contains(" Uin:            0 V\n"));
        // A cancelled dialog writes nothing and keeps the mark.
        Type(0, "3");
        window->SaveReport();
        // A cancelled save leaves the modified mark in place.
        QCOMPARE(window->windowTitle(), Caption + "*");
    }

    void failedSaveKeepsTheOldFileAndTheMark() {
        Start("-o");
        WriteFile(ReportPath(), "old report\n");
        Type(0, "3");
        // A file size limit makes the write fail as a full disk would, for root too.
        std::signal(SIGXFSZ, SIG_IGN);
        // The current limits are saved so they can be put back right after the one save under
        // test.
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit tiny = old;
        // Only the soft limit is lowered, to 16 bytes, so the report cannot be written in full
        // while the hard limit stays untouched.
        tiny.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &tiny);
        Dialogs().files = {ReportPath()};
        Dialogs().yesNo = {true};
        window->SaveReport();
        // The limit is restored before any check, so a failing check cannot leave it in force for
        // the rest of the run.
        setrlimit(RLIMIT_FSIZE, &old);
        // The message names the file and the system's reason.
        QCOMPARE(Dialogs().log.last(), "error: Write error: " + ReportPath() + ": File too large");
        // The old 11-byte file is intact, so the failed write never reached the real file.
        QCOMPARE(ReadAll(ReportPath()), QByteArray("old report\n"));
        QCOMPARE(window->windowTitle(), Caption + "*");
        // Only the report is in the folder: whatever file the failed save worked in has been
        // removed.
        QCOMPARE(QDir(home->path()).entryList(QDir::Files), QStringList{"report.txt"});  // no leftovers
    }

    // A folder that refuses the temporary file: the report is written in
    // place into the file that may be written.
    void saveIntoAReadOnlyFolder() {
        Start("-o");
        const QString folder = home->path() + "/locked";
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/report.txt";
        // An old report of 27·20 = 540 bytes, longer than the new one, so a write in place that
        // did not shorten the file would leave "older" behind.
        WriteFile(path, QByteArray("an older and longer report\n").repeated(20));
        // Read and search only, without write, so no new file can be created in the folder while
        // the existing file may still be written.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        Type(0, "3");
        Dialogs().files = {path};
        Dialogs().yesNo = {true};
        {
            // The probe and the save run while this guard object lives; it goes out of scope at
            // the closing brace.
            const PermissionBitsApply asAnyUser;
            QFile probe(folder + "/probe");
            // If the probe can still be created, permissions do not block this user, so the folder
            // is made writable again before skipping, since `QSKIP` returns at once.
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                QSKIP("this user may create files in a read-only folder");
            }
            // `SaveReport` returns whether the save succeeded, and it must succeed here.
            QVERIFY(window->SaveReport());
        }
        // Write permission is given back so the checks can read the folder and the fixture can
        // delete it.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(ReadAll(path).startsWith("Sizing report - Bridged T-section attenuator\n"));
        // No "older" shows the file was cut to the new report's length, not only overwritten from
        // its start.
        QVERIFY(!ReadAll(path).contains("older"));
        QCOMPARE(window->windowTitle(), Caption);
        // No temporary file is left beside the report.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"report.txt"});
    }

    void picturesAndNotices() {
        Start("-o");
        // Before `ProgramFolder` is pointed at the fixture's home, no figure is found, so the
        // notice panel says so.
        QCOMPARE(window->NoticeText(), QString(" No picture!"));  // the tests' folder has no figures
        QDir(home->path()).mkpath("figures");
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::white);
        // A real 8 by 6 white image, next to a second file with the .png name that holds plain
        // text and is no image.
        QVERIFY(picture.save(home->path() + "/figures/module_12.png"));
        WriteFile(home->path() + "/figures/module_13.png", "not a picture");
        // The program looks for figures under this folder, so it must end in a slash.
        commonproc::ProgramFolder = home->path() + "/";
        Pick("Voltage divider");
        // A picture that loads clears the notice panel.
        QCOMPARE(window->NoticeText(), QString());
        QVERIFY(Find<PictureBox>(controls::main::Picture)->HasPicture());
        Pick("Current divider");
        // When no picture is shown, the notice returns.
        QCOMPARE(window->NoticeText(), QString(" No picture!"));
        QVERIFY(!Find<PictureBox>(controls::main::Picture)->HasPicture());
    }

    // The save question's answers before a module change, a Reset and
    // closing: No goes on; Yes goes on once the report is saved; Cancel, a
    // cancelled file dialog or a failed save keep the work on screen.
    void saveQuestionAnswers_data() {
        // One row per command and answer; `file` is the file dialog's reply, and `goesOn` whether
        // the command is expected to complete.
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("file");  // the file dialog's answer: a name, or "" for Cancel
        QTest::addColumn<bool>("goesOn");
        // The answers are stored as int so they fit a plain test data column.
        const int yes = int(dialogs::Answer::Yes), no = int(dialogs::Answer::No), cancel = int(dialogs::Answer::Cancel);
        for (const QString command : {"change", "reset", "close"}) {
            // Adds a row named "command, answer" and fills its first column, so each call below
            // only appends the remaining three.
            auto row = [&](const char* name) -> QTestData& {
                return QTest::addRow("%s, %s", qPrintable(command), name) << command;
            };
            // No goes on without any file dialog; the empty file is then never used.
            row("No") << no << "" << true;
            row("Cancel") << cancel << "" << false;
            row("Yes, saved") << yes << "report.txt" << true;
            row("Yes, file dialog cancelled") << yes << "" << false;
            // The row for a failed save gives a path in a missing/ subfolder, so the save is
            // expected to fail.
            row("Yes, save failed") << yes << "missing/report.txt" << false;
        }
    }
    void saveQuestionAnswers() {
        QFETCH(QString, command);
        QFETCH(int, answer);
        QFETCH(QString, file);
        QFETCH(bool, goesOn);
        // A fresh window for every row; one typed value is enough to mark the work.
        Start("-o");
        Pick("Voltage divider");
        Type(0, "12");
        Dialogs().log.clear();
        Dialogs().yesNoCancel = {dialogs::Answer(answer)};
        if (answer == int(dialogs::Answer::Yes))
            Dialogs().files = {file.isEmpty() ? std::optional<QString>() : std::optional(ReportPath(file))};
        if (command == "change") Pick("Current divider");
        if (command == "reset") window->ResetValues();
        if (command == "close") window->close();

        // Whatever the answer, the save question is the first log entry and appears exactly once.
        QCOMPARE(Dialogs().log.first(), SaveQuestion);  // asked once
        QCOMPARE(Dialogs().log.count(SaveQuestion), 1);
        // Only the "Yes, saved" rows leave a report at that path.
        QCOMPARE(QFile::exists(ReportPath("report.txt")), file == "report.txt");
        if (command == "close") {
            // A close that goes on hides the window; a refused one leaves it visible. The
            // remaining checks are about the module and values, so they are skipped.
            QCOMPARE(window->isVisible(), !goesOn);
            return;
        }
        const QStringList typed{"12", "0", "0"};
        // Going on also clears the mark, because the work was saved or dropped; a stop keeps the
        // "*".
        QCOMPARE(window->windowTitle(), goesOn ? Caption : Caption + "*");
        QCOMPARE(Find<QComboBox>(controls::main::ModuleList)->currentText(),
                 QString(command == "change" && goesOn ? "Current divider" : "Voltage divider"));
        // Both a Reset and a module change to the current divider end with all three inputs at
        // "0"; a stop keeps "12" typed in Uin.
        QCOMPARE(Values(1), goesOn ? QStringList({"0", "0", "0"}) : typed);
    }
};

// Generates `main`, which creates the application object and runs every test function of the class
// in order.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
#include "modules/circuits.h"
