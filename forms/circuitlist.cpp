#include "forms/circuitlist.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QWheelEvent>

CircuitList::CircuitList(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    settle.setSingleShot(true);
    settle.setInterval(SettleMilliseconds);
    connect(&settle, &QTimer::timeout, this, &CircuitList::SettleNow);
    connect(this, &QComboBox::activated, this, &CircuitList::Step);
}

// A step of a walk waits for the pause; any other activation (the open
// list, a program) is settled at once.
void CircuitList::Step(int index) {
    if (walking) {
        settle.start();
        emit Stepped(index);
        return;
    }
    settle.stop();
    emit Settled(index);
}

void CircuitList::SettleNow() {
    settle.stop();
    emit Settled(currentIndex());
}

void CircuitList::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && IsWalking()) {
        SettleNow();
        event->accept();
        return;
    }
    walking = !view()->isVisible();
    QComboBox::keyPressEvent(event);
    walking = false;
}

void CircuitList::wheelEvent(QWheelEvent* event) {
    walking = true;
    QComboBox::wheelEvent(event);
    walking = false;
}

void CircuitList::focusOutEvent(QFocusEvent* event) {
    // The open list takes the focus for a moment: that is no leaving.
    // The choice counts once the keyboard is where it went (the question,
    // if any, comes after the move, and the keyboard stays there).
    if (IsWalking() && !view()->isVisible()) {
        settle.stop();
        QMetaObject::invokeMethod(this, [this] { emit Settled(currentIndex()); }, Qt::QueuedConnection);
    }
    QComboBox::focusOutEvent(event);
}
