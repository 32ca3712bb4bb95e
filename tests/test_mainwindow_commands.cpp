// The main window's commands: shortcuts, menu, help and version check,
// tooltips, copying, accessibility and the keyboard alone. Every question
// and file dialog is answered by a script.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>

#include "common/commonproc.h"
#include "messages/translator.h"
#include "modules/modulelist.h"
#include "support/windowfixture.h"

class TestMainWindowCommands : public QObject, public WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareProgram(); }
    void init() { Begin(); }
    void cleanup() { End(); }

    void shortcutsReachTheCommands() {
        Start("-o");
        QCOMPARE(Action(controls::main::SaveReportAction)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(Action(controls::main::ResetAction)->shortcut(), QKeySequence(Qt::Key_F2));
        QCOMPARE(Action(controls::main::CalculateAction)->shortcut(), QKeySequence(Qt::Key_F3));
        QCOMPARE(Action(controls::main::HelpAction)->shortcut(), QKeySequence(Qt::Key_F1));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        Pick("Voltage divider");
        SetValues({"12", "1000", "2000"});
        QTest::keyClick(Grid(1), Qt::Key_F3);
        QCOMPARE(Values(2), QStringList{"8 V"});
        // F3 while a cell is being edited calculates with the typed text.
        Grid(1)->setFocus();
        Grid(1)->setCurrentCell(0, 1);
        QWidget* editor = StartEditing("24");
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_F3);
        QCOMPARE(Values(2), QStringList{"16 V"});
        Dialogs().yesNoCancel = {dialogs::Answer::No};
        QTest::keyClick(Grid(1), Qt::Key_F2);
        QCOMPARE(Values(1), QStringList({"0", "0", "0"}));
        QTest::keyClick(Grid(1), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Dialogs().log.last(), QString("save: Save result to file"));
    }

    void settingsSaveWritesTheHints() {
        Start("-o");
        Find<QCheckBox>(controls::main::OutputHintBox)->setChecked(true);
        window->SaveSettings();
        const QByteArray cfg = ReadAll(home->path() + "/.config/Zelvarion/vondrellex.cfg");
        QVERIFY(cfg.contains("\r\nOM=1\r\nH1=0\r\nH2=1\r\n"));
    }

    void helpAndBugReportPages() {
        Start("-o");
        // A browser that writes its arguments into a file.
        const QString log = home->path() + "/browser.log";
        const QString browser = home->path() + "/browser";
        WriteFile(browser, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> " + QFile::encodeName(log) + "\n");
        QFile::setPermissions(browser, QFile::permissions(browser) | QFileDevice::ExeOwner);
        commonproc::UserSettings.BrowserCommand = browser;
        const QString folder = home->path() + "/program/";
        QDir().mkpath(folder + "help");
        WriteFile(folder + "help/hu.html", "<html></html>");
        commonproc::ProgramFolder = folder;
        struct Case {
            const char* code;
            QString help, bugs;
        };
        // The help page opens at the section of the circuit on screen, the
        // bridged T-section attenuator (m05).
        const QString site = "http://" VONDRELLEX_SERVER "/zelvarion/";
        const QString pages = QUrl::fromLocalFile(folder + "help/").toString();
        const Case cases[] = {
            {"hu", pages + "hu.html#bridged-t-pad", site + "bugreport_hu.php"},
            {"de", pages + "en.html#bridged-t-pad", site + "bugreport_en.php"},  // no German page here
            {"", pages + "en.html#bridged-t-pad", site + "bugreport_en.php"},
            {"HU", pages + "en.html#bridged-t-pad", site + "bugreport_en.php"},  // the code is compared exactly
        };
        for (const auto& c : cases) {
            QFile::remove(log);
            commonproc::UserSettings.LanguageCode = QString(c.code);
            // The browsers run detached: the second starts once the first
            // has written, so that their lines come in a fixed order.
            window->OpenHelp();
            for (int i = 0; i < 100 && ReadAll(log).count('\n') < 1; ++i) QTest::qWait(20);
            window->OpenBugReport();
            for (int i = 0; i < 100 && ReadAll(log).count('\n') < 2; ++i) QTest::qWait(20);
            QCOMPARE(QString::fromUtf8(ReadAll(log)), c.help + "\n" + c.bugs + "\n");
        }
        QVERIFY(Dialogs().log.isEmpty());
        // In the window's language when there is a page in it, whatever the code.
        QDir().mkpath(folder + "languages");
        WriteFile(folder + "languages/vondrellex.hu.po",
                  "msgctxt \"tform1.caption\"\nmsgid \"Quorvandelistrand [Zelvarion series]\"\n"
                  "msgstr \"Quorvandelistrand [Zelvarion sorozat]\"\n");
        QVERIFY(!translator::LoadLanguage(folder.toStdString(), "hu").empty());
        commonproc::UserSettings.LanguageCode = QString("de");
        QFile::remove(log);
        Pick("Voltage divider");
        window->OpenHelp();
        for (int i = 0; i < 100 && ReadAll(log).count('\n') < 1; ++i) QTest::qWait(20);
        translator::SetCatalogue({});
        QCOMPARE(QString::fromUtf8(ReadAll(log)), pages + "hu.html#voltage-divider\n");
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
                if (!socket->readAll().contains("\r\n\r\n")) return;
                socket->write("HTTP/1.0 200 OK\r\nContent-Length: 7\r\n\r\n0.1.2\r\n");
                socket->disconnectFromHost();
            });
        });
        commonproc::internal::SetVersionServer(QStringLiteral("127.0.0.1:%1").arg(server.serverPort()));
        Start({});
        QCOMPARE(requests, 1);
        // The first module's picture is missing in the tests' folder: its
        // notice stands in the panel and the new-version notice waits.
        QCOMPARE(window->NoticeText(), QString(" No picture!"));
        QCOMPARE(window->SavedNotice(), QString(" New version is available. Please visit Zelvarion's homepage!"));
        window->SearchNewVersion();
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
        QCOMPARE(window->NoticeText(), QString(" New version is available. Please visit Zelvarion's homepage!"));

        commonproc::internal::SetVersionServer("127.0.0.1:1");
        window->SearchNewVersion();
        QCOMPARE(Dialogs().log.last(), QString("message: There is not newer version."));
    }

    void nearestStandardValuesInTooltips() {
        Start("-o");
        Pick("T-section attenuator");
        SetValues({"10", "1", "50"});
        window->Calculate();
        QCOMPARE(Grid(2)->item(0, 1)->toolTip(),
                 QString("Nearest standard values:\n"
                         "E12:  39 \u03a9 (-4.67 %)  \u2013  47 \u03a9 (+14.89 %)\n"
                         "E24:  39 \u03a9 (-4.67 %)  \u2013  43 \u03a9 (+5.11 %)\n"
                         "E96:  40.2 \u03a9 (-1.73 %)  \u2013  41.2 \u03a9 (+0.71 %)"));
        QVERIFY(Grid(2)->item(1, 1)->toolTip().contains("E24:  10 \u03a9 (-1.00 %)  \u2013  11 \u03a9 (+8.90 %)"));
        QVERIFY(Grid(2)->item(0, 0)->toolTip().isEmpty());  // only the Value cells
        // A negative result has no standard neighbours; Reset clears the tips.
        SetValues({"1", "2", "50"});
        window->Calculate();
        QVERIFY(!Grid(2)->item(0, 1)->toolTip().contains("standard"));
        SetValues({"10", "1", "50"});
        window->Calculate();
        QVERIFY(!Grid(2)->item(0, 1)->toolTip().isEmpty());
        window->ResetValues();
        QVERIFY(Grid(2)->item(0, 1)->toolTip().isEmpty());

        // Outputs in dB, mm, m, V and A get none; the ohms beside them do.
        struct Case {
            QString module;
            QStringList inputs;
            QList<bool> tips;
        };
        const Case cases[] = {
            {"L-section impedance converter", {"600", "150"}, {false, true, true}},
            {"Shunt resistor from Cu wire", {"1000", "0.1"}, {false, false}},
            {"Voltage divider", {"12", "1000", "2000"}, {false}},
            {"Current divider", {"1", "100", "300"}, {false}},
            {"Wheatstone bridge", {"100", "200", "2"}, {true}},
        };
        for (const auto& c : cases) {
            Pick(c.module);
            SetValues(c.inputs);
            window->Calculate();
            for (int row = 0; row < c.tips.size(); ++row)
                QVERIFY2(Grid(2)->item(row, 1)->toolTip().isEmpty() != c.tips[row],
                         qPrintable(c.module + " row " + QString::number(row)));
        }
    }

    void copyingCells() {
        Start("-o");
        Pick("T-section attenuator");
        SetValues({"10", "1", "50"});
        window->Calculate();
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Input grid, description hidden: names and values of two rows.
        Grid(1)->setFocus();
        Grid(1)->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 2), true);
        QTest::keyClick(Grid(1), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QString("Uin [V]\t10\nUout [V]\t1\n"));
        // Output grid with its description shown, through the context menu.
        Find<QCheckBox>(controls::main::OutputHintBox)->setChecked(true);
        Grid(2)->clearSelection();
        Grid(2)->setRangeSelected(QTableWidgetSelectionRange(0, 1, 1, 2), true);
        auto* copy = Grid(2)->findChild<QAction*>("CopyAction");
        QVERIFY(copy);
        copy->trigger();
        QCOMPARE(clipboard->text(), QString("40.909 \u03a9\tresistor\n10.101 \u03a9\tresistor\n"));
        auto* report = Grid(2)->findChild<QAction*>("CopyReportAction");
        QVERIFY(report);
        report->trigger();
        QVERIFY(clipboard->text().startsWith("Sizing report - T-section attenuator\n"));
        QVERIFY(clipboard->text().contains(" R1:             40.909 \u03a9\n"));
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
        QVERIFY(controls.size() >= 35);
        for (QWidget* w : controls) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(a, qPrintable(w->objectName()));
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
        auto* list = Find<QComboBox>(controls::main::ModuleList);
        list->setFocus();
        // Down on the module list picks the next circuit type (the
        // balanced bridged T, then the current divider).
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentText(), QString("Current divider"));
        QCOMPARE(window->CurrentModule(), 12);
        // Tab past the Hint box into the first Value cell; type and Return,
        // which goes down to the next Value cell.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Grid(1)));
        for (const QString value : {"2", "100", "300"}) {
            QWidget* editor = StartEditing(value);
            QVERIFY(editor);
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        QCOMPARE(Values(1), QStringList({"2", "100", "300"}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        QCOMPARE(Values(2), QStringList{"500 mA"});
        // The menu by its access keys: Alt+F, then S for Save to file.
        Dialogs().files = {ReportPath()};
        QTest::keyClick(window.get(), Qt::Key_F, Qt::AltModifier);
        QMenu* file = Find<QMenu>(controls::main::FileMenu);
        QTRY_VERIFY(file->isVisible());
        QTest::keyClick(file, Qt::Key_S);
        QTRY_VERIFY(QFile::exists(ReportPath()));
        QVERIFY(ReadAll(ReportPath()).contains(" Iout:           500 mA\n"));
        QCOMPARE(window->windowTitle(), Caption);
        // The Preferences dialog by Alt+C, T; Escape closes it.
        QTest::keyClick(window.get(), Qt::Key_C, Qt::AltModifier);
        QMenu* configuration = Find<QMenu>(controls::main::ConfigurationMenu);
        QTRY_VERIFY(configuration->isVisible());
        QTest::keyClick(configuration, Qt::Key_T);
        QTRY_VERIFY(preferences->isVisible());
        QTest::keyClick(preferences.get(), Qt::Key_Escape);
        QTRY_VERIFY(!preferences->isVisible());
    }

    // The keys of the grid: Enter and Tab walk the Value cells, Tab leaves
    // the grid after the last one, hidden columns never take the focus,
    // Ctrl+V pastes from the current cell down.
    void editingKeys() {
        Start("-o");
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        Pick("Voltage divider");
        QTableWidget* grid = Grid(1);
        grid->setFocus();
        grid->setCurrentCell(0, 1);
        QWidget* editor = StartEditing("12");
        QTest::keyClick(editor, Qt::Key_Tab);  // commits, then the next Value cell
        QCOMPARE(grid->currentRow(), 1);
        QTest::keyClick(grid, Qt::Key_Tab);
        QCOMPARE(grid->currentRow(), 2);
        QTest::keyClick(grid, Qt::Key_Right);  // the hidden Description column is skipped
        QCOMPARE(grid->currentColumn(), 1);
        QTest::keyClick(grid, Qt::Key_Tab);  // after the last Value cell: out of the grid
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Find<QPushButton>(controls::main::CalculateButton)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
        QTest::keyClick(grid, Qt::Key_Backtab);
        QCOMPARE(grid->currentRow(), 1);
        QCOMPARE(Values(1), QStringList({"12", "0", "0"}));

        // Paste: one value per line, or the lines a copy writes.
        for (const QString& clipboard : {QString("1000\n2000\n"), QString("R1 [\u03a9]\t1000\nR2 [\u03a9]\t2000\n"),
                                         QString("R1 [\u03a9]\t1000\tresistor\r\nR2 [\u03a9]\t2000\tresistor\r\n")}) {
            SetValues({"12", "0", "0"});
            QGuiApplication::clipboard()->setText(clipboard);
            grid->setCurrentCell(1, 1);
            QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(Values(1), QStringList({"12", "1000", "2000"}));
        }
        QCOMPARE(window->windowTitle(), Caption + "*");  // a paste is an edit
        QTest::keyClick(grid, Qt::Key_F3);
        QCOMPARE(Values(2), QStringList{"8 V"});
        QCOMPARE(Action(controls::main::QuitAction)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    }

    // A click on the cell already selected, and typing at once or a moment
    // later: every key lands in the cell, once.
    void clickThenTypeLosesNoKey() {
        Start("-o");
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        Pick("Voltage divider");
        QTableWidget* grid = Grid(1);
        for (const int pause : {0, 100, 600}) {
            SetValues({"600", "0", "0"});
            grid->setFocus();
            grid->setCurrentCell(0, 1);
            const QPoint cell = grid->visualItemRect(grid->item(0, 1)).center();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
            QTest::qWait(pause);
            for (const char key : {'4', '7'}) QTest::keyClick(QApplication::focusWidget(), key);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
            QTest::qWait(pause);
            QCOMPARE(Values(1).first(), QString("47"));
        }
    }

    // Captions exactly as the program gives them; the status panels say
    // what they show to a screen reader; the boundary to the picture moves.
    void titlesPanelsAndTheBoundary() {
        Start("-o");
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());  // never set
        QCOMPARE(window->windowTitle(), Caption);
        QCOMPARE(Find<QLabel>(controls::main::ConnectionPanel)->accessibleName(), QString("Connection: Off-line"));
        QCOMPARE(Find<QLabel>(controls::main::NoticePanel)->accessibleName(), QString("Notice: No picture!"));

        auto* boundary = window->findChild<QSplitter*>("BodySplitter");
        QVERIFY(boundary);
        Find<QCheckBox>(controls::main::InputHintBox)->setChecked(true);
        const int description = Grid(1)->columnWidth(2);
        const QList<int> sizes = boundary->sizes();
        boundary->setSizes({sizes[0] + 150, sizes[1] - 150});  // as far as the buttons let it
        const int growth = boundary->sizes()[0] - sizes[0];
        QVERIFY(growth > 50);
        QTRY_COMPARE(Grid(1)->columnWidth(2), description + growth);  // the Description takes the room
        QCOMPARE(Grid(1)->columnWidth(1), 100);
    }

    void preferencesDialogIsOne() {
        Start("-o");
        window->OpenPreferences();
        QVERIFY(preferences->isVisible());
        window->OpenPreferences();
        QCOMPARE(window->findChildren<PreferencesDialog*>().size(), 1);
        QVERIFY(window->isEnabled());  // modeless
    }
};

QTEST_MAIN(TestMainWindowCommands)
#include "test_mainwindow_commands.moc"
