#pragma once
// The body of the main window below the circuit list: the values (the
// window's own) beside the circuit picture, their boundary draggable; under
// both, across the whole width, the standard parts, whose boundary with the
// values and picture can be dragged too; and at the bottom the buttons Reset
// data and Calculate. The parts table gets the width its columns need, which
// a side beside the picture would not give it.

#include <QWidget>

class PictureBox;
class QPushButton;
class QSplitter;
class StandardPartsPanel;

class CircuitSide : public QWidget {
    Q_OBJECT
public:
    // `values` goes left of the picture.
    CircuitSide(QWidget* values, QWidget* parent);

    PictureBox* Picture() const { return picture; }
    StandardPartsPanel* Parts() const { return parts; }
    QPushButton* CalculateButton() const { return calculateButton; }
    QPushButton* ResetButton() const { return resetButton; }
    // The boundary between the values and the picture.
    QSplitter* ValuesAndPicture() const { return valuesAndPicture; }

    // Gives the standard parts the least room they need and the values and
    // picture the rest; once the window has its size.
    void SplitForParts();

private:
    QSplitter* splitter = nullptr;          // values and picture | standard parts
    QSplitter* valuesAndPicture = nullptr;
    PictureBox* picture = nullptr;
    StandardPartsPanel* parts = nullptr;
    QPushButton* calculateButton = nullptr;
    QPushButton* resetButton = nullptr;
};
