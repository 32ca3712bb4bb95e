/*
 * Shows a calculation's resistor rows in a ValueGrid and turns parts typed into the Parts column
 * into PartsTyped. ShowParts writes one row per row of the parts result and records their count in
 * typedRows. ShowCircuitRows appends rows after those shown, and Clear empties the grid. Every
 * write by the program happens under a QSignalBlocker, because itemChanged is wired to PartsEdited
 * and would otherwise read the program's own text as typing. typedRows is the state these share:
 * only Parts cells in rows below it are read as typed parts.
 */
#include "forms/partstable.h"

#include <QHeaderView>
#include <QSignalBlocker>

#include <cmath>

#include "common/partstext.h"
#include "forms/formtext.h"
#include "forms/tablecells.h"

using namespace tablecells;

namespace {

enum Column { Name, Ideal, Chosen, Value, Deviation, Power, Each, Volts, Rating };

// The row's symbol, with the number of physical resistors when it has several.
QString RowName(std::string_view symbol, int count) {
    QString name = QString::fromUtf8(symbol.data(), static_cast<qsizetype>(symbol.size()));
    // For example symbol "R1" with count 3 gives "R1 ×3"; a count of 1 or less leaves the bare
    // symbol.
    if (count > 1) name += QStringLiteral(" \u00d7%1").arg(count);
    return name;
}

// Where the voltage across a part of row `row` decided its class, or no
// class takes it: a line for each such part, naming it and the voltage; and
// where it made the row a chain, how many parts share it.
QString VoltageNote(const realisation::Result& result, int row) {
    const std::string separator = LocaleNotation().decimal;
    QStringList lines;
    const realisation::Assembly& parts = result.rows[row].parts;
    for (int p = 0; p < result.positionCount; ++p) {
        const realisation::Position& at = result.positions[p];
        // Positions of all rows share one list, so those of other rows are skipped; a row without
        // power gets no line from any of its positions.
        if (at.row != row || !result.rows[row].hasWatts) continue;
        if (parts.chain > 1) {
            // From P = V²/R the voltage is the root of power times resistance: 0.25 W in a 100 Ω
            // row gives 5 V. fabs keeps the root real when the product is negative.
            const double volts = static_cast<double>(std::sqrt(std::fabs(at.watts * result.rows[row].value)));
            lines << T("result.tip.chain", "%1: %2 across it, more than one part takes; a chain of %3 equal parts in series shares it")
                         .arg(QString::fromStdString(partstext::Reference(result.rows[row].symbol, at.copy)),
                              Quantity(volts, "V", numbers::Digits::Three), QString::number(parts.chain));
        }
        for (int i = 0; i < parts.Halves(); ++i) {
            const realisation::PartLoad& part = at.parts[i];
            if (part.rating.by != realisation::Limit::Voltage) continue;
            const QString name = QString::fromStdString(partstext::Reference(result.rows[row].symbol, at.copy, parts.Halves() == 1 ? -1 : i));
            const QString volts = Quantity(part.volts, "V", numbers::Digits::Three);
            // The class its power alone needs, which does not take the voltage.
            const realisation::Rating byPower = realisation::RatingFor(part.watts, 0);
            // When both the voltage-driven class and the power-only class exist, the line compares
            // them; if either is missing, the line says no class takes the voltage.
            if (part.rating.Found() && byPower.Found())
                lines << T("result.tip.byvoltage", "%1: %2 across it; %3, the class its power needs, takes %4 at most")
                             .arg(name, volts, QString::fromStdString(partstext::RatingText(byPower, separator)),
                                  Quantity(byPower.volts, "V", numbers::Digits::Three));
            else
                lines << T("result.tip.novoltage", "%1: %2 across it; no class takes more than 500 V").arg(name, volts);
        }
    }
    return lines.join(u'\n');
}

}  // namespace

PartsTable::PartsTable(QWidget* parent)
    : ValueGrid({T("tform1.partsgrid.column0", "Name"), T("tform1.partsgrid.column1", "Ideal"),
                 T("tform1.partsgrid.column2", "Parts"), T("tform1.partsgrid.column3", "Value"),
                 T("tform1.partsgrid.column4", "Deviation"), T("tform1.partsgrid.column5", "Power"),
                 T("tform1.partsgrid.column6", "Each part"), T("tform1.partsgrid.column7", "Voltage"),
                 T("tform1.partsgrid.column8", "Rating")},
                Chosen, parent) {
    setObjectName("PartsGrid");
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    horizontalHeaderItem(Chosen)->setToolTip(
        T("frmmain.message33", "Type the parts you have: 33, 4k7, 39+1.8 (two in series), 100|120 (two in parallel)"));
    FitColumns(this);
    // A row of several positions shows each on a line of its own.
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // itemChanged fires for setItem and for changes to an item's look as well as for typing, which
    // is why each program write below blocks signals.
    connect(this, &QTableWidget::itemChanged, this, &PartsTable::PartsEdited);
    Describe(this, T("tform1.partsgrid.accessiblename", "Parts"),
             T("tform1.partsgrid.accessibledescription", "The parts of each resistor; type your own into the Parts column"));
}

void PartsTable::Clear() {
    const QSignalBlocker programWrite(this);
    setRowCount(0);
    typedRows = 0;
}

void PartsTable::ShowParts(const calculation::Calculation& shown) {
    // Parts() is dereferenced as it comes, so the calculation must carry a parts result here.
    const realisation::Result& result = *shown.Parts();
    const std::string separator = LocaleNotation().decimal;
    const QSignalBlocker programWrite(this);
    // A result that is not Ok shows no rows and leaves nothing typable; otherwise table row r is
    // result row r, which lets PartsTyped pass the table row as the result row.
    typedRows = result.Ok() ? result.rowCount : 0;
    setRowCount(typedRows);
    for (int r = 0; r < typedRows; ++r) {
        const realisation::RowResult& row = result.rows[r];
        setItem(r, Name, Cell(RowName(row.symbol, row.count)));
        setItem(r, Ideal, Cell(Quantity(row.ideal, Ohm, numbers::Digits::Shown)));
        setItem(r, Chosen, Cell(QString::fromStdString(partstext::PartsText(row.parts, separator)), true));
        setItem(r, Value, Cell(Quantity(row.value, Ohm, numbers::Digits::Shown)));
        setItem(r, Deviation, Cell(Percent(row.deviation)));
        setItem(r, Power, Cell(row.hasWatts ? Quantity(row.watts, "W", numbers::Digits::Three) : NoValue()));
        // Each position of the row with what its parts take and their classes.
        using partstext::Load;
        setItem(r, Each, Cell(QString::fromStdString(partstext::RowLoadText(result, r, Load::Watts, separator))));
        setItem(r, Volts, Cell(QString::fromStdString(partstext::RowLoadText(result, r, Load::Volts, separator))));
        setItem(r, Rating, Cell(QString::fromStdString(partstext::RowLoadText(result, r, Load::Rating, separator))));
        if (const QString why = VoltageNote(result, r); !why.isEmpty()) item(r, Rating)->setToolTip(why);
        // What the row carries in the network with the ideal values.
        if (row.hasWatts)
            item(r, Ideal)->setToolTip(T("result.tip.idealpower", "Power with the ideal values: %1")
                                           .arg(Quantity(shown.Evaluation().rowWatts[row.modelRow], "W", numbers::Digits::Three)));
    }
}

// The rows of a circuit whose resistors are inputs, with their power.
void PartsTable::ShowCircuitRows(const calculation::Calculation& shown) {
    const circuitmodel::Model* model = shown.Model();
    if (!model) return;
    const QSignalBlocker programWrite(this);
    const QString none = NoValue();
    for (int r = 0; r < model->rowCount; ++r) {
        const circuitmodel::Row& row = model->rows[r];
        if (row.count == 0) continue;
        // Rows are appended after the last one shown, so after ShowParts they land below the parts
        // rows; typedRows stays as it was, so their Parts cells are not read as typing.
        const int at = rowCount();
        setRowCount(at + 1);
        const QString value = Quantity(shown.Rows()[r], Ohm, numbers::Digits::Shown);
        // Power is shown only when the model gives the row power and its value is not below zero;
        // the negated comparison also lets a NaN value through.
        const bool watts = circuitmodel::HasPower(*model, r) && !(shown.Rows()[r] < 0);
        const QString power = watts ? Quantity(shown.Evaluation().rowWatts[r], "W", numbers::Digits::Three) : none;
        // Ideal and Value both show the row's value, and the columns with nothing to say for an
        // input row get NoValue's text.
        for (const auto& [column, text] :
             {std::pair{Name, RowName(row.symbol, row.count)}, {Ideal, value}, {Chosen, none}, {Value, value},
              {Deviation, none}, {Power, power}, {Each, none}, {Volts, none}, {Rating, none}})
            setItem(at, column, Cell(text));
    }
}

// Parts typed into a cell of the Parts column; a text that is no parts is
// marked red, with the reason.
void PartsTable::PartsEdited(QTableWidgetItem* cell) {
    // Edits outside the Parts column, or in rows at or past typedRows such as appended circuit
    // rows, are ignored.
    if (cell->column() != Chosen || cell->row() >= typedRows) return;
    const auto parts = partstext::ReadParts(cell->text().toStdString(), LocaleNotation());
    if (!parts) {
        // The blocker matters here: setting the colour and tooltip changes the item, which emits
        // itemChanged and would run this method again on the same text.
        const QSignalBlocker programWrite(this);
        cell->setForeground(Qt::red);
        cell->setToolTip(T("frmmain.message39", "Not parts: write them as 33, 4k7, 39+1.8 (two in series) or 100|120 (two in parallel)."));
        return;
    }
    // Good parts only raise the signal; the cell is not reset here, so a red mark from an earlier
    // bad entry stays until ShowParts puts new cells in.
    emit PartsTyped(cell->row(), *parts);
}
