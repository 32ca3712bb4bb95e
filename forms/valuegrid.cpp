/*
 * Extends a QTableWidget so that one column, valueColumn, is where the keyboard walks and where
 * pastes land. Key input first passes through event, which claims Ctrl+C and, in an editable grid,
 * Ctrl+V ahead of the window's shortcuts. keyPressEvent then turns those keys into CopySelection
 * and Paste, and sends Enter to the next Value cell. focusNextPrevChild and closeEditor do the
 * same walking for Tab and for the keys that end an editor. SelectedText builds the clipboard text
 * from the selection's bounding rectangle plus copyNote, and Paste and every closed editor emit
 * EditingDone.
 */
#include "forms/valuegrid.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>

#include "forms/formtext.h"

// Delegates to the general constructor with three translated titles and ValueColumn (1) as the
// column the keys walk.
ValueGrid::ValueGrid(QWidget* parent)
    : ValueGrid({T("tform1.grid.column0", "Name [unit]"), T("tform1.grid.column1", "Value"),
                 T("tform1.grid.column2", "Description")},
                ValueColumn, parent) {}

ValueGrid::ValueGrid(const QStringList& titles, int valueColumn, QWidget* parent)
    : QTableWidget(0, static_cast<int>(titles.size()), parent), valueColumn(valueColumn) {
    setHorizontalHeaderLabels(titles);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    // Six pixels above the font height leave room around each row's text.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setStyleSheet(
        "QHeaderView::section { background-color: rgb(184, 191, 228); color: black;"
        " border: 0px; border-right: 1px solid gray; border-bottom: 1px solid gray; padding: 2px 4px; }");
    setShowGrid(true);
    setFrameShape(QFrame::Box);
    // One rectangle of cells at a time, which is the shape SelectedText copies.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setWordWrap(false);

    contextMenu = new QMenu(this);
    contextMenu->setObjectName("ContextMenu");
    // CopySelection is reached from this menu entry; Ctrl+C typed in the grid reaches it through
    // keyPressEvent.
    copyAction = contextMenu->addAction(T("frmmain.message22", "Copy"), this, &ValueGrid::CopySelection);
    copyAction->setObjectName("CopyAction");
    copyAction->setShortcut(QKeySequence::Copy);
}

QString ValueGrid::SelectedText() const {
    const QModelIndexList selected = selectedIndexes();
    if (selected.isEmpty()) return {};
    // The bounds start inverted so the first index sets all four. For example, cells (2,1) and
    // (3,1) give top 2, bottom 3, left 1 and right 1.
    int top = rowCount(), bottom = -1, left = columnCount(), right = -1;
    for (const QModelIndex& i : selected) {
        top = std::min(top, i.row());
        bottom = std::max(bottom, i.row());
        left = std::min(left, i.column());
        right = std::max(right, i.column());
    }
    QStringList lines;
    for (int r = top; r <= bottom; ++r) {
        QStringList cells;
        for (int c = left; c <= right; ++c) {
            // A hidden or zero-width column adds no field, so a hidden Description column leaves
            // no trailing tab.
            if (isColumnHidden(c) || columnWidth(c) == 0) continue;
            const QTableWidgetItem* cell = item(r, c);
            // A cell inside the rectangle that is unselected or has no item still yields an empty
            // field, which keeps the columns aligned.
            cells << (cell && cell->isSelected() ? cell->text() : QString());
        }
        lines << cells.join('\t');
    }
    if (!copyNote.isEmpty()) lines << copyNote;
    // For example, a name and a value selected on one row give "Uin [V]\t5\n". The final newline
    // makes the result non-empty whenever anything is selected.
    return lines.join('\n') + '\n';
}

void ValueGrid::CopySelection() const {
    const QString text = SelectedText();
    // With nothing selected, the clipboard keeps what it held.
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

// Copy and Paste are the grid's own keys, before the window's shortcuts.
bool ValueGrid::event(QEvent* event) {
    // Accepting ShortcutOverride makes the key arrive here as a key press rather than firing a
    // window shortcut. Paste is claimed only when the grid has edit triggers, so a read-only grid
    // leaves Ctrl+V to the window.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key == QKeySequence::Copy || (key == QKeySequence::Paste && editTriggers() != NoEditTriggers)) {
            event->accept();
            return true;
        }
    }
    return QTableWidget::event(event);
}

void ValueGrid::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        CopySelection();
        event->accept();
        return;
    }
    if (event == QKeySequence::Paste && editTriggers() != NoEditTriggers) {
        Paste(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    // Enter outside an editor; inside one it commits and goes down through
    // closeEditor.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier &&
        state() != EditingState) {
        // On the last row MoveToValue returns false and the current cell stays where it is.
        MoveToValue(currentRow() + 1);
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

bool ValueGrid::MoveToValue(int row) {
    if (row < 0 || row >= rowCount()) return false;
    setCurrentCell(row, valueColumn);
    return true;
}

// Tab and Shift+Tab: the next or previous Value cell, and out of the grid
// after the last or before the first.
bool ValueGrid::focusNextPrevChild(bool next) {
    // If there is no current cell, Tab goes to the first row and Shift+Tab to the last. At either
    // end MoveToValue fails and focus leaves the grid. For example, with 3 rows and row 2 current,
    // Tab tries row 3, fails and moves focus on.
    if (hasFocus() && rowCount() > 0) {
        const int row = currentRow();
        if (row < 0 ? MoveToValue(next ? 0 : rowCount() - 1) : MoveToValue(row + (next ? 1 : -1))) return true;
    }
    return QWidget::focusNextPrevChild(next);
}

// The value in one pasted line, in the shapes a copy writes: the line
// itself; name, value and description; name and value ("Uin [V]" ends in
// "]"); value and description.
static QString PastedValue(const QString& line) {
    // For example, "Uin [V]\t5\tInput voltage" and "Uin [V]\t5" both give "5". "5\tInput voltage"
    // also gives "5", because its first field does not end in "]".
    const QStringList fields = line.split('\t');
    if (fields.size() >= 3) return fields[1];
    if (fields.size() == 2 && fields[0].trimmed().endsWith(']')) return fields[1];
    return fields[0];
}

bool ValueGrid::Paste(const QString& text) {
    // CR LF line ends are accepted, and trailing empty lines are dropped, so the newline a copy
    // ends with adds no line.
    QStringList lines = text.split('\n');
    for (QString& line : lines)
        if (line.endsWith('\r')) line.chop(1);
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    // With no current cell, pasting starts at row 0.
    int row = std::max(currentRow(), 0);
    if (lines.isEmpty() || row >= rowCount()) return false;
    for (const QString& line : lines) {
        // Lines beyond the last row are ignored.
        if (row >= rowCount()) break;
        QTableWidgetItem* cell = item(row, valueColumn);
        // A read-only cell keeps its text but still uses up a line. For example, three lines
        // pasted from row 1 over a read-only row 2 fill only rows 1 and 3.
        if (cell && (cell->flags() & Qt::ItemIsEditable)) cell->setText(PastedValue(line).trimmed());
        ++row;
    }
    // EditingDone is emitted once per paste, even when every target cell was read-only.
    emit EditingDone();
    return true;
}

void ValueGrid::GreyCells(int first, int last, const QString& tooltip) {
    // The palette's disabled text colour; `first` and `last` are both included.
    const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
    for (int r = 0; r < rowCount(); ++r)
        for (int c = first; c <= last; ++c) {
            item(r, c)->setForeground(grey);
            item(r, c)->setToolTip(tooltip);
        }
}

void ValueGrid::contextMenuEvent(QContextMenuEvent* event) {
    // Copy is enabled only while cells are selected; popup shows the menu without waiting for it.
    copyAction->setEnabled(!selectedIndexes().isEmpty());
    contextMenu->popup(event->globalPos());
    event->accept();
}

void ValueGrid::CommitEditing() {
    if (state() != QAbstractItemView::EditingState) return;
    // The open editor is the focus widget inside the grid. closeEditor here runs the override
    // below with NoHint, so EditingDone is emitted and the current cell does not move.
    if (QWidget* editor = QApplication::focusWidget(); editor && editor != this && isAncestorOf(editor)) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// Enter (SubmitModelCache) goes down to the next Value cell; Tab and
// Shift+Tab in an editor walk the Value cells as they do outside one.
void ValueGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // The row is read before the base class closes the editor.
    const int row = currentRow();
    const bool walk = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    // The base class gets NoHint for Enter and Tab so that it does not move on its own; the steps
    // below move to the Value column instead.
    QTableWidget::closeEditor(editor, walk || hint == QAbstractItemDelegate::SubmitModelCache
                                          ? QAbstractItemDelegate::NoHint
                                          : hint);
    emit EditingDone();
    if (hint == QAbstractItemDelegate::SubmitModelCache) MoveToValue(row + 1);
    // Tab past the last row or Shift+Tab before the first leaves the grid.
    if (walk && !MoveToValue(row + (hint == QAbstractItemDelegate::EditNextItem ? 1 : -1)))
        QWidget::focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}
