#pragma once
// User settings, the folders around them, the configuration file, the
// browser and mailer launcher and the new-version check. Qt Core and Qt
// Network only: messages go out through dialogs::Current().

#include <QString>

namespace commonproc {

inline constexpr int MaxText = 255;      // settings, paths and file lines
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

struct TUserSettings {
    LimitedText<MaxText> BrowserCommand;
    LimitedText<MaxText> MailerCommand;
    LimitedText<MaxLanguage> LanguageCode;
    bool OfflineMode = false;
    bool Hint1 = false;
    bool Hint2 = false;
};

extern TUserSettings UserSettings;
extern const QString ProgramVersion;          // "0.1.1"
extern LimitedText<MaxText> ProgramFolder;    // each ends in "/"
extern LimitedText<MaxText> ConfigFolder;
extern LimitedText<MaxText> UserFolder;

extern const QString DefaultBrowserCommand;   // "xdg-open"
extern const QString DefaultMailerCommand;    // "xdg-email"

void PrepareFolders();
void GetDefaultLanguage();
void GetProgramFolder();
void ReadUserConfig();
void WriteUserConfig();

void OpenInBrowser(const QString& target);
void OpenInMailer(const QString& target);

bool NewVersionAvailable();

}  // namespace commonproc
