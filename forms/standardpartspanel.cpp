#include "forms/standardpartspanel.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <charconv>
#include <cmath>

#include "calculation/writers.h"
#include "common/commonproc.h"
#include "common/numbers.h"
#include "common/partstext.h"
#include "forms/formtext.h"
#include "forms/valuegrid.h"
#include "modules/modulelist.h"

namespace {

constexpr double TolerancePercents[] = {0.1, 0.5, 1, 2, 5, 10};
constexpr int DefaultTolerance = 2;  // 1 %
enum PartsColumn { PartsName, PartsIdeal, PartsChosen, PartsValue, PartsDeviation, PartsPower, PartsEach, PartsVolts, PartsRating };
constexpr std::string_view Ohm = "\u03a9";
// A search that takes longer than this runs on while the window stays
// responsive; most take a few milliseconds and are shown at once.
std::chrono::milliseconds SearchWait{150};
enum FigureColumn { FigureTitle, FigureWanted, FigureAchieved, FigureDeviation, FigureSpread, FigureDeviationDb, FigureReturnLoss };

// A value that may not be a number, with the locale's separator.
QString ShownOrNone(circuitmodel::X value) {
    return QString::fromStdString(numbers::ShownOrNone(static_cast<double>(value), LocaleNotation().decimal));
}

// "+0.53 %", "-4.67 %" of a relative deviation; "4.98 %" of one without a
// direction (`sign` false).
QString Within(const circuitmodel::Figure& figure) {
    return QString::fromStdString(partstext::WithinText(figure, LocaleNotation().decimal));
}

QString Percent(circuitmodel::X fraction, bool sign = true) {
    return QString::fromStdString(numbers::PercentText(static_cast<double>(fraction), sign, LocaleNotation().decimal));
}

// A resistance or power in the engineering form.
QString Quantity(circuitmodel::X value, std::string_view unit, numbers::Digits digits) {
    return QString::fromStdString(numbers::FormatQuantity(static_cast<double>(value), unit, LocaleNotation().decimal, digits));
}

const QString NoValue = QString::fromUtf8(numbers::NoValue.data(), static_cast<qsizetype>(numbers::NoValue.size()));

QTableWidgetItem* Cell(const QString& text, bool editable = false) {
    auto* cell = new QTableWidgetItem(text);
    if (!editable) cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
    return cell;
}

QComboBox* Choice(QWidget* parent, const char* name, QGridLayout* layout, int column, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    label->setBuddy(box);
    layout->addWidget(label, 0, column);
    layout->addWidget(box, 0, column + 1);
    return box;
}

}  // namespace

StandardPartsPanel::StandardPartsPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("StandardParts");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    heading = new QLabel(T("tform1.partsheading.caption", "Standard parts"), this);
    heading->setObjectName("PartsHeading");
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);

    auto* choices = new QGridLayout;
    choices->setHorizontalSpacing(6);
    seriesBox = Choice(this, "PartsSeries", choices, 0, T("tform1.partsseries.caption", "&Series:"));
    partsBox = Choice(this, "PartsPerResistor", choices, 2, T("tform1.partsperresistor.caption", "&Parts per resistor:"));
    toleranceBox = Choice(this, "PartsTolerance", choices, 4, T("tform1.partstolerance.caption", "To&lerance:"));
    auto* targetLabel = new QLabel(T("tform1.partstarget.caption", "T&arget:"), this);
    targetBox = new QDoubleSpinBox(this);
    targetBox->setObjectName("PartsTarget");
    targetBox->setRange(0, 10);
    targetBox->setDecimals(3);
    targetBox->setSingleStep(0.01);
    targetBox->setSuffix(" %");
    targetBox->setValue(TolerancePercents[DefaultTolerance] / 10);
    targetLabel->setBuddy(targetBox);
    choices->addWidget(targetLabel, 0, 6);
    choices->addWidget(targetBox, 0, 7);
    choices->setColumnStretch(8, 1);
    layout->addLayout(choices);
    for (auto series : eseries::AllSeries) seriesBox->addItem(QString::fromLatin1(eseries::Name(series).data()));
    seriesBox->setCurrentIndex(3);  // E24
    partsBox->addItems({"1", "2"});
    for (double p : TolerancePercents) toleranceBox->addItem(ShownNumber(p) + " %");
    toleranceBox->setCurrentIndex(DefaultTolerance);

    partsGrid = new ValueGrid({T("tform1.partsgrid.column0", "Name"), T("tform1.partsgrid.column1", "Ideal"),
                               T("tform1.partsgrid.column2", "Parts"), T("tform1.partsgrid.column3", "Value"),
                               T("tform1.partsgrid.column4", "Deviation"), T("tform1.partsgrid.column5", "Power"),
                               T("tform1.partsgrid.column6", "Each part"), T("tform1.partsgrid.column7", "Voltage"),
                               T("tform1.partsgrid.column8", "Rating")},
                              PartsChosen, this);
    partsGrid->setObjectName("PartsGrid");
    partsGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    partsGrid->horizontalHeaderItem(PartsChosen)
        ->setToolTip(T("frmmain.message33", "Type the parts you have: 33, 4k7, 39+1.8 (two in series), 100|120 (two in parallel)"));
    figuresGrid = new ValueGrid({T("tform1.figuresgrid.column0", "Figure"), T("tform1.figuresgrid.column1", "Wanted"),
                                 T("tform1.figuresgrid.column2", "Achieved"), T("tform1.figuresgrid.column3", "Deviation"),
                                 T("tform1.figuresgrid.column4", "Spread"),
                                 T("tform1.figuresgrid.column5", "Deviation in dB"),
                                 T("tform1.figuresgrid.column6", "Return loss")},
                                FigureAchieved, this);
    figuresGrid->setObjectName("FiguresGrid");
    figuresGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Each table at least as high as three rows (no circuit has more) and
    // growing with the window, its columns as wide as their texts and the
    // last one taking the rest.
    for (ValueGrid* grid : {partsGrid, figuresGrid}) {
        QHeaderView* header = grid->horizontalHeader();
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(grid->columnCount() - 1, QHeaderView::Stretch);
        // (and its scroll bar, which a narrow window needs).
        grid->setMinimumHeight(header->sizeHint().height() + 3 * grid->verticalHeader()->defaultSectionSize() +
                               grid->horizontalScrollBar()->sizeHint().height() + 2 * grid->frameWidth() + 2);
        layout->addWidget(grid, 1);
    }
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

    // A choice goes into the settings first, then into what is shown.
    for (QComboBox* box : {seriesBox, partsBox, toleranceBox})
        connect(box, &QComboBox::activated, this, &StandardPartsPanel::StoreChoices);
    connect(seriesBox, &QComboBox::activated, this, &StandardPartsPanel::Realise);
    connect(partsBox, &QComboBox::activated, this, &StandardPartsPanel::Realise);
    // The tolerance decides which pairs are allowed: searched parts are
    // searched anew, typed ones keep and show their new spread.
    connect(toleranceBox, &QComboBox::activated, this, [this] {
        if (shown && shown->PartsTyped()) {
            ShowSpread();
            ShowTarget();
        } else {
            Realise();
        }
    });
    connect(targetBox, &QDoubleSpinBox::editingFinished, this, &StandardPartsPanel::StoreChoices);
    connect(targetBox, &QDoubleSpinBox::editingFinished, this, &StandardPartsPanel::ShowTarget);
    connect(partsGrid, &QTableWidget::itemChanged, this, &StandardPartsPanel::PartsEdited);

    Describe(this, T("tform1.standardparts.accessiblename", "Standard parts"),
             T("tform1.standardparts.accessibledescription",
               "The calculated network built with standard resistors, and what it then does"));
    Describe(seriesBox, T("tform1.partsseries.accessiblename", "Series"),
             T("tform1.partsseries.accessibledescription", "The standard series the parts come from"));
    Describe(partsBox, T("tform1.partsperresistor.accessiblename", "Parts per resistor"),
             T("tform1.partsperresistor.accessibledescription", "One part, or two in series or in parallel"));
    Describe(toleranceBox, T("tform1.partstolerance.accessiblename", "Tolerance"),
             T("tform1.partstolerance.accessibledescription", "The tolerance of the parts, for the spread of the figures"));
    Describe(targetBox, T("tform1.partstarget.accessiblename", "Target"),
             T("tform1.partstarget.accessibledescription",
               "The worst deviation that is good enough: the fewest parts that reach it win; 0 asks for the smallest"));
    Describe(partsGrid, T("tform1.partsgrid.accessiblename", "Parts"),
             T("tform1.partsgrid.accessibledescription",
               "The parts of each resistor; type your own into the Parts column"));
    Describe(figuresGrid, T("tform1.figuresgrid.accessiblename", "Figures"),
             T("tform1.figuresgrid.accessibledescription", "What the network built with these parts does"));
    Describe(note, T("tform1.partsnote.accessiblename", "Note"),
             T("tform1.partsnote.accessibledescription", "The worst deviation, or why no network can be built"));
}

void StandardPartsPanel::LoadChoices() {
    const auto& settings = commonproc::UserSettings;
    const int series = seriesBox->findText(settings.PartsSeries.str().trimmed().toUpper());
    if (series >= 0) seriesBox->setCurrentIndex(series);
    const int parts = partsBox->findText(settings.PartsPerResistor.str().trimmed());
    if (parts >= 0) partsBox->setCurrentIndex(parts);
    const std::string tolerance = settings.PartsTolerance.str().trimmed().toStdString();
    double percent = 0;
    const auto [end, error] = std::from_chars(tolerance.data(), tolerance.data() + tolerance.size(), percent);
    for (int i = 0; i < toleranceBox->count(); ++i)
        if (error == std::errc() && end == tolerance.data() + tolerance.size() && percent == TolerancePercents[i])
            toleranceBox->setCurrentIndex(i);
    // The target: a percentage from 0 to 10, else a tenth of the tolerance.
    const std::string target = settings.PartsTarget.str().trimmed().toStdString();
    double targetPercent = 0;
    const auto [targetEnd, targetError] = std::from_chars(target.data(), target.data() + target.size(), targetPercent);
    const bool good = targetError == std::errc() && targetEnd == target.data() + target.size() && targetPercent >= 0 &&
                      targetPercent <= targetBox->maximum();
    targetBox->setValue(good ? targetPercent : TolerancePercent() / 10);
    StoreChoices();
}

void StandardPartsPanel::StoreChoices() {
    auto& settings = commonproc::UserSettings;
    settings.PartsSeries = seriesBox->currentText();
    settings.PartsPerResistor = partsBox->currentText();
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, TolerancePercents[toleranceBox->currentIndex()]);
    settings.PartsTolerance = QString::fromLatin1(buffer, error == std::errc() ? end - buffer : 0);
    const auto [targetEnd, targetError] = std::to_chars(buffer, buffer + sizeof buffer, targetBox->value());
    settings.PartsTarget = QString::fromLatin1(buffer, targetError == std::errc() ? targetEnd - buffer : 0);
}

double StandardPartsPanel::TolerancePercent() const { return TolerancePercents[toleranceBox->currentIndex()]; }

calculation::Options StandardPartsPanel::Choices() const {
    calculation::Options options;
    options.percent = TolerancePercent();
    return options;
}

realisation::Options StandardPartsPanel::Standard() const {
    realisation::Options standard{eseries::AllSeries[static_cast<std::size_t>(seriesBox->currentIndex())],
                                  partsBox->currentIndex() + 1};
    standard.tolerance = TolerancePercent() / 100;
    standard.target = targetBox->value() / 100;
    return standard;
}

void StandardPartsPanel::SetSearchWait(std::chrono::milliseconds wait) { SearchWait = wait; }

StandardPartsPanel::~StandardPartsPanel() { StopSearch(); }

void StandardPartsPanel::Show(calculation::Calculation calculation) {
    StopSearch();
    shown = std::move(calculation);
    Realise();
}

// The search runs on a copy of the calculation, on a thread of its own; the
// newest search is the only one whose parts are taken.
void StandardPartsPanel::Realise() {
    if (!shown) return;
    StopSearch();
    shown->DropParts();
    const unsigned number = ++searches;
    searched = Standard();
    std::promise<realisation::Result> found;
    search = found.get_future();
    searcher = std::jthread([this, number, job = *shown, options = searched,
                             found = std::move(found)](std::stop_token stop) mutable {
        found.set_value(job.Search(options, stop));
        if (!stop.stop_requested())
            QMetaObject::invokeMethod(this, [this, number] { SearchDone(number); }, Qt::QueuedConnection);
    });
    if (search.wait_for(SearchWait) == std::future_status::ready) {
        SearchDone(number);
        return;
    }
    // Meanwhile the tables are empty and say why.
    const QSignalBlocker programWrite(partsGrid);
    partsGrid->setRowCount(0);
    figuresGrid->setRowCount(0);
    SetTargetNote({});
    SetNote(T("partspanel.message01", "Searching for the standard parts\u2026"));
}

void StandardPartsPanel::SearchDone(unsigned number) {
    if (number != searches || !search.valid() || !shown) return;
    realisation::Result found = search.get();
    searcher.join();
    shown->TakeParts(searched, std::move(found));
    ShowResult();
}

void StandardPartsPanel::StopSearch() {
    if (searcher.joinable()) {
        searcher.request_stop();
        searcher.join();
    }
    search = {};
}

const calculation::Calculation* StandardPartsPanel::Shown() {
    if (search.valid()) {
        search.wait();
        SearchDone(searches);
    }
    return shown ? &*shown : nullptr;
}

void StandardPartsPanel::Clear() {
    StopSearch();
    shown.reset();
    outOfDate.clear();
    const QSignalBlocker programWrite(partsGrid);
    partsGrid->setRowCount(0);
    figuresGrid->setRowCount(0);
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
    const QSignalBlocker programWrite(partsGrid);
    for (ValueGrid* grid : {partsGrid, figuresGrid}) grid->GreyCells(1, grid->columnCount() - 1, outOfDate);
    SetNote(outOfDate);
}

QString StandardPartsPanel::FigureName(const circuitmodel::Figure& figure) const {
    const QString name = QString::fromStdString(calculation::FigureName(figure.name));
    return name + " [" + QString::fromUtf8(figure.unit.data(), static_cast<qsizetype>(figure.unit.size())) + "]";
}

void StandardPartsPanel::ShowResult() {
    outOfDate.clear();
    const realisation::Result& result = Built();
    const std::string separator = LocaleNotation().decimal;
    const QSignalBlocker programWrite(partsGrid);
    partsGrid->setRowCount(result.Ok() ? result.rowCount : 0);
    for (int r = 0; r < partsGrid->rowCount(); ++r) {
        const realisation::RowResult& row = result.rows[r];
        QString name = QString::fromUtf8(row.symbol.data(), static_cast<qsizetype>(row.symbol.size()));
        if (row.count > 1) name += QStringLiteral(" \u00d7%1").arg(row.count);  // physical resistors of the row
        partsGrid->setItem(r, PartsName, Cell(name));
        partsGrid->setItem(r, PartsIdeal, Cell(Quantity(row.ideal, Ohm, numbers::Digits::Shown)));
        partsGrid->setItem(r, PartsChosen, Cell(QString::fromStdString(partstext::PartsText(row.parts, separator)), true));
        partsGrid->setItem(r, PartsValue, Cell(Quantity(row.value, Ohm, numbers::Digits::Shown)));
        partsGrid->setItem(r, PartsDeviation, Cell(Percent(row.deviation)));
        partsGrid->setItem(r, PartsPower, Cell(row.hasWatts ? Quantity(row.watts, "W", numbers::Digits::Three) : NoValue));
        partsGrid->setItem(r, PartsEach, Cell(QString::fromStdString(partstext::PerPartText(row, row.partWatts, "W", separator))));
        partsGrid->setItem(r, PartsVolts, Cell(QString::fromStdString(partstext::PerPartText(row, row.partVolts, "V", separator))));
        partsGrid->setItem(r, PartsRating, Cell(QString::fromStdString(partstext::RatingText(row, separator))));
        // What the row carries in the network with the ideal values.
        if (row.hasWatts)
            partsGrid->item(r, PartsIdeal)
                ->setToolTip(T("result.tip.idealpower", "Power with the ideal values: %1")
                                 .arg(Quantity(shown->Evaluation().rowWatts[row.modelRow], "W", numbers::Digits::Three)));
    }
    figuresGrid->setRowCount(result.Ok() ? result.figureCount : 0);
    for (int f = 0; f < figuresGrid->rowCount(); ++f) ShowFigure(f, result.figures[f]);
    if (result.refusal.reason == realisation::Reason::NoResistors) ShowCircuit();
    ShowSpread();
    QString text;
    if (!result.Ok())
        text = RefusalText();
    else if (result.figureCount > 0)
        text = (shown->PartsTyped() ? T("frmmain.message37", "Parts typed by hand; worst deviation: %1")
                                    : T("frmmain.message38", "Worst deviation: %1")).arg(Percent(result.worst, false));
    SetNote(text);
    ShowTarget();
}

// The target is judged on the network shown; a new target searches anew.
void StandardPartsPanel::ShowTarget() {
    if (!shown || Searching() || !shown->Parts()) return;
    const double target = targetBox->value() / 100;
    if (!shown->PartsTyped() && shown->Parts()->options.Target() != target) {
        Realise();
        return;
    }
    SetTargetNote(QString::fromStdString(partstext::TargetText(Built(), shown->PartsTyped(), LocaleNotation().decimal)));
}

// The rows of a circuit whose resistors are inputs, with their power; its
// figures and the outputs it recomputes, each with its spread.
void StandardPartsPanel::ShowCircuit() {
    const circuitmodel::Model* model = shown->Model();
    if (!model) return;
    const circuitmodel::Evaluation& e = shown->Evaluation();
    const QString& none = NoValue;
    for (int r = 0; r < model->rowCount; ++r) {
        const circuitmodel::Row& row = model->rows[r];
        if (row.count == 0) continue;
        const int at = partsGrid->rowCount();
        partsGrid->setRowCount(at + 1);
        QString name = QString::fromUtf8(row.symbol.data(), static_cast<qsizetype>(row.symbol.size()));
        if (row.count > 1) name += QStringLiteral(" \u00d7%1").arg(row.count);
        const QString value = Quantity(shown->Rows()[r], Ohm, numbers::Digits::Shown);
        const bool watts = circuitmodel::HasPower(*model, r) && !(shown->Rows()[r] < 0);
        const QString power = watts ? Quantity(e.rowWatts[r], "W", numbers::Digits::Three) : none;
        for (const auto& [column, text] : {std::pair{PartsName, name}, {PartsIdeal, value}, {PartsChosen, none},
                                           {PartsValue, value}, {PartsDeviation, none}, {PartsPower, power},
                                           {PartsEach, none}, {PartsVolts, none}, {PartsRating, none}})
            partsGrid->setItem(at, column, Cell(text));
    }
    figuresGrid->setRowCount(e.figureCount + model->spreadOutputs);
    for (int f = 0; f < e.figureCount; ++f) ShowFigure(f, e.figures[f]);
    for (int o = 0; o < model->spreadOutputs; ++o) {
        const int f = e.figureCount + o;
        const std::string& output = modulelist::OutputNames[circuits::IndexOf(shown->Circuit())][o];
        figuresGrid->setItem(f, FigureTitle, Cell(DescriptorText(output, 1) + " [" + DescriptorText(output, 2) + "]"));
        figuresGrid->setItem(f, FigureAchieved, Cell(ShownOrNone(shown->OutputValues()[o])));
        for (const int column : {FigureWanted, FigureDeviation, FigureSpread, FigureDeviationDb, FigureReturnLoss})
            figuresGrid->setItem(f, column, Cell(column == FigureSpread ? QString() : none));
    }
}

// One figure's row; its spread follows (ShowSpread).
void StandardPartsPanel::ShowFigure(int f, const circuitmodel::Figure& figure) {
    const std::string separator = LocaleNotation().decimal;
    const auto decibels = [&](circuitmodel::X db, bool sign) {
        return Cell(QString::fromStdString(numbers::DecibelText(static_cast<double>(db), sign, separator)));
    };
    figuresGrid->setItem(f, FigureTitle, Cell(FigureName(figure)));
    figuresGrid->setItem(f, FigureWanted, Cell(figure.hasWanted ? ShownOrNone(figure.wanted) + Within(figure) : NoValue));
    figuresGrid->setItem(f, FigureAchieved, Cell(ShownOrNone(figure.achieved)));
    if (figure.achieved != figure.achieved)  // no value: say why
        figuresGrid->item(f, FigureAchieved)
            ->setToolTip(T("result.tip.novalue", "No value: with these values the figure is undefined (0/0)"));
    // How far the figure is off, whichever way (of the voltage ratio for
    // an attenuation, of the power ratio for a loss); in dB as RF engineers
    // read it: a level's deviation with its sign, an impedance's return loss.
    figuresGrid->setItem(f, FigureDeviation, Cell(figure.hasWanted ? Percent(figure.deviation, false) : NoValue));
    figuresGrid->setItem(f, FigureSpread, Cell({}));
    figuresGrid->setItem(f, FigureDeviationDb, decibels(figure.deviationDb, true));
    figuresGrid->setItem(f, FigureReturnLoss, decibels(figure.returnLoss, false));
}

void StandardPartsPanel::ShowSpread() {
    if (!shown || !shown->Parts()) return;
    if (shown->Choices().percent != TolerancePercent()) shown->SetTolerance(TolerancePercent());
    const bool circuit = Built().refusal.reason == realisation::Reason::NoResistors;
    const std::optional<circuitmodel::Spread>& spread = circuit ? shown->Spread() : shown->PartsSpread();
    if (!spread || (!circuit && !Built().Ok())) return;
    // What the network with the ideal values does, and its spread.
    if (!circuit && shown->Spread())
        for (int f = 0; f < figuresGrid->rowCount(); ++f) {
            const circuitmodel::Range& range = shown->Spread()->figures[f];
            figuresGrid->item(f, FigureWanted)
                ->setToolTip(T("result.tip.idealfigure", "With the ideal values: %1; \u00b1%2: %3 \u2026 %4")
                                 .arg(ShownOrNone(shown->Evaluation().figures[f].achieved), toleranceBox->currentText(),
                                      ShownOrNone(range.min), ShownOrNone(range.max)));
        }
    figuresGrid->horizontalHeaderItem(FigureSpread)
        ->setText(T("tform1.figuresgrid.column4", "Spread") + " \u00b1" + toleranceBox->currentText());
    // The figures, then (of a circuit with nothing to buy) the outputs it recomputes.
    const int figures = circuit ? shown->Evaluation().figureCount : Built().figureCount;
    for (int f = 0; f < figuresGrid->rowCount(); ++f) {
        const circuitmodel::Range& range = f < figures ? spread->figures[f] : spread->outputs[f - figures];
        const std::string separator = LocaleNotation().decimal;
        figuresGrid->item(f, FigureSpread)
            ->setText(QString::fromStdString(numbers::BoundText(static_cast<double>(range.min), {}, separator) + " \u2026 " +
                                             numbers::BoundText(static_cast<double>(range.max), {}, separator)));
    }
}

// Parts typed into a cell of the Parts column: the network with them.
void StandardPartsPanel::PartsEdited(QTableWidgetItem* cell) {
    if (!shown || !shown->Parts() || cell->column() != PartsChosen || cell->row() >= Built().rowCount || !Built().Ok()) return;
    const auto parts = partstext::ReadParts(cell->text().toStdString(), LocaleNotation());
    if (!parts) {
        const QSignalBlocker programWrite(partsGrid);
        cell->setForeground(Qt::red);
        cell->setToolTip(T("frmmain.message39", "Not parts: write them as 33, 4k7, 39+1.8 (two in series) or 100|120 (two in parallel)."));
        return;
    }
    // The other rows keep the parts they show.
    std::array<realisation::Assembly, circuitmodel::MaxRows> chosen{};
    for (int r = 0; r < Built().rowCount; ++r) chosen[r] = Built().rows[r].parts;
    chosen[cell->row()] = *parts;
    shown->TypeParts(chosen);
    ShowResult();
}

QString StandardPartsPanel::RefusalText() const {
    return QString::fromStdString(partstext::RefusalText(Built().refusal, partstext::Form::Sentence, LocaleNotation().decimal));
}

QList<QWidget*> StandardPartsPanel::TabOrder() const {
    return {seriesBox, partsBox, toleranceBox, targetBox, partsGrid, figuresGrid};
}
