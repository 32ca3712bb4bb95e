#pragma once
// The main window: the module list, the grids of initial and calculated
// values, the circuit picture, Calculate and Reset, the sizing report and
// the menu. Its controls carry the object names by which tests and tools
// find them (ComboBox1, StringGrid1, MenuItem18, ...).

#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "calculation/calculation.h"
#include "calculation/result.h"
#include "calculation/writepdf.h"
#include "common/numbers.h"
#include "common/report.h"
#include "forms/connectionview.h"
#include "forms/exporter.h"
#include "forms/inputhistory.h"
#include "modules/circuits.h"

namespace calculation {
class Calculation;
}
class AboutDialog;
class CircuitList;
class CircuitSide;
class MainMenu;
class MainStatusBar;
class PictureBox;
class PreferencesDialog;
class StandardPartsPanel;
class QUndoStack;
class QLabel;
class QPushButton;
class QSplitter;
class ValueGrid;
class ValuePanel;

class MainWindow : public QMainWindow, public ConnectionView {
    Q_OBJECT
public:
    // `firstArgument` is the first command-line argument ("-o" starts off-line).
    explicit MainWindow(const QString& firstArgument = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The About and Preferences dialogs are created after the main window.
    void SetDialogs(AboutDialog* about, PreferencesDialog* preferences);

    // ConnectionView: what the Preferences dialog's Set changes here.
    void SetConnectionText(const QString& text) override;
    void SetNetworkCommandsEnabled(bool enabled) override;
    void SetNoticeText(const QString& text);

    QString ConnectionText() const;
    QString NoticeText() const;
    // The circuit on screen, and where it stands in the registry (the
    // command line's number less one).
    const circuits::Record& Circuit() const { return *current; }
    int CurrentModule() const { return circuits::IndexOf(*current); }
    bool IsWorkModified() const { return workModified; }
    // The notice that " No picture!" took the place of.
    QString SavedNotice() const;
    // The record of the calculation on screen (outputs, figures, power,
    // spread, standard parts once a search has found them); none before the
    // first Calculate of the circuit shown, after a Reset or a failed
    // calculation.
    std::optional<calculation::Result> ShownResult() const;

    static QString Caption();  // "Quorvandelistrand [Zelvarion series]"

    // Commands.
    void StartUp();           // on the first showing
    void ChangeModule();      // a module picked in the list
    void Undo();              // Ctrl+Z: the initial values before the last step
    void Redo();              // Ctrl+Shift+Z, Ctrl+Y
    void CopyValues();        // Ctrl+C in the grid that has the keyboard
    void PasteValues();       // Ctrl+V into the grid that has the keyboard, else the initial values
    QUndoStack* UndoStack() const;
    void ShowInputHints(bool shown);
    void ShowOutputHints(bool shown);
    void MarkInputEdited();
    void Calculate();         // F3
    void ResetValues();       // F2
    // Save, Export and Print write what the window shows. While a parts
    // search runs they ask whether to wait for it: Yes runs the command when
    // the search ends (unless a new choice or calculation stops it first),
    // No runs it at once, without the parts, Cancel not at all.
    bool SaveReport();        // Ctrl+S; true when the report was written (now)
    void ExportNetlist();     // the calculation on screen as a file (Exporter)
    void ExportPdf();
    void ExportPartsList();
    void PrintReport();
    void Quit();
    void OpenPreferences();
    void SaveSettings();
    void OpenHelp();          // F1
    void SearchNewVersion();
    void OpenBugReport();
    void ShowAbout();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void DescribeControls();

    void SetWorkModified(bool modified);
    bool AskToSaveWork();
    void ShowPicture();
    void ShowModule(const circuits::Record& circuit, const QStringList& texts);
    const circuits::Record& ModuleAt(int index) const;  // the circuit of a row of the list
    bool SwitchModule(bool moveKeyboard);
    void StepModule(int index);
    void SettleModule(int index);
    InputState ShownInputs() const;
    void RestoreInputs(const InputState& state);
    void FillModuleList();
    std::optional<calculation::Reading> ReadInputs();
    void RefuseInput(int row, const std::string& reason);
    void ShowOutputs(const calculation::Calculation& calculated);
    void MarkOutputsOutOfDate();
    void ShowConnectionMode();
    QString ProgramTitle() const;
    QString ProgramLine() const;  // the title and the copyright, closing a report
    report::SizingReport Report() const;
    bool WriteReport();  // the report into a file the user picks
    // Whether a command that writes what the window shows goes on now; while
    // a parts search runs the user chooses, and `later` may wait for its end.
    bool RunsNow(const std::function<void()>& later);
    void RunWaitingCommand();
    void Export(Exporter::Kind kind);
    calculation::ReportPage Page() const;  // what the printed report shows besides the result

    QString firstArgument;
    bool shown = false;
    int shownModuleIndex = -1;
    bool walkWaits = false;  // a walk of the list that will ask once settled
    const circuits::Record* current = circuits::Registry.front();
    bool workModified = false;
    AboutDialog* about = nullptr;
    PreferencesDialog* preferences = nullptr;

    CircuitList* moduleList = nullptr;
    InputHistory* history = nullptr;
    QSplitter* bodySplitter = nullptr;   // values | picture
    QSplitter* valueSplitter = nullptr;
    ValuePanel* inputSide = nullptr;
    ValuePanel* outputSide = nullptr;
    ValueGrid* inputGrid = nullptr;   // the grids of the two sides
    ValueGrid* outputGrid = nullptr;
    CircuitSide* circuitSide = nullptr;  // values and picture, standard parts, buttons
    PictureBox* picture = nullptr;
    StandardPartsPanel* partsPanel = nullptr;
    QPushButton* calculateButton = nullptr;
    QPushButton* resetButton = nullptr;
    MainStatusBar* status = nullptr;

    std::unique_ptr<MainMenu> menu;
    std::unique_ptr<Exporter> exporter;
    std::function<void()> waitingCommand;  // runs when the parts search ends
};
