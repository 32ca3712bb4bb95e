#pragma once
// The parts table of the standard-parts section: per resistor row its ideal
// value, the parts (standard ones chosen by the search, or typed by the
// user: "33", "4k7", "39+1.8", "100|120"), their value and deviation, the
// power in the row, each part's share of it, its voltage and its rating to
// buy. For a circuit whose resistors are inputs: its rows and their power.

#include "calculation/calculation.h"
#include "forms/valuegrid.h"

class PartsTable : public ValueGrid {
    Q_OBJECT
public:
    explicit PartsTable(QWidget* parent);

    // The rows of the network built with parts (none when it could not be
    // built); their Parts cells can be typed.
    void ShowParts(const calculation::Calculation& shown);
    // The rows of a circuit with nothing to buy, after those shown.
    void ShowCircuitRows(const calculation::Calculation& shown);
    void Clear();

signals:
    // The user typed parts into row `row` (one the search chose).
    void PartsTyped(int row, const realisation::Assembly& parts);

private:
    void PartsEdited(QTableWidgetItem* cell);

    int typedRows = 0;  // the rows whose Parts cells can be typed
};
