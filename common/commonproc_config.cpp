// The user settings, the folders around them and the configuration file
// "vondrellex.cfg".

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <optional>
#include <type_traits>
#include <variant>

#include "commonproc.h"
#include "commonproc_internal.h"
#include "dialogs.h"
#include "messages/translator.h"

namespace commonproc {

TUserSettings UserSettings;
const QString ProgramVersion = QStringLiteral(VONDRELLEX_VERSION);
FolderPath ProgramFolder;
FolderPath ConfigFolder;
FolderPath UserFolder;

namespace internal {

void ShowMessage(const char* id, const char* english) {
    dialogs::Current().ShowMessage(QString::fromStdString(translator::Message(id, english)));
}

}  // namespace internal

namespace {

constexpr int BoxWidth = 80;

QString EnvPath(const char* name) { return QFile::decodeName(qgetenv(name)); }

QString WithoutTrailingSlashes(QString path) {
    while (path.endsWith(u'/')) path.chop(1);
    return path;
}

// "# | " + text + spaces + "|", the "|" in the last column; a text too long
// for the frame loses its end.
QString FramedLine(const QString& text) {
    constexpr int inner = BoxWidth - 5;
    return QStringLiteral("# | ") + text.left(inner).leftJustified(inner, u' ') + u'|';
}

QString RuleLine() { return QStringLiteral("# +") + QString(BoxWidth - 4, u'-') + u'+'; }

QString TitleLine() {
    const QString title = QStringLiteral("Vondrellex v") + ProgramVersion + QStringLiteral(" * Quorvandelistrand");
    const QString series = QStringLiteral("[ Zelvarion series ] ");
    constexpr int inner = BoxWidth - 5;
    const int gap = std::max<int>(1, inner - int(title.size()) - int(series.size()));
    return FramedLine(title + QString(gap, u' ') + series);
}

QString SettingLine(const char* key, const QString& value) {
    return LimitedText<MaxText>(QLatin1String(key) + value).str();
}

QString FlagLine(const char* key, bool on) { return SettingLine(key, on ? QStringLiteral("1") : QStringLiteral("0")); }

// The settings lines of the configuration file, in the order they are
// written: the key, the setting it holds and, for a text, whether a second
// line of the key adds to it (the commands, the language) or replaces it. A
// setting's default is its start value in TUserSettings.
struct ConfigKey {
    const char* key;
    std::variant<LimitedText<MaxText> TUserSettings::*, LimitedText<MaxLanguage> TUserSettings::*, bool TUserSettings::*> setting;
    bool addsUp = false;
};

const ConfigKey ConfigKeys[] = {
    {"WB=", &TUserSettings::BrowserCommand, true},   {"MC=", &TUserSettings::MailerCommand, true},
    {"LN=", &TUserSettings::LanguageCode, true},     {"OM=", &TUserSettings::OfflineMode},
    {"H1=", &TUserSettings::Hint1},                  {"H2=", &TUserSettings::Hint2},
    {"SE=", &TUserSettings::PartsSeries},            {"SP=", &TUserSettings::PartsPerResistor},
    {"ST=", &TUserSettings::PartsTolerance},         {"TG=", &TUserSettings::PartsTarget},
};

template <class Setting>
constexpr bool IsFlag = std::is_same_v<std::remove_cvref_t<Setting>, bool>;

QByteArray ConfigContent() {
    QStringList lines = {
        RuleLine(),
        TitleLine(),
        FramedLine(QStringLiteral(VONDRELLEX_COPYRIGHT)),
        FramedLine(QStringLiteral("vondrellex.conf / .cfg")),
        FramedLine(QStringLiteral("Users configuration file")),
        RuleLine(),
    };
    for (const ConfigKey& entry : ConfigKeys)
        lines << std::visit(
            [&](auto setting) {
                const auto& value = UserSettings.*setting;
                if constexpr (IsFlag<decltype(value)>)
                    return FlagLine(entry.key, value);
                else
                    return SettingLine(entry.key, value.str());
            },
            entry.setting);
    QByteArray content;
    for (const QString& line : lines) {
        content += line.toUtf8();
        content += "\r\n";
    }
    return content;
}

// The lines of the configuration file. A line ends with LF, CR LF or a lone
// CR (a file from an old Mac editor), or at the end of the file. Only the
// first bytes of a line are kept, so a huge line costs no memory, and the
// file is read in blocks, so a file of a million short lines is quick too.
class ConfigLineReader {
public:
    explicit ConfigLineReader(QFile& device) : device(device) {}

    // The next line, at most MaxText characters of it. No value when reading
    // fails.
    std::optional<QString> Next() {
        constexpr qsizetype keep = 4 * MaxText;  // enough UTF-8 bytes for MaxText characters
        QByteArray kept;
        for (;;) {
            if (pos == buffer.size()) {
                if (!Fill()) return std::nullopt;
                if (buffer.isEmpty()) break;  // end of file
            }
            const char* data = buffer.constData();
            const char* end = std::find_if(data + pos, data + buffer.size(), [](char c) { return c == '\n' || c == '\r'; });
            if (kept.size() < keep) kept.append(data + pos, std::min<qsizetype>(end - (data + pos), keep - kept.size()));
            pos = end - data;
            if (pos == buffer.size()) continue;
            const char lineEnd = data[pos++];
            if (lineEnd == '\r') {  // CR LF is one line end, also across two blocks
                if (pos == buffer.size() && !Fill()) return std::nullopt;
                if (pos < buffer.size() && buffer.at(pos) == '\n') ++pos;
            }
            break;
        }
        return LimitedText<MaxText>(QString::fromUtf8(kept)).str();
    }

    bool AtEnd() const { return pos == buffer.size() && device.atEnd(); }

private:
    // The next block into the buffer, empty at the end of the file; false
    // when reading fails.
    bool Fill() {
        buffer.resize(64 * 1024);
        const qint64 n = device.read(buffer.data(), buffer.size());
        buffer.resize(n > 0 ? n : 0);
        pos = 0;
        return n >= 0 && device.error() == QFileDevice::NoError;
    }

    QFile& device;
    QByteArray buffer;
    qsizetype pos = 0;
};

// A later line of a key replaces the earlier one, except where the key's
// lines add up.
void ApplyConfigLine(const QString& line) {
    const QStringView key = QStringView(line).left(3);
    const QString rest = line.mid(3);
    for (const ConfigKey& entry : ConfigKeys) {
        if (key != QLatin1String(entry.key)) continue;
        std::visit(
            [&](auto setting) {
                auto& value = UserSettings.*setting;
                if constexpr (IsFlag<decltype(value)>)
                    value = line.size() > 3 && line.at(3) == u'1';
                else
                    value = entry.addsUp ? value.str() + rest : rest;
            },
            entry.setting);
        return;
    }
}

// The message names the file and the system's reason.
void ReadFailed(const QFile& file) {
    GetDefaultLanguage();
    const QString heading = QString::fromStdString(
        translator::Message("commonproc.message01", "Cannot read the user's configuration file!"));
    dialogs::Current().ShowMessage(heading + u'\n' + QDir::toNativeSeparators(file.fileName()) +
                                   QStringLiteral(": ") + file.errorString());
}

}  // namespace

void PrepareFolders() {
    QString home = EnvPath("HOME");
    if (home.isEmpty()) home = QDir::homePath();
    const QString profile = WithoutTrailingSlashes(home);

    // An XDG_CONFIG_HOME that is empty or relative does not count.
    QString configBase = WithoutTrailingSlashes(EnvPath("XDG_CONFIG_HOME"));
    if (!QDir::isAbsolutePath(configBase)) configBase = profile + QStringLiteral("/.config");

    ConfigFolder = configBase + QStringLiteral("/Zelvarion/");
    UserFolder = profile + QStringLiteral("/Zelvarion/");

    // A folder that cannot be made shows up later, when the file is written.
    QDir().mkpath(ConfigFolder.str());
    QDir().mkpath(UserFolder.str());
}

void GetDefaultLanguage() {
    QByteArray locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = qgetenv(name);
        if (!locale.isEmpty()) break;
    }
    // "hu_HU.UTF-8" -> "hu"; the C locale names no language.
    QByteArray language = locale;
    for (const char end : {'_', '.', '@'})
        if (const qsizetype at = language.indexOf(end); at >= 0) language.truncate(at);
    if (language.isEmpty() || language == "C" || language == "POSIX") language = "en";

    QString code = QString::fromLatin1(language.left(MaxLanguage));
    for (QChar& c : code)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
    UserSettings.LanguageCode = code;
}

void GetProgramFolder() {
    const QString program = QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                                         : QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    ProgramFolder = program.left(program.lastIndexOf(u'/') + 1);
}

void ReadUserConfig() {
    QFile file(ConfigFolder.str() + QLatin1String(internal::ConfigFileName));
    // No file yet is a first start, not a fault: the settings keep their
    // start values. A link that leads nowhere is a file that cannot be read.
    const QFileInfo info(file.fileName());
    if (!info.exists() && !info.isSymLink()) {
        GetDefaultLanguage();
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        ReadFailed(file);
        return;
    }
    UserSettings.BrowserCommand = QString();
    UserSettings.MailerCommand = QString();
    UserSettings.LanguageCode = QString();
    // The end is tested after each line, so an empty file still gives one
    // (empty) line.
    ConfigLineReader lines(file);
    do {
        const std::optional<QString> line = lines.Next();
        if (!line) {
            ReadFailed(file);
            return;
        }
        ApplyConfigLine(*line);
    } while (!lines.AtEnd());
}

bool WriteFileReplacing(const QString& path, const QByteArray& content, QString* reason) {
    // Unbuffered, so that a short write (a full disk) shows in the count that
    // write() returns: commit() lets a failure in its own final flush pass
    // and would put the incomplete file in place. The fallback to writing in
    // place is taken only when creating the new file beside the old one is
    // refused (EACCES); a missing folder, a full disk and the like still fail
    // with the old file untouched.
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    // A short write is tried on, so that the system says why it stops.
    const auto writeAll = [&] {
        qint64 done = 0;
        while (done < content.size()) {
            const qint64 n = file.write(content.constData() + done, content.size() - done);
            if (n <= 0) return false;
            done += n;
        }
        return true;
    };
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && writeAll() && file.commit()) return true;
    if (reason) *reason = file.errorString();
    return false;
}

QString WriteErrorText(const QString& path, const QString& reason) {
    return QString::fromStdString(translator::Message("frmmain.message08", "Write error")) + QStringLiteral(": ") +
           QDir::toNativeSeparators(path) + (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason);
}

void WriteUserConfig() {
    if (!WriteFileReplacing(ConfigFolder.str() + QLatin1String(internal::ConfigFileName), ConfigContent()))
        internal::ShowMessage("commonproc.message02", "Cannot write the user's configuration file!");
}

}  // namespace commonproc
