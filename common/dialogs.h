#pragma once
// Every message box and every file dialog of the program goes through this
// interface. The program installs one built on QMessageBox and QFileDialog;
// tests install one that answers from a script and records what was asked.
// It uses Qt Core types only, so units without widgets can speak through it.

#include <QString>
#include <optional>

class QPrinter;

namespace dialogs {

struct FileRequest {
    QString title;
    QString filter;        // Qt form: "text files (*.txt);;all files (*)"
    QString folder;        // starting folder
    QString proposedName;  // file name proposed in the dialog (may be empty)
};

enum class Answer { Yes, No, Cancel };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Confirmation box with the buttons Yes and No; true for Yes.
    virtual bool AskYesNo(const QString& text) = 0;
    // Confirmation box with Yes, No and Cancel; Escape and the close box
    // answer Cancel.
    virtual Answer AskYesNoCancel(const QString& text) = 0;
    // Plain message box with OK.
    virtual void ShowMessage(const QString& text) = 0;
    // Error box (error icon, OK).
    virtual void ShowError(const QString& text) = 0;
    // File dialogs; no value when the user cancels.
    virtual std::optional<QString> ChooseSaveFile(const FileRequest& request) = 0;
    virtual std::optional<QString> ChooseOpenFile(const FileRequest& request) = 0;
    // The print dialog, which sets `printer` up; true when the user prints.
    // None is shown by default: nothing is printed.
    virtual bool ChoosePrinter(QPrinter& printer);
};

// A file filter written as "description|pattern|description|pattern|" (the
// form the program's messages use; patterns separated by ";") in Qt's form
// "description (pattern);;...". A pattern already shown in the description
// ("text files (*.txt)") is not shown twice, and "*.*" becomes "*", every
// file with or without an extension.
QString QtFilter(const QString& pairs);

// The title of every box: the application's title, "Vondrellex" until the
// main window shows, then the program's name and version. It is the
// program's own: Qt's application display name would be appended to every
// window's caption.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

// The implementation in force; the program sets it once at start-up.
void SetDialogs(Dialogs* implementation);
Dialogs& Current();

}  // namespace dialogs
