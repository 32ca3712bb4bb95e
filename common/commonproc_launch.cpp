// Starting the user's browser and mail program.

#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QUrl>

#include <algorithm>

#include "commonproc.h"
#include "commonproc_internal.h"

namespace commonproc {

const QString DefaultBrowserCommand = QStringLiteral("xdg-open");
const QString DefaultMailerCommand = QStringLiteral("xdg-email");

namespace {

// No shell sees the command: it is split into words the QProcess way
// (double quotes group words, three double quotes stand for one), and the
// target follows as one argument, spaces, quotes and all. False when nothing
// could be started.
bool StartDetached(const QString& command, const QString& target) {
    QStringList words = QProcess::splitCommand(command);
    if (words.isEmpty()) return false;
    const QString program = words.takeFirst();
    if (!target.isEmpty()) words.append(target);
    return QProcess::startDetached(program, words);
}

}  // namespace

QString QuotedForCommand(const QString& path) {
    const bool plain = std::none_of(path.begin(), path.end(),
                                    [](QChar c) { return c.isSpace() || c == u'"' || c == u'\\'; });
    if (plain) return path;
    QString quoted = path;
    quoted.replace(u'"', QStringLiteral("\"\"\""));
    return u'"' + quoted + u'"';
}

QString BrowserCommand() {
    const QString set = UserSettings.BrowserCommand.str().trimmed();
    return set.isEmpty() ? DefaultBrowserCommand : set;
}

QString MailerCommand() {
    const QString set = UserSettings.MailerCommand.str().trimmed();
    return set.isEmpty() ? DefaultMailerCommand : set;
}

void OpenInBrowser(const QString& target) {
    if (!StartDetached(BrowserCommand(), target))
        internal::ShowMessage("commonproc.message03", "Please check browser application setting!");
}

void OpenInMailer(const QString& target) {
    if (!StartDetached(MailerCommand(), target))
        internal::ShowMessage("commonproc.message04", "Please check mailer application setting!");
}

QString HelpPageAddress(const QStringList& languages, const QString& section) {
    const QString folder = ProgramFolder.str() + QStringLiteral("help/");
    QString page = folder + QStringLiteral("en.html");
    for (const QString& code : languages) {
        if (!code.isEmpty() && QFileInfo::exists(folder + code + QStringLiteral(".html"))) {
            page = folder + code + QStringLiteral(".html");
            break;
        }
    }
    QUrl url = QUrl::fromLocalFile(page);
    url.setFragment(section);
    return url.toString(QUrl::FullyEncoded);
}

}  // namespace commonproc
