// The engineer's work in the main window: what a circuit change carries
// over and when it asks, undo and redo of the initial values, walking the
// circuit list, and a first start that says nothing.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QUndoStack>

#include "common/commonproc.h"
#include "forms/circuitlist.h"
#include "support/windowfixture.h"

class TestMainWindowWork : public QObject, public WindowFixture {
    Q_OBJECT

    static constexpr int Voltmeter = 13;  // Uin, Uv, Rv: Uv is its own

    // The circuit on screen and its Value cells.
    QString Shown() { return Find<QComboBox>(controls::main::ModuleList)->currentText() + ": " + Values(1).join(" | "); }

    void TypeAll(const QStringList& values) {
        for (int row = 0; row < values.size(); ++row)
            if (values[row] != "0") Type(row, values[row]);
    }

    // Picks a circuit by its record number (names are the translators').
    void PickModule(int module) { Pick(QString::fromStdString(modulelist::ModuleNames[module])); }
    static QString Name(int module) { return QString::fromStdString(modulelist::ModuleNames[module]); }

    bool KeyboardInFirstValueCell() {
        return QApplication::focusWidget() == Grid(1) && Grid(1)->currentRow() == 0 && Grid(1)->currentColumn() == 1;
    }

private slots:
    void initTestCase() { PrepareProgram(); }
    void init() { Begin(); }
    void cleanup() { End(); }

    // Typed values go over where the new circuit has their symbol and unit;
    // the question comes only when a typed value has no place there.
    void circuitChangeCarriesOver_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QStringList>("after");
        enum { T = 0, Pi = 1, BridgedT = 4, VoltageDivider = 11, CurrentDivider = 12, StarDelta = 15, DeltaStar = 16 };
        QTest::newRow("bridged T to T: all kept")
            << int(BridgedT) << QStringList{"10", "1", "50"} << int(T) << false << QStringList{"10", "1", "50"};
        QTest::newRow("a loss kept as typed")
            << int(T) << QStringList{"10", "20 dB", "600"} << int(Pi) << false << QStringList{"10", "20 dB", "600"};
        QTest::newRow("voltage to current divider: Uin dropped")
            << int(VoltageDivider) << QStringList{"12", "5", "0"} << int(CurrentDivider) << true
            << QStringList{"0", "5", "0"};
        QTest::newRow("only what fits typed") << int(VoltageDivider) << QStringList{"0", "4k7", "1k"}
                                              << int(CurrentDivider) << false << QStringList{"0", "4k7", "1k"};
        QTest::newRow("star to delta: nothing fits")
            << int(StarDelta) << QStringList{"1", "2", "3"} << int(DeltaStar) << true << QStringList{"0", "0", "0"};
        QTest::newRow("same symbol, other unit: Uin (V) is no Iin (A)")
            << int(VoltageDivider) << QStringList{"12", "0", "0"} << int(CurrentDivider) << true
            << QStringList{"0", "0", "0"};
        QTest::newRow("to a circuit of more rows")
            << int(VoltageDivider) << QStringList{"12", "0", "0"} << int(T) << false << QStringList{"12", "0", "0"};
    }
    void circuitChangeCarriesOver() {
        QFETCH(int, from);
        QFETCH(QStringList, typed);
        QFETCH(int, to);
        QFETCH(bool, asks);
        QFETCH(QStringList, after);
        Start("-o");
        PickModule(from);
        TypeAll(typed);
        QCOMPARE(Values(1), typed);
        Dialogs().log.clear();
        Dialogs().yesNoCancel = {dialogs::Answer::No};
        PickModule(to);
        QCOMPARE(Dialogs().log, asks ? QStringList{SaveQuestion} : QStringList{});
        QCOMPARE(window->CurrentModule(), to);
        QCOMPARE(Values(1), after);
        QVERIFY(KeyboardInFirstValueCell());
        // Kept typed work stays unsaved; dropped work was answered for.
        QCOMPARE(window->IsWorkModified(), !asks);
    }

    // Each undo gives back exactly the cells (and circuit) before the step,
    // each redo those after it, from the keys and from the Edit menu.
    void undoAndRedoGiveBackTheCells() {
        Start("-o");
        QStringList states{Shown()};  // the first circuit of the list, as started
        Pick("Voltage divider");
        states << Shown();
        Type(0, "12");
        states << Shown();
        Type(1, "4k7");
        states << Shown();
        Grid(1)->setCurrentCell(1, 1);
        QGuiApplication::clipboard()->setText("1k\n2k2\n");
        QTest::keyClick(Grid(1), Qt::Key_V, Qt::ControlModifier);  // a paste
        states << Shown();
        Dialogs().yesNoCancel = {dialogs::Answer::No};
        window->ResetValues();
        states << Shown();
        Pick("Current divider");  // nothing typed is dropped: no question
        states << Shown();
        Type(2, "3");
        states << Shown();
        QCOMPARE(states, QStringList({Name(4) + ": 0 | 0 | 0", "Voltage divider: 0 | 0 | 0", "Voltage divider: 12 | 0 | 0",
                                      "Voltage divider: 12 | 4k7 | 0", "Voltage divider: 12 | 1k | 2k2",
                                      "Voltage divider: 0 | 0 | 0", "Current divider: 0 | 0 | 0",
                                      "Current divider: 0 | 0 | 3"}));
        QCOMPARE(Dialogs().log, QStringList{SaveQuestion});  // the Reset's

        for (int i = states.size() - 2; i >= 0; --i) {
            QTest::keyClick(Grid(1), Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(Shown(), states[i]);
        }
        QVERIFY(!Action(controls::main::UndoAction)->isEnabled());
        QCOMPARE(window->CurrentModule(), 4);  // the circuit of the start
        for (int i = 1; i < states.size(); ++i) {
            if (i % 2)
                QTest::keyClick(Grid(1), Qt::Key_Y, Qt::ControlModifier);
            else
                QTest::keyClick(Grid(1), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(Shown(), states[i]);
        }
        QVERIFY(!Action(controls::main::RedoAction)->isEnabled());
        Action(controls::main::UndoAction)->trigger();
        Action(controls::main::UndoAction)->trigger();
        QCOMPARE(Shown(), states[states.size() - 3]);  // back over the circuit change
        Action(controls::main::RedoAction)->trigger();
        QCOMPARE(Shown(), states[states.size() - 2]);
        Dialogs().log.clear();
        window->close();  // nothing typed on screen since the last answer
        QVERIFY(Dialogs().log.isEmpty());
    }

    // Undo reaches the results too: they no longer belong to the cells.
    void undoAfterCalculateMarksTheResults() {
        Start("-o");
        Pick("Voltage divider");
        Type(0, "12");
        Type(1, "1000");
        Type(2, "2000");
        window->Calculate();
        QCOMPARE(Values(2), QStringList{"8 V"});
        QVERIFY(Grid(2)->item(0, 1)->toolTip().isEmpty());
        window->Undo();
        QCOMPARE(Values(1), QStringList({"12", "1000", "0"}));
        QVERIFY(Grid(2)->item(0, 1)->toolTip().startsWith("Out of date"));
        // An unchanged cell left with Enter is no step.
        Type(0, "12");
        window->Undo();
        QCOMPARE(Values(1), QStringList({"12", "0", "0"}));
    }

    // The arrow keys walk the closed list without changing or asking; the
    // choice counts once the walk pauses, on Enter, or when the list is left.
    void walkingTheListAsksOnce_data() {
        QTest::addColumn<QString>("settle");
        QTest::newRow("pause") << "pause";
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("leaving") << "leave";
    }
    void walkingTheListAsksOnce() {
        QFETCH(QString, settle);
        Start("-o");
        PickModule(Voltmeter);
        Type(1, "10");  // Uv: no other circuit has it
        auto* list = Find<CircuitList>(controls::main::ModuleList);
        const int start = list->currentIndex();
        Dialogs().log.clear();
        Dialogs().yesNoCancel = {dialogs::Answer::No};
        list->setFocus();
        for (int i = 0; i < 3; ++i) QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex(), start + 3);
        QCOMPARE(window->CurrentModule(), Voltmeter);  // not changed yet
        QVERIFY(Dialogs().log.isEmpty());
        if (settle == "Enter") QTest::keyClick(list, Qt::Key_Return);
        if (settle == "leave") Grid(2)->setFocus();
        QTRY_COMPARE(Dialogs().log, QStringList{SaveQuestion});
        QCOMPARE(list->currentIndex(), start + 3);
        QCOMPARE(Name(window->CurrentModule()), list->itemText(start + 3));
        if (settle != "leave") QVERIFY(KeyboardInFirstValueCell());
        QTest::qWait(CircuitList::SettleMilliseconds + 100);
        QCOMPARE(Dialogs().log.size(), 1);
    }

    // Cancel after a walk puts the list back on the circuit on screen.
    void walkCancelledKeepsTheCircuit() {
        Start("-o");
        PickModule(Voltmeter);
        Type(1, "10");
        auto* list = Find<CircuitList>(controls::main::ModuleList);
        const int start = list->currentIndex();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Up);
        QTRY_COMPARE(Dialogs().log.size(), 1);  // answered Cancel
        QCOMPARE(list->currentIndex(), start);
        QCOMPARE(Values(1), QStringList({"0", "10", "0"}));
        QCOMPARE(window->CurrentModule(), Voltmeter);
    }

    void firstStartSaysNothing() {
        Start({}, std::nullopt);
        QVERIFY(Dialogs().log.isEmpty());
        QVERIFY(!QFile::exists(ConfigPath()));  // written only by Save settings
    }

    // A file that is there but cannot be read: one box that names it and why.
    void unreadableConfigurationIsNamed() {
        QDir(home->path()).mkpath(".config/Zelvarion/vondrellex.cfg");  // a folder in its place
        Start({}, std::nullopt);
        QCOMPARE(Dialogs().log.size(), 1);
        const QString box = Dialogs().log[0];
        QVERIFY2(box.startsWith("message: Cannot read the user's configuration file!\n" + ConfigPath() + ": "),
                 qPrintable(box));
    }

    // F1 with no browser set runs xdg-open, here a stand-in on PATH.
    void helpWithNothingSetRunsXdgOpen() {
        const QString bin = home->path() + "/bin";
        QDir().mkpath(bin);
        const QString log = home->path() + "/opened.log";
        WriteFile(bin + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" >> " + QFile::encodeName(log) + "\n");
        QFile::setPermissions(bin + "/xdg-open", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin) + ":" + path);
        Start("-o", QByteArray("WB=\r\nMC=\r\nLN=en\r\n"));
        QTest::keyClick(Grid(1), Qt::Key_F1);
        for (int i = 0; i < 250 && ReadAll(log).count('\n') < 2; ++i) QTest::qWait(20);
        qputenv("PATH", path);
        const QStringList lines = QString::fromUtf8(ReadAll(log)).split('\n');
        QCOMPARE(lines.value(0), bin + "/xdg-open");
        QVERIFY2(lines.value(1).endsWith("/help/en.html#bridged-t-pad"), qPrintable(lines.value(1)));
        QVERIFY(Dialogs().log.isEmpty());
    }
};

QTEST_MAIN(TestMainWindowWork)
#include "test_mainwindow_work.moc"
