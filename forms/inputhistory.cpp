/*
 * Keeps an undo stack of InputState snapshots. `current` reads what is on screen, `restore` puts a
 * snapshot back, and `last` holds the latest known state, so RecordEdit pushes a step only when
 * the cells really changed. Each InputStep stores the states before and after. Undo and redo go
 * through Apply, which sets `restoring` so that the cell changes made by `restore` are not
 * recorded as new steps.
 */
#include "forms/inputhistory.h"

#include <QUndoCommand>
#include <QUndoStack>

#include "forms/formtext.h"

class InputStep : public QUndoCommand {
public:
    InputStep(InputHistory* history, const QString& text, InputState before, InputState after)
        : QUndoCommand(text), history(history), before(std::move(before)), after(std::move(after)) {}

    void undo() override { history->Apply(before); }
    void redo() override {
        if (done) history->Apply(after);
        done = true;  // the first redo is the push: the step is on screen already
    }

private:
    InputHistory* history;
    InputState before, after;
    bool done = false;
};

InputHistory::InputHistory(Current current, Restore restore, QObject* parent)
    : QObject(parent), current(std::move(current)), restore(std::move(restore)), stack(new QUndoStack(this)) {}

void InputHistory::Start() {
    stack->clear();
    last = current();
}

void InputHistory::Sync() { last = current(); }

void InputHistory::RecordEdit() {
    if (restoring) return;
    const InputState now = current();
    if (now == last) return;
    Record(T("frmedit.message01", "Value edit"), last);
}

void InputHistory::Record(const QString& text, InputState before) {
    if (restoring) return;
    last = current();
    if (last == before) return;  // nothing changed on screen
    stack->push(new InputStep(this, text, before, last));
}

void InputHistory::Apply(const InputState& state) {
    restoring = true;
    restore(state);
    restoring = false;
    // Re-reads the screen after restoring, so the next edit is compared against the restored
    // cells.
    last = current();
}
