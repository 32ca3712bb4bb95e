#pragma once
// The list of circuit types at the top of the main window. A choice is
// announced once it is settled: at once when picked in the open list, but
// while the arrow keys (or the wheel) walk the closed list only after a
// short pause, on Enter, or when the list loses the keyboard, so that
// walking past circuits changes nothing and asks nothing.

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
