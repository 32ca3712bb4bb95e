#pragma once
// The grid of the main window's values: three columns (name with unit,
// value, description). Its finished edits are announced, its open editor can
// be committed before the cells are read, and its selected cells copy as
// tab-separated lines (Ctrl+C or the context menu's Copy). The keyboard
// walks the Value cells: Enter commits and goes down, Tab and Shift+Tab go
// from Value cell to Value cell and leave the grid at either end, and
// Ctrl+V pastes values into the editable Value cells from the current one
// down.

#include <QTableWidget>

class QMenu;

class ValueGrid : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int NameColumn = 0;
    static constexpr int ValueColumn = 1;
    static constexpr int DescriptionColumn = 2;

    // The three columns of the value grids.
    explicit ValueGrid(QWidget* parent);
    // A grid of other columns; `valueColumn` is the one the keys walk and a
    // paste fills.
    ValueGrid(const QStringList& titles, int valueColumn, QWidget* parent);

    // Closes an open cell editor, keeping what was typed in it.
    void CommitEditing();
    // The selected cells as shown: one line per row, cells separated by tabs,
    // hidden columns left out.
    QString SelectedText() const;
    void CopySelection() const;
    // Pastes lines of text (one value per line, or the tab-separated lines
    // that a copy writes) into the editable Value cells from the current one
    // down; announced as an edit. False when nothing could be pasted.
    bool Paste(const QString& text);
    QMenu* ContextMenu() const { return contextMenu; }
    // A line added after every copy of cells while it is not empty (the
    // note that the values are out of date).
    void SetCopyNote(const QString& note) { copyNote = note; }
    // Greys the cells of columns `first` .. `last` of every row and gives
    // them `tooltip` (values that no longer belong to what is on screen).
    void GreyCells(int first, int last, const QString& tooltip);

signals:
    void EditingDone();

protected:
    bool event(QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool MoveToValue(int row);  // makes the row's Value cell current, if there is that row
    int valueColumn = ValueColumn;
    QMenu* contextMenu = nullptr;
    QAction* copyAction = nullptr;
    QString copyNote;
};
