// The main window's commands on the engineer's work: a circuit change that
// keeps what fits, the undo history of the initial values, Copy and Paste.

#include <QApplication>
#include <QClipboard>
#include <QSignalBlocker>
#include <QUndoStack>
#include <algorithm>

#include "common/dialogs.h"
#include "forms/carryover.h"
#include "forms/circuitlist.h"
#include "forms/formtext.h"
#include "forms/mainwindow.h"
#include "forms/standardpartspanel.h"
#include "forms/valuegrid.h"
#include "forms/valuepanel.h"
#include "modules/modulelist.h"

namespace {

constexpr int ValueColumn = ValueGrid::ValueColumn;

}  // namespace

// The typed values whose symbol and unit the picked circuit has go over to
// it; the question comes only when others would be dropped. The change is a
// step of the undo history; the keyboard goes to the first Value cell.
void MainWindow::ChangeModule() { SwitchModule(true); }

using modulelist::InputNamesOf;

const circuits::Record& MainWindow::ModuleAt(int index) const {
    // Each row carries its circuit's id; the first circuit for none.
    const circuits::Record* circuit = circuits::ById(moduleList->itemData(index).toString().toStdString());
    return circuit ? *circuit : *circuits::Registry.front();
}

// A step of a walk through the closed list follows at once while it drops
// nothing typed; from the first step that would, the list waits for the
// walk to settle and asks then, once.
void MainWindow::StepModule(int index) {
    if (walkWaits) return;
    inputGrid->CommitEditing();
    const carryover::Carried carried =
        carryover::CarryOver(InputNamesOf(*current), ShownInputs().texts, InputNamesOf(ModuleAt(index)));
    if (workModified && !carried.dropped.isEmpty())
        walkWaits = true;
    else
        SwitchModule(false);
}

void MainWindow::SettleModule(int index) {
    walkWaits = false;
    if (index != shownModuleIndex)
        ChangeModule();
    else if (moduleList->hasFocus())
        inputGrid->setFocus();
}

// Returns false when the circuit on screen stays (Cancel).
bool MainWindow::SwitchModule(bool moveKeyboard) {
    inputGrid->CommitEditing();
    const circuits::Record& circuit = ModuleAt(moduleList->currentIndex());
    const bool first = shownModuleIndex < 0;  // start-up: nothing on screen yet, nothing to drop
    const InputState before = ShownInputs();
    const carryover::Carried carried = carryover::CarryOver(
        InputNamesOf(*current), before.texts, InputNamesOf(circuit));
    const bool dropsWork = !first && !carried.dropped.isEmpty();
    if (dropsWork && !AskToSaveWork()) {
        moduleList->setCurrentIndex(shownModuleIndex);  // the module on screen stays, cells and all
        return false;
    }
    ShowModule(circuit, carried.texts);
    history->Record(T("frmedit.message03", "Circuit change"), before);
    if (dropsWork || !std::any_of(carried.texts.begin(), carried.texts.end(), carryover::IsTyped))
        SetWorkModified(false);
    // The keyboard goes to the first Value cell (at start-up too, where typing
    // begins), unless it has left the list for another control.
    const QWidget* focus = QApplication::focusWidget();
    if (moveKeyboard && (first || !focus || focus == moduleList || focus->window() != this)) inputGrid->setFocus();
    return true;
}

// The module with `texts` in its Value cells, results cleared.
void MainWindow::ShowModule(const circuits::Record& circuit, const QStringList& texts) {
    current = &circuit;
    const int index = moduleList->findData(QString::fromUtf8(circuit.id.data(), static_cast<qsizetype>(circuit.id.size())));
    if (index >= 0) moduleList->setCurrentIndex(index);
    shownModuleIndex = moduleList->currentIndex();
    ShowPicture();
    inputSide->Fill(InputNamesOf(circuit));
    outputSide->Fill(modulelist::OutputNamesOf(circuit));
    partsPanel->Clear();
    const QSignalBlocker programWrite(inputGrid);
    for (int row = 0; row < inputGrid->rowCount() && row < texts.size(); ++row)
        inputGrid->item(row, ValueColumn)->setText(texts[row]);
}

InputState MainWindow::ShownInputs() const {
    InputState state{current, {}};
    for (int row = 0; row < inputGrid->rowCount(); ++row) state.texts << inputGrid->item(row, ValueColumn)->text();
    return state;
}

// An undone or redone step: its circuit and cells; the results no longer
// belong to them.
void MainWindow::RestoreInputs(const InputState& state) {
    if (state.circuit != current) {
        ShowModule(*state.circuit, state.texts);
    } else {
        const QSignalBlocker programWrite(inputGrid);
        for (int row = 0; row < inputGrid->rowCount() && row < state.texts.size(); ++row)
            inputGrid->item(row, ValueColumn)->setText(state.texts[row]);
        MarkOutputsOutOfDate();
    }
}

void MainWindow::Undo() {
    inputGrid->CommitEditing();
    history->Stack()->undo();
    SetWorkModified(!history->Stack()->isClean());  // back where the work was saved or answered for
}

void MainWindow::Redo() {
    inputGrid->CommitEditing();
    history->Stack()->redo();
    SetWorkModified(!history->Stack()->isClean());
}

QUndoStack* MainWindow::UndoStack() const { return history->Stack(); }

void MainWindow::CopyValues() {
    auto* grid = qobject_cast<ValueGrid*>(focusWidget());
    (grid ? grid : inputGrid)->CopySelection();
}

void MainWindow::PasteValues() {
    auto* grid = qobject_cast<ValueGrid*>(focusWidget());
    if (!grid || grid->editTriggers() == QAbstractItemView::NoEditTriggers) grid = inputGrid;
    grid->setFocus();
    grid->Paste(QGuiApplication::clipboard()->text());
}
