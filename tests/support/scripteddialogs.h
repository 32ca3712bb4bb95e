#pragma once
// A dialogs::Dialogs for tests: it answers from a script and records every
// question, message and file dialog in the order they came.

#include <QPrinter>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

#include "common/dialogs.h"

class ScriptedDialogs final : public dialogs::Dialogs {
public:
    // Answers, used front to back; an empty script answers No / Cancel.
    std::deque<bool> yesNo;
    std::deque<dialogs::Answer> yesNoCancel;  // empty: Cancel
    std::deque<std::optional<QString>> files;
    // Print dialogs: each entry a PDF file that the printer then prints to;
    // an empty script cancels.
    std::deque<QString> printers;

    // What was asked, each entry prefixed with its kind:
    // "ask: ...", "message: ...", "error: ...", "save: <title>", "open: <title>",
    // "print".
    QStringList log;
    std::deque<dialogs::FileRequest> fileRequests;

    bool AskYesNo(const QString& text) override {
        log << "ask: " + text;
        if (yesNo.empty()) return false;
        const bool answer = yesNo.front();
        yesNo.pop_front();
        return answer;
    }
    dialogs::Answer AskYesNoCancel(const QString& text) override {
        log << "ask: " + text;
        if (yesNoCancel.empty()) return dialogs::Answer::Cancel;
        const dialogs::Answer answer = yesNoCancel.front();
        yesNoCancel.pop_front();
        return answer;
    }
    void ShowMessage(const QString& text) override { log << "message: " + text; }
    void ShowError(const QString& text) override { log << "error: " + text; }
    std::optional<QString> ChooseSaveFile(const dialogs::FileRequest& request) override {
        log << "save: " + request.title;
        return NextFile(request);
    }
    std::optional<QString> ChooseOpenFile(const dialogs::FileRequest& request) override {
        log << "open: " + request.title;
        return NextFile(request);
    }

    bool ChoosePrinter(QPrinter& printer) override {
        log << "print";
        if (printers.empty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printers.front());
        printers.pop_front();
        return true;
    }

private:
    std::optional<QString> NextFile(const dialogs::FileRequest& request) {
        fileRequests.push_back(request);
        if (files.empty()) return std::nullopt;
        const bool cancel = !files.front().has_value();
        const QString name = cancel ? QString() : *files.front();
        files.pop_front();
        if (cancel) return std::nullopt;
        return name;
    }
};

// Installs a ScriptedDialogs for the lifetime of the object.
class ScopedScriptedDialogs {
public:
    ScopedScriptedDialogs() { dialogs::SetDialogs(&dialogs); }
    ~ScopedScriptedDialogs() { dialogs::SetDialogs(nullptr); }
    ScriptedDialogs dialogs;
};
