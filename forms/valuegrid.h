#pragma once
// The grid of the main window's values: three columns (name with unit,
// value, description). Its finished edits are announced, its open editor can
// be committed before the cells are read, and its selected cells copy as
// tab-separated lines (Ctrl+C or the context menu's Copy).

#include <QTableWidget>

class QMenu;

class ValueGrid : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int NameColumn = 0;
    static constexpr int ValueColumn = 1;
    static constexpr int DescriptionColumn = 2;

    explicit ValueGrid(QWidget* parent);

    // Closes an open cell editor, keeping what was typed in it.
    void CommitEditing();
    // The selected cells as shown: one line per row, cells separated by tabs,
    // hidden columns left out.
    QString SelectedText() const;
    void CopySelection() const;
    QMenu* ContextMenu() const { return contextMenu; }
    // A line added after every copy of cells while it is not empty (the
    // note that the values are out of date).
    void SetCopyNote(const QString& note) { copyNote = note; }

signals:
    void EditingDone();

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QMenu* contextMenu = nullptr;
    QAction* copyAction = nullptr;
    QString copyNote;
};
