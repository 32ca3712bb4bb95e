#pragma once
// The list of circuit types at the top of the main window. A choice picked
// in the open list is settled at once. While the arrow keys (or the wheel,
// or a typed initial) walk the closed list, each step is announced as a
// step, and the choice is settled after a short pause, on Enter, or when
// the list loses the keyboard: the window can follow the steps that cost
// nothing and ask its question once, at the end.

#include <QComboBox>
#include <QTimer>

class CircuitList : public QComboBox {
    Q_OBJECT
public:
    explicit CircuitList(QWidget* parent);

    // How long the list waits after the last step of a walk.
    static constexpr int SettleMilliseconds = 700;

    // Whether a walk is waiting for its pause.
    bool IsWalking() const { return settle.isActive(); }

signals:
    // A step of a walk, to the row `index`.
    void Stepped(int index);
    // The row the user settled on (it may be the circuit on screen).
    void Settled(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Step(int index);
    void SettleNow();

    bool walking = false;  // inside a key or wheel event of the closed list
    QTimer settle;
};
