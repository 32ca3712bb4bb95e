#pragma once
// One side of the main window's values: a bold heading, its Hint box on the
// right, and below them the grid of one module's parameters (name with unit,
// value, description).

#include <QWidget>
#include <array>
#include <string>

class QCheckBox;
class QLabel;
class ValueGrid;

class ValuePanel : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Inputs, Outputs };  // inputs are editable

    ValuePanel(Kind kind, QWidget* parent);

    QLabel* Heading() const { return heading; }
    QCheckBox* HintBox() const { return hintBox; }
    ValueGrid* Grid() const { return grid; }

    // One row per descriptor that is not empty, every value "0". The Name
    // column fits its texts, the Value column takes the rest; then the Hint
    // box's state decides the Description column.
    void Fill(const std::array<std::string, 8>& descriptors);
    // A ticked Hint box shows the Description column beside a Value column
    // 100 pixels wide (down to 64 where the descriptions need the room);
    // a clear one hides it.
    void ShowHints(bool shown);
    // Every Value cell shows `text`, has no tooltip and is up to date.
    void SetAllValues(const QString& text);

    // How a calculated value is shown.
    enum class Look { Plain, Impossible };  // Impossible: no passive part has this value
    void ShowValue(int row, const QString& text, const QString& tooltip, Look look);
    // Values that no longer belong to the values beside them: greyed, with
    // `note` as their tooltip and as a line after every copy. An empty note
    // ends the marking (the next ShowValue sets each cell anew).
    void MarkOutOfDate(const QString& note);
    bool IsOutOfDate() const { return !outOfDateNote.isEmpty(); }
    QString OutOfDateNote() const { return outOfDateNote; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Kind kind;
    QLabel* heading = nullptr;
    QCheckBox* hintBox = nullptr;
    ValueGrid* grid = nullptr;
    QString outOfDateNote;
};
