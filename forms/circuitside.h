#pragma once
// The right side of the main window: the circuit picture above the standard
// parts (their boundary can be dragged), and below them the buttons Reset
// data and Calculate.

#include <QWidget>

class PictureBox;
class QPushButton;
class QSplitter;
class StandardPartsPanel;

class CircuitSide : public QWidget {
    Q_OBJECT
public:
    explicit CircuitSide(QWidget* parent);

    PictureBox* Picture() const { return picture; }
    StandardPartsPanel* Parts() const { return parts; }
    QPushButton* CalculateButton() const { return calculateButton; }
    QPushButton* ResetButton() const { return resetButton; }

    // Gives the standard parts the least room they need and the picture the
    // rest; once the window has its size.
    void SplitForParts();

private:
    QSplitter* splitter = nullptr;
    PictureBox* picture = nullptr;
    StandardPartsPanel* parts = nullptr;
    QPushButton* calculateButton = nullptr;
    QPushButton* resetButton = nullptr;
};
