// The About dialog: its title, the links and what they do on- and off-line.

#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "common/commonproc.h"
#include "forms/aboutdialog.h"
#include "tests/support/controls.h"
#include "tests/support/scripteddialogs.h"

namespace {

// Reads the active-group WindowText colour, which is the colour the label's text is painted in
// while its window is active; the hover test compares it with plain blue and plain red.
QColor TextColour(const QLabel* label) {
    return label->palette().color(QPalette::Active, QPalette::WindowText);
}

}  // namespace

class TestAbout : public QObject {
    Q_OBJECT

private:
    // One temporary HOME serves the whole run, and clickOnLink builds the paths of its commands
    // that do not exist inside it.
    QTemporaryDir home;

    // Stops the run with qFatal rather than returning null, so a renamed label fails at once and
    // names itself.
    static QLabel* Label(const AboutDialog& form, const QString& name) {
        auto* label = form.findChild<QLabel*>(name);
        if (!label) qFatal("no label %s", qPrintable(name));
        return label;
    }

private slots:
    // Both variables point into the temporary folder before any dialog is made, so configuration
    // looked up through them is sought there.
    void initTestCase() {
        QVERIFY(home.isValid());
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toLocal8Bit());
    }

    // Settings return to their defaults before each test, because linksFollowOfflineModeAtEachShow
    // and clickOnLink change OfflineMode and the commands, which would otherwise carry into the
    // next test.
    void init() { commonproc::UserSettings = {}; }

    // The dialog is shown and hidden three times, and whatever is added to the title must still
    // appear only once. Equal minimum and maximum sizes mean the dialog cannot be resized.
    void titleIsCompletedOnceHoweverOftenShown() {
        AboutDialog form;
        for (int i = 0; i < 3; ++i) {
            form.show();
            form.hide();
        }
        QCOMPARE(form.TitleText(), QStringLiteral("Quorvandelistrand v0.1.1"));
        QCOMPARE(Label(form, QString(controls::about::Title))->text(), form.TitleText());
        QCOMPARE(form.windowTitle(), QStringLiteral("About"));
        QCOMPARE(form.width(), 439);
        QCOMPARE(form.minimumSize(), form.maximumSize());
    }

    // The sequence true, false, true, false tests both directions of the change, and each change
    // must be taken up at the next show rather than at construction.
    void linksFollowOfflineModeAtEachShow() {
        AboutDialog form;
        QLabel* home = Label(form, QString(controls::about::HomePageLink));
        QLabel* mail = Label(form, QString(controls::about::EmailLink));
        for (const bool offline : {true, false, true, false}) {
            commonproc::UserSettings.OfflineMode = offline;
            form.show();
            QCOMPARE(home->isEnabled(), !offline);
            QCOMPARE(mail->isEnabled(), !offline);
            form.hide();
        }
    }

    void linkTurnsRedUnderThePointer_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("other");
        QTest::newRow("home page") << QString(controls::about::HomePageLink) << QString(controls::about::EmailLink);
        QTest::newRow("e-mail") << QString(controls::about::EmailLink) << QString(controls::about::HomePageLink);
    }
    // The enter event is sent straight to the label, with positions inside it and no real pointer.
    // The other link must stay blue, so only the label under the pointer changes.
    void linkTurnsRedUnderThePointer() {
        QFETCH(QString, link);
        QFETCH(QString, other);
        AboutDialog form;
        form.show();
        QLabel* label = Label(form, link);
        QLabel* otherLabel = Label(form, other);
        QCOMPARE(TextColour(label), QColor(Qt::blue));

        const QPointF inside(2, 2);
        QEnterEvent enter(inside, inside, label->mapToGlobal(inside));
        QCoreApplication::sendEvent(label, &enter);
        QCOMPARE(TextColour(label), QColor(Qt::red));
        QCOMPARE(TextColour(otherLabel), QColor(Qt::blue));

        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(label, &leave);
        QCOMPARE(TextColour(label), QColor(Qt::blue));
    }

    // The commands below name no program that can start, so every click that
    // reaches the launcher ends in its message and nothing is started.
    void clickOnLink_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("home page, browser that cannot start")
            << QString(controls::about::HomePageLink) << false
            << QStringList{QStringLiteral("message: Please check browser application setting!")};
        QTest::newRow("e-mail goes to the mailer")
            << QString(controls::about::EmailLink) << false
            << QStringList{QStringLiteral("message: Please check mailer application setting!")};
        QTest::newRow("home page off-line") << QString(controls::about::HomePageLink) << true << QStringList{};
        QTest::newRow("e-mail off-line") << QString(controls::about::EmailLink) << true << QStringList{};
    }
    void clickOnLink() {
        QFETCH(QString, link);
        QFETCH(bool, offline);
        QFETCH(QStringList, shown);
        // While this object is in scope, the launcher's messages go into the script's log instead
        // of a message box. The off-line rows expect an empty log.
        ScopedScriptedDialogs scripted;
        commonproc::UserSettings.BrowserCommand = home.filePath(QStringLiteral("no-such-browser"));
        commonproc::UserSettings.MailerCommand = home.filePath(QStringLiteral("no-such-mailer"));
        commonproc::UserSettings.OfflineMode = offline;
        AboutDialog form;
        form.show();

        QTest::mouseClick(Label(form, link), Qt::LeftButton);

        QCOMPARE(scripted.dialogs.log, shown);
        QVERIFY(form.isVisible());
    }

    // Escape sent to the focused default button, and a click on that button, each hide the dialog
    // without destroying it, so the same form can be shown again between them.
    void closeButtonAndEscapeCloseIt() {
        AboutDialog form;
        auto* close = form.findChild<QPushButton*>(controls::about::CloseButton);
        QVERIFY(close);

        form.show();
        QCOMPARE(form.focusWidget(), close);
        QVERIFY(close->isDefault());
        QTest::keyClick(close, Qt::Key_Escape);
        QVERIFY(!form.isVisible());

        form.show();
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!form.isVisible());
    }
};

// QTEST_MAIN makes the application object the widgets need and runs each private slot as a test;
// the .moc include holds the meta-object code of the Q_OBJECT class defined in this .cpp.
QTEST_MAIN(TestAbout)
#include "test_aboutdialog.moc"
