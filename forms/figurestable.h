#pragma once
// The figures table of the standard-parts section: what the network built
// with the parts does, per figure its wanted and achieved value, the
// deviation (also in dB, and an impedance's return loss) and the spread
// over the tolerance. For a circuit whose resistors are inputs: its figures
// and the outputs it recomputes, each with its spread.

#include <QString>

#include "calculation/calculation.h"
#include "forms/valuegrid.h"

class FiguresTable : public ValueGrid {
    Q_OBJECT
public:
    explicit FiguresTable(QWidget* parent);

    // The figures of the network built with parts (none when it could not be built).
    void ShowFigures(const realisation::Result& built);
    // The figures and recomputed outputs of a circuit with nothing to buy.
    void ShowCircuitFigures(const calculation::Calculation& shown);
    // The spread of what is shown over the tolerance `tolerance` ("1 %"),
    // and with the ideal values in the Wanted cells' tooltips.
    void ShowSpread(const calculation::Calculation& shown, const QString& tolerance);
    void Clear() { setRowCount(0); }

private:
    void ShowFigure(int row, const circuitmodel::Figure& figure);
};
