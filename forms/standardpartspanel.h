#pragma once
// The "Standard parts" section of the main window: the calculated network
// built with parts of a standard series, chosen together so that the
// network as a whole comes closest to what was asked of it; the figures of
// the network so built and their spread over a tolerance. A cell of the
// Parts column takes the parts a user has at hand ("33", "4k7", "39+1.8",
// "100|120"), and the figures follow at once. A circuit whose resistors are
// inputs has nothing to buy: the section shows that circuit's power and
// spread instead.

#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calculation/calculation.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QTableWidgetItem;
class ValueGrid;

class StandardPartsPanel : public QWidget {
    Q_OBJECT
public:
    explicit StandardPartsPanel(QWidget* parent);

    // The series, parts per resistor and tolerance from the settings; a
    // value the panel does not understand leaves its default (E24, 1, 1 %).
    void LoadChoices();

    // What a calculation takes from the choices shown: the series, parts per
    // resistor and tolerance.
    calculation::Options Choices() const;
    // Shows a calculation made with Choices(); it follows every later choice.
    void Show(calculation::Calculation calculation);
    // The calculation shown; nullptr while nothing is.
    const calculation::Calculation* Shown() const { return shown ? &*shown : nullptr; }
    // Nothing shown (Reset, a module change, a failed calculation).
    void Clear();
    // What is shown no longer belongs to the values on screen: greyed, with
    // `note` as tooltip and in the report.
    void MarkOutOfDate(const QString& note);

    // The controls in the order Tab walks them.
    QList<QWidget*> TabOrder() const;

private:
    void Realise();              // a new choice of series or parts
    void ShowResult();
    void ShowCircuit();          // rows and spread of a circuit with nothing to buy
    void ShowSpread();           // a new tolerance
    void PartsEdited(QTableWidgetItem* cell);
    void StoreChoices();
    void SetNote(const QString& text);  // the line below the tables, and its accessible name
    QString RefusalText() const;
    double TolerancePercent() const;  // the tolerance chosen
    void ShowTarget();                // whether the network meets the target
    const realisation::Result& Built() const { return *shown->Parts(); }
    QString FigureName(const circuitmodel::Figure& figure) const;

    QLabel* heading = nullptr;
    QComboBox* seriesBox = nullptr;
    QComboBox* partsBox = nullptr;
    QComboBox* toleranceBox = nullptr;
    QDoubleSpinBox* targetBox = nullptr;  // the worst deviation that is good enough, in percent
    ValueGrid* partsGrid = nullptr;
    ValueGrid* figuresGrid = nullptr;
    QLabel* note = nullptr;
    QLabel* targetNote = nullptr;

    std::optional<calculation::Calculation> shown;  // with standard parts chosen or typed
    QString outOfDate;
};
