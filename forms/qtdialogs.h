#pragma once
// The program's message boxes and file dialogs, built on QMessageBox and
// QFileDialog, and the print dialog (QPrintDialog). Every box carries the application's display name as title.

#include <QPointer>
#include <QWidget>

#include "common/dialogs.h"

class QtDialogs final : public dialogs::Dialogs {
public:
    // The boxes and dialogs belong to `owner`; without one (or once it is
    // gone) to the window active at the time they are shown.
    explicit QtDialogs(QWidget* owner = nullptr);

    bool AskYesNo(const QString& text) override;
    dialogs::Answer AskYesNoCancel(const QString& text) override;
    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;
    std::optional<QString> ChooseSaveFile(const dialogs::FileRequest& request) override;
    std::optional<QString> ChooseOpenFile(const dialogs::FileRequest& request) override;
    bool ChoosePrinter(QPrinter& printer) override;

private:
    QWidget* Owner() const;

    QPointer<QWidget> owner;
};
