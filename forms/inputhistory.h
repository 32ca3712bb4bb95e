#pragma once
// The undo history of the initial values: every step holds the circuit and
// the Value cells before and after a cell edit, a paste, a Reset or a
// circuit change, and undoing or redoing a step puts back exactly those
// cells (through the window's `restore`).

#include <QObject>
#include <QStringList>
#include <cstdint>
#include <functional>

class QUndoStack;
namespace circuits {
struct Record;
}

struct InputState {
    const circuits::Record* circuit = nullptr;
    QStringList texts;  // the Value cells, row by row, as shown
    friend bool operator==(const InputState&, const InputState&) = default;
};

class InputHistory : public QObject {
    Q_OBJECT
public:
    using Current = std::function<InputState()>;
    using Restore = std::function<void(const InputState&)>;
    InputHistory(Current current, Restore restore, QObject* parent);

    QUndoStack* Stack() const { return stack; }

    // What is on screen is the start: no steps to undo.
    void Start();
    // The program wrote the cells itself (as shown after reading them): no step.
    void Sync();
    // A step when the cells differ from the last ones known (an edit or a paste).
    void RecordEdit();
    // A step from `before` to what is on screen now, named `text`.
    void Record(const QString& text, InputState before);
    // While a step is undone or redone.
    bool IsRestoring() const { return restoring; }

private:
    friend class InputStep;
    void Apply(const InputState& state);

    Current current;
    Restore restore;
    QUndoStack* stack = nullptr;
    InputState last;
    bool restoring = false;
};
