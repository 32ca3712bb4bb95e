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
#include <chrono>
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "calculation/calculation.h"

class QComboBox;
class QHBoxLayout;
class QDoubleSpinBox;
class QLabel;
class QTableWidgetItem;
class ValueGrid;

class StandardPartsPanel : public QWidget {
    Q_OBJECT
public:
    explicit StandardPartsPanel(QWidget* parent);
    ~StandardPartsPanel() override;  // stops a search still running

    // The series, parts per resistor and tolerance from the settings; a
    // value the panel does not understand leaves its default (E24, 1, 1 %).
    void LoadChoices();

    // What a calculation takes from the choices shown: the tolerance. The
    // panel chooses the standard parts itself (Show).
    calculation::Options Choices() const;
    // Shows a calculation made with Choices() and searches its standard
    // parts; it follows every later choice. A search runs on a thread of its
    // own: what it finds within a moment is shown at once, a longer one
    // shows "Searching" until it is done, and a new search stops it.
    void Show(calculation::Calculation calculation);
    // A search is running; its parts are not shown yet.
    bool Searching() const { return search.valid(); }
    // The calculation shown, with its parts once a search still running has
    // found them (it waits for it); nullptr while nothing is shown.
    const calculation::Calculation* Shown();
    // How long Show and a new choice wait for a search before it runs on by
    // itself (a test that reads the tables at once waits for every search).
    static void SetSearchWait(std::chrono::milliseconds wait);
    // Nothing shown (Reset, a module change, a failed calculation).
    void Clear();
    // What is shown no longer belongs to the values on screen: greyed, with
    // `note` as tooltip and in the report.
    void MarkOutOfDate(const QString& note);

    // The controls in the order Tab walks them.
    QList<QWidget*> TabOrder() const;

private:
    void Realise();              // a new choice of series or parts: a new search
    void SearchDone(unsigned number);  // search `number` found its parts (unless it is not the latest)
    void StopSearch();
    realisation::Options Standard() const;  // the series, parts per resistor, tolerance and target shown
    void ShowResult();
    void ShowCircuit();          // rows and spread of a circuit with nothing to buy
    void ShowFigure(int row, const circuitmodel::Figure& figure);
    void ShowSpread();           // a new tolerance
    void PartsEdited(QTableWidgetItem* cell);
    void StoreChoices();
    void SetNote(const QString& text);  // the line below the tables, and its accessible name
    void SetTargetNote(const QString& text);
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
    QHBoxLayout* notes = nullptr;  // the two notes side by side

    std::optional<calculation::Calculation> shown;  // with standard parts chosen or typed
    QString outOfDate;
    // The running search: its number (each new one counts up), the choices it
    // searches with, what it will find, and its thread.
    unsigned searches = 0;
    realisation::Options searched;
    std::future<realisation::Result> search;
    std::jthread searcher;
};
