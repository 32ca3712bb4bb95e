#pragma once
// What the two tables of the standard-parts section share: their cells (not
// editable unless asked), the look of their values in the locale's number
// format, and their size.

#include <QHeaderView>
#include <QScrollBar>
#include <QString>
#include <QTableWidgetItem>
#include <string_view>

#include "common/localenotation.h"
#include "common/numbers.h"
#include "forms/valuegrid.h"
#include "modules/circuitmodel.h"

namespace tablecells {

inline constexpr std::string_view Ohm = "\u03a9";

inline QTableWidgetItem* Cell(const QString& text, bool editable = false) {
    auto* cell = new QTableWidgetItem(text);
    if (!editable) cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
    return cell;
}

// The mark of a value that is no number.
inline QString NoValue() {
    return QString::fromUtf8(numbers::NoValue.data(), static_cast<qsizetype>(numbers::NoValue.size()));
}

// A calculated value or figure with its unit, five significant digits; the
// no-value mark for one that is no number.
inline QString Shown(circuitmodel::X value, std::string_view unit) {
    return QString::fromStdString(
        numbers::FormatQuantity(static_cast<double>(value), unit, LocaleNotation().decimal, numbers::Digits::Shown));
}

// "+0.53 %" of a relative deviation; "4.98 %" without a direction (`sign` false).
inline QString Percent(circuitmodel::X fraction, bool sign = true) {
    return QString::fromStdString(numbers::PercentText(static_cast<double>(fraction), sign, LocaleNotation().decimal));
}

// A resistance, power or voltage in the engineering form.
inline QString Quantity(circuitmodel::X value, std::string_view unit, numbers::Digits digits) {
    return QString::fromStdString(numbers::FormatQuantity(static_cast<double>(value), unit, LocaleNotation().decimal, digits));
}

// A table at least as high as three rows (no circuit has more) and its
// scroll bar, which a narrow window needs; its columns as wide as their texts
// and the last one taking the rest.
inline void FitColumns(ValueGrid* grid) {
    QHeaderView* header = grid->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(grid->columnCount() - 1, QHeaderView::Stretch);
    grid->setMinimumHeight(header->sizeHint().height() + 3 * grid->verticalHeader()->defaultSectionSize() +
                           grid->horizontalScrollBar()->sizeHint().height() + 2 * grid->frameWidth() + 2);
}

}  // namespace tablecells
