// The configuration file reader on any file. The input is written as the
// configuration file and read; the settings must keep their limits and
// hold no line ends, and saving them must write a well-formed file that
// reads back as the same settings.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "common/commonproc.h"
#include "common/dialogs.h"

using commonproc::UserSettings;

namespace {

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// Reading an existing file and writing into a temporary folder never fail
// here: any message is a fault.
class NoMessages final : public dialogs::Dialogs {
public:
    bool AskYesNo(const QString& text) override { return Fail(text); }
    dialogs::Answer AskYesNoCancel(const QString& text) override {
        Fail(text);
        return dialogs::Answer::Cancel;
    }
    void ShowMessage(const QString& text) override { Fail(text); }
    void ShowError(const QString& text) override { Fail(text); }
    std::optional<QString> ChooseSaveFile(const dialogs::FileRequest& r) override { return Fail(r.title), std::nullopt; }
    std::optional<QString> ChooseOpenFile(const dialogs::FileRequest& r) override { return Fail(r.title), std::nullopt; }

private:
    static bool Fail(const QString& text) {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        std::abort();
    }
};

QString File() { return commonproc::ConfigFolder.str() + QStringLiteral("vondrellex.cfg"); }

// What survives a save: the setting line "KEY=" + value is cut at 255.
QString Saved(const QString& value) { return commonproc::LimitedText<255>(QStringLiteral("WB=") + value).str().mid(3); }

bool HasLineEnd(const QString& text) { return text.contains(u'\r') || text.contains(u'\n'); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Saving syncs the file to disk: in memory (/dev/shm) that costs nothing.
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    static QTemporaryDir folder(base + QStringLiteral("/fuzz_config-XXXXXX"));
    Check(folder.isValid(), "a temporary folder");
    commonproc::ConfigFolder = folder.path() + QStringLiteral("/");
    static NoMessages messages;
    dialogs::SetDialogs(&messages);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        QFile file(File());
        Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the input written");
        Check(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) == qint64(size), "the input written");
    }
    UserSettings = {};
    commonproc::ReadUserConfig();
    const commonproc::TUserSettings read = UserSettings;
    Check(read.BrowserCommand.str().size() <= 255 && read.MailerCommand.str().size() <= 255, "commands within 255");
    Check(read.LanguageCode.str().size() <= 2, "language code within 2");
    Check(!HasLineEnd(read.BrowserCommand) && !HasLineEnd(read.MailerCommand) && !HasLineEnd(read.LanguageCode),
          "no line end in a setting");

    commonproc::WriteUserConfig();
    QFile file(File());
    Check(file.open(QIODevice::ReadOnly), "the saved file");
    const QByteArray saved = file.readAll();
    file.close();
    // Sixteen lines (the comment box and ten settings), each ended by CR LF,
    // and no other CR or LF.
    const QList<QByteArray> lines = saved.split('\n');
    Check(lines.size() == 17 && lines.last().isEmpty(), "sixteen lines");
    for (qsizetype i = 0; i < 16; ++i)
        Check(lines[i].endsWith('\r') && lines[i].count('\r') == 1, "each line ends with CR LF and holds no other CR");
    const char* keys[] = {"WB=", "MC=", "LN=", "OM=", "H1=", "H2=", "SE=", "SP=", "ST=", "TG="};
    for (int i = 0; i < 10; ++i) Check(lines[6 + i].startsWith(keys[i]), "the setting lines in their order");

    UserSettings = {};
    commonproc::ReadUserConfig();
    Check(UserSettings.BrowserCommand.str() == Saved(read.BrowserCommand), "the browser command reads back");
    Check(UserSettings.MailerCommand.str() == Saved(read.MailerCommand), "the mailer command reads back");
    Check(UserSettings.LanguageCode == read.LanguageCode, "the language code reads back");
    Check(UserSettings.PartsSeries == read.PartsSeries && UserSettings.PartsPerResistor == read.PartsPerResistor &&
              UserSettings.PartsTolerance == read.PartsTolerance && UserSettings.PartsTarget == read.PartsTarget,
          "the standard-parts choices read back");
    Check(UserSettings.OfflineMode == read.OfflineMode && UserSettings.Hint1 == read.Hint1 &&
              UserSettings.Hint2 == read.Hint2,
          "the flags read back");
    return 0;
}
