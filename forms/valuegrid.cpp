#include "forms/valuegrid.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>

#include "forms/formtext.h"

ValueGrid::ValueGrid(QWidget* parent) : QTableWidget(0, 3, parent) {
    setHorizontalHeaderLabels({T("tform1.grid.column0", "Name [unit]"), T("tform1.grid.column1", "Value"),
                               T("tform1.grid.column2", "Description")});
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setStyleSheet(
        "QHeaderView::section { background-color: rgb(184, 191, 228); color: black;"
        " border: 0px; border-right: 1px solid gray; border-bottom: 1px solid gray; padding: 2px 4px; }");
    setShowGrid(true);
    setFrameShape(QFrame::Box);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setWordWrap(false);

    contextMenu = new QMenu(this);
    contextMenu->setObjectName("ContextMenu");
    copyAction = contextMenu->addAction(T("frmmain.message22", "Copy"), this, &ValueGrid::CopySelection);
    copyAction->setObjectName("CopyAction");
    copyAction->setShortcut(QKeySequence::Copy);
}

QString ValueGrid::SelectedText() const {
    const QModelIndexList selected = selectedIndexes();
    if (selected.isEmpty()) return {};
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
            if (isColumnHidden(c) || columnWidth(c) == 0) continue;
            const QTableWidgetItem* cell = item(r, c);
            cells << (cell && cell->isSelected() ? cell->text() : QString());
        }
        lines << cells.join('\t');
    }
    if (!copyNote.isEmpty()) lines << copyNote;
    return lines.join('\n') + '\n';
}

void ValueGrid::CopySelection() const {
    const QString text = SelectedText();
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

void ValueGrid::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        CopySelection();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void ValueGrid::contextMenuEvent(QContextMenuEvent* event) {
    copyAction->setEnabled(!selectedIndexes().isEmpty());
    contextMenu->popup(event->globalPos());
    event->accept();
}

void ValueGrid::CommitEditing() {
    if (state() != QAbstractItemView::EditingState) return;
    if (QWidget* editor = QApplication::focusWidget(); editor && editor != this && isAncestorOf(editor)) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void ValueGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableWidget::closeEditor(editor, hint);
    emit EditingDone();
}
