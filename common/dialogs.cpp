/*
 * Holds the dialog implementation in force and the application title in file-local state. Until
 * SetDialogs installs another implementation, every request goes to a silent one that refuses
 * everything. QtFilter converts the program's bar-separated filter text into Qt's form.
 */
#include "dialogs.h"

#include <QStringList>

namespace dialogs {
namespace {

// Answers No and Cancel and shows nothing, until the program sets its own.
class Silent final : public Dialogs {
public:
    bool AskYesNo(const QString&) override { return false; }
    Answer AskYesNoCancel(const QString&) override { return Answer::Cancel; }
    void ShowMessage(const QString&) override {}
    void ShowError(const QString&) override {}
    std::optional<QString> ChooseSaveFile(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> ChooseOpenFile(const FileRequest&) override { return std::nullopt; }
};

Silent silent;
// SetDialogs with null falls back to this object, so Current always has an object to return.
Dialogs* current = &silent;
QString applicationTitle;

}  // namespace

bool Dialogs::ChoosePrinter(QPrinter&) { return false; }

QString QtFilter(const QString& pairs) {
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList entries;
    // Steps over description and pattern pairs; a trailing empty part after the last bar, or a
    // description without a pattern, is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // Example: "Text files (*.txt)|*.txt;*.TXT|" gives "Text files (*.txt *.TXT)": the old
        // brackets are cut off and rebuilt from the trimmed patterns.
        if (description.endsWith(QLatin1Char(')')) && description.contains(QLatin1Char('(')))
            description = description.left(description.lastIndexOf(QLatin1Char('('))).trimmed();
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
        }
        entries << description + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return entries.join(QLatin1String(";;"));
}

void SetApplicationTitle(const QString& title) { applicationTitle = title; }
QString ApplicationTitle() { return applicationTitle; }

void SetDialogs(Dialogs* implementation) { current = implementation ? implementation : &silent; }
Dialogs& Current() { return *current; }

}  // namespace dialogs
