#include "forms/standardpartspanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "common/localenotation.h"
#include "common/partstext.h"
#include "forms/figurestable.h"
#include "forms/formtext.h"
#include "forms/partschoices.h"
#include "forms/partssearch.h"
#include "forms/partstable.h"
#include "forms/tablecells.h"

namespace {

// A window never waits for a search: 0. A test that reads the tables at
// once sets a wait (SetSearchWait).
std::chrono::milliseconds SearchWait{0};
// How long a search runs before the panel says it is searching: one that
// ends sooner shows its parts without the word flashing up.
constexpr std::chrono::milliseconds SearchingNoteAfter{150};

}  // namespace

StandardPartsPanel::StandardPartsPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("StandardParts");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto* heading = new QLabel(T("tform1.partsheading.caption", "Standard parts"), this);
    heading->setObjectName("PartsHeading");
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    choices = new PartsChoices(this);
    layout->addWidget(choices);
    search = new PartsSearch(this);
    // Each table growing with the window.
    partsTable = new PartsTable(this);
    layout->addWidget(partsTable, 1);
    figuresTable = new FiguresTable(this);
    layout->addWidget(figuresTable, 1);
    note = new QLabel(this);
    note->setObjectName("PartsNote");
    note->setWordWrap(true);
    note->setTextFormat(Qt::PlainText);
    // The target beside the worst deviation, on the same line, taking the
    // room the worst deviation leaves.
    targetNote = new QLabel(this);
    targetNote->setObjectName("PartsTargetNote");
    targetNote->setWordWrap(true);
    targetNote->setTextFormat(Qt::PlainText);
    targetNote->hide();  // until there is a target to judge
    notes = new QHBoxLayout;
    notes->setSpacing(18);  // two notes, not one sentence
    notes->addWidget(note);
    notes->addWidget(targetNote, 1);
    layout->addLayout(notes);

    connect(choices, &PartsChoices::PartsChosen, this, &StandardPartsPanel::Realise);
    // The tolerance decides which pairs are allowed: searched parts are
    // searched anew, typed ones keep and show their new spread.
    connect(choices, &PartsChoices::ToleranceChosen, this, [this] {
        if (shown && shown->PartsTyped()) {
            ShowSpread();
            ShowTarget();
        } else {
            Realise();
        }
    });
    connect(choices, &PartsChoices::TargetChosen, this, &StandardPartsPanel::ShowTarget);
    connect(search, &PartsSearch::Ended, this, &StandardPartsPanel::TakeFound);
    connect(partsTable, &PartsTable::PartsTyped, this, &StandardPartsPanel::TypeParts);

    Describe(this, T("tform1.standardparts.accessiblename", "Standard parts"),
             T("tform1.standardparts.accessibledescription",
               "The calculated network built with standard resistors, and what it then does"));
    Describe(note, T("tform1.partsnote.accessiblename", "Note"),
             T("tform1.partsnote.accessibledescription", "The worst deviation, or why no network can be built"));
}

void StandardPartsPanel::LoadChoices() { choices->Load(); }

calculation::Options StandardPartsPanel::Choices() const {
    calculation::Options options;
    options.percent = choices->TolerancePercent();
    return options;
}

void StandardPartsPanel::SetSearchWait(std::chrono::milliseconds wait) { SearchWait = wait; }

bool StandardPartsPanel::Searching() const { return search->Running(); }

void StandardPartsPanel::Show(calculation::Calculation calculation) {
    StopSearch();
    shown = std::move(calculation);
    outOfDate.clear();
    Realise();
}

// The search runs on a copy of the calculation; only the newest search's
// parts are taken.
void StandardPartsPanel::Realise() {
    if (!shown) return;
    StopSearch();
    shown->DropParts();
    search->Start(*shown, choices->Standard());
    if (SearchWait.count() > 0 && search->EndsWithin(SearchWait)) {
        TakeFound();
        return;
    }
    // Meanwhile the tables are empty; a search still running after a moment
    // says so. Its end comes as PartsSearch::Ended, on this thread.
    partsTable->Clear();
    figuresTable->Clear();
    SetTargetNote({});
    SetNote({});
    const unsigned started = ++searchesStarted;
    QTimer::singleShot(SearchingNoteAfter, this, [this, started] {
        if (started == searchesStarted && Searching())
            SetNote(T("partspanel.message01", "Searching for the standard parts\u2026"));
    });
}

// The parts found are shown; values edited meanwhile leave them out of date.
void StandardPartsPanel::TakeFound() {
    if (!shown || !search->Running()) return;
    const QString outOfDateNote = outOfDate;
    shown->TakeParts(search->Options(), search->Take());
    ShowResult();
    if (!outOfDateNote.isEmpty()) MarkOutOfDate(outOfDateNote);
    emit PartsFound();
}

void StandardPartsPanel::StopSearch() {
    if (!search->Running()) return;
    search->Stop();
    emit SearchStopped();
}

void StandardPartsPanel::Clear() {
    StopSearch();
    shown.reset();
    outOfDate.clear();
    partsTable->Clear();
    figuresTable->Clear();
    SetNote({});
    SetTargetNote({});
}

// Shown only with a text, so that the worst deviation's note or a refusal
// takes the line alone.
void StandardPartsPanel::SetTargetNote(const QString& text) {
    targetNote->setText(text);
    targetNote->setVisible(!text.isEmpty());
}

void StandardPartsPanel::SetNote(const QString& text) {
    // A worst deviation stays on one line; a refusal's sentence wraps.
    constexpr qsizetype OneLine = 60;
    const bool sentence = text.size() > OneLine;
    note->setWordWrap(sentence);
    notes->setStretchFactor(note, sentence ? 1 : 0);
    note->setText(text);
    note->setAccessibleName(text.isEmpty() ? T("tform1.partsnote.accessiblename", "Note") : text);
}

void StandardPartsPanel::MarkOutOfDate(const QString& outOfDateNote) {
    if (!shown || !outOfDate.isEmpty()) return;
    outOfDate = outOfDateNote;
    const QSignalBlocker programWrite(partsTable);
    partsTable->GreyCells(1, partsTable->columnCount() - 1, outOfDate);
    figuresTable->GreyCells(1, figuresTable->columnCount() - 1, outOfDate);
    SetNote(outOfDate);
}

void StandardPartsPanel::ShowResult() {
    outOfDate.clear();
    const realisation::Result& result = Built();
    partsTable->ShowParts(*shown);
    figuresTable->ShowFigures(result);
    if (result.refusal.reason == realisation::Reason::NoResistors) {
        partsTable->ShowCircuitRows(*shown);
        figuresTable->ShowCircuitFigures(*shown);
    }
    ShowSpread();
    QString text;
    if (!result.Ok())
        text = QString::fromStdString(partstext::RefusalText(result.refusal, partstext::Form::Sentence, LocaleNotation().decimal));
    else if (result.figureCount > 0)
        text = (shown->PartsTyped() ? T("frmmain.message37", "Parts typed by hand; worst deviation: %1")
                                    : T("frmmain.message38", "Worst deviation: %1"))
                   .arg(tablecells::Percent(result.worst, false));
    SetNote(text);
    ShowTarget();
}

// The target is judged on the network shown; a new target searches anew.
void StandardPartsPanel::ShowTarget() {
    if (!shown || Searching() || !shown->Parts()) return;
    if (!shown->PartsTyped() && shown->Parts()->options.Target() != choices->Target()) {
        Realise();
        return;
    }
    SetTargetNote(QString::fromStdString(partstext::TargetText(Built(), shown->PartsTyped(), LocaleNotation().decimal)));
}

void StandardPartsPanel::ShowSpread() {
    if (!shown || !shown->Parts()) return;
    if (shown->Choices().percent != choices->TolerancePercent()) shown->SetTolerance(choices->TolerancePercent());
    figuresTable->ShowSpread(*shown, choices->ToleranceText());
}

// Parts typed into a row: the network with them, the other rows keeping
// the parts they show.
void StandardPartsPanel::TypeParts(int row, const realisation::Assembly& parts) {
    if (!shown || !shown->Parts() || row >= Built().rowCount || !Built().Ok()) return;
    std::array<realisation::Assembly, circuitmodel::MaxRows> chosen{};
    for (int r = 0; r < Built().rowCount; ++r) chosen[r] = Built().rows[r].parts;
    chosen[row] = parts;
    shown->TypeParts(chosen);
    ShowResult();
}

QList<QWidget*> StandardPartsPanel::TabOrder() const {
    return choices->TabOrder() << partsTable << figuresTable;
}
