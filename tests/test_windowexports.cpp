// The window's exports: the netlist, the PDF report and the parts list of
// the calculation on screen, each into a file picked in a scripted dialog
// (its folder remembered, an existing file replaced only after the
// question), and the report printed.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTest>

#include "support/windowfixture.h"

class TestWindowExports : public QObject, public WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareProgram(); }
    void init() { Begin(); }
    void cleanup() { End(); }

    void exportsWriteTheCalculationOnScreen() {
        Start("-o");
        const QString first = home->path() + "/pad.cir";
        Dialogs().files = {first};
        Action(controls::main::ExportNetlistAction)->trigger();  // nothing calculated yet
        QCOMPARE(Dialogs().log, QStringList({"message: Calculate first: there is no result to take along."}));
        QCOMPARE(Dialogs().fileRequests.size(), size_t(0));

        TPad();
        Action(controls::main::ExportNetlistAction)->trigger();
        const QByteArray netlist = ReadAll(first);
        QVERIFY2(netlist.startsWith("T-section attenuator (module 01)"), netlist.constData());
        QVERIFY(netlist.contains("\nR1 in m 39\nR1_2 m out 39\nR2 m 0 10\n"));  // the E24 parts on screen
        QCOMPARE(Dialogs().fileRequests.back().proposedName, QString("module_01.cir"));

        // Each kind starts in the folder it was last written to.
        QDir(home->path()).mkpath("boards");
        const QString list = home->path() + "/boards/pad.csv";
        Dialogs().files = {list, home->path() + "/boards/pad.pdf"};
        Action(controls::main::ExportPartsListAction)->trigger();
        QCOMPARE(ReadAll(list), QByteArray("Quantity,Value (ohm),Value,Series,Tolerance (%),Rating (W),References\r\n"
                                           "1,10,\"10 \xce\xa9\",\"E24\",1,1,\"R2\"\r\n"
                                           "1,39,\"39 \xce\xa9\",\"E24\",1,0.05,\"R1_2\"\r\n"  // the output arm
                                           "1,39,\"39 \xce\xa9\",\"E24\",1,5,\"R1\"\r\n"));
        Action(controls::main::ExportPdfAction)->trigger();
        QVERIFY(ReadAll(home->path() + "/boards/pad.pdf").startsWith("%PDF"));
        Dialogs().files = {first};
        Action(controls::main::ExportNetlistAction)->trigger();
        QCOMPARE(Dialogs().fileRequests.back().folder, home->path());
        Dialogs().files = {list};
        Action(controls::main::ExportPartsListAction)->trigger();
        QCOMPARE(Dialogs().fileRequests.back().folder, home->path() + "/boards");
        // A write that fails names the file with the system's reason, and
        // its folder is not proposed next time.
        const QString missing = home->path() + "/missing/pad.csv";
        Dialogs().files = {missing, list};
        Action(controls::main::ExportPartsListAction)->trigger();
        QVERIFY2(Dialogs().log.last().startsWith("error: Write error: " + missing + ": "), qPrintable(Dialogs().log.last()));
        QVERIFY(Dialogs().log.last().size() > QString("error: Write error: " + missing + ": ").size());
        Action(controls::main::ExportPartsListAction)->trigger();
        QCOMPARE(Dialogs().fileRequests.back().folder, home->path() + "/boards");

        // The netlist's file existed: replaced only after Yes.
        QVERIFY(Dialogs().log.contains("ask: File exists, overwrite?"));
        WriteFile(first, "kept");
        Dialogs().files = {first};
        Dialogs().yesNo = {false};
        Action(controls::main::ExportNetlistAction)->trigger();
        QCOMPARE(ReadAll(first), QByteArray("kept"));
    }

    void printingPaintsTheReport() {
        Start("-o");
        Action(controls::main::PrintAction)->trigger();
        QCOMPARE(Dialogs().log.last(), QString("message: Calculate first: there is no result to take along."));
        TPad();
        const QString printed = home->path() + "/printed.pdf";
        Dialogs().printers = {printed};
        Action(controls::main::PrintAction)->trigger();
        QCOMPARE(Dialogs().log.last(), QString("print"));
        QVERIFY(ReadAll(printed).startsWith("%PDF"));
        Action(controls::main::PrintAction)->trigger();  // cancelled: nothing printed, nothing said
        QCOMPARE(Dialogs().log.last(), QString("print"));
    }
};

QTEST_MAIN(TestWindowExports)
#include "test_windowexports.moc"
