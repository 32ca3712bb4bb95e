#pragma once
// The "Standard parts" section of the main window: the calculated network
// built with parts of a standard series, chosen together so that the
// network as a whole comes closest to what was asked of it; the figures of
// the network so built and their spread over a tolerance. It composes the
// choices (PartsChoices), the search (PartsSearch) and the two tables
// (PartsTable, FiguresTable). A cell of the Parts column takes the parts a
// user has at hand, and the figures follow at once. A circuit whose
// resistors are inputs has nothing to buy: the section shows that circuit's
// power and spread instead.

#include <QWidget>
#include <chrono>
#include <optional>

#include "calculation/calculation.h"

class FiguresTable;
class PartsChoices;
class PartsSearch;
class PartsTable;
class QHBoxLayout;
class QLabel;

class StandardPartsPanel : public QWidget {
    Q_OBJECT
public:
    explicit StandardPartsPanel(QWidget* parent);

    // The series, parts per resistor, tolerance and target from the settings.
    void LoadChoices();

    // What a calculation takes from the choices shown: the tolerance. The
    // panel chooses the standard parts itself (Show).
    calculation::Options Choices() const;
    // Shows a calculation made with Choices() and searches its standard
    // parts; it follows every later choice. A search runs on a thread of its
    // own and never holds the window up: its parts are shown when it ends
    // (PartsFound), one still running after a moment shows "Searching", and
    // a new choice or calculation stops it (SearchStopped).
    void Show(calculation::Calculation calculation);
    // A search is running; its parts are not shown yet.
    bool Searching() const;
    // The calculation shown, as shown: without standard parts while a
    // search for them runs; nullptr while nothing is shown. Never waits.
    const calculation::Calculation* Shown() const { return shown ? &*shown : nullptr; }
    // How long Show and a new choice wait for a search on the window's
    // thread: none in the program; a test that reads the tables at once
    // waits for every search.
    static void SetSearchWait(std::chrono::milliseconds wait);
    // Nothing shown (Reset, a module change, a failed calculation).
    void Clear();
    // What is shown no longer belongs to the values on screen: greyed, with
    // `note` as tooltip and in the report.
    void MarkOutOfDate(const QString& note);

    // The controls in the order Tab walks them.
    QList<QWidget*> TabOrder() const;

signals:
    void PartsFound();     // a search has ended and its parts are shown
    void SearchStopped();  // a search was stopped before it ended

private:
    void Realise();        // a new choice of series or parts: a new search
    void TakeFound();      // the search has ended: its parts are shown
    void StopSearch();
    void ShowResult();
    void ShowSpread();     // a new tolerance
    void ShowTarget();     // whether the network meets the target
    void TypeParts(int row, const realisation::Assembly& parts);
    void SetNote(const QString& text);  // the line below the tables, and its accessible name
    void SetTargetNote(const QString& text);
    const realisation::Result& Built() const { return *shown->Parts(); }

    PartsChoices* choices = nullptr;
    PartsSearch* search = nullptr;
    PartsTable* partsTable = nullptr;
    FiguresTable* figuresTable = nullptr;
    QLabel* note = nullptr;
    QLabel* targetNote = nullptr;
    QHBoxLayout* notes = nullptr;  // the two notes side by side

    std::optional<calculation::Calculation> shown;  // with standard parts chosen or typed
    unsigned searchesStarted = 0;  // the "Searching" note is for the newest search only
    QString outOfDate;
};
