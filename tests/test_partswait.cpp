// Save, Export and Print while a parts search runs for seconds (the
// smallest deviation of a bridged T in E192 pairs): the window goes on
// answering, the command asks whether to wait for the parts, and what it
// writes is what the window shows when it runs: at the search's end (Yes),
// at once without the parts (No), or never (Cancel, or a new choice that
// stops the search).

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QTest>

#include "support/windowfixture.h"

class TestPartsWait : public QObject, public WindowFixture {
    Q_OBJECT

    const QString WaitQuestion =
        "ask: The standard parts are still being searched. Wait for them (Yes), or go on without them (No)?";
    // Long enough for the checks made while it runs, however slow the build.
    static constexpr int SearchEnd = 300000;

    StandardPartsPanel* Panel() { return Find<StandardPartsPanel>("StandardParts"); }
    QString Note() { return Find<QLabel>("PartsNote")->text(); }
    void Choose(const char* box, int index) {
        auto* choice = Find<QComboBox>(box);
        choice->setCurrentIndex(index);
        emit choice->activated(index);
    }
    // The bridged T at 20 dB and 50 Ω, its parts searched in E192 pairs for
    // the smallest deviation: a search of seconds, running when this returns.
    void StartLongSearch() {
        Pick("Bridged T-section attenuator");
        SetValues({"10", "1", "50"});
        Choose("PartsPerResistor", 1);
        auto* target = Find<QDoubleSpinBox>("PartsTarget");
        target->setValue(0);
        emit target->editingFinished();
        Choose("PartsSeries", 6);  // E192
        window->Calculate();
        QVERIFY(Panel()->Searching());
    }
    // The sizing report of what the window shows, as "Copy sizing report" copies it.
    QByteArray ShownReport() {
        auto* copy = Find<QAction>("CopyReportAction");
        copy->trigger();
        return QGuiApplication::clipboard()->text().toUtf8();
    }
    void WaitForTheSearch() { QTRY_VERIFY_WITH_TIMEOUT(!Panel()->Searching(), SearchEnd); }

private slots:
    void initTestCase() { PrepareProgram(); }
    void init() {
        Begin();
        StandardPartsPanel::SetSearchWait(std::chrono::milliseconds(0));
    }
    void cleanup() {
        End();
        StandardPartsPanel::SetSearchWait(std::chrono::hours(1));
    }

    // Ctrl+S and Yes: the save waits for the search without holding the
    // window, which repaints and takes typed values meanwhile; the report
    // written at the search's end is the one the window shows then.
    void saveWaitsWhileTheWindowAnswers() {
        Start("-o");
        StartLongSearch();
        Dialogs().yesNoCancel = {dialogs::Answer::Yes};
        Dialogs().files = {ReportPath()};
        QTest::keyClick(Grid(1), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Dialogs().log, QStringList{WaitQuestion});

        struct PaintCounter : QObject {
            int paints = 0;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint) ++paints;
                return false;
            }
        } counter;
        Grid(1)->viewport()->installEventFilter(&counter);
        Grid(1)->viewport()->update();
        QTRY_VERIFY(counter.paints > 0);
        Type(0, "12");
        QCOMPARE(Grid(1)->item(0, 1)->text(), QString("12"));
        QCOMPARE(Note(), QString("Out of date: these results do not belong to the initial values shown. Calculate again (F3)."));
        QVERIFY2(Panel()->Searching(), "the search ended before the window was tried: make it longer");
        QVERIFY(!QFile::exists(ReportPath()));

        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ReportPath()), SearchEnd);
        QCOMPARE(Dialogs().log, QStringList({WaitQuestion, "save: Save result to file"}));
        const QByteArray report = ReadAll(ReportPath());
        QCOMPARE(report, ShownReport());
        QVERIFY(report.contains(" Uin:            12 V\n"));
        QVERIFY(report.contains("Standard parts (E192; Parts per resistor: 2; Tolerance: \xc2\xb1" "1 %):"));
        QCOMPARE(window->windowTitle(), Caption);  // saved
    }

    // Every command that writes what the window shows asks; Cancel writes
    // nothing, now or later, and the search goes on. A command waiting for
    // the parts is dropped by a new choice, which stops the search.
    void cancelAndANewChoiceWriteNothing() {
        Start("-o");
        StartLongSearch();
        const QStringList written = {ReportPath(), ReportPath("pad.cir"), ReportPath("pad.pdf"), ReportPath("pad.csv")};
        for (const QString& path : written) Dialogs().files.push_back(path);
        Dialogs().printers = {ReportPath("printed.pdf")};
        for (const char* command : {controls::main::SaveReportAction, controls::main::ExportNetlistAction,
                                    controls::main::ExportPdfAction, controls::main::ExportPartsListAction,
                                    controls::main::PrintAction})
            Action(command)->trigger();  // an empty script answers Cancel
        QCOMPARE(Dialogs().log, QStringList(5, WaitQuestion));
        QVERIFY(Panel()->Searching());
        QTRY_COMPARE(Note(), QString("Searching for the standard parts\u2026"));

        Dialogs().yesNoCancel = {dialogs::Answer::Yes};
        Action(controls::main::ExportPartsListAction)->trigger();
        Choose("PartsSeries", 2);  // E12: another search
        WaitForTheSearch();
        QVERIFY(Note().startsWith("Worst deviation: "));
        QCOMPARE(Dialogs().log, QStringList(6, WaitQuestion));
        for (const QString& path : written + QStringList{ReportPath("printed.pdf")}) QVERIFY2(!QFile::exists(path), qPrintable(path));
    }

    // No writes at once what the window shows: the network without its
    // parts, and no parts list; Yes on an export writes it with the parts
    // once they are found.
    void noWritesAtOnceYesOnceFound() {
        Start("-o");
        StartLongSearch();
        Dialogs().yesNoCancel = {dialogs::Answer::No, dialogs::Answer::No, dialogs::Answer::Yes};
        Dialogs().files = {ReportPath(), ReportPath("pad.csv")};
        QVERIFY(window->SaveReport());
        const QByteArray report = ReadAll(ReportPath());
        QCOMPARE(report, ShownReport());
        QVERIFY(!report.contains("Standard parts"));
        window->ExportPartsList();
        QCOMPARE(Dialogs().log.last(),
                 QString("message: The parts list needs standard parts: choose a series under Standard parts."));
        window->ExportPartsList();
        QVERIFY(Panel()->Searching());
        QVERIFY(!QFile::exists(ReportPath("pad.csv")));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ReportPath("pad.csv")), SearchEnd);
        QVERIFY(ReadAll(ReportPath("pad.csv")).contains("\"E192\""));
        QCOMPARE(Dialogs().log, QStringList({WaitQuestion, "save: Save result to file", WaitQuestion,
                                             "message: The parts list needs standard parts: choose a series under Standard parts.",
                                             WaitQuestion, "save: Export parts list"}));
    }
};

QTEST_MAIN(TestPartsWait)
#include "test_partswait.moc"
