/*
 * Puts the program's message boxes, file choosers and print dialog on Qt's stock dialogs. The four
 * message boxes go through RunBox, which titles them with dialogs::ApplicationTitle() and returns
 * the pressed button. The file choosers pass their path through Picked, so an empty path becomes
 * an empty optional. Each call looks up its parent anew through Owner(), so a box opened after the
 * owner is destroyed falls back to the active window.
 */
#include "forms/qtdialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// Runs a box with the application's name as title; returns the button pressed.
QMessageBox::StandardButton RunBox(QWidget* owner, QMessageBox::Icon icon, const QString& text,
                                   QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, dialogs::ApplicationTitle(), text, buttons, owner);
    box.setDefaultButton(defaultButton);
    // Escape is set to Cancel explicitly only when Cancel is offered; for the other boxes Qt's own
    // choice of escape button stands.
    if (buttons & QMessageBox::Cancel) box.setEscapeButton(QMessageBox::Cancel);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

std::optional<QString> Picked(const QString& path) {
    // QFileDialog returns an empty string when the user cancels, so that case comes back as
    // nullopt rather than as an empty path.
    if (path.isEmpty()) return std::nullopt;
    return path;
}

}  // namespace

QtDialogs::QtDialogs(QWidget* owner) : owner(owner) {}

// The QPointer turns null when the owner widget is destroyed, and activeWindow() may itself be
// null, in which case the box has no parent.
QWidget* QtDialogs::Owner() const { return owner ? owner.data() : QApplication::activeWindow(); }

bool QtDialogs::AskYesNo(const QString& text) {
    return RunBox(Owner(), QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::Yes) == QMessageBox::Yes;
}

dialogs::Answer QtDialogs::AskYesNoCancel(const QString& text) {
    switch (RunBox(Owner(), QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                   QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return dialogs::Answer::Yes;
    case QMessageBox::No:
        return dialogs::Answer::No;
    default:
        return dialogs::Answer::Cancel;  // Cancel, Escape, the close box
    }
}

void QtDialogs::ShowMessage(const QString& text) {
    RunBox(Owner(), QMessageBox::NoIcon, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtDialogs::ShowError(const QString& text) {
    RunBox(Owner(), QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

std::optional<QString> QtDialogs::ChooseSaveFile(const dialogs::FileRequest& request) {
    // With folder "C:/work" and proposedName "a.txt" the dialog starts at "C:/work/a.txt"; with an
    // empty name it opens on the folder alone.
    const QString start = request.proposedName.isEmpty()
                              ? request.folder
                              : QDir(request.folder).filePath(request.proposedName);
    // The program asks about replacing a file itself.
    return Picked(QFileDialog::getSaveFileName(Owner(), request.title, start, request.filter,
                                               nullptr, QFileDialog::DontConfirmOverwrite));
}

std::optional<QString> QtDialogs::ChooseOpenFile(const dialogs::FileRequest& request) {
    return Picked(
        QFileDialog::getOpenFileName(Owner(), request.title, request.folder, request.filter));
}

bool QtDialogs::ChoosePrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer, Owner());
    dialog.setWindowTitle(dialogs::ApplicationTitle());
    // The dialog writes the chosen settings into `printer`; only Accepted counts as a choice.
    return dialog.exec() == QDialog::Accepted;
}
