#include "forms/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QCollator>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "calculation/calculation.h"
#include "calculation/writepdf.h"
#include "calculation/writers.h"
#include "common/commonproc.h"
#include "common/descriptor.h"
#include "common/dialogs.h"
#include "common/inputcell.h"
#include "common/numbers.h"
#include "common/partstext.h"
#include "common/standardtip.h"
#include "forms/aboutdialog.h"
#include "forms/circuitlist.h"
#include "forms/circuitside.h"
#include "forms/exporter.h"
#include "forms/formtext.h"
#include "forms/mainmenu.h"
#include "forms/picturebox.h"
#include "forms/preferencesdialog.h"
#include "forms/standardpartspanel.h"
#include "forms/statusbar.h"
#include "forms/valuegrid.h"
#include "forms/valuepanel.h"
#include "modules/modulelist.h"

namespace {

constexpr int ValueColumn = ValueGrid::ValueColumn;
constexpr int SplitterWidth = 320;
constexpr int SplitterTop = 170;  // the divider's first place, from the top

const std::string& Descriptor(const circuits::Record& circuit, bool inputs, int row) {
    return (inputs ? modulelist::InputNamesOf(circuit) : modulelist::OutputNamesOf(circuit))[row];
}

}  // namespace

MainWindow::MainWindow(const QString& firstArgument, QWidget* parent)
    : QMainWindow(parent), firstArgument(firstArgument) {
    setObjectName("Form1");
    setWindowTitle(Caption());
    BuildControls();
    menu = std::make_unique<MainMenu>(this);
    exporter = std::make_unique<Exporter>();
    DescribeControls();
    // Room for the values with their descriptions, a picture that can be
    // read, and the standard parts with their choices, in every language.
    setMinimumSize(820, 600);
    resize(940, 730);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

MainWindow::~MainWindow() {
    // An editor still open in the grid closes while the children go; its
    // signal must not reach a window that is half destroyed, nor the undo
    // history, which asks that window for its cells.
    inputGrid->disconnect(this);
    inputGrid->disconnect(history);
}

QString MainWindow::Caption() { return T("tform1.caption", "Quorvandelistrand [Zelvarion series]"); }

void MainWindow::SetDialogs(AboutDialog* aboutDialog, PreferencesDialog* preferencesDialog) {
    about = aboutDialog;
    preferences = preferencesDialog;
}

// --- building the window ----------------------------------------------------

void MainWindow::BuildControls() {
    auto* central = new QWidget(this);
    central->setObjectName("CentralWidget");
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    moduleList = new CircuitList(central);
    moduleList->setObjectName("ComboBox1");
    layout->addWidget(moduleList);
    connect(moduleList, &CircuitList::Stepped, this, &MainWindow::StepModule);
    connect(moduleList, &CircuitList::Settled, this, &MainWindow::SettleModule);
    history = new InputHistory([this] { return ShownInputs(); },
                               [this](const InputState& state) { RestoreInputs(state); }, this);

    // The values on the left, the picture on the right, the standard parts
    // under both and the buttons at the bottom; the boundaries can be
    // dragged, and a larger window widens and heightens them all.
    valueSplitter = new QSplitter(Qt::Vertical);
    circuitSide = new CircuitSide(valueSplitter, central);
    layout->addWidget(circuitSide, 1);
    bodySplitter = circuitSide->ValuesAndPicture();
    Describe(bodySplitter, T("tform1.bodysplitter.accessiblename", "Values and circuit"),
             T("tform1.bodysplitter.accessibledescription", "The values on the left, the circuit on the right"));

    valueSplitter->setObjectName("PairSplitter1");
    valueSplitter->setChildrenCollapsible(false);
    valueSplitter->setMinimumWidth(200);
    inputSide = new ValuePanel(ValuePanel::Kind::Inputs, valueSplitter);
    outputSide = new ValuePanel(ValuePanel::Kind::Outputs, valueSplitter);
    inputGrid = inputSide->Grid();
    outputGrid = outputSide->Grid();
    // Growing the window grows the lower side only.
    valueSplitter->setStretchFactor(0, 0);
    valueSplitter->setStretchFactor(1, 1);
    connect(inputGrid, &ValueGrid::EditingDone, this, &MainWindow::MarkInputEdited);
    connect(inputGrid, &ValueGrid::EditingDone, history, &InputHistory::RecordEdit);
    // The program's own writes into the input cells block the grid's signals.
    connect(inputGrid, &QTableWidget::itemChanged, this, [this] { MarkOutputsOutOfDate(); });
    connect(inputSide->HintBox(), &QCheckBox::toggled, this, &MainWindow::ShowInputHints);
    connect(outputSide->HintBox(), &QCheckBox::toggled, this, &MainWindow::ShowOutputHints);
    QAction* copyReport = outputGrid->ContextMenu()->addAction(T("frmmain.message23", "Copy sizing report"), this, [this] {
        QGuiApplication::clipboard()->setText(QString::fromStdString(report::Text(Report())));
    });
    copyReport->setObjectName("CopyReportAction");

    picture = circuitSide->Picture();
    partsPanel = circuitSide->Parts();
    calculateButton = circuitSide->CalculateButton();
    resetButton = circuitSide->ResetButton();
    connect(calculateButton, &QPushButton::clicked, this, &MainWindow::Calculate);
    connect(resetButton, &QPushButton::clicked, this, &MainWindow::ResetValues);
    connect(partsPanel, &StandardPartsPanel::PartsFound, this, &MainWindow::RunWaitingCommand);
    connect(partsPanel, &StandardPartsPanel::SearchStopped, this, [this] { waitingCommand = nullptr; });

    setCentralWidget(central);
    // Tab leaves the input grid for Calculate.
    setTabOrder(moduleList, inputSide->HintBox());
    setTabOrder(inputSide->HintBox(), inputGrid);
    setTabOrder(inputGrid, calculateButton);
    setTabOrder(calculateButton, resetButton);
    setTabOrder(resetButton, outputSide->HintBox());
    setTabOrder(outputSide->HintBox(), outputGrid);
    QWidget* previous = outputGrid;
    for (QWidget* next : partsPanel->TabOrder()) {
        setTabOrder(previous, next);
        previous = next;
    }

    status = new MainStatusBar(this);
    setStatusBar(status);
}

void MainWindow::DescribeControls() {
    Describe(moduleList, T("tform1.combobox1.accessiblename", "Circuit type"),
             T("tform1.combobox1.accessibledescription", "The circuit to size; its picture and values follow the choice"));
    Describe(valueSplitter, T("tform1.pairsplitter1.accessiblename", "Values"),
             T("tform1.pairsplitter1.accessibledescription", "Initial values above, calculated values below"));
    Describe(menuBar(), T("tform1.mainmenu1.accessiblename", "Menu"),
             T("tform1.mainmenu1.accessibledescription", "File, Operation, Configuration and Help commands"));
}

// --- start-up -------------------------------------------------------------------

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown) return;
    shown = true;
    const int total = valueSplitter->height() - valueSplitter->handleWidth();
    valueSplitter->setSizes({SplitterTop, std::max(0, total - SplitterTop)});
    const int width = bodySplitter->width() - bodySplitter->handleWidth();
    bodySplitter->setSizes({SplitterWidth, std::max(0, width - SplitterWidth)});
    circuitSide->SplitForParts();
    StartUp();
}

QString MainWindow::ProgramTitle() const {
    return about ? about->TitleText() : QStringLiteral("Quorvandelistrand v") + commonproc::ProgramVersion;
}

QString MainWindow::ProgramLine() const { return ProgramTitle() + " " + QStringLiteral(VONDRELLEX_COPYRIGHT); }

void MainWindow::StartUp() {
    using commonproc::UserSettings;
    commonproc::PrepareFolders();
    commonproc::GetDefaultLanguage();
    commonproc::GetProgramFolder();
    commonproc::ReadUserConfig();
    dialogs::SetApplicationTitle(ProgramTitle());

    if (firstArgument == "-o" || firstArgument == "--offline") UserSettings.OfflineMode = true;
    ShowConnectionMode();
    partsPanel->LoadChoices();
    inputSide->HintBox()->setChecked(UserSettings.Hint1);
    outputSide->HintBox()->setChecked(UserSettings.Hint2);
    if (!UserSettings.OfflineMode && commonproc::NewVersionAvailable())
        SetNoticeText(" " + T("frmmain.message05", "New version is available. Please visit Zelvarion's homepage!"));

    modulelist::LoadModuleNames();
    FillModuleList();
    moduleList->setCurrentIndex(0);
    ChangeModule();
    SetWorkModified(false);
    history->Start();
}

void MainWindow::ShowConnectionMode() {
    const bool offline = commonproc::UserSettings.OfflineMode;
    SetConnectionText(" " + (offline ? T("frmmain.message03", "Off-line") : T("frmmain.message04", "On-line")));
    SetNetworkCommandsEnabled(!offline);
}

// The module names sorted by the rules of the language they are in.
void MainWindow::FillModuleList() {
    struct Item {
        QString name, id;
    };
    std::vector<Item> items;
    for (int m = 0; m < circuits::Count; ++m) {
        const std::string_view id = circuits::Registry[m]->id;
        items.push_back({QString::fromStdString(modulelist::ModuleNames[m]),
                         QString::fromUtf8(id.data(), static_cast<qsizetype>(id.size()))});
    }
    const QString language = QString::fromStdString(translator::Language());
    QCollator collator(language.isEmpty() ? QLocale() : QLocale(language));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(items.begin(), items.end(),
                     [&](const Item& a, const Item& b) { return collator.compare(a.name, b.name) < 0; });
    moduleList->clear();
    for (const Item& item : items) moduleList->addItem(item.name, item.id);
}

void MainWindow::SetConnectionText(const QString& text) { status->SetConnectionText(text); }
void MainWindow::SetNoticeText(const QString& text) { status->SetNoticeText(text); }

void MainWindow::SetNetworkCommandsEnabled(bool enabled) {
    menu->SetNetworkCommandsEnabled(enabled);
}

QString MainWindow::ConnectionText() const { return status->ConnectionText(); }
QString MainWindow::NoticeText() const { return status->NoticeText(); }
QString MainWindow::SavedNotice() const { return status->SavedNotice(); }

// --- the sizing work ------------------------------------------------------------

void MainWindow::SetWorkModified(bool modified) {
    workModified = modified;
    if (!modified) history->Stack()->setClean();
    setWindowTitle(modified ? Caption() + "*" : Caption());
}

// The save question before a command drops the typed work: true when the
// command may go on (nothing to save, No, or Yes and the report saved);
// false after Cancel, a cancelled file dialog or a failed save.
bool MainWindow::AskToSaveWork() {
    inputGrid->CommitEditing();
    if (!workModified) return true;
    switch (dialogs::Current().AskYesNoCancel(T("frmmain.message14", "Do you want to save your work?"))) {
    case dialogs::Answer::Yes:
        return SaveReport();
    case dialogs::Answer::No:
        return true;
    case dialogs::Answer::Cancel:
        break;
    }
    return false;
}

// The module's circuit picture; the status bar says when it is missing.
void MainWindow::ShowPicture() {
    const bool loaded = picture->LoadFromFile(
        QString::fromStdString(calculation::FigureFile(commonproc::ProgramFolder.str().toStdString(), *current)));
    if (!loaded) picture->Clear();
    status->ShowPictureMissing(!loaded);
}

// The Hint boxes are the settings Hint1 and Hint2.
void MainWindow::ShowInputHints(bool shown) {
    commonproc::UserSettings.Hint1 = shown;
    inputSide->ShowHints(shown);
}

void MainWindow::ShowOutputHints(bool shown) {
    commonproc::UserSettings.Hint2 = shown;
    outputSide->ShowHints(shown);
}

void MainWindow::MarkInputEdited() {
    if (!workModified) SetWorkModified(true);
}

void MainWindow::Calculate() {
    inputGrid->CommitEditing();
    const std::optional<calculation::Reading> inputs = ReadInputs();
    if (!inputs) {
        MarkOutputsOutOfDate();
        return;
    }
    calculation::Calculation calculated = calculation::Calculation::OfReading(*current, *inputs, partsPanel->Choices());
    if (calculated.Refused()) {  // the old results stay, out of date
        MarkOutputsOutOfDate();
        dialogs::Current().ShowMessage(
            QString::fromStdString(calculation::FailureText(calculated, LocaleNotation().decimal)));
        return;
    }
    history->Sync();  // the cells as read, written back
    ShowOutputs(calculated);
    if (calculated.Ok()) {
        partsPanel->Show(std::move(calculated));
        return;
    }
    partsPanel->Clear();
    MarkOutputsOutOfDate();
    dialogs::Current().ShowMessage(
        QString::fromStdString(calculation::FailureText(calculated, LocaleNotation().decimal)));
}

std::optional<calculation::Result> MainWindow::ShownResult() const {
    const calculation::Calculation* shown = partsPanel->Shown();
    if (!shown) return std::nullopt;
    return calculation::Of(*shown);
}

// Reads every Value cell in order. A cell that is not a number stops the
// command: the message names its row, and the cell is opened with its text
// selected, to be mended in place. The cells read are written back as
// numbers::ShownInput allows (never as another value).
std::optional<calculation::Reading> MainWindow::ReadInputs() {
    std::vector<std::string> texts;
    for (int row = 0; row < inputGrid->rowCount(); ++row)
        texts.push_back(inputGrid->item(row, ValueColumn)->text().toStdString());
    const calculation::Reading reading = calculation::Read(*current, texts, LocaleNotation());
    {
        const QSignalBlocker programWrite(inputGrid);  // not an edit of the user's
        for (int row = 0; row < reading.badRow.value_or(inputGrid->rowCount()); ++row)
            inputGrid->item(row, ValueColumn)->setText(QString::fromStdString(reading.shown[row]));
    }
    if (!reading.Ok()) {
        RefuseInput(*reading.badRow, reading.reason);
        return std::nullopt;
    }
    return reading;
}

void MainWindow::RefuseInput(int row, const std::string& reason) {
    const QString symbol = DescriptorText(Descriptor(*current, true, row), 1);
    dialogs::Current().ShowMessage(T("frmmain.message15", "Bad value, fix it") + ": " + symbol + " \u2014 " +
                                   QString::fromStdString(reason));
    inputGrid->setFocus();
    inputGrid->setCurrentCell(row, ValueColumn);
    inputGrid->editItem(inputGrid->item(row, ValueColumn));
    if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) editor->selectAll();
}

// The calculation's outputs in the output grid. A resistance's tooltip names
// the standard values around it; a negative one is marked, with its cause.
void MainWindow::ShowOutputs(const calculation::Calculation& calculated) {
    const std::string tipHeading = T("frmmain.message21", "Nearest standard values:").toStdString();
    outputSide->MarkOutOfDate({});
    for (int row = 0; row < outputGrid->rowCount() && row < modulelist::MaxRows; ++row) {
        const double value = calculated.OutputValues()[row];
        const std::string unit = descriptor::DescriptorField(Descriptor(*current, false, row), 2);
        const bool ohms = unit == "\u03a9";
        const QString text = QString::fromStdString(
            numbers::FormatQuantity(value, unit, LocaleNotation().decimal, numbers::Digits::Shown));
        if (ohms && value < 0)
            outputSide->ShowValue(row, text,
                                  T("frmmain.message26", "No passive resistor has a negative value.") + "\n" +
                                      QString::fromStdString(inputcell::NegativeResistanceCause(*current, calculated.InputValues())),
                                  ValuePanel::Look::Impossible);
        else if (ohms)
            outputSide->ShowValue(row, text,
                                  QString::fromStdString(standardtip::NearestValuesText(
                                      value, tipHeading, LocaleNotation().decimal)),
                                  ValuePanel::Look::Plain);
        else
            outputSide->ShowValue(row, text, {}, ValuePanel::Look::Plain);
    }
}

// From the first edit of an initial value until the next successful
// calculation, the results on screen belong to other values.
void MainWindow::MarkOutputsOutOfDate() {
    if (outputSide->IsOutOfDate()) return;
    const QString note =
        T("frmmain.message32", "Out of date: these results do not belong to the initial values shown. Calculate again (F3).");
    outputSide->MarkOutOfDate(note);
    partsPanel->MarkOutOfDate(note);
}

void MainWindow::ResetValues() {
    if (!AskToSaveWork()) return;
    const InputState before = ShownInputs();
    inputSide->SetAllValues(QStringLiteral("0"));
    outputSide->SetAllValues(QStringLiteral("0"));
    partsPanel->Clear();
    history->Record(T("frmedit.message02", "Reset"), before);
    SetWorkModified(false);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (AskToSaveWork())
        event->accept();
    else
        event->ignore();  // the work stays on screen
}

// --- the sizing report ------------------------------------------------------------

// The record of what the window shows (nothing calculated yet: every
// output 0), with the inputs as typed.
report::SizingReport MainWindow::Report() const {
    std::vector<std::string> typed;
    for (int row = 0; row < inputGrid->rowCount(); ++row)
        typed.push_back(inputGrid->item(row, ValueColumn)->text().toStdString());
    const calculation::Calculation* shown = partsPanel->Shown();
    return calculation::Report(shown ? calculation::Of(*shown) : calculation::Uncalculated(*current), typed,
                               outputSide->OutOfDateNote().toStdString(), LocaleNotation().decimal,
                               ProgramLine().toStdString());
}

bool MainWindow::SaveReport() {
    inputGrid->CommitEditing();
    return RunsNow([this] { WriteReport(); }) && WriteReport();
}

bool MainWindow::WriteReport() {
    dialogs::FileRequest request;
    request.title = T("frmmain.message06", "Save result to file");
    request.filter = dialogs::QtFilter(T("frmmain.message07", "text files (*.txt)|*.txt| all files (*.*)|*.*|"));
    request.folder = commonproc::UserFolder.str();
    request.proposedName = QStringLiteral("result.txt");
    const auto chosen = dialogs::Current().ChooseSaveFile(request);
    if (!chosen || chosen->isEmpty()) return false;
    const QString path = *chosen;
    if (QFileInfo::exists(path) && !dialogs::Current().AskYesNo(T("frmmain.message09", "File exists, overwrite?")))
        return false;

    if (QString reason; !commonproc::WriteFileReplacing(path, QByteArray::fromStdString(report::Text(Report())), &reason)) {
        dialogs::Current().ShowError(commonproc::WriteErrorText(path, reason));
        return false;
    }
    SetWorkModified(false);
    return true;
}

// While a search runs a command never waits for it here: when the user
// chooses to wait, `later` is kept and runs once the panel shows the parts.
bool MainWindow::RunsNow(const std::function<void()>& later) {
    waitingCommand = nullptr;  // the newest command is the one that waits
    if (!partsPanel->Searching()) return true;
    switch (dialogs::Current().AskYesNoCancel(T("frmmain.message50",
                                                "The standard parts are still being searched. Wait for them (Yes), "
                                                "or go on without them (No)?"))) {
    case dialogs::Answer::Yes:
        if (!partsPanel->Searching()) return true;  // it ended while the question was open
        waitingCommand = later;
        return false;
    case dialogs::Answer::No:
        return true;
    case dialogs::Answer::Cancel:
        break;
    }
    return false;
}

void MainWindow::RunWaitingCommand() {
    if (const std::function<void()> command = std::exchange(waitingCommand, nullptr)) command();
}

calculation::ReportPage MainWindow::Page() const {
    calculation::ReportPage page;
    page.separator = LocaleNotation().decimal;
    page.date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    page.picture = calculation::FigureFile(commonproc::ProgramFolder.str().toStdString(), *current);
    page.programLine = ProgramLine().toStdString();
    return page;
}

void MainWindow::ExportNetlist() { Export(Exporter::Kind::Netlist); }
void MainWindow::ExportPdf() { Export(Exporter::Kind::Pdf); }
void MainWindow::ExportPartsList() { Export(Exporter::Kind::PartsList); }

void MainWindow::Export(Exporter::Kind kind) {
    const auto command = [this, kind] { exporter->Export(kind, ShownResult(), Page()); };
    if (RunsNow(command)) command();
}

void MainWindow::PrintReport() {
    const auto command = [this] { exporter->Print(ShownResult(), Page()); };
    if (RunsNow(command)) command();
}

// --- menu commands -------------------------------------------------------------------

void MainWindow::Quit() {
    if (close()) QCoreApplication::quit();
}

void MainWindow::OpenPreferences() {
    if (!preferences) return;
    preferences->show();
    preferences->raise();
    preferences->activateWindow();
}

void MainWindow::SaveSettings() { commonproc::WriteUserConfig(); }

// The help page at the section of the circuit on screen: in the window's
// language when there is a page in it, else in that of the language code,
// else in English.
void MainWindow::OpenHelp() {
    commonproc::OpenInBrowser(commonproc::HelpPageAddress(
        {QString::fromStdString(translator::Language()).left(2), commonproc::UserSettings.LanguageCode.str()},
        QString::fromUtf8(current->id.data(), static_cast<qsizetype>(current->id.size()))));
}

void MainWindow::SearchNewVersion() {
    if (commonproc::UserSettings.OfflineMode) return;
    if (commonproc::NewVersionAvailable())
        dialogs::Current().ShowMessage(
            T("frmmain.message05", "New version is available. Please visit Zelvarion's homepage!"));
    else
        dialogs::Current().ShowMessage(T("frmmain.message16", "There is not newer version."));
}

void MainWindow::OpenBugReport() {
    const QString page = commonproc::UserSettings.LanguageCode.str() == "hu" ? "/zelvarion/bugreport_hu.php"
                                                                              : "/zelvarion/bugreport_en.php";
    commonproc::OpenInBrowser(QStringLiteral("http://" VONDRELLEX_SERVER) + page);
}

void MainWindow::ShowAbout() {
    if (about) about->exec();
}
