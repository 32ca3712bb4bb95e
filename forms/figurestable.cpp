/*
 * Fills a read-only grid of seven fixed columns. ShowFigures shows the figures of a network built
 * with parts, and ShowCircuitFigures shows a circuit's own figures followed by the outputs it
 * recomputes. ShowFigure writes each figure's row. ShowSpread then changes cells and a header in
 * rows already laid out, so it follows one of the two calls.
 */
#include "forms/figurestable.h"

#include "calculation/result.h"
#include "common/partstext.h"
#include "forms/formtext.h"
#include "forms/tablecells.h"
#include "modules/modulelist.h"

using namespace tablecells;

namespace {

// The order matches the column titles passed to ValueGrid in the constructor; the enumerators
// serve as column indexes.
enum Column { Title, Wanted, Achieved, Deviation, Spread, DeviationDb, ReturnLoss };

QString SpreadTitle() { return T("tform1.figuresgrid.column4", "Spread"); }

// The figure's name followed by its unit in brackets, for example a unit of Ω gives "name [Ω]".
QString FigureName(const circuitmodel::Figure& figure) {
    const QString name = QString::fromStdString(calculation::FigureName(figure.name));
    return name + " [" + QString::fromUtf8(figure.unit.data(), static_cast<qsizetype>(figure.unit.size())) + "]";
}

}  // namespace

FiguresTable::FiguresTable(QWidget* parent)
    : ValueGrid({T("tform1.figuresgrid.column0", "Figure"), T("tform1.figuresgrid.column1", "Wanted"),
                 T("tform1.figuresgrid.column2", "Achieved"), T("tform1.figuresgrid.column3", "Deviation"), SpreadTitle(),
                 T("tform1.figuresgrid.column5", "Deviation in dB"), T("tform1.figuresgrid.column6", "Return loss")},
                Achieved, parent) {
    setObjectName("FiguresGrid");
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    FitColumns(this);
    Describe(this, T("tform1.figuresgrid.accessiblename", "Figures"),
             T("tform1.figuresgrid.accessibledescription", "What the network built with these parts does"));
}

void FiguresTable::ShowFigures(const realisation::Result& built) {
    // When the network could not be built, the row count drops to 0 and the table is emptied.
    setRowCount(built.Ok() ? built.figureCount : 0);
    for (int f = 0; f < rowCount(); ++f) ShowFigure(f, built.figures[f]);
}

void FiguresTable::ShowCircuitFigures(const calculation::Calculation& shown) {
    const circuitmodel::Model* model = shown.Model();
    // Without a model the table is left as it was.
    if (!model) return;
    const circuitmodel::Evaluation& e = shown.Evaluation();
    // The figures fill the first rows and the recomputed outputs the rows after them.
    setRowCount(e.figureCount + model->spreadOutputs);
    for (int f = 0; f < e.figureCount; ++f) ShowFigure(f, e.figures[f]);
    for (int o = 0; o < model->spreadOutputs; ++o) {
        const int f = e.figureCount + o;
        const std::string& output = modulelist::OutputNamesOf(shown.Circuit())[o];
        // The output's title is built from its descriptor's symbol (field 1) and unit (field 2).
        setItem(f, Title, Cell(DescriptorText(output, 1) + " [" + DescriptorText(output, 2) + "]"));
        setItem(f, Achieved, Cell(Shown(shown.OutputValues()[o], descriptor::DescriptorField(output, 2))));
        for (const int column : {Wanted, Deviation, Spread, DeviationDb, ReturnLoss})
            setItem(f, column, Cell(column == Spread ? QString() : NoValue()));
    }
}

// One figure's row; its spread follows (ShowSpread).
void FiguresTable::ShowFigure(int f, const circuitmodel::Figure& figure) {
    // Decibel texts use the locale's decimal separator, like the other numbers shown.
    const std::string separator = LocaleNotation().decimal;
    // `sign` controls whether the decibel text shows a sign: the deviation in dB is written with
    // it and the return loss without.
    const auto decibels = [&](circuitmodel::X db, bool sign) {
        return Cell(QString::fromStdString(numbers::DecibelText(static_cast<double>(db), sign, separator)));
    };
    const QString within = QString::fromStdString(partstext::WithinText(figure, separator));
    setItem(f, Title, Cell(FigureName(figure)));
    setItem(f, Wanted, Cell(figure.hasWanted ? Shown(figure.wanted, figure.unit) + within : NoValue()));
    setItem(f, Achieved, Cell(Shown(figure.achieved, figure.unit)));
    // Only a NaN compares unequal to itself, so this is the test for an undefined result.
    if (figure.achieved != figure.achieved)  // no value: say why
        item(f, Achieved)->setToolTip(T("result.tip.novalue", "No value: with these values the figure is undefined (0/0)"));
    // How far the figure is off, whichever way (of the voltage ratio for
    // an attenuation, of the power ratio for a loss); in dB as RF engineers
    // read it: a level's deviation with its sign, an impedance's return loss.
    setItem(f, Deviation, Cell(figure.hasWanted ? Percent(figure.deviation) : NoValue()));
    // An empty Spread cell is created here for ShowSpread to fill.
    setItem(f, Spread, Cell({}));
    setItem(f, DeviationDb, decibels(figure.deviationDb, true));
    setItem(f, ReturnLoss, decibels(figure.returnLoss, false));
}

void FiguresTable::ShowSpread(const calculation::Calculation& shown, const QString& tolerance) {
    if (!shown.Parts()) return;
    const realisation::Result& built = *shown.Parts();
    // A NoResistors refusal marks a circuit with nothing to buy. It uses the circuit's own spread,
    // while a built network uses the spread of its parts.
    const bool circuit = built.refusal.reason == realisation::Reason::NoResistors;
    const std::optional<circuitmodel::Spread>& spread = circuit ? shown.Spread() : shown.PartsSpread();
    // With no spread, or when the parts network was not built, the table is left unchanged.
    if (!spread || (!circuit && !built.Ok())) return;
    // What the network with the ideal values does, and its spread.
    if (!circuit && shown.Spread())
        for (int f = 0; f < rowCount(); ++f) {
            const circuitmodel::Range& range = shown.Spread()->figures[f];
            const circuitmodel::Figure& ideal = shown.Evaluation().figures[f];
            item(f, Wanted)->setToolTip(T("result.tip.idealfigure", "With the ideal values: %1; \u00b1%2: %3 \u2026 %4")
                                            .arg(Shown(ideal.achieved, ideal.unit), tolerance,
                                                 Shown(range.min, ideal.unit), Shown(range.max, ideal.unit)));
        }
    // The header names the tolerance, for example "Spread ±1 %".
    horizontalHeaderItem(Spread)->setText(SpreadTitle() + " \u00b1" + tolerance);
    // The figures, then (of a circuit with nothing to buy) the outputs it recomputes.
    const int figures = circuit ? shown.Evaluation().figureCount : built.figureCount;
    for (int f = 0; f < rowCount(); ++f) {
        const circuitmodel::Range& range = f < figures ? spread->figures[f] : spread->outputs[f - figures];
        // A figure row takes the figure's unit, and an output row takes the unit field of the
        // output's descriptor.
        const std::string unit = f < figures ? std::string(circuit ? shown.Evaluation().figures[f].unit : built.figures[f].unit)
                                             : descriptor::DescriptorField(modulelist::OutputNamesOf(shown.Circuit())[f - figures], 2);
        item(f, Spread)->setText(Shown(range.min, unit) + " \u2026 " + Shown(range.max, unit));
    }
}
