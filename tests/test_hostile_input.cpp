// The running main window fed what a careless or hostile user can give it:
// huge pasted texts and odd numbers in the Value cells, and configuration
// files that are huge, hold NUL bytes or end their lines with CR alone, and
// translation catalogues with broken quoting.
// The program must go on working, say what is wrong where the user has to
// act, and write only well-formed files afterwards.

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/commonproc.h"
#include "common/commonproc_internal.h"
#include "messages/translator.h"
#include "forms/mainwindow.h"
#include "modules/modulelist.h"
#include "support/windowfixture.h"

namespace {

// Bytes of a literal, NUL bytes included.
template <std::size_t N>
QByteArray Bytes(const char (&text)[N]) {
    return QByteArray(text, N - 1);
}

// A line of the sizing report: the values start in column 18.
QString ReportRow(const QString& symbol, const QString& value, const QString& unit) {
    return " " + symbol + ":" + QString(15 - symbol.toUtf8().size(), ' ') + value + " " + unit + "\n";
}

const QString BadUin = "message: Bad value, fix it: Uin \u2014 not a number";
const QString OutOfRangeUin = "message: Bad value, fix it: Uin \u2014 out of range";

}  // namespace

class TestHostileInput : public QObject, public WindowFixture {
    Q_OBJECT

private:
    // The main window started on `config` as its configuration file, with
    // the voltage divider picked.
    void StartDivider(const QByteArray& config) {
        Start("-o", config);
        Pick("Voltage divider");
    }

    // Pastes `text` into the Uin cell as a user does: open the cell's
    // editor, Ctrl+V, Enter.
    void Paste(const QString& text) {
        QApplication::clipboard()->setText(text);
        QTableWidget* grid = Grid(1);
        grid->setFocus();  // closes an editor left open by a bad value
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        grid->setCurrentCell(0, 1);
        grid->editItem(grid->item(0, 1));  // as a double click does
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setFocus();
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed editor goes
        QVERIFY(!grid->viewport()->findChild<QLineEdit*>());
        QVERIFY(text.startsWith(Values(1).first()));  // a line editor takes 32767 characters at most
    }

    // Calculates the divider 1000/2000 with `uin` in the Uin cell and hands
    // back what the user was told.
    QStringList Calculate(const QString& uin) {
        for (int r = 0; r < 3; ++r) Grid(1)->item(r, 1)->setText(QStringList{uin, "1000", "2000"}[r]);
        Dialogs().log.clear();
        window->Calculate();
        return Dialogs().log;
    }

    // The report saved now is the divider's, with `uin` and `uout` shown.
    void CheckReport(const QString& uin, const QString& uout) {
        const QString path = home->path() + "/report.txt";
        QFile::remove(path);
        Dialogs().files = {path};
        window->SaveReport();
        QCOMPARE(Dialogs().log.filter("error:"), QStringList());
        const QString expected = "Sizing report - Voltage divider\n" + QString(80, '-') + "\nInitial values:\n" +
                                 ReportRow("Uin", uin, "V") + ReportRow("R1", "1000", "\u03a9") +
                                 ReportRow("R2", "2000", "\u03a9") + "\nCalculated values:\n" + ReportRow("Uout", QString(uout).remove(" V"), "V") +
                                 QString(80, '-') + "\nQuorvandelistrand v0.1.1 " VONDRELLEX_COPYRIGHT "\n";
        QCOMPARE(QString::fromUtf8(ReadAll(path)), expected);
    }

    // The file Save settings writes: the comment box and the ten setting
    // lines, each ended by CR LF, none holding another line end.
    void CheckSavedSettings() {
        window->SaveSettings();
        QCOMPARE(Dialogs().log.filter("Cannot"), QStringList());
        const QList<QByteArray> lines = ReadAll(ConfigPath()).split('\n');
        QCOMPARE(lines.size(), 17);
        QVERIFY(lines.last().isEmpty());
        for (int i = 0; i < 16; ++i) {
            QVERIFY2(lines[i].endsWith('\r') && lines[i].count('\r') == 1, lines[i].constData());
            QVERIFY(lines[i].size() <= 256);
        }
        const char* keys[] = {"WB=", "MC=", "LN=", "OM=", "H1=", "H2=", "SE=", "SP=", "ST=", "TG="};
        for (int i = 0; i < 10; ++i) QVERIFY(lines[6 + i].startsWith(keys[i]));
    }

private slots:
    void initTestCase() { PrepareProgram(); }

    void init() { Begin(); }
    void cleanup() { End(); }

    void oddNumbersInTheValueCells_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");  // in the Uin cell afterwards; empty: as typed
        QTest::addColumn<QString>("told");   // the one message, if any
        QTest::addColumn<QString>("uout");   // the result's cell, with its unit when calculated
        QTest::newRow("nan") << "nan" << "" << BadUin << "0";
        QTest::newRow("NaN") << "NaN" << "" << BadUin << "0";
        QTest::newRow("inf") << "inf" << "" << BadUin << "0";
        QTest::newRow("-Infinity") << "-Infinity" << "" << BadUin << "0";
        QTest::newRow("1e400") << "1e400" << "" << OutOfRangeUin << "0";
        QTest::newRow("-1e400") << "-1e400" << "" << OutOfRangeUin << "0";
        QTest::newRow("1e-400 is too small") << "1e-400" << "" << OutOfRangeUin << "0";
        QTest::newRow("-0") << "-0" << "0" << "" << "0 V";
        QTest::newRow("-0.0e5") << "-0,0e5" << "0" << "" << "0 V";
        QTest::newRow("Arabic-Indic digits") << "\u0661\u0662" << "" << BadUin << "0";
        QTest::newRow("fullwidth digits") << "\uff11\uff12" << "" << BadUin << "0";
        QTest::newRow("Devanagari digits") << "\u0967\u0968" << "" << BadUin << "0";
        QTest::newRow("mathematical digit one") << QString::fromUcs4(U"\U0001D7D9") << "" << BadUin << "0";
        QTest::newRow("vulgar fraction") << "\u00bd" << "" << BadUin << "0";
        QTest::newRow("roman numeral") << "\u216b" << "" << BadUin << "0";
        QTest::newRow("superscript two") << "1\u00b2" << "" << BadUin << "0";
        QTest::newRow("no-break space") << "\u00a012" << "" << BadUin << "0";
        QTest::newRow("Greek letters") << "\u03a9\u03bc" << "" << BadUin << "0";
        QTest::newRow("NUL inside") << QString::fromUtf8(Bytes("1\0" "2")) << "" << BadUin << "0";
        QTest::newRow("right-to-left mark") << "\u200f12" << "" << BadUin << "0";
        QTest::newRow("line break") << "12\n" << "" << BadUin << "0";
        // The largest double is read, and refused: its power is beyond the
        // range of numbers. It stays as typed (its shown form would read
        // back as another number) and the results stay as they were.
        QTest::newRow("largest double") << "1.7976931348623157e308" << ""
                                         << "message: No result: the power in R1 is beyond the range of numbers."
                                         << "0";
    }

    // Each odd value is typed, calculated twice (the second time from what
    // the cell shows then), and the divider calculates normally afterwards.
    void oddNumbersInTheValueCells() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, told);
        QFETCH(QString, uout);
        if (shown.isEmpty()) shown = typed;  // a bad value is kept, to be mended
        StartDivider("LN=en\r\n");
        QCOMPARE(Calculate(typed), told.isEmpty() ? QStringList() : QStringList{told});
        QCOMPARE(Values(1).first(), shown);
        QCOMPARE(Values(2), QStringList{uout});
        // Calculating again from the shown text brings the same answer: no
        // complaint where the first calculation passed, the same one where
        // the text was kept to be mended.
        Dialogs().log.clear();
        window->Calculate();
        QCOMPARE(Dialogs().log, told.isEmpty() ? QStringList() : QStringList{told});
        QCOMPARE(Values(1).first(), shown);

        QCOMPARE(Calculate("12"), QStringList());
        QCOMPARE(Values(2), QStringList{"8 V"});
        CheckReport("12", "8 V");
    }

    void hugePastedTexts() {
        StartDivider("LN=en\r\n");
        Grid(1)->item(1, 1)->setText("1000");
        Grid(1)->item(2, 1)->setText("2000");
        // 100 000 digits: the cell holds what a line editor takes, and all
        // of it is read: far beyond the range of numbers.
        Paste(QString(100000, '9'));
        QCOMPARE(Values(1).first().size(), 32767);
        Dialogs().log.clear();
        window->Calculate();
        QCOMPARE(Dialogs().log, QStringList{OutOfRangeUin});
        QCOMPARE(Values(1).first(), QString(32767, '9'));  // kept, to be mended
        // As many zeros before a 5 are read whole too: 5.
        Paste(QString(32766, '0') + "5");
        Dialogs().log.clear();
        window->Calculate();
        QCOMPARE(Dialogs().log, QStringList());
        QCOMPARE(Values(1).first(), QString("5"));
        // A number followed by 100 000 letters is no number.
        Paste("12" + QString(100000, 'x'));
        window->Calculate();
        QCOMPARE(Dialogs().log, QStringList{BadUin});
        QCOMPARE(Values(1).first(), "12" + QString(32765, 'x'));  // kept, to be mended
        // Junk far after a number is no longer cut off: no number.
        Paste(QString(253, ' ') + "12" + QString(100000 - 255, '#'));
        Dialogs().log.clear();
        window->Calculate();
        QCOMPARE(Dialogs().log, QStringList{BadUin});
        Paste("12");
        window->Calculate();
        QCOMPARE(Values(1).first(), QString("12"));
        QCOMPARE(Values(2), QStringList{"8 V"});
        CheckReport("12", "8 V");
        CheckSavedSettings();
    }

    void hostileConfigurationFiles_data() {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<bool>("hint1");
        QTest::addColumn<bool>("hint2");
        QTest::addColumn<QString>("browser");
        QTest::addColumn<QString>("language");
        // 10 MB: a line of 6 MB, then 4 MB of short lines.
        QTest::newRow("10 MB") << "WB=" + QByteArray(6 * 1024 * 1024, 'b') + "\r\nLN=de\r\n" +
                                      QByteArray("H1=0\r\nH1=1\r\n").repeated(4 * 1024 * 1024 / 12)
                               << true << false << QString(252, 'b') << "de";
        QTest::newRow("NUL bytes") << Bytes("WB=we\0b\r\n\0H1=1\r\nLN=\0\0\r\nH2=1\0\r\n") << false << true
                                   << QString::fromUtf8(Bytes("we\0b")) << QString(2, QChar(0));
        QTest::newRow("CR line ends") << QByteArray("WB=firefox\rLN=hu\rH1=1\rH2=1\r") << true << true << "firefox"
                                      << "hu";
        QTest::newRow("CR line ends, no end at the end") << QByteArray("H2=1\rWB=x y\rH1=1") << true << true << "x y"
                                                         << "";
        QTest::newRow("binary junk") << Bytes("\xff\xfe\x00\x01WB=\xc3\r\r\n\xf0\x9f\x98H1=1\n\x1b[2J")
                                     << false << false << QString() << "";
    }

    // The settings are read as far as they make sense, the program works,
    // and what it saves then is well formed.
    void hostileConfigurationFiles() {
        QFETCH(QByteArray, config);
        QFETCH(bool, hint1);
        QFETCH(bool, hint2);
        QFETCH(QString, browser);
        QFETCH(QString, language);
        StartDivider(config);
        QCOMPARE(Dialogs().log, QStringList());  // the file was read: nothing to tell
        QCOMPARE(Find<QCheckBox>(controls::main::InputHintBox)->isChecked(), hint1);
        QCOMPARE(Find<QCheckBox>(controls::main::OutputHintBox)->isChecked(), hint2);
        QCOMPARE(commonproc::UserSettings.BrowserCommand.str(), browser);
        QCOMPARE(commonproc::UserSettings.LanguageCode.str(), language);
        QCOMPARE(Calculate("12"), QStringList());
        QCOMPARE(Values(2), QStringList{"8 V"});
        CheckReport("12", "8 V");
        CheckSavedSettings();
        // What was saved reads back as the same settings.
        const commonproc::TUserSettings saved = commonproc::UserSettings;
        commonproc::ReadUserConfig();
        QCOMPARE(commonproc::UserSettings.BrowserCommand, saved.BrowserCommand);
        QCOMPARE(commonproc::UserSettings.LanguageCode, saved.LanguageCode);
        QCOMPARE(commonproc::UserSettings.Hint1, saved.Hint1);
        QCOMPARE(commonproc::UserSettings.Hint2, saved.Hint2);
    }

    // Catalogues that cannot be read as a whole are passed over: the
    // program starts in English and works.
    void brokenCataloguesLeaveTheProgramEnglish() {
        const std::string good = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                                 "msgctxt \"module_12.message01\"\nmsgid \"Voltage divider\"\nmsgstr \"Fesz\xC3\xBClts\xC3\xA9goszt\xC3\xB3\"\n";
        const std::pair<const char*, std::string> broken[] = {
            {"quote not closed", good + "\nmsgctxt \"tform1.caption\"\nmsgid \"Q\"\nmsgstr \"Quorvandelistrand\n"},
            {"string across two lines", good + "\nmsgctxt \"tform1.caption\"\nmsgid \"Q\"\nmsgstr \"Quorvan\ndelistrand\"\n"},
            {"backslash at the end", good + "\nmsgctxt \"tform1.caption\"\nmsgid \"Q\"\nmsgstr \"Q\\\"\n"},
            {"quote inside not escaped", good + "\nmsgctxt \"tform1.caption\"\nmsgid \"Q\"\nmsgstr \"a\"b\"\n"},
            {"unknown escape", good + "\nmsgctxt \"tform1.caption\"\nmsgid \"Q\"\nmsgstr \"\\q\"\n"},
            {"words without a keyword", good + "\nloose words\n"},
            {"NUL byte", good + "\nmsgctxt \"a\"" + '\0' + "\n"},
        };
        const QTemporaryDir folder;
        const std::filesystem::path program(folder.path().toStdString());
        std::filesystem::create_directories(program / "hu");
        for (const auto& [what, text] : broken) {
            std::ofstream(program / "hu" / "vondrellex.po", std::ios::binary | std::ios::trunc) << text;
            QVERIFY2(translator::LoadLanguage(program, "hu").empty(), what);
            QCOMPARE(translator::Language(), std::string());
            QCOMPARE(translator::Message("module_12.message01", "Voltage divider"), std::string("Voltage divider"));
        }
        // The same catalogue, mended, is read: the broken ones were refused
        // for their breakage alone.
        std::ofstream(program / "hu" / "vondrellex.po", std::ios::binary | std::ios::trunc) << good;
        QVERIFY(!translator::LoadLanguage(program, "hu").empty());
        translator::SetCatalogue({});

        modulelist::InitializeModules();
        StartDivider("LN=hu\r\n");  // the language setting names the help page, not the catalogue
        QCOMPARE(window->windowTitle(), QString("Quorvandelistrand [Zelvarion series]"));
        QCOMPARE(Grid(1)->item(0, 0)->text(), QString("Uin [V]"));
        QCOMPARE(Calculate("12"), QStringList());
        CheckReport("12", "8 V");
    }
};

QTEST_MAIN(TestHostileInput)
#include "test_hostile_input.moc"
