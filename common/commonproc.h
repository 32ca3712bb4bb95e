#pragma once
// User settings, the folders around them, the configuration file, the
// browser and mailer launcher and the new-version check. Qt Core and Qt
// Network only: messages go out through dialogs::Current().

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace commonproc {

inline constexpr int MaxText = 255;      // text settings and the lines of the configuration file
inline constexpr int MaxLanguage = 2;    // LanguageCode

// A text setting that keeps at most N characters: anything longer is cut
// silently when it is assigned (a character is never split in two).
template <int N>
class LimitedText {
public:
    LimitedText() = default;
    LimitedText(const QString& text) { *this = text; }  // NOLINT: assigning a QString is the point
    LimitedText& operator=(const QString& text);
    const QString& str() const { return value; }
    operator const QString&() const { return value; }  // NOLINT
    bool isEmpty() const { return value.isEmpty(); }
    friend bool operator==(const LimitedText& a, const LimitedText& b) { return a.value == b.value; }

private:
    QString value;
};

template <int N>
LimitedText<N>& LimitedText<N>::operator=(const QString& text) {
    qsizetype length = text.size() < N ? text.size() : N;
    // A surrogate pair is one character: cut before it rather than through it.
    if (length < text.size() && length > 0 && text.at(length - 1).isHighSurrogate()) --length;
    value = text.left(length);
    return *this;
}

// A folder path. Never cut, however long the system lets it be; it reads
// like a text setting (str(), or as a QString) so that callers need not care
// which of the two they hold.
class FolderPath {
public:
    FolderPath() = default;
    FolderPath(const QString& path) : value(path) {}  // NOLINT: assigning a QString is the point
    FolderPath& operator=(const QString& path) {
        value = path;
        return *this;
    }
    const QString& str() const { return value; }
    operator const QString&() const { return value; }  // NOLINT
    bool isEmpty() const { return value.isEmpty(); }
    friend bool operator==(const FolderPath& a, const FolderPath& b) { return a.value == b.value; }

private:
    QString value;
};

struct TUserSettings {
    LimitedText<MaxText> BrowserCommand;
    LimitedText<MaxText> MailerCommand;
    LimitedText<MaxLanguage> LanguageCode;
    bool OfflineMode = false;
    bool Hint1 = false;
    bool Hint2 = false;
    // The choices of the standard-parts section, as written in the file
    // ("SE=E24", "SP=1", "ST=1"); empty until set. Files of older versions
    // lack them; the window falls back to its defaults for a value it does
    // not understand.
    LimitedText<MaxText> PartsSeries;
    LimitedText<MaxText> PartsPerResistor;
    LimitedText<MaxText> PartsTolerance;  // in percent
    LimitedText<MaxText> PartsTarget;     // in percent; empty: a tenth of the tolerance
};

extern TUserSettings UserSettings;
extern const QString ProgramVersion;          // "0.1.1"
extern FolderPath ProgramFolder;    // each ends in "/"
extern FolderPath ConfigFolder;
extern FolderPath UserFolder;

extern const QString DefaultBrowserCommand;   // "xdg-open"
extern const QString DefaultMailerCommand;    // "xdg-email"

// The commands the launcher runs: the user's, or the default where the
// setting is empty (an empty setting is kept as such in the file).
QString BrowserCommand();
QString MailerCommand();

void PrepareFolders();
void GetDefaultLanguage();
void GetProgramFolder();
void ReadUserConfig();
void WriteUserConfig();

// Replaces the file at `path` with `content`. The old file stays whole
// until the new one is complete beside it; only when the folder refuses that
// second file is the file overwritten in place (which needs the file itself
// to be writable). False when the file could not be written; then the old
// file is unchanged, except after a failure in the middle of an in-place
// write, and `reason` (when given) holds the system's reason.
bool WriteFileReplacing(const QString& path, const QByteArray& content, QString* reason = nullptr);

// What a failed save says: "Write error: /home/me/result.txt: No space left
// on device" (the reason as WriteFileReplacing gives it).
QString WriteErrorText(const QString& path, const QString& reason);

// The command's words go through QProcess::splitCommand; the target follows
// as one argument of its own, whatever it holds. Neither is cut.
void OpenInBrowser(const QString& target);

// The help page to open, as a file URL: help/<code>.html beside the program
// for the first of `languages` that has a page, else help/en.html; at the
// section given (a circuit's id: "#t-pad").
QString HelpPageAddress(const QStringList& languages, const QString& section);
void OpenInMailer(const QString& target);

// `path` written so that QProcess::splitCommand, and so the launcher, reads
// it back as exactly one word: unchanged when it holds no white space, no
// double quote and no backslash, else in double quotes, each double quote
// in it tripled. Empty for an empty path.
QString QuotedForCommand(const QString& path);

bool NewVersionAvailable();

}  // namespace commonproc
