#include "dialogs.h"

namespace dialogs {
namespace {

// Answers No and Cancel and shows nothing, until the program sets its own.
class Silent final : public Dialogs {
public:
    bool AskYesNo(const QString&) override { return false; }
    void ShowMessage(const QString&) override {}
    void ShowError(const QString&) override {}
    std::optional<QString> ChooseSaveFile(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> ChooseOpenFile(const FileRequest&) override { return std::nullopt; }
};

Silent silent;
Dialogs* current = &silent;

}  // namespace

void SetDialogs(Dialogs* implementation) { current = implementation ? implementation : &silent; }
Dialogs& Current() { return *current; }

}  // namespace dialogs
