// The folders, the default language and the configuration file.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "commonproc_support.h"
#include "support/permissions.h"

using namespace commonproc;

namespace {

// The English messages the configuration code shows when no catalogue entry replaces them; a
// failed read is compared only as a prefix, since the path and a reason follow it, while a failed
// write is compared whole.
const QString ReadFailedText = QStringLiteral("Cannot read the user's configuration file!");
const QString WriteFailedText = QStringLiteral("Cannot write the user's configuration file!");

// Fixture over the shared commonproc test base, whose home is the temporary folder and whose
// dialogs record what would have been shown; the helpers reach the configuration file only once
// ConfigFolder has been set, by PrepareFolders or by hand.
class Config : public testsupport::CommonprocTest {
protected:
    // ConfigFolder ends in a slash in every case checked below, so the file name is appended
    // without a separator.
    QString ConfigFile() const { return ConfigFolder.str() + QStringLiteral("vondrellex.cfg"); }

    // Writes raw bytes, replacing any earlier content; the ASSERTs return only from this helper,
    // so a failed write is reported while the calling test carries on.
    void WriteFile(const QByteArray& bytes) {
        QFile file(ConfigFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // EXPECT rather than ASSERT: a file that cannot be opened yields an empty array and a failure
    // naming the path, so the caller's byte comparison fails as well.
    QByteArray ReadFile() {
        QFile file(ConfigFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << ConfigFile().toStdString();
        return file.readAll();
    }
};

// Reads a reference file from the test data folder fixed at build time; on failure it records an
// error and returns an empty array.
QByteArray Fixture(const char* name) {
    QFile file(QStringLiteral(VONDRELLEX_TEST_DATA "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

}  // namespace

// Each row sets HOME and XDG_CONFIG_HOME before PrepareFolders, which must resolve both folders
// from them, create them and show nothing.
TEST_F(Config, FoldersComeFromHomeAndXdgConfigHomeAndAreCreated) {
    struct Case {
        const char* what;
        QString home;            // relative to the temporary folder; "" = the folder itself
        const char* xdg;         // nullptr: unset; "@" stands for the temporary folder
        QString config, user;    // expected, relative to the temporary folder
    };
    // Worked rows: HOME = temp + "/h//" gives temp/h/.config/Zelvarion/, the doubled slashes
    // folded; an XDG_CONFIG_HOME that is empty or relative ("cfg") falls back to HOME's .config,
    // and the user folder stays under HOME in every row.
    const std::vector<Case> table = {
        {"XDG_CONFIG_HOME unset", "", nullptr, "/.config/Zelvarion/", "/Zelvarion/"},
        {"HOME with trailing slashes", "/h//", nullptr, "/h/.config/Zelvarion/", "/h/Zelvarion/"},
        {"absolute XDG_CONFIG_HOME, folders missing", "", "@/x/y/", "/x/y/Zelvarion/", "/Zelvarion/"},
        {"empty XDG_CONFIG_HOME", "", "", "/.config/Zelvarion/", "/Zelvarion/"},
        {"relative XDG_CONFIG_HOME is not used", "", "cfg", "/.config/Zelvarion/", "/Zelvarion/"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        // The variables go through QFile::encodeName, the local 8-bit encoding that file paths
        // use.
        qputenv("HOME", QFile::encodeName(home.path() + c.home));
        // Only the "@" marker is replaced, so "@/x/y/" becomes the absolute path temp/x/y/, whose
        // folders do not exist yet.
        if (c.xdg)
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(QString::fromUtf8(c.xdg).replace(u'@', home.path())));
        else
            qunsetenv("XDG_CONFIG_HOME");
        PrepareFolders();
        EXPECT_EQ(ConfigFolder.str(), home.path() + c.config);
        EXPECT_EQ(UserFolder.str(), home.path() + c.user);
        // Both folders must exist afterwards, including those created from nothing in the third
        // row.
        EXPECT_TRUE(QFileInfo(ConfigFolder).isDir());
        EXPECT_TRUE(QFileInfo(UserFolder).isDir());
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// A regular file named .config makes the config folder impossible to create; the path is still
// set, the user folder is still made and no dialog appears. The expected path assumes the test
// starts with HOME at the temporary folder and XDG_CONFIG_HOME unset.
TEST_F(Config, FolderThatCannotBeMadeIsSilent) {
    QFile blocker(home.path() + "/.config");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    PrepareFolders();
    EXPECT_EQ(ConfigFolder.str(), home.path() + "/.config/Zelvarion/");
    EXPECT_FALSE(QFileInfo(ConfigFolder).isDir());
    EXPECT_TRUE(QFileInfo(UserFolder).isDir());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Folders are never cut: with a HOME or an XDG_CONFIG_HOME longer than 300
// characters the settings are written to and read from .../Zelvarion/
// vondrellex.cfg under it.
TEST_F(Config, LongHomeAndConfigHomeAreNotCut) {
    // Two names of 150 characters each: the whole path passes 300 characters while no single name
    // exceeds the usual 255-byte file-name limit.
    const QString deep = home.path() + "/" + QString(150, u'h') + "/" + QString(150, u'i');
    struct Case {
        const char* what;
        QString home, xdg, config, user;  // an empty xdg stands for unset
    };
    // In the second row only the config folder is long; the user folder stays under the short
    // HOME.
    const std::vector<Case> table = {
        {"long HOME", deep, "", deep + "/.config/Zelvarion/", deep + "/Zelvarion/"},
        {"long XDG_CONFIG_HOME", home.path(), deep + "/cfg", deep + "/cfg/Zelvarion/", home.path() + "/Zelvarion/"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        qputenv("HOME", QFile::encodeName(c.home));
        if (c.xdg.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(c.xdg));
        PrepareFolders();
        EXPECT_EQ(ConfigFolder.str(), c.config);
        EXPECT_EQ(UserFolder.str(), c.user);
        EXPECT_TRUE(QFileInfo(UserFolder).isDir());

        // The aggregate order is browser, mailer, language, offline, hint 1, hint 2; a round trip
        // through the file must bring the values back from under the long folder.
        UserSettings = {QStringLiteral("firefox"), QStringLiteral("thunderbird"), QStringLiteral("de"), true, true, false};
        WriteUserConfig();
        EXPECT_TRUE(QFileInfo(c.config + "vondrellex.cfg").isFile());
        // Cleared before reading so that the checks see what came from the file, not what was left
        // in memory.
        UserSettings = {};
        ReadUserConfig();
        EXPECT_EQ(UserSettings.BrowserCommand.str(), "firefox");
        EXPECT_EQ(UserSettings.LanguageCode.str(), "de");
        EXPECT_TRUE(UserSettings.Hint1);
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// The locale variables are taken in the order LC_ALL, LC_MESSAGES, LANG, an empty one counting as
// unset; the code is the first two letters in lower case, with C, POSIX and nothing set giving en.
// Trace: LC_ALL "" and LC_MESSAGES "fr_FR@euro" give "fr".
TEST_F(Config, DefaultLanguageComesFromTheLocaleVariables) {
    struct Case {
        const char *lcAll, *lcMessages, *lang, *expected;
    };
    const std::vector<Case> table = {
        {nullptr, nullptr, "hu_HU.UTF-8", "hu"},
        {"de_DE.UTF-8", "fr_FR", "hu_HU", "de"},   // LC_ALL first
        {"", "fr_FR@euro", "hu_HU", "fr"},         // an empty variable counts as unset
        {nullptr, nullptr, "HU", "hu"},            // lower case
        {"C", nullptr, "hu_HU", "en"},
        {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "english", "en"},
    };
    // The trace names each row by its three values, "-" marking an unset one.
    for (const Case& c : table) {
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcMessages ? c.lcMessages : "-") + " " +
                     (c.lang ? c.lang : "-"));
        const std::pair<const char*, const char*> vars[] = {{"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages},
                                                           {"LANG", c.lang}};
        for (const auto& [name, value] : vars) {
            // A null entry unsets the variable, which differs from the empty string the third row
            // sets.
            if (value)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
        // A value no row expects, so a row where GetDefaultLanguage leaves the code untouched
        // fails.
        UserSettings.LanguageCode = QStringLiteral("zz");
        GetDefaultLanguage();
        EXPECT_EQ(UserSettings.LanguageCode.str(), QString::fromLatin1(c.expected));
    }
}

// GetProgramFolder must find the folder of the running test binary, named test_commonproc, with a
// trailing slash.
TEST_F(Config, ProgramFolderHoldsTheRunningProgram) {
    GetProgramFolder();
    EXPECT_TRUE(ProgramFolder.str().endsWith(u'/'));
    EXPECT_TRUE(QFileInfo(ProgramFolder.str() + "test_commonproc").isExecutable()) << ProgramFolder.str().toStdString();
}

// The test above, run by a copy of this program in a folder whose path is
// longer than 300 characters.
TEST_F(Config, LongProgramFolderIsNotCut) {
    // A copy of this very binary is placed under a path over 300 characters and runs only the test
    // above, which then checks the folder it finds against its own long location.
    const QString deep = home.path() + "/" + QString(150, u'p') + "/" + QString(150, u'q');
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString copy = deep + "/test_commonproc";
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    // The copy gets owner read, write and execute so it can be started.
    ASSERT_TRUE(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcess run;
    // Merged channels put the child's error output into the text shown on failure.
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(copy, {"--gtest_filter=Config.ProgramFolderHoldsTheRunningProgram"});
    // Waits at most 30 seconds; a hang fails here instead of blocking the suite.
    ASSERT_TRUE(run.waitForFinished(30000));
    const QString output = QString::fromLocal8Bit(run.readAll());
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    // The exit code alone would also be 0 if the filter matched nothing, so the summary line
    // proves that one test ran and passed.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

// Assignments enforce each field's limit: 300 characters of browser command keep 255, and the
// language keeps two characters, so "english" becomes "en".
TEST_F(Config, TextSettingsKeepTheirLimit) {
    UserSettings.BrowserCommand = QString(300, u'a');
    EXPECT_EQ(UserSettings.BrowserCommand.str().size(), 255);
    UserSettings.LanguageCode = QStringLiteral("english");
    EXPECT_EQ(UserSettings.LanguageCode.str(), "en");
    // A character outside the BMP takes two UTF-16 units and is not cut in half.
    UserSettings.MailerCommand = QString(254, u'a') + QString::fromUtf8("\xF0\x9F\x98\x80");
    // 254 units plus a two-unit pair would make 256; cutting at 255 would split the pair, so the
    // whole character goes and 254 remain.
    EXPECT_EQ(UserSettings.MailerCommand.str(), QString(254, u'a'));
}

// All ten settings, the four parts choices included, are set so that every line of the reference
// file is produced; the comparison is byte for byte, line ends included.
TEST_F(Config, WrittenFileMatchesTheExpectedBytes) {
    if (QStringLiteral(VONDRELLEX_COPYRIGHT) != QStringLiteral("(C) 2026 Zelvarion"))
        GTEST_SKIP() << "the expected file holds the default copyright setting";
    PrepareFolders();
    UserSettings.BrowserCommand = QStringLiteral("firefox --new-window");
    // A non-ASCII character checks that the file stores the text as UTF-8 bytes.
    UserSettings.MailerCommand = QString::fromUtf8("thunderbird -compose to=n\xC3\xA9v");
    UserSettings.LanguageCode = QStringLiteral("hu");
    UserSettings.OfflineMode = true;
    UserSettings.Hint1 = false;
    UserSettings.Hint2 = true;
    UserSettings.PartsSeries = QStringLiteral("E96");
    UserSettings.PartsPerResistor = QStringLiteral("2");
    UserSettings.PartsTolerance = QStringLiteral("0.5");
    UserSettings.PartsTarget = QStringLiteral("0.05");
    WriteUserConfig();
    EXPECT_TRUE(dialogs.messages.isEmpty());

    const QByteArray expected = Fixture("vondrellex.cfg");
    // Compared as std::string so that a mismatch prints both contents.
    EXPECT_EQ(ReadFile().toStdString(), expected.toStdString());
    // The frame of the comment box: six lines of 80 characters.
    const QList<QByteArray> lines = expected.split('\n');
    // Splitting on LF leaves each CR at the end of its line, hence 81 bytes for 80 characters.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(lines[i].size(), 81) << "line " << i + 1 << " with its CR";
}

// Every row starts from known values: text fields "old" or "zz" and all three flags set to
// flagsBefore. The expectations show the text fields emptied by every read, while a flag changes
// only when its own line appears: an empty file keeps the flags true.
TEST_F(Config, ReaderTakesKeysExactlyAsWritten) {
    struct Case {
        const char* what;
        QByteArray file;
        bool flagsBefore;
        QString wb, mc, ln;
        bool om, h1, h2;
    };
    // 300 bytes, longer than one line may hold.
    const QByteArray long300(300, 'x');
    // Rules the rows fix: keys are upper case at the line start; a flag value beginning with 1
    // sets it, the other values here clear it; text lines append, so WB=abc then WB=def gives
    // abcdef and LN, kept to two characters, stays hu; a line keeps 255 characters, so "WB="
    // leaves 252; two 200-character MC lines sum to 400 and keep 255; CR, LF and CR LF each end a
    // line.
    const std::vector<Case> table = {
        {"OM=1", "OM=1\r\n", false, "", "", "", true, false, false},
        {"OM=10", "OM=10\r\n", false, "", "", "", true, false, false},
        {"OM=0", "OM=0\r\n", true, "", "", "", false, true, true},
        {"OM=yes", "OM=yes\r\n", true, "", "", "", false, true, true},
        {"bare OM=", "OM=\r\n", true, "", "", "", false, true, true},
        {"OM 1 is no key", "OM 1\r\n", false, "", "", "", false, false, false},
        {"later flag line wins", "H1=1\r\nH2=1\r\nH1=0\r\n", false, "", "", "", false, false, true},
        {"wb= and ' WB=' ignored", "wb=lower\r\n WB=spaced\r\n", false, "", "", "", false, false, false},
        {"space after WB= stays", "WB= x\r\n", false, " x", "", "", false, false, false},
        {"WB lines add up", "WB=abc\r\nWB=def\r\n", false, "abcdef", "", "", false, false, false},
        {"LN=hu then LN=en", "LN=hu\r\nLN=en\r\n", false, "", "", "hu", false, false, false},
        {"LN=english", "LN=english\r\n", false, "", "", "en", false, false, false},
        {"empty file", "", true, "", "", "", true, true, true},
        {"no LN line", "WB=b\r\nMC=m\r\nOM=1\r\n", false, "b", "m", "", true, false, false},
        {"LF line ends, last line without end", "WB=b\nMC=m\nLN=de", false, "b", "m", "de", false, false, false},
        {"a line is cut at 255 characters", "WB=" + long300 + "\r\nMC=m\r\n", false, QString(252, u'x'), "m", "", false,
         false, false},
        {"text keys add up to 255 characters", "MC=" + long300.left(200) + "\r\nMC=" + long300.left(200) + "\r\n", false,
         "", QString(255, u'x'), "", false, false, false},
        {"CR line ends", "WB=b\rMC=m\rLN=de\rH1=1\r", false, "b", "m", "de", false, true, false},
        {"CR, LF and CR LF mixed", "OM=1\rWB=b\r\r\nMC=m\n\rH2=1", false, "b", "m", "", true, false, true},
        {"NUL bytes stay in a value", QByteArray("WB=a\0b\r\n\0H1=1\r\nOM=1\0\r\n", 22), false, QString::fromUtf8("a\0b", 3),
         "", "", true, false, false},
        {"UTF-8 text", "WB=b\xC3\xB6ng\xC3\xA9sz\xC5\x91\r\n", false, QString::fromUtf8("b\xC3\xB6ng\xC3\xA9sz\xC5\x91"), "",
         "", false, false, false},
    };
    // The folder is made once; each row overwrites the same file.
    PrepareFolders();
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        WriteFile(c.file);
        UserSettings.BrowserCommand = QStringLiteral("old");
        UserSettings.MailerCommand = QStringLiteral("old");
        UserSettings.LanguageCode = QStringLiteral("zz");
        UserSettings.OfflineMode = UserSettings.Hint1 = UserSettings.Hint2 = c.flagsBefore;
        ReadUserConfig();
        EXPECT_EQ(UserSettings.BrowserCommand.str(), c.wb);
        EXPECT_EQ(UserSettings.MailerCommand.str(), c.mc);
        EXPECT_EQ(UserSettings.LanguageCode.str(), c.ln);
        EXPECT_EQ(UserSettings.OfflineMode, c.om);
        EXPECT_EQ(UserSettings.Hint1, c.h1);
        EXPECT_EQ(UserSettings.Hint2, c.h2);
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// A file of 10 MB: a line of 6 MB is cut at 255 characters, and 4 MB of
// short lines are all read.
TEST_F(Config, HugeFileIsReadLineByLine) {
    PrepareFolders();
    // Trace: the 6 MB MC line keeps 255 − 3 = 252 characters; each 17-byte block "WB=w CR LF H2=0
    // CR LF H2=1 LF" adds one w, and 246,723 blocks fill the browser command to its limit of 255,
    // while the last H2 line leaves Hint2 set.
    WriteFile("MC=" + QByteArray(6 * 1024 * 1024, 'm') + "\r\nLN=hu\r\n" +
              QByteArray("WB=w\r\nH2=0\r\nH2=1\n").repeated(4 * 1024 * 1024 / 17));
    ReadUserConfig();
    EXPECT_EQ(UserSettings.MailerCommand.str(), QString(252, u'm'));
    EXPECT_EQ(UserSettings.LanguageCode.str(), "hu");
    EXPECT_EQ(UserSettings.BrowserCommand.str(), QString(255, u'w'));
    EXPECT_TRUE(UserSettings.Hint2);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Whatever a file held, saving writes the comment box and the ten setting
// lines, each ended by CR LF, and no other line end.
TEST_F(Config, SettingsFromABrokenFileSaveWellFormed) {
    PrepareFolders();
    // Trace of the 26 bytes: "WB=a" ends at its CR, so the "b" and NUL that follow form a line
    // with no key; the two bytes after MC= are not valid UTF-8 and each becomes a replacement
    // character; the empty LN and OM=1 are read as well.
    WriteFile(QByteArray("WB=a\rb\0\r\nMC=\xff\xc3\rLN=\r\r\nOM=1\r", 26));
    ReadUserConfig();
    WriteUserConfig();
    const QList<QByteArray> lines = ReadFile().split('\n');
    // Six box lines and ten setting lines, each ended by CR LF, split into 16 pieces plus the
    // empty one after the last LF.
    ASSERT_EQ(lines.size(), 17);
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(lines[i].endsWith('\r') && lines[i].count('\r') == 1) << i;
    // The setting lines follow the box: WB in the seventh line, MC in the eighth and OM in the
    // tenth.
    EXPECT_EQ(lines[6], QByteArray("WB=a\r"));
    EXPECT_EQ(lines[7], QByteArray("MC=\xEF\xBF\xBD\xEF\xBF\xBD\r"));  // two replacement characters
    EXPECT_EQ(lines[9], QByteArray("OM=1\r"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(Config, SavedSettingsReadBackUnchanged) {
    PrepareFolders();
    // 252 characters is the longest value that survives a 255-character line after its
    // three-character key; the accented first character takes two bytes in the file, so an
    // unchanged read-back shows that the limit counts characters, not bytes.
    const QString accented = QString::fromUtf8("\xC3\xA9") + QString(251, u'b');  // 252 characters
    // Three kinds: the longest values, a command with quotes and spaces, and all empty with every
    // flag false.
    const TUserSettings kinds[] = {
        {QString(252, u'a'), accented, QStringLiteral("hu"), true, false, true},
        {QStringLiteral("xdg-open"), QStringLiteral("'my mailer' --to"), QStringLiteral("e"), false, true, false},
        {QString(), QString(), QString(), false, false, false},
    };
    for (const TUserSettings& settings : kinds) {
        UserSettings = settings;
        WriteUserConfig();
        UserSettings = {};
        ReadUserConfig();
        EXPECT_EQ(UserSettings.BrowserCommand, settings.BrowserCommand);
        EXPECT_EQ(UserSettings.MailerCommand, settings.MailerCommand);
        EXPECT_EQ(UserSettings.LanguageCode, settings.LanguageCode);
        EXPECT_EQ(UserSettings.OfflineMode, settings.OfflineMode);
        EXPECT_EQ(UserSettings.Hint1, settings.Hint1);
        EXPECT_EQ(UserSettings.Hint2, settings.Hint2);
    }
    // The standard-parts choices; a later line wins, and a file of an older
    // version, without them, leaves them empty.
    UserSettings = {};
    // The four parts choices round-trip as text.
    UserSettings.PartsSeries = QStringLiteral("E192");
    UserSettings.PartsPerResistor = QStringLiteral("2");
    UserSettings.PartsTolerance = QStringLiteral("0.1");
    UserSettings.PartsTarget = QStringLiteral("0");
    WriteUserConfig();
    UserSettings = {};
    ReadUserConfig();
    EXPECT_EQ(UserSettings.PartsSeries.str(), "E192");
    EXPECT_EQ(UserSettings.PartsPerResistor.str(), "2");
    EXPECT_EQ(UserSettings.PartsTolerance.str(), "0.1");
    EXPECT_EQ(UserSettings.PartsTarget.str(), "0");
    // Unlike the text commands, which append, a repeated SE line replaces the earlier one: E12
    // then E48 gives E48.
    WriteFile("SE=E12\r\nSE=E48\r\n");
    UserSettings = {};
    ReadUserConfig();
    EXPECT_EQ(UserSettings.PartsSeries.str(), "E48");
    // A file with none of the parts keys leaves them empty after the reset above.
    WriteFile("WB=x\r\nH1=1\r\n");
    UserSettings = {};
    ReadUserConfig();
    EXPECT_TRUE(UserSettings.PartsSeries.isEmpty() && UserSettings.PartsTolerance.isEmpty());
    EXPECT_TRUE(UserSettings.PartsTarget.isEmpty());

    // A longer value loses what does not fit on its line of 255 characters.
    UserSettings.BrowserCommand = QString(200, u'c') + QString(55, u'd');
    // 200 c + 55 d is 255 characters, written as a 258-character line; reading keeps 255
    // characters, the three of the key included, so three d are lost. No reset is needed before
    // reading, since each read empties the text fields.
    WriteUserConfig();
    ReadUserConfig();
    EXPECT_EQ(UserSettings.BrowserCommand.str(), QString(200, u'c') + QString(52, u'd'));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// No file yet is a first start: nothing is said, the language comes from
// the locale and the commands stay empty (the launcher's defaults).
TEST_F(Config, MissingFileIsAFirstStartWithoutAMessage) {
    PrepareFolders();
    // With no file, the language is taken from the locale: LANG hu_HU.UTF-8 gives hu in place of
    // zz.
    qputenv("LANG", "hu_HU.UTF-8");
    UserSettings.LanguageCode = QStringLiteral("zz");
    ReadUserConfig();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(UserSettings.LanguageCode.str(), "hu");
    EXPECT_TRUE(UserSettings.BrowserCommand.isEmpty());
    EXPECT_FALSE(UserSettings.OfflineMode);
    // No dialog of any other kind is shown either.
    EXPECT_TRUE(dialogs.others.isEmpty());
}

// A file that is there but cannot be read is named with the reason, in the
// messages in force; the settings are those of a first start.
TEST_F(Config, UnreadableFileIsNamedWithTheReason) {
    PrepareFolders();
    qputenv("LANG", "de_DE.UTF-8");
    // A folder at the file's path exists but cannot be read as a file.
    ASSERT_TRUE(QDir().mkpath(ConfigFile()));  // a folder where the file should be
    ReadUserConfig();
    ASSERT_EQ(dialogs.messages.size(), 1);
    const QString message = dialogs.messages[0];
    // The message is the text, a newline, the path, ": " and then a non-empty reason.
    EXPECT_TRUE(message.startsWith(ReadFailedText + "\n" + ConfigFile() + ": ")) << message.toStdString();
    EXPECT_GT(message.size(), (ReadFailedText + "\n" + ConfigFile() + ": ").size());  // a reason follows
    // The language still comes from LANG, as on a first start.
    EXPECT_EQ(UserSettings.LanguageCode.str(), "de");

    // The folder must go before a link can take its path.
    QDir().rmdir(ConfigFile());
    // A dangling link: the name exists but opening it fails.
    ASSERT_TRUE(QFile::link(home.path() + "/nowhere", ConfigFile()));  // a link that leads nowhere
    // With a catalogue entry for the message key, the translated text replaces the English one;
    // dialogs accumulate, so this is the second message.
    translator::SetCatalogue({{"commonproc.message01", "Nem olvashat\xC3\xB3!"}});
    ReadUserConfig();
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].startsWith(QString::fromUtf8("Nem olvashat\xC3\xB3!\n") + ConfigFile() + ": "));
    EXPECT_TRUE(dialogs.others.isEmpty());
}

// A write that fails shows the message and leaves the older file as it was.
TEST_F(Config, FailedWriteKeepsThePreviousFile) {
    // 1. The folder cannot exist: a file stands where it should be.
    QFile blocker(home.path() + "/blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Set by hand to a path under a regular file, so the folder can never be created; the message
    // is the bare write text with no path, and the new value stays in memory.
    ConfigFolder = blocker.fileName() + "/Zelvarion/";
    UserSettings.BrowserCommand = QStringLiteral("new");
    WriteUserConfig();
    EXPECT_EQ(dialogs.messages, QStringList{WriteFailedText});
    EXPECT_EQ(UserSettings.BrowserCommand.str(), "new");

    // 2. The disk fills up in the middle of the write (a file size limit does
    // this even for root, whom permission bits do not stop).
    dialogs.messages.clear();
    // PrepareFolders restores the real config folder, and the reference file is put there as the
    // content that must survive.
    PrepareFolders();
    const QByteArray previous = Fixture("vondrellex.cfg");
    WriteFile(previous);
    // The comment box alone is 486 bytes, so the new file passes the 100-byte limit set below long
    // before it ends.
    UserSettings.BrowserCommand = QString(200, u'n');

    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    small.rlim_cur = 100;
    // Passing RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process; with it ignored,
    // the write instead fails with an error the code can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    WriteUserConfig();
    // The limit and the handler go back right after the write, before any later output or file
    // work could run into them.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(dialogs.messages, QStringList{WriteFailedText});
    // The old file must be intact byte for byte.
    EXPECT_EQ(ReadFile().toStdString(), previous.toStdString());
    // Hidden files are listed too, so a leftover temporary file of any name would show.
    EXPECT_EQ(QDir(ConfigFolder).entryList(QDir::Files | QDir::Hidden), QStringList{"vondrellex.cfg"})
        << "no temporary file left behind";
}

// A folder where the user may not create files still takes a new version of
// a file that is writable: the file is overwritten in place. Anything else
// the folder refuses fails and leaves what was there.
TEST_F(Config, ReadOnlyFolderTakesAWritableFileInPlace) {
    // Three rows against a folder its owner cannot write: only an existing writable file is
    // replaced, in place; a read-only file and a missing file both fail and leave the folder as it
    // was.
    const QString folder = home.path() + "/locked";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray old = QByteArray("an older and longer content\n").repeated(10);
    const QByteArray fresh = "new\r\n";
    struct Case {
        const char* what;
        bool exists, writable, expected;
    };
    const std::vector<Case> table = {
        {"writable file", true, true, true},
        {"read-only file", true, false, false},
        {"no file yet", false, false, false},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        const QString path = folder + "/report.txt";
        // The folder is writable again here, restored at the end of the previous row.
        QFile::remove(path);
        if (c.exists) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(old);
            file.close();
            // The file's own bits decide the row: owner write, or read only.
            file.setPermissions(c.writable ? QFile::ReadOwner | QFile::WriteOwner : QFile::ReadOwner);
        }
        // Folder read and search only, so no file can be created or renamed in it.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        bool written = false;
        {
            // The probe checks, within this scope, whether creating a file in the locked folder
            // really fails; if it succeeds, the row could show nothing.
            const PermissionBitsApply asAnyUser;
            QFile probe(folder + "/probe");
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                // The folder is made writable again before skipping, so the temporary folder can
                // still be removed.
                QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                GTEST_SKIP() << "this user may create files in a read-only folder";
            }
            written = WriteFileReplacing(path, fresh);
        }
        // Unlocked before any check, so a failing ASSERT below never leaves the folder locked.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(written, c.expected);
        QFile file(path);
        if (c.exists) {
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll().toStdString(), (c.expected ? fresh : old).toStdString());
            file.close();
            // The file is made writable again before the next row removes it.
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        } else {
            EXPECT_FALSE(file.exists());
        }
        // Only the report, or nothing: no temporary file stays behind.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), c.exists ? QStringList{"report.txt"} : QStringList{});
    }

    // The configuration file takes the same way, without a message.
    PrepareFolders();
    // The configuration file follows the same rule: written once with "old" so that it exists and
    // is writable, then rewritten with the folder locked; the read-back must give "new" with no
    // message.
    UserSettings.BrowserCommand = QStringLiteral("old");
    WriteUserConfig();
    UserSettings.BrowserCommand = QStringLiteral("new");
    QFile::setPermissions(ConfigFolder, QFile::ReadOwner | QFile::ExeOwner);
    {
        const PermissionBitsApply asAnyUser;
        WriteUserConfig();
    }
    // Unlocked before reading, so the read-back does not depend on the locked state.
    QFile::setPermissions(ConfigFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    UserSettings = {};
    ReadUserConfig();
    EXPECT_EQ(UserSettings.BrowserCommand.str(), "new");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}
