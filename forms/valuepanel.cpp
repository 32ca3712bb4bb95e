#include "forms/valuepanel.h"

#include <QCheckBox>
#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "common/descriptor.h"
#include "forms/formtext.h"
#include "forms/valuegrid.h"

namespace {

constexpr int HintValueWidth = 100;
constexpr int NarrowValueWidth = 64;  // still room for "4k7" or "10 kΩ"

}  // namespace

ValuePanel::ValuePanel(Kind kind, QWidget* parent) : QWidget(parent), kind(kind) {
    const bool inputs = kind == Kind::Inputs;
    setObjectName(inputs ? "Panel2" : "Panel1");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    auto* top = new QHBoxLayout;
    heading = new QLabel(inputs ? T("tform1.label3.caption", "Initial values")
                                : T("tform1.label2.caption", "Calculated values"), this);
    heading->setObjectName(inputs ? "Label3" : "Label2");
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    hintBox = new QCheckBox(inputs ? T("tform1.checkbox2.caption", "Hi&nt") : T("tform1.checkbox1.caption", "Hin&t"),
                            this);
    hintBox->setObjectName(inputs ? "CheckBox2" : "CheckBox1");
    hintBox->setLayoutDirection(Qt::RightToLeft);  // the box right of its caption
    top->addWidget(heading);
    top->addStretch(1);
    top->addWidget(hintBox);
    v->addLayout(top);

    grid = new ValueGrid(this);
    grid->setObjectName(inputs ? "StringGrid1" : "StringGrid2");
    // Typing into a cell replaces its text; a double click edits it. A click
    // on the current cell does not start an editor of its own (it would take
    // the keys typed right after the click, or lose them).
    grid->setEditTriggers(inputs ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                       QAbstractItemView::AnyKeyPressed
                                 : QAbstractItemView::NoEditTriggers);
    // Room the grid gets beyond the fitted widths goes to its last shown
    // column: the Description, or the Value while that is hidden.
    grid->horizontalHeader()->setStretchLastSection(true);
    // The Description column takes the room the others leave, never more
    // (also after the grid shrinks); a description longer than that wraps, and its row grows to show it
    // whole; the tooltip holds it too.
    grid->setWordWrap(true);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->viewport()->installEventFilter(this);  // the widths follow the grid's size
    v->addWidget(grid, 1);

    if (inputs) {
        Describe(this, T("tform1.panel2.accessiblename", "Initial values"),
                 T("tform1.panel2.accessibledescription", "The values to type, with their Hint box"));
        Describe(heading, T("tform1.label3.accessiblename", "Initial values"),
                 T("tform1.label3.accessibledescription", "Heading of the values to type"));
        Describe(hintBox, T("tform1.checkbox2.accessiblename", "Hint for the initial values"),
                 T("tform1.checkbox2.accessibledescription", "Shows the description column of the initial values"));
        Describe(grid, T("tform1.stringgrid1.accessiblename", "Initial values"),
                 T("tform1.stringgrid1.accessibledescription",
                   "Type the known values into the Value column; a decimal comma is accepted"));
    } else {
        Describe(this, T("tform1.panel1.accessiblename", "Calculated values"),
                 T("tform1.panel1.accessibledescription", "The results, with their Hint box"));
        Describe(heading, T("tform1.label2.accessiblename", "Calculated values"),
                 T("tform1.label2.accessibledescription", "Heading of the results"));
        Describe(hintBox, T("tform1.checkbox1.accessiblename", "Hint for the calculated values"),
                 T("tform1.checkbox1.accessibledescription", "Shows the description column of the calculated values"));
        Describe(grid, T("tform1.stringgrid2.accessiblename", "Calculated values"),
                 T("tform1.stringgrid2.accessibledescription",
                   "Results of the last calculation; a resistance's tooltip names the nearest standard values"));
    }
}

void ValuePanel::Fill(const std::array<std::string, 8>& descriptors) {
    const bool inputs = kind == Kind::Inputs;
    const QSignalBlocker programWrite(grid);  // not an edit of the user's
    MarkOutOfDate({});
    grid->setRowCount(0);
    for (const std::string& d : descriptors) {
        if (d.empty()) continue;
        const int row = grid->rowCount();
        grid->insertRow(row);
        const QString texts[3] = {DescriptorText(d, 4), QStringLiteral("0"), DescriptorText(d, 3)};
        for (int c = 0; c < 3; ++c) {
            auto* cell = new QTableWidgetItem(texts[c]);
            if (!inputs || c != ValueGrid::ValueColumn) cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            // The whole description where the column is narrow.
            if (c == ValueGrid::DescriptionColumn) cell->setToolTip(texts[c]);
            grid->setItem(row, c, cell);
        }
    }
    if (inputs && grid->rowCount() > 0) grid->setCurrentCell(0, ValueGrid::ValueColumn);  // typing starts at once
    grid->setColumnHidden(ValueGrid::DescriptionColumn, false);
    grid->resizeColumnsToContents();
    grid->setColumnHidden(ValueGrid::DescriptionColumn, true);
    grid->setColumnWidth(ValueGrid::ValueColumn, grid->viewport()->width() - grid->columnWidth(ValueGrid::NameColumn));
    ShowHints(hintBox->isChecked());
}

bool ValuePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid->viewport() && event->type() == QEvent::Resize) ShowHints(hintBox->isChecked());
    return QWidget::eventFilter(watched, event);
}

void ValuePanel::ShowHints(bool shown) {
    const int width = grid->viewport()->width() - grid->columnWidth(ValueGrid::NameColumn);
    // A hidden column takes no room and never the focus.
    // Where the descriptions would not fit beside a Value column of 100
    // pixels, the Value column gives up room down to 64 pixels.
    if (shown) {
        grid->setColumnHidden(ValueGrid::DescriptionColumn, false);
        int wanted = grid->horizontalHeader()->sectionSizeHint(ValueGrid::DescriptionColumn);
        for (int row = 0; row < grid->rowCount(); ++row)
            wanted = std::max(wanted, grid->fontMetrics().horizontalAdvance(
                                          grid->item(row, ValueGrid::DescriptionColumn)->text()) + 12);
        const int value = std::clamp(width - wanted, NarrowValueWidth, HintValueWidth);
        grid->setColumnWidth(ValueGrid::ValueColumn, value);
        grid->setColumnWidth(ValueGrid::DescriptionColumn, std::max(0, width - value));
    } else {
        grid->setColumnHidden(ValueGrid::DescriptionColumn, true);
        grid->setColumnWidth(ValueGrid::ValueColumn, width);
    }
}

void ValuePanel::SetAllValues(const QString& text) {
    const QSignalBlocker programWrite(grid);
    MarkOutOfDate({});
    for (int row = 0; row < grid->rowCount(); ++row) ShowValue(row, text, {}, Look::Plain);
}

void ValuePanel::ShowValue(int row, const QString& text, const QString& tooltip, Look look) {
    QTableWidgetItem* cell = grid->item(row, ValueGrid::ValueColumn);
    cell->setText(text);
    cell->setToolTip(tooltip);
    cell->setData(Qt::ForegroundRole, look == Look::Impossible ? QVariant(QColor(Qt::red)) : QVariant());
}

void ValuePanel::MarkOutOfDate(const QString& note) {
    outOfDateNote = note;
    grid->SetCopyNote(note);
    if (!note.isEmpty()) grid->GreyCells(ValueGrid::ValueColumn, ValueGrid::ValueColumn, note);
}
