#pragma once
// What the tests of commonproc share: a dialogs implementation that records
// the messages, and a fixture that gives every test a home folder of its own
// and puts the settings and the environment back afterwards.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <optional>
#include <string>

#include "common/commonproc.h"
#include "common/dialogs.h"
#include "messages/translator.h"

namespace testsupport {

class RecordingDialogs final : public dialogs::Dialogs {
public:
    RecordingDialogs() { dialogs::SetDialogs(this); }
    ~RecordingDialogs() override { dialogs::SetDialogs(nullptr); }

    bool AskYesNo(const QString& text) override {
        others << text;
        return false;
    }
    dialogs::Answer AskYesNoCancel(const QString& text) override {
        others << text;
        return dialogs::Answer::Cancel;
    }
    void ShowMessage(const QString& text) override { messages << text; }
    void ShowError(const QString& text) override { others << text; }
    std::optional<QString> ChooseSaveFile(const dialogs::FileRequest& r) override {
        others << r.title;
        return std::nullopt;
    }
    std::optional<QString> ChooseOpenFile(const dialogs::FileRequest& r) override {
        others << r.title;
        return std::nullopt;
    }

    QStringList messages;  // plain message boxes
    QStringList others;    // anything else that was asked: commonproc asks nothing else
};

// HOME points into a fresh temporary folder; XDG_CONFIG_HOME and the locale
// variables are unset. Everything is restored at the end of the test.
class CommonprocTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "LC_ALL", "LC_MESSAGES", "LANG", "PATH"}) {
            if (qEnvironmentVariableIsSet(name))
                saved[name] = qgetenv(name);
            else
                saved[name] = std::nullopt;
        }
        qputenv("HOME", QFile::encodeName(home.path()));
        for (const char* name : {"XDG_CONFIG_HOME", "LC_ALL", "LC_MESSAGES", "LANG"}) qunsetenv(name);
        commonproc::UserSettings = {};
        translator::SetCatalogue({});
    }

    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value)
                qputenv(name.c_str(), *value);
            else
                qunsetenv(name.c_str());
        }
        commonproc::UserSettings = {};
        translator::SetCatalogue({});
    }

    QTemporaryDir home;
    RecordingDialogs dialogs;

private:
    std::map<std::string, std::optional<QByteArray>> saved;
};

}  // namespace testsupport
