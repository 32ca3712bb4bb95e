// The Preferences dialog: what it shows, what Set stores and tells the main
// window, and that every other way out stores nothing.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <optional>

#include "common/commonproc.h"
#include "forms/connectionview.h"
#include "forms/preferencesdialog.h"
#include "tests/support/controls.h"
#include "tests/support/scripteddialogs.h"

namespace {

// The main window as the dialog sees it: records every update.
class FakeView final : public ConnectionView {
public:
    // Every call the dialog makes on the main window is appended in order, so empty lists prove
    // that it told the window nothing.
    QStringList texts;
    QList<bool> enabled;
    void SetConnectionText(const QString& text) override { texts << text; }
    void SetNetworkCommandsEnabled(bool on) override { enabled << on; }
};

// Settings that differ from the defaults in every field.
void StoreCustomSettings(bool offline) {
    // Sets all three settings away from the defaults the Default button shows; offline chooses
    // whether the box starts ticked, so a test can watch it flip.
    commonproc::UserSettings.BrowserCommand = QStringLiteral("firefox --new-window");
    commonproc::UserSettings.MailerCommand = QStringLiteral("thunderbird -compose");
    commonproc::UserSettings.OfflineMode = offline;
}

// One dialog, shown, with its controls at hand.
struct Shown {
    // The view is declared before the form so that it is built first and outlives it; the form
    // keeps its address.
    FakeView view;
    PreferencesDialog form{&view};
    // These pointers are set after form, because members initialise in the order declared; moved
    // above form, Child would search a dialog not yet built.
    QLineEdit* edit1 = Child<QLineEdit>(controls::preferences::BrowserEdit);
    QLineEdit* edit2 = Child<QLineEdit>(controls::preferences::MailerEdit);
    QCheckBox* offline = Child<QCheckBox>(controls::preferences::OfflineBox);
    QPushButton* set = Child<QPushButton>(controls::preferences::SetButton);
    QPushButton* cancel = Child<QPushButton>(controls::preferences::CancelButton);
    QPushButton* defaults = Child<QPushButton>(controls::preferences::DefaultButton);

    // Showing at construction loads the stored settings into the controls, which every test reads
    // straight away.
    Shown() { form.show(); }

    // A missing object name stops the whole run with its name, rather than crashing later on a
    // null pointer.
    template <class T>
    T* Child(const char* name) {
        auto* child = form.findChild<T*>(QLatin1String(name));
        if (!child) qFatal("no control %s", name);
        return child;
    }
};

}  // namespace

// Declared so that the QTest data columns can hold these types.
Q_DECLARE_METATYPE(std::function<void(Shown&)>)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestPreferences : public QObject {
    Q_OBJECT

private:
    // HOME and XDG_CONFIG_HOME point into this folder, so anything written under the user's home
    // goes where the folder is removed with the test object.
    QTemporaryDir home;

private slots:
    void initTestCase() {
        QVERIFY(home.isValid());
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toLocal8Bit());
    }

    // Runs before every test, resetting the shared settings so that no test sees what another
    // stored.
    void init() { commonproc::UserSettings = {}; }

    void showsStoredSettingsAtEachShow() {
        StoreCustomSettings(true);
        Shown d;
        QCOMPARE(d.edit1->text(), QStringLiteral("firefox --new-window"));
        QCOMPARE(d.edit2->text(), QStringLiteral("thunderbird -compose"));
        QVERIFY(d.offline->isChecked());
        QCOMPARE(d.form.windowTitle(), QStringLiteral("Preferences"));

        // Abandoned edits are gone at the next show, and a change made while
        // the dialog was hidden shows up.
        d.edit1->setText(QStringLiteral("abandoned"));
        // Unticks the box; after Cancel and a new show it is ticked again, so the show reloads
        // from UserSettings and not from the controls.
        d.offline->click();
        d.cancel->click();
        // Changed while hidden, to prove the next show reads the stored value.
        commonproc::UserSettings.MailerCommand = QStringLiteral("mutt");
        d.form.show();
        QCOMPARE(d.edit1->text(), QStringLiteral("firefox --new-window"));
        QCOMPARE(d.edit2->text(), QStringLiteral("mutt"));
        QVERIFY(d.offline->isChecked());
    }

    // Three ways out of the dialog, each run as its own row of the same test.
    void defaultThenLeavingWithoutSetStoresNothing_data() {
        QTest::addColumn<std::function<void(Shown&)>>("leave");
        QTest::newRow("Cancel") << std::function<void(Shown&)>([](Shown& d) { d.cancel->click(); });
        QTest::newRow("Escape") << std::function<void(Shown&)>(
            [](Shown& d) { QTest::keyClick(d.edit1, Qt::Key_Escape); });
        QTest::newRow("close box") << std::function<void(Shown&)>([](Shown& d) { d.form.close(); });
    }
    void defaultThenLeavingWithoutSetStoresNothing() {
        QFETCH(std::function<void(Shown&)>, leave);
        StoreCustomSettings(true);
        // A copy, so each field can be compared once the dialog is gone.
        const commonproc::TUserSettings before = commonproc::UserSettings;
        Shown d;

        // Default only fills the controls; nothing is stored or told until Set.
        d.defaults->click();
        QCOMPARE(d.edit1->text(), QStringLiteral("xdg-open"));
        QCOMPARE(d.edit2->text(), QStringLiteral("xdg-email"));
        QVERIFY(!d.offline->isChecked());
        leave(d);

        QVERIFY(!d.form.isVisible());
        QCOMPARE(commonproc::UserSettings.BrowserCommand, before.BrowserCommand);
        QCOMPARE(commonproc::UserSettings.MailerCommand, before.MailerCommand);
        QCOMPARE(commonproc::UserSettings.OfflineMode, before.OfflineMode);
        QVERIFY(d.view.texts.isEmpty());
        QVERIFY(d.view.enabled.isEmpty());
    }

    // Default turns the offline flag from on to off; Set must store it and tell the window once,
    // with the leading space in " On-line" and the network commands enabled.
    void defaultThenSetStoresDefaultsAndGoesOnline() {
        StoreCustomSettings(true);
        Shown d;
        d.defaults->click();
        d.set->click();

        QVERIFY(!d.form.isVisible());
        QCOMPARE(commonproc::UserSettings.BrowserCommand.str(), QStringLiteral("xdg-open"));
        QCOMPARE(commonproc::UserSettings.MailerCommand.str(), QStringLiteral("xdg-email"));
        QVERIFY(!commonproc::UserSettings.OfflineMode);
        QCOMPARE(d.view.texts, QStringList{QStringLiteral(" On-line")});
        QCOMPARE(d.view.enabled, QList<bool>{true});
    }

    // The box goes from unticked to ticked; the untouched browser command must stay as it was.
    void tickingOfflineModeAndSetGoesOffline() {
        StoreCustomSettings(false);
        Shown d;
        d.offline->click();
        d.set->click();

        QVERIFY(commonproc::UserSettings.OfflineMode);
        QCOMPARE(commonproc::UserSettings.BrowserCommand.str(), QStringLiteral("firefox --new-window"));
        QCOMPARE(d.view.texts, QStringList{QStringLiteral(" Off-line")});
        QCOMPARE(d.view.enabled, QList<bool>{false});
    }

    // Both commands are 300 characters ("/usr/bin/browser " is 17 plus 283), and only the first
    // 255 of each are stored.
    void longCommandsAreStoredCutTo255() {
        Shown d;
        const QString browser = QStringLiteral("/usr/bin/browser ") + QString(283, QLatin1Char('b'));
        const QString mailer = QStringLiteral("/usr/bin/mailer ") + QString(284, QLatin1Char('m'));
        QCOMPARE(browser.size(), 300);
        d.edit1->setText(browser);
        d.edit2->setText(mailer);
        d.set->click();
        QCOMPARE(commonproc::UserSettings.BrowserCommand.str(), browser.left(255));
        QCOMPARE(commonproc::UserSettings.MailerCommand.str(), mailer.left(255));
    }

    // Each row names the button, the file dialog's answer (none means cancelled), its expected
    // title and the two commands expected afterwards.
    void pickingAProgramReplacesTheWholeCommand_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<std::optional<QString>>("picked");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("browser");
        QTest::addColumn<QString>("mailer");
        const QString browser = QStringLiteral("/opt/My Browser/browser");
        const QString mailer = QStringLiteral("/usr/bin/claws-mail");
        const QString browserTitle = QStringLiteral("Select browser application");
        const QString mailerTitle = QStringLiteral("Select mailer application");
        // A path with a space comes back quoted, so that the launcher reads it as one word.
        QTest::newRow("browser picked") << QString(controls::preferences::PickBrowserButton) << std::optional(browser)
                                        << browserTitle << QStringLiteral("\"/opt/My Browser/browser\"")
                                        << QStringLiteral("xdg-email");
        // A path without a space comes back as it is, unquoted.
        QTest::newRow("mailer picked") << QString(controls::preferences::PickMailerButton) << std::optional(mailer)
                                       << mailerTitle << QStringLiteral("xdg-open") << mailer;
        QTest::newRow("browser cancelled")
            << QString(controls::preferences::PickBrowserButton) << std::optional<QString>() << browserTitle
            << QStringLiteral("xdg-open") << QStringLiteral("xdg-email");
        QTest::newRow("mailer cancelled")
            << QString(controls::preferences::PickMailerButton) << std::optional<QString>() << mailerTitle
            << QStringLiteral("xdg-open") << QStringLiteral("xdg-email");
    }
    void pickingAProgramReplacesTheWholeCommand() {
        QFETCH(QString, button);
        QFETCH(std::optional<QString>, picked);
        QFETCH(QString, title);
        QFETCH(QString, browser);
        QFETCH(QString, mailer);
        // Scripted answers replace the file dialog for this scope; the single answer queued is the
        // pick, and an empty one stands for Cancel.
        ScopedScriptedDialogs scripted;
        scripted.dialogs.files.push_back(picked);
        Shown d;
        // Default first, so the command not picked has a known value to compare.
        d.defaults->click();

        d.Child<QPushButton>(qPrintable(button))->click();

        // Exactly one open dialog must have been asked, with the button's own title.
        QCOMPARE(scripted.dialogs.log, QStringList{QStringLiteral("open: ") + title});
        const dialogs::FileRequest& request = scripted.dialogs.fileRequests.front();
        QCOMPARE(request.folder, QStringLiteral("/"));
        QCOMPARE(request.filter, QStringLiteral("all files (*)"));
        QCOMPARE(d.edit1->text(), browser);
        QCOMPARE(d.edit2->text(), mailer);
        // Picking a program only edits the field; the dialog stays open until Set or a way out.
        QVERIFY(d.form.isVisible());
    }

    // The first name is where focus starts; eight Tab presses must visit each control once and
    // wrap back to it.
    void tabOrderStartsAtTheBrowserCommand() {
        Shown d;
        const QStringList expected{"Edit1",  "Button4", "Edit2",   "Button5", "CheckBox1",
                                   "Button2", "Button1", "Button3", "Edit1"};
        QStringList visited{d.form.focusWidget()->objectName()};
        for (int i = 1; i < expected.size(); ++i) {
            QTest::keyClick(d.form.focusWidget(), Qt::Key_Tab);
            visited << d.form.focusWidget()->objectName();
        }
        QCOMPARE(visited, expected);

        // Opened again, it starts at the browser command once more.
        d.form.hide();
        d.form.show();
        QCOMPARE(d.form.focusWidget(), d.edit1);
    }
};

// QTEST_MAIN runs every private slot in turn; the moc include is needed because the Q_OBJECT class
// is defined in this file.
QTEST_MAIN(TestPreferences)
#include "test_preferencesdialog.moc"
