// The message boxes and file dialogs of the program, driven the way a user
// would: each test answers the box or dialog that the call puts up.

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "forms/qtdialogs.h"

namespace {

// Runs `answer` on the modal box or dialog once the event loop of `call`
// has shown it.
template <class Window>
void Answer(const std::function<void(Window*)>& answer) {
    // The zero-delay timer only fires once an event loop runs. The modal loop of the call under
    // test is that loop, so the callback finds the box already shown. Answer must therefore be
    // called before the call, not after it.
    QTimer::singleShot(0, [answer] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        // Aborting the whole run is better than leaving the modal loop waiting forever for an
        // answer that never comes.
        if (!window) qFatal("no modal %s is shown", Window::staticMetaObject.className());
        answer(window);
    });
}

// A copy of what the box showed, taken inside the callback. The checks run only after the call
// returns, when the box has been answered.
struct Box {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

Box Seen(QMessageBox* box) { return {box->windowTitle(), box->text(), box->icon(), box->standardButtons()}; }

}  // namespace

class TestQtDialogs : public QObject {
    Q_OBJECT

private:
    // HOME and the configuration directory point here, so the places the file dialog remembers
    // land in a temporary directory.
    QTemporaryDir home;
    // The files that the file dialog tests create and choose.
    QTemporaryDir folder;
    // A single instance serves every test function in turn.
    QtDialogs qtDialogs;

private slots:
    void initTestCase() {
        // The file dialog remembers its places in the user's configuration.
        QVERIFY(home.isValid());
        QVERIFY(folder.isValid());
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toLocal8Bit());
        // Every box test compares its window title with this string.
        dialogs::SetApplicationTitle(QStringLiteral("Quorvandelistrand v0.1.1"));
    }

    void askYesNo_data() {
        // The button travels as its StandardButton value. Zero is no such value, so it stands for
        // Escape.
        QTest::addColumn<int>("press");   // a button, or 0 for Escape
        QTest::addColumn<bool>("answer");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("No") << int(QMessageBox::No) << false;
        QTest::newRow("Escape") << 0 << false;
    }
    void askYesNo() {
        QFETCH(int, press);
        QFETCH(bool, answer);
        Box seen;
        // seen is captured by reference and filled inside the box's own loop, before AskYesNo
        // returns.
        Answer<QMessageBox>([&](QMessageBox* box) {
            seen = Seen(box);
            // Clicking the box's own standard button ends the modal loop with that button's
            // answer.
            if (press)
                box->button(QMessageBox::StandardButton(press))->click();
            else
                QTest::keyClick(box, Qt::Key_Escape);
        });
        QCOMPARE(qtDialogs.AskYesNo(QStringLiteral("Save changes?")), answer);
        QCOMPARE(seen.title, QStringLiteral("Quorvandelistrand v0.1.1"));
        QCOMPARE(seen.text, QStringLiteral("Save changes?"));
        QCOMPARE(seen.icon, QMessageBox::Question);
        QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    }

    // The save question: Escape and the close box are Cancel.
    void askYesNoCancel_data() {
        QTest::addColumn<int>("press");  // a button, or 0 for Escape
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << int(dialogs::Answer::Yes);
        QTest::newRow("No") << int(QMessageBox::No) << int(dialogs::Answer::No);
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << int(dialogs::Answer::Cancel);
        // With a Cancel button among its buttons, the box turns Escape into Cancel, so
        // AskYesNoCancel must report Cancel.
        QTest::newRow("Escape") << 0 << int(dialogs::Answer::Cancel);
    }
    void askYesNoCancel() {
        QFETCH(int, press);
        QFETCH(int, answer);
        Box seen;
        Answer<QMessageBox>([&](QMessageBox* box) {
            seen = Seen(box);
            if (press)
                box->button(QMessageBox::StandardButton(press))->click();
            else
                QTest::keyClick(box, Qt::Key_Escape);
        });
        QCOMPARE(int(qtDialogs.AskYesNoCancel(QStringLiteral("Do you want to save your work?"))), answer);
        QCOMPARE(seen.title, QStringLiteral("Quorvandelistrand v0.1.1"));
        QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }

    void messageAndErrorBoxes_data() {
        QTest::addColumn<bool>("error");
        QTest::addColumn<int>("icon");
        QTest::newRow("message") << false << int(QMessageBox::NoIcon);
        QTest::newRow("error") << true << int(QMessageBox::Critical);
    }
    void messageAndErrorBoxes() {
        QFETCH(bool, error);
        QFETCH(int, icon);
        Box seen;
        Answer<QMessageBox>([&](QMessageBox* box) {
            seen = Seen(box);
            // Ok is the only button the box has, so it is the one to press.
            box->button(QMessageBox::Ok)->click();
        });
        const QString text = QStringLiteral("Cannot write the file!");
        // Both calls are answered by the same callback. Only the expected icon differs between the
        // rows.
        error ? qtDialogs.ShowError(text) : qtDialogs.ShowMessage(text);
        QCOMPARE(seen.title, QStringLiteral("Quorvandelistrand v0.1.1"));
        QCOMPARE(seen.text, text);
        QCOMPARE(int(seen.icon), icon);
        // The single enum value is wrapped in the flags type so that it compares with the flags
        // read from the box.
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    // Saving over an existing file must not ask: the program asks itself.
    void saveDialogProposesTheNameAndDoesNotAskAboutReplacing() {
        const QString existing = folder.filePath(QStringLiteral("result.txt"));
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        QString title;
        QStringList filters;
        QString directory;
        // Starts true, so a callback that never ran still fails the check below.
        bool asksToReplace = true;
        Answer<QFileDialog>([&](QFileDialog* dialog) {
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            directory = dialog->directory().absolutePath();
            // Without DontConfirmOverwrite, the dialog would ask about replacing result.txt
            // itself.
            asksToReplace = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            // Accepting would put up the question and wait for it.
            asksToReplace ? dialog->reject() : static_cast<QDialog*>(dialog)->accept();
        });
        // The four fields are the title, the filters separated by ";;", the starting directory and
        // the proposed name. Accepting with nothing typed yields the proposed name inside that
        // directory.
        const auto chosen = qtDialogs.ChooseSaveFile(
            {QStringLiteral("Save result"), QStringLiteral("text files (*.txt);;all files (*)"),
             folder.path(), QStringLiteral("result.txt")});

        QVERIFY(!asksToReplace);
        QCOMPARE(chosen, std::optional(existing));
        QCOMPARE(title, QStringLiteral("Save result"));
        // The ";;" in the request splits into two name filters.
        QCOMPARE(filters, (QStringList{QStringLiteral("text files (*.txt)"), QStringLiteral("all files (*)")}));
        QCOMPARE(directory, folder.path());
    }

    void openDialogPicksAFileOrNothing() {
        const QString program = folder.filePath(QStringLiteral("browser"));
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        QString directory;
        Answer<QFileDialog>([&](QFileDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Select browser application"));
            directory = dialog->directory().absolutePath();
            // An absolute path selects the file itself, whatever directory the dialog starts in.
            dialog->selectFile(program);
            static_cast<QDialog*>(dialog)->accept();  // as the Open button does
        });
        const dialogs::FileRequest request{QStringLiteral("Select browser application"),
                                           QStringLiteral("all files (*)"), folder.path(), {}};
        QCOMPARE(qtDialogs.ChooseOpenFile(request), std::optional(program));
        QCOMPARE(directory, folder.path());

        // The same request a second time: rejecting must give an empty optional, not an empty
        // string.
        Answer<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        QCOMPARE(qtDialogs.ChooseOpenFile(request), std::optional<QString>());
    }
};

// Builds the QApplication that the widgets need. The moc include supplies the meta-object for the
// Q_OBJECT class defined in this file.
QTEST_MAIN(TestQtDialogs)
#include "test_qtdialogs.moc"
