// Starting the browser and the mail program, watched through a small
// recording program that stands in for them.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <vector>

#include "commonproc_support.h"

using namespace commonproc;

namespace {

// The exact dialog texts a failed launch must show: this one for the browser, the next for the
// mailer.
const QString BrowserText = QStringLiteral("Please check browser application setting!");
const QString MailerText = QStringLiteral("Please check mailer application setting!");

// Each run of the recorder leaves a file "<name>.<pid>" that holds its own
// name and its arguments, each ended by a NUL byte. While the file "hold"
// exists it waits (10 s at most), then leaves "<name>.<pid>.done".
constexpr const char* RecorderScript = R"(#!/bin/sh
dir='@DIR@'
name=$(basename "$0")
out="$dir/records/$name.$$"
{ printf '%s\0' "$name"; for a in "$@"; do printf '%s\0' "$a"; done; } > "$out.part"
mv "$out.part" "$out"
n=0
while [ -e "$dir/hold" ] && [ $n -lt 200 ]; do sleep 0.05; n=$((n+1)); done
: > "$out.done"
)";

// Fixture that writes three copies of the recorder into a "bin" folder under the fixture's home:
// "rec", plus copies named like the desktop openers. With that folder first on PATH, the default
// commands start the recorder.
class Launch : public testsupport::CommonprocTest {
protected:
    void SetUp() override {
        CommonprocTest::SetUp();
        dir = home.path() + "/bin";
        ASSERT_TRUE(QDir().mkpath(dir + "/records"));
        for (const char* name : {"rec", "xdg-open", "xdg-email"}) {
            QFile script(dir + "/" + name);
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            // The placeholder becomes the folder path in file-name encoding, so every copy writes
            // into the same "records" folder whatever name it is started under.
            script.write(QByteArray(RecorderScript).replace("@DIR@", QFile::encodeName(dir)));
            script.close();
            // Owner-execute is needed because the launcher starts the script directly, and the
            // "#!/bin/sh" line picks the interpreter.
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }

    // An empty suffix picks the finished records (names ending neither ".done" nor ".part"); any
    // non-empty suffix picks the ".done" markers, since only its emptiness is tested. For example,
    // with "rec.12", "rec.12.done" and "rec.13.part", the default gives ["rec.12"] and ".done"
    // gives ["rec.12.done"].
    QStringList RecordFiles(const char* suffix = "") const {
        QStringList names = QDir(dir + "/records").entryList(QDir::Files, QDir::Name);
        QStringList chosen;
        for (const QString& n : names) {
            const bool done = n.endsWith(".done"), part = n.endsWith(".part");
            if ((*suffix ? done : !done && !part)) chosen << n;
        }
        return chosen;
    }

    // Waits (10 s at most) for `count` finished records and returns them,
    // each as the program's name followed by its arguments.
    std::vector<QStringList> Records(int count) const {
        // The wait can end with fewer than `count` records, and every record present is returned,
        // so callers check the size and a launch that never happened fails instead of hanging.
        const QDeadlineTimer deadline(10000);
        while (RecordFiles().size() < count && !deadline.hasExpired()) QThread::msleep(20);
        std::vector<QStringList> records;
        for (const QString& n : RecordFiles()) {
            QFile file(dir + "/records/" + n);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            QByteArray bytes = file.readAll();
            // Drops the NUL that ends the last field, so the split gives just the name and its
            // arguments: "rec\0a\0" becomes "rec\0a", then ["rec", "a"]. Without the chop, a
            // trailing empty field would appear.
            bytes.chop(1);
            QStringList fields;
            for (const QByteArray& f : bytes.split('\0')) fields << QString::fromUtf8(f);
            records.push_back(fields);
        }
        return records;
    }

    QString dir;
};

}  // namespace

TEST_F(Launch, DefaultCommandsGetTheTargetAsOneArgument) {
    EXPECT_EQ(DefaultBrowserCommand, "xdg-open");
    EXPECT_EQ(DefaultMailerCommand, "xdg-email");
    // With the recorder folder first on PATH, the bare names "xdg-open" and "xdg-email" resolve to
    // the recorder copies.
    qputenv("PATH", QFile::encodeName(dir) + ":" + qgetenv("PATH"));
    UserSettings.BrowserCommand = DefaultBrowserCommand;
    UserSettings.MailerCommand = DefaultMailerCommand;

    // The space in the path must survive, with the path arriving as a single argument.
    OpenInBrowser("/opt/vondrellex/help pages/en.html");
    auto records = Records(1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], (QStringList{"xdg-open", "/opt/vondrellex/help pages/en.html"}));

    // Removes the browser's record so the next Records(1) sees only the mailer's; its ".done"
    // marker stays, but RecordFiles() skips it.
    QFile::remove(dir + "/records/" + RecordFiles().value(0));
    OpenInMailer("info@zelvarion.example");
    records = Records(1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], (QStringList{"xdg-email", "info@zelvarion.example"}));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(Launch, TargetReachesTheProgramLiterallyWithoutAShell) {
    // The command's own words are split the QProcess way (double quotes
    // group words); the target is not split at all.
    UserSettings.BrowserCommand = "\"" + dir + "/rec\" --new-window \"two words\"";
    // If a shell ran the line, the $(...), backtick and ">" parts would create x1, x2 and x3; the
    // check below expects all three to be absent.
    const QString target = "a  b \"q\" 'r' ; $(touch " + dir + "/x1) `touch " + dir + "/x2` | > " + dir +
                           "/x3 & \\ * ~ $HOME";
    OpenInBrowser(target);
    const auto records = Records(1);
    ASSERT_EQ(records.size(), 1u);
    // The first field is "rec" because the recorder writes the base name of $0.
    EXPECT_EQ(records[0], (QStringList{"rec", "--new-window", "two words", target}));
    for (const char* f : {"/x1", "/x2", "/x3"}) EXPECT_FALSE(QFile::exists(dir + f)) << f;
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// For each path, the quoted form must split back into exactly that path as one word. The table
// expects paths with only quotes, $, backticks or ; to be left as they are, and paths with spaces,
// double quotes, backslashes or other blanks to be wrapped in double quotes.
TEST(QuotedForCommand, SplitCommandReadsThePathBackAsOneWord) {
    struct Case {
        QString path;
        bool unchanged;
    };
    const std::vector<Case> table = {
        {"/usr/bin/firefox", true},
        {QString::fromUtf8("/opt/Zelvarion/b\xC3\xB6ng\xC3\xA9sz\xC5\x91"), true},
        {"/home/o'brien/bin/mail", true},
        {"/opt/$HOME/`run`;x", true},
        {"/opt/my browser/run", false},
        {"/opt/\"quoted\"/run", false},
        {"/opt/back\\slash", false},
        {"C:\\Program Files\\Browser\\run.exe", false},
        {"\"", false},
        {"\"\"", false},
        {"\"\"\"\"", false},
        {"\"starts", false},
        {"ends\"", false},
        {"\" \"", false},
        {" leading space", false},
        {"trailing space ", false},
        {"  ", false},
        {"tab\there", false},
        {QString::fromUtf8("no\xC2\xA0" "break space"), false},
        {QString::fromUtf8("/opt/a \"b\" 'c' $d \\e \xC3\xA9 \"\"\" f/run"), false},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.path.toStdString());
        const QString quoted = QuotedForCommand(c.path);
        EXPECT_EQ(QProcess::splitCommand(quoted), QStringList{c.path}) << quoted.toStdString();
        if (c.unchanged)
            EXPECT_EQ(quoted, c.path);
        else
            EXPECT_TRUE(quoted.startsWith(u'"') && quoted.endsWith(u'"')) << quoted.toStdString();
    }
    // An empty path stays empty rather than becoming a pair of quotes.
    EXPECT_EQ(QuotedForCommand(""), "");
}

// A program picked in a folder with an awkward name starts from the quoted
// command, and the target still arrives as one argument.
TEST_F(Launch, QuotedProgramPathStartsWithTheTargetAsOneArgument) {
    const QString folders[] = {
        QString::fromUtf8("my \"odd\" it's $HOME \\ \xC3\xA9"),
        "trailing space ",
    };
    const QString target = "/opt/help pages/en.html";
    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        const QString program = dir + "/" + folder + "/rec";
        ASSERT_TRUE(QDir().mkpath(dir + "/" + folder));
        // A link puts the recorder under the awkward folder; $0's base name is still "rec", so the
        // expected first field does not change.
        ASSERT_TRUE(QFile::link(dir + "/rec", program));
        UserSettings.BrowserCommand = QuotedForCommand(program) + " --new-window";
        OpenInBrowser(target);
        const auto records = Records(1);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0], (QStringList{"rec", "--new-window", target}));
        // Clears this round's record so the next folder's Records(1) sees only its own.
        QFile::remove(dir + "/records/" + RecordFiles().value(0));
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// The command holds what its setting keeps (255 characters); the target is
// added whole, however long the line gets.
TEST_F(Launch, LongTargetIsNotCut) {
    // A 400-character target and a 310-character option, so the command alone passes 255
    // characters.
    const QString target = QString("0123456789").repeated(40);
    const QString option = "--profile=" + QString(300, u'p');
    UserSettings.BrowserCommand = dir + "/rec " + option;
    OpenInBrowser(target);
    const auto records = Records(1);
    ASSERT_EQ(records.size(), 1u);
    // The command "<dir>/rec <option>" is kept to 255 characters, so the option keeps 255 -
    // (dir.size() + 5). With a 40-character dir, the prefix takes 45 and the option keeps 210 of
    // its 310; the target still arrives whole. mid(1) skips the program name.
    EXPECT_EQ(records[0].mid(1), (QStringList{option.left(255 - dir.size() - 5), target}));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Cases: a path that does not exist, a file written without execute permission, and a name not
// found on PATH; each must give exactly one message, with the text for its kind of command.
TEST_F(Launch, CommandThatCannotStartGivesTheMessage) {
    QFile plain(dir + "/plain.txt");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("not a program\n");
    plain.close();
    struct Case {
        const char* what;
        bool mailer;
        QString command;
        QString message;
    };
    const std::vector<Case> table = {
        {"missing browser program", false, dir + "/missing --x", BrowserText},
        {"browser command names a plain file", false, dir + "/plain.txt", BrowserText},
        {"missing mailer program", true, "no-such-mailer-program-here", MailerText},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        // Cleared so that each case sees only its own dialogs.
        dialogs.messages.clear();
        if (c.mailer) {
            UserSettings.MailerCommand = c.command;
            OpenInMailer("info@zelvarion.example");
        } else {
            UserSettings.BrowserCommand = c.command;
            OpenInBrowser("http://www.zelvarion.example/");
        }
        EXPECT_EQ(dialogs.messages, QStringList{c.message});
    }
}

// An empty or blank setting means the desktop's own opener, found on PATH.
TEST_F(Launch, EmptyCommandRunsTheDesktopDefault) {
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(dir) + ":" + path);
    UserSettings.BrowserCommand = QString();
    UserSettings.MailerCommand = QStringLiteral("   ");
    EXPECT_EQ(BrowserCommand(), "xdg-open");
    EXPECT_EQ(MailerCommand(), "xdg-email");
    OpenInBrowser("http://www.zelvarion.example/");
    OpenInMailer("info@zelvarion.example");
    std::vector<QStringList> records = Records(2);
    // PATH is restored before the asserts, so an early return from a failed ASSERT cannot leave it
    // changed.
    qputenv("PATH", path);
    ASSERT_EQ(records.size(), 2u);
    // The two processes run on their own, and the record names carry pids, so their order is not
    // fixed; sorting by content puts "xdg-email" first.
    std::sort(records.begin(), records.end());
    EXPECT_EQ(records[0], (QStringList{"xdg-email", "info@zelvarion.example"}));
    EXPECT_EQ(records[1], (QStringList{"xdg-open", "http://www.zelvarion.example/"}));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(Launch, EachCallStartsItsOwnProcessAndNeverWaits) {
    // While this file exists, every recorder waits (10 s at most) before writing its ".done"
    // marker.
    QFile hold(dir + "/hold");
    ASSERT_TRUE(hold.open(QIODevice::WriteOnly));
    hold.close();
    UserSettings.BrowserCommand = dir + "/rec";
    OpenInBrowser("first");
    OpenInBrowser("second");

    // Both calls have returned while both programs still wait for "hold".
    const auto records = Records(2);
    ASSERT_EQ(records.size(), 2u);
    // Record order follows the pid file names, not the order of the calls, so the targets are
    // sorted before comparing.
    QStringList targets{records[0].value(1), records[1].value(1)};
    targets.sort();
    EXPECT_EQ(targets, (QStringList{"first", "second"}));
    // No ".done" marker yet means both programs were still waiting after both calls had returned.
    EXPECT_TRUE(RecordFiles(".done").isEmpty());

    // Without "hold", each recorder ends within one 50 ms poll, so both ".done" markers should
    // appear well before the 10 s deadline.
    QFile::remove(hold.fileName());
    const QDeadlineTimer deadline(10000);
    while (RecordFiles(".done").size() < 2 && !deadline.hasExpired()) QThread::msleep(20);
    EXPECT_EQ(RecordFiles(".done").size(), 2);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}
