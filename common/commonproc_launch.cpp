// Starting the user's browser and mail program.

#include <QProcess>
#include <QStringList>

#include "commonproc.h"
#include "commonproc_internal.h"

namespace commonproc {

const QString DefaultBrowserCommand = QStringLiteral("xdg-open");
const QString DefaultMailerCommand = QStringLiteral("xdg-email");

namespace {

// The command line is the command, one space and the target, cut at MaxText
// characters as a whole. No shell sees it: the command is split into words
// with shell-like quoting, and whatever is left of the target follows as one
// argument, spaces, quotes and all. False when nothing could be started.
bool StartDetached(const QString& command, const QString& target) {
    const QString line = LimitedText<MaxText>(command + u' ' + target).str();
    const QString commandPart = line.left(command.size());
    const QString targetPart = line.mid(command.size() + 1);

    QStringList words = QProcess::splitCommand(commandPart);
    if (words.isEmpty()) return false;
    const QString program = words.takeFirst();
    if (!targetPart.isEmpty()) words.append(targetPart);
    return QProcess::startDetached(program, words);
}

}  // namespace

void OpenInBrowser(const QString& target) {
    if (!StartDetached(UserSettings.BrowserCommand, target))
        internal::ShowMessage("commonproc.message03", "Please check browser application setting!");
}

void OpenInMailer(const QString& target) {
    if (!StartDetached(UserSettings.MailerCommand, target))
        internal::ShowMessage("commonproc.message04", "Please check mailer application setting!");
}

}  // namespace commonproc
