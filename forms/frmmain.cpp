/*
 * The main window of a circuit sizing tool: a combo box picks a module, whose input and output
 * descriptors fill two ValueGrids (values to type above, read-only results below), and whose
 * picture is loaded into a PictureBox. On the first show, FormShow reads the settings and module
 * names, selects the first module, and lets ComboBox1Change fill both grids. Calculate parses each
 * input cell into modulelist, runs the module, then writes each output and, for resistances, a
 * tooltip listing nearby standard values. CurrentModule indexes every modulelist table, and
 * WorkModified, shown as "*" in the title, drives the save prompts. CommitEditing is called before
 * any cell is read, so the text in an open editor is counted.
 */
#include "frmmain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QCloseEvent>
#include <QCollator>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/commonproc.h"
#include "common/descriptor.h"
#include "common/dialogs.h"
#include "common/numbers.h"
#include "forms/frmabout.h"
#include "forms/frmpref.h"
#include "formtext.h"
#include "modules/eseries.h"
#include "modules/modulelist.h"

namespace {

// Grid columns: 0 holds the name and unit, ValueColumn holds the number, and DescriptionColumn
// holds the hint text, which is collapsed to width 0 unless its Hint box is checked.
constexpr int ValueColumn = 1;
constexpr int DescriptionColumn = 2;
// Width in pixels of the value column while the hint is shown; the description column gets
// whatever is left.
constexpr int HintValueWidth = 100;
constexpr int SymbolWidth = 15;  // values of the report start in column 18

// Returns one field of a descriptor string; callers use field 1 for the symbol, 2 for the unit, 3
// for the description and 4 for the name cell.
QString Field(const std::string& descriptor, std::uint8_t mode) {
    return QString::fromStdString(descriptor::DescriptorField(descriptor, mode));
}

// Uses the current locale's decimal point, so results look like the numbers the user types.
QString Format(double value) {
    return QString::fromStdString(numbers::FormatNumber(value, QLocale().decimalPoint().toStdString()));
}

// Picks the input or output name table and returns the entry for this module and row; callers keep
// row below modulelist::MaxRows.
const std::string& Descriptor(std::uint8_t module, bool inputs, int row) {
    return (inputs ? modulelist::InputNames : modulelist::OutputNames)[module][row];
}

// Takes the desktop theme icon by name and falls back to the style's standard pixmap where the
// theme has no such icon.
QIcon MenuIcon(const char* themeName, QStyle::StandardPixmap fallback) {
    return QIcon::fromTheme(QString::fromLatin1(themeName), QApplication::style()->standardIcon(fallback));
}

}  // namespace

// --- ValueGrid, PictureBox --------------------------------------------------

ValueGrid::ValueGrid(int rows, int columns, QWidget* parent) : QTableWidget(rows, columns, parent) {
    // The menu is a child of the grid, which owns it; TForm1 later adds its own report item to the
    // results grid's copy of this menu.
    contextMenu = new QMenu(this);
    contextMenu->setObjectName("ContextMenu");
    copyAction = contextMenu->addAction(T("frmmain.message22", "Copy"), this, &ValueGrid::CopySelection);
    copyAction->setObjectName("CopyAction");
    // The shortcut shown next to Copy in the menu; the key itself is handled in keyPressEvent.
    copyAction->setShortcut(QKeySequence::Copy);
}

// Copies the bounding rectangle of the selection as tab-separated rows, each ending in a newline.
// Unselected cells inside the rectangle become empty fields, so the columns stay aligned. Example:
// with cells a,b,c,d selected in rows 0–1 and columns 0–1, the result is "a\tb\nc\td\n". An empty
// selection returns an empty string.
QString ValueGrid::SelectedText() const {
    const QModelIndexList selected = selectedIndexes();
    if (selected.isEmpty()) return {};
    // The start values lie outside the grid, so the first index sets all four bounds.
    int top = rowCount(), bottom = -1, left = columnCount(), right = -1;
    for (const QModelIndex& i : selected) {
        top = std::min(top, i.row());
        bottom = std::max(bottom, i.row());
        left = std::min(left, i.column());
        right = std::max(right, i.column());
    }
    QStringList lines;
    for (int r = top; r <= bottom; ++r) {
        QStringList cells;
        for (int c = left; c <= right; ++c) {
            // Skips hidden columns and the description column while it is collapsed to width 0, so
            // the copy matches what is on screen.
            if (isColumnHidden(c) || columnWidth(c) == 0) continue;
            const QTableWidgetItem* cell = item(r, c);
            cells << (cell && cell->isSelected() ? cell->text() : QString());
        }
        lines << cells.join('\t');
    }
    return lines.join('\n') + '\n';
}

void ValueGrid::CopySelection() const {
    const QString text = SelectedText();
    // An empty selection leaves the clipboard as it was.
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

void ValueGrid::keyPressEvent(QKeyEvent* event) {
    // Handles Copy here before QTableWidget sees it, so the key copies the whole rectangle from
    // SelectedText.
    if (event == QKeySequence::Copy) {
        CopySelection();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void ValueGrid::contextMenuEvent(QContextMenuEvent* event) {
    // Copy is enabled only when something is selected; popup does not block.
    copyAction->setEnabled(!selectedIndexes().isEmpty());
    contextMenu->popup(event->globalPos());
    event->accept();
}

// Writes the text of an open item editor into its cell and closes the editor, so later reads of
// the cells see what was typed. When nothing is being edited, this does nothing.
void ValueGrid::CommitEditing() {
    if (state() != QAbstractItemView::EditingState) return;
    // The editor is the focused widget inside the grid; the grid itself is excluded.
    if (QWidget* editor = QApplication::focusWidget(); editor && editor != this && isAncestorOf(editor)) {
        commitData(editor);
        // Goes through the override below, so this also emits EditingDone.
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void ValueGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Every editor close, whatever its hint, emits EditingDone; TForm1 marks the work as modified
    // on it.
    QTableWidget::closeEditor(editor, hint);
    emit EditingDone();
}

bool PictureBox::LoadFromFile(const QString& path) {
    QImage loaded;
    // When loading fails, the previous image is kept; ComboBox1Change clears it itself.
    if (!loaded.load(path)) return false;
    image = loaded;
    update();
    return true;
}

void PictureBox::Clear() {
    image = QImage();
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (image.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Scales to fit and keeps the aspect ratio, then centres the result. Example: a 400×300 image
    // in a 200×200 box is drawn at 200×150 from (0,25).
    const QSize fitted = image.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.drawImage(target, image);
}

// --- TForm1 ---------------------------------------------------------------

TForm1::TForm1(const QString& firstArgument, QWidget* parent)
    : QMainWindow(parent), firstArgument(firstArgument) {
    setObjectName("Form1");
    setWindowTitle(Caption());
    // The controls must exist before the menu and the accessibility texts refer to them.
    BuildControls();
    BuildMenu();
    DescribeControls();
    resize(682, 457);
    // The starting size is also the smallest size the window may take.
    setMinimumSize(682, 457);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TForm1::~TForm1() {
    // An editor still open in the grid closes while the children go; its
    // signal must not reach a window that is half destroyed.
    StringGrid1->disconnect(this);
}

QString TForm1::Caption() {
    return T("tform1.caption", "Quorvandelistrand [Zelvarion series]");
}

void TForm1::SetDialogs(TForm2* aboutDialog, TForm4* preferencesDialog) {
    // The dialogs are not owned here. While they are null, About and Settings do nothing and
    // AboutTitle uses its own text.
    about = aboutDialog;
    preferences = preferencesDialog;
}

void TForm1::BuildControls() {
    auto* central = new QWidget(this);
    central->setObjectName("CentralWidget");
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    ComboBox1 = new QComboBox(central);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setEditable(false);
    layout->addWidget(ComboBox1);
    // activated also fires when the item already shown is picked again; the index check stops that
    // from asking to save and reloading the module.
    connect(ComboBox1, &QComboBox::activated, this, [this](int index) {
        if (index != shownModuleIndex) ComboBox1Change();
    });

    auto* body = new QHBoxLayout;
    body->setSpacing(4);
    layout->addLayout(body, 1);

    PairSplitter1 = new QSplitter(Qt::Vertical, central);
    PairSplitter1->setObjectName("PairSplitter1");
    PairSplitter1->setFixedWidth(320);
    PairSplitter1->setChildrenCollapsible(false);
    body->addWidget(PairSplitter1);

    // Builds one splitter pane: a bold heading, a Hint box on the right and a three-column grid.
    // The reference parameters set the member pointers.
    auto makeSide = [this](const char* panelName, QLabel*& heading, const char* headingName, const char* headingId,
                           const char* headingText, QCheckBox*& hint, const char* hintName, const char* hintId,
                           const char* hintText, ValueGrid*& grid, const char* gridName) {
        auto* panel = new QWidget(PairSplitter1);
        panel->setObjectName(panelName);
        auto* v = new QVBoxLayout(panel);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(2);
        auto* top = new QHBoxLayout;
        heading = new QLabel(T(headingId, headingText), panel);
        heading->setObjectName(headingName);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        hint = new QCheckBox(T(hintId, hintText), panel);
        hint->setObjectName(hintName);
        hint->setLayoutDirection(Qt::RightToLeft);  // the box right of its caption
        top->addWidget(heading);
        top->addStretch(1);
        top->addWidget(hint);
        v->addLayout(top);

        grid = new ValueGrid(0, 3, panel);
        grid->setObjectName(gridName);
        grid->setHorizontalHeaderLabels({T("tform1.grid.column0", "Name [unit]"), T("tform1.grid.column1", "Value"),
                                         T("tform1.grid.column2", "Description")});
        grid->verticalHeader()->hide();
        // A zero minimum lets the row height be set from the font height plus 6 pixels.
        grid->verticalHeader()->setMinimumSectionSize(0);
        grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
        // A zero minimum lets the description column be collapsed to width 0, which is how the
        // hint is hidden.
        grid->horizontalHeader()->setMinimumSectionSize(0);
        grid->horizontalHeader()->setHighlightSections(false);
        grid->horizontalHeader()->setSectionsClickable(false);
        grid->horizontalHeader()->setStyleSheet(
            "QHeaderView::section { background-color: rgb(184, 191, 228); color: black;"
            " border: 0px; border-right: 1px solid gray; border-bottom: 1px solid gray; padding: 2px 4px; }");
        grid->setShowGrid(true);
        grid->setFrameShape(QFrame::Box);
        // A contiguous selection is a single rectangle, which is the shape SelectedText copies.
        grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
        grid->setSelectionBehavior(QAbstractItemView::SelectItems);
        grid->setTabKeyNavigation(true);
        grid->setWordWrap(false);
        v->addWidget(grid, 1);
        return panel;
    };
    // Panel2 is created first, so it becomes the upper pane.
    Panel2 = makeSide("Panel2", Label3, "Label3", "tform1.label3.caption", "Initial values", CheckBox2, "CheckBox2",
                      "tform1.checkbox2.caption", "Hi&nt", StringGrid1, "StringGrid1");
    Panel1 = makeSide("Panel1", Label2, "Label2", "tform1.label2.caption", "Calculated values", CheckBox1, "CheckBox1",
                      "tform1.checkbox1.caption", "Hin&t", StringGrid2, "StringGrid2");
    // Only the input grid can be edited, and any key starts editing; FillGrid also locks every
    // cell except the values.
    StringGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    StringGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The divider starts 170 pixels from the top; growing the window grows
    // the lower side only.
    PairSplitter1->setStretchFactor(0, 0);
    PairSplitter1->setStretchFactor(1, 1);
    // Any editor close in the input grid marks the work as modified.
    connect(StringGrid1, &ValueGrid::EditingDone, this, &TForm1::StringGrid1EditingDone);
    // The results grid gets one more menu item that copies the full report, the same lines that
    // Save writes.
    QAction* copyReport = StringGrid2->ContextMenu()->addAction(T("frmmain.message23", "Copy sizing report"), this, [this] {
        QGuiApplication::clipboard()->setText(ReportLines().join('\n') + '\n');
    });
    copyReport->setObjectName("CopyReportAction");
    connect(CheckBox2, &QCheckBox::toggled, this, &TForm1::CheckBox2Change);
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Change);

    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    body->addLayout(right, 1);
    Panel3 = new QWidget(central);
    Panel3->setObjectName("Panel3");
    Panel3->setAutoFillBackground(true);
    QPalette white = Panel3->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel3->setPalette(white);
    auto* pictureLayout = new QVBoxLayout(Panel3);
    pictureLayout->setContentsMargins(2, 2, 2, 2);
    Image1 = new PictureBox(Panel3);
    Image1->setObjectName("Image1");
    // The Ignored policy keeps the picture's size from pushing the layout; paintEvent scales the
    // picture to whatever space it gets.
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    pictureLayout->addWidget(Image1);
    // Hidden; MenuItem14Click fills it with the report lines before saving.
    Memo1 = new QPlainTextEdit(Panel3);
    Memo1->setObjectName("Memo1");
    Memo1->hide();
    right->addWidget(Panel3, 1);

    auto* buttons = new QHBoxLayout;
    Button3 = new QPushButton(T("tform1.button3.caption", "Reset data (F2)"), central);
    Button3->setObjectName("Button3");
    Button1 = new QPushButton(T("tform1.button1.caption", "Calculate! (F3)"), central);
    Button1->setObjectName("Button1");
    QFont bold = Button1->font();
    bold.setBold(true);
    Button1->setFont(bold);
    for (auto* b : {Button3, Button1}) b->setMinimumSize(112, 25);
    buttons->addWidget(Button3);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    right->addLayout(buttons);
    // The buttons share their handlers with the Calculate (F3) and Reset (F2) menu items.
    connect(Button1, &QPushButton::clicked, this, &TForm1::MenuItem18Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::MenuItem17Click);

    setCentralWidget(central);

    statusBar()->setObjectName("StatusBar1");
    statusBar()->setSizeGripEnabled(true);
    connectionPanel = new QLabel(statusBar());
    connectionPanel->setObjectName("ConnectionPanel");
    // The connection text has a fixed width, and the notice takes the rest of the status bar.
    connectionPanel->setFixedWidth(80);
    noticePanel = new QLabel(statusBar());
    noticePanel->setObjectName("NoticePanel");
    statusBar()->addWidget(connectionPanel);
    statusBar()->addWidget(noticePanel, 1);
}

void TForm1::BuildMenu() {
    menuBar()->setObjectName("MainMenu1");
    auto menu = [this](const char* name, const char* id, const char* text) {
        QMenu* m = menuBar()->addMenu(T(id, text));
        m->setObjectName(name);
        return m;
    };
    // Adds a translated menu item with an optional shortcut and icon. WindowShortcut makes its key
    // work anywhere in this window but not in other windows.
    auto item = [this](QMenu* m, const char* name, const char* id, const char* text, void (TForm1::*handler)(),
                       QKeySequence shortcut = {}, QIcon icon = {}) {
        QAction* a = m->addAction(icon, T(id, text));
        a->setObjectName(name);
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    MenuItem1 = menu("MenuItem1", "tform1.menuitem1.caption", "&File");
    MenuItem14 = item(MenuItem1, "MenuItem14", "tform1.menuitem14.caption", "&Save to file..", &TForm1::MenuItem14Click,
                      QKeySequence(Qt::CTRL | Qt::Key_S), MenuIcon("document-save", QStyle::SP_DialogSaveButton));
    MenuItem1->addSeparator();
    MenuItem9 = item(MenuItem1, "MenuItem9", "tform1.menuitem9.caption", "&Quit", &TForm1::MenuItem9Click, {},
                     MenuIcon("application-exit", QStyle::SP_DialogCloseButton));

    MenuItem16 = menu("MenuItem16", "tform1.menuitem16.caption", "&Operation");
    MenuItem17 = item(MenuItem16, "MenuItem17", "tform1.menuitem17.caption", "Reset &initial values",
                      &TForm1::MenuItem17Click, QKeySequence(Qt::Key_F2),
                      MenuIcon("edit-clear", QStyle::SP_DialogResetButton));
    MenuItem18 = item(MenuItem16, "MenuItem18", "tform1.menuitem18.caption", "&Calculate!", &TForm1::MenuItem18Click,
                      QKeySequence(Qt::Key_F3));

    MenuItem10 = menu("MenuItem10", "tform1.menuitem10.caption", "&Configuration");
    MenuItem12 = item(MenuItem10, "MenuItem12", "tform1.menuitem12.caption", "Se&ttings..", &TForm1::MenuItem12Click,
                      {}, MenuIcon("preferences-system", QStyle::SP_FileDialogDetailedView));
    MenuItem19 = item(MenuItem10, "MenuItem19", "tform1.menuitem19.caption", "Save settin&gs",
                      &TForm1::MenuItem19Click);

    MenuItem5 = menu("MenuItem5", "tform1.menuitem5.caption", "&Help");
    MenuItem2 = item(MenuItem5, "MenuItem2", "tform1.menuitem2.caption", "&Index", &TForm1::MenuItem2Click,
                     QKeySequence(Qt::Key_F1), MenuIcon("help-contents", QStyle::SP_DialogHelpButton));
    MenuItem5->addSeparator();
    // This item and the bug report item are enabled only when online; see
    // SetNetworkCommandsEnabled.
    MenuItem15 = item(MenuItem5, "MenuItem15", "tform1.menuitem15.caption", "Search &new version",
                      &TForm1::MenuItem15Click, {}, MenuIcon("system-software-update", QStyle::SP_BrowserReload));
    MenuItem7 = item(MenuItem5, "MenuItem7", "tform1.menuitem7.caption", "On-line &bugreport",
                     &TForm1::MenuItem7Click, {}, MenuIcon("mail-send", QStyle::SP_MessageBoxWarning));
    MenuItem5->addSeparator();
    MenuItem6 = item(MenuItem5, "MenuItem6", "tform1.menuitem6.caption", "&About..", &TForm1::MenuItem6Click, {},
                     MenuIcon("help-about", QStyle::SP_MessageBoxInformation));
}

// Sets an accessible name and description, both translated, for each main control.
void TForm1::DescribeControls() {
    Describe(ComboBox1, T("tform1.combobox1.accessiblename", "Circuit type"),
             T("tform1.combobox1.accessibledescription", "The circuit to size; its picture and values follow the choice"));
    Describe(PairSplitter1, T("tform1.pairsplitter1.accessiblename", "Values"),
             T("tform1.pairsplitter1.accessibledescription", "Initial values above, calculated values below"));
    Describe(Panel2, T("tform1.panel2.accessiblename", "Initial values"),
             T("tform1.panel2.accessibledescription", "The values to type, with their Hint box"));
    Describe(Panel1, T("tform1.panel1.accessiblename", "Calculated values"),
             T("tform1.panel1.accessibledescription", "The results, with their Hint box"));
    Describe(Label3, T("tform1.label3.accessiblename", "Initial values"),
             T("tform1.label3.accessibledescription", "Heading of the values to type"));
    Describe(CheckBox2, T("tform1.checkbox2.accessiblename", "Hint for the initial values"),
             T("tform1.checkbox2.accessibledescription", "Shows the description column of the initial values"));
    Describe(StringGrid1, T("tform1.stringgrid1.accessiblename", "Initial values"),
             T("tform1.stringgrid1.accessibledescription",
               "Type the known values into the Value column; a decimal comma is accepted"));
    Describe(Label2, T("tform1.label2.accessiblename", "Calculated values"),
             T("tform1.label2.accessibledescription", "Heading of the results"));
    Describe(CheckBox1, T("tform1.checkbox1.accessiblename", "Hint for the calculated values"),
             T("tform1.checkbox1.accessibledescription", "Shows the description column of the calculated values"));
    Describe(StringGrid2, T("tform1.stringgrid2.accessiblename", "Calculated values"),
             T("tform1.stringgrid2.accessibledescription",
               "Results of the last calculation; a resistance's tooltip names the nearest standard values"));
    Describe(Panel3, T("tform1.panel3.accessiblename", "Circuit"),
             T("tform1.panel3.accessibledescription", "Picture of the circuit"));
    Describe(Image1, T("tform1.image1.accessiblename", "Circuit picture"),
             T("tform1.image1.accessibledescription", "Shows where each resistor, voltage and current of the circuit lies"));
    Describe(Button1, T("tform1.button1.accessiblename", "Calculate"),
             T("tform1.button1.accessibledescription", "Calculates the results from the initial values (F3)"));
    Describe(Button3, T("tform1.button3.accessiblename", "Reset data"),
             T("tform1.button3.accessibledescription", "Sets every value to 0 (F2)"));
    Describe(connectionPanel, T("tform1.connectionpanel.accessiblename", "Connection"),
             T("tform1.connectionpanel.accessibledescription", "Whether the program may use the network"));
    Describe(noticePanel, T("tform1.noticepanel.accessiblename", "Notice"),
             T("tform1.noticepanel.accessibledescription", "News about a new version or a missing picture"));
    Describe(menuBar(), T("tform1.mainmenu1.accessiblename", "Menu"),
             T("tform1.mainmenu1.accessibledescription", "File, Operation, Configuration and Help commands"));
}

// --- start-up -----------------------------------------------------------------

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Runs once. The splitter's height is known only after the first layout, so the top pane gets
    // 170 pixels and the lower pane the rest, minus the handle. Example: with a height of 380 and
    // a 5-pixel handle, the sizes are 170 and 205.
    if (!shown) {
        shown = true;
        const int total = PairSplitter1->height() - PairSplitter1->handleWidth();
        PairSplitter1->setSizes({170, std::max(0, total - 170)});
        FormShow();
    }
}

QString TForm1::AboutTitle() const {
    // Takes the title text from the About dialog when it is set; otherwise builds it from the
    // program version.
    return about ? about->TitleText() : QStringLiteral("Quorvandelistrand v") + commonproc::ProgramVersion;
}

void TForm1::FormShow() {
    using commonproc::UserSettings;
    // Folders, language and program folder are set up before the user configuration is read;
    // everything below depends on the settings read here.
    commonproc::PrepareFolders();
    commonproc::GetDefaultLanguage();
    commonproc::GetProgramFolder();
    commonproc::ReadUserConfig();

    QGuiApplication::setApplicationDisplayName(AboutTitle());

    // The command-line flag can only turn off-line mode on; it never turns it off.
    if (firstArgument == "-o" || firstArgument == "--offline") UserSettings.OfflineMode = true;
    SetConnectionText(" " + (UserSettings.OfflineMode ? T("frmmain.message03", "Off-line")
                                                       : T("frmmain.message04", "On-line")));
    SetNetworkCommandsEnabled(!UserSettings.OfflineMode);

    // The boxes take the saved hint choices; the widths are applied later by ComboBox1Change.
    CheckBox2->setChecked(UserSettings.Hint1);
    CheckBox1->setChecked(UserSettings.Hint2);

    // The version check is made only when on-line.
    if (!UserSettings.OfflineMode && commonproc::NewVersionAvailable())
        noticePanel->setText(" " + T("frmmain.message05", "New version is available. Please visit Zelvarion's homepage!"));

    modulelist::LoadModuleNames();

    QStringList names;
    for (const auto& name : modulelist::ModuleNames)
        if (!name.empty()) names << QString::fromStdString(name);
    // Sorted by the rules of the language the names are in.
    const QString language = QString::fromStdString(translator::Language());
    // Without a language, the default locale is used; stable_sort keeps names that compare equal
    // in table order.
    QCollator collator(language.isEmpty() ? QLocale() : QLocale(language));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(),
                     [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    ComboBox1->clear();
    ComboBox1->addItems(names);
    // setCurrentIndex does not emit activated, so the module is loaded by the direct call below.
    ComboBox1->setCurrentIndex(0);
    ComboBox1Change();
    // The work loaded at start counts as unchanged.
    SetWorkModified(false);
}

void TForm1::SetConnectionText(const QString& text) { connectionPanel->setText(text); }

void TForm1::SetNetworkCommandsEnabled(bool enabled) {
    MenuItem15->setEnabled(enabled);
    MenuItem7->setEnabled(enabled);
}

QString TForm1::ConnectionText() const { return connectionPanel->text(); }
QString TForm1::NoticeText() const { return noticePanel->text(); }

// --- the sizing work ------------------------------------------------------------

void TForm1::SetWorkModified(bool modified) {
    WorkModified = modified;
    // Only the title shows the state; the flag itself is read by AskToSave.
    setWindowTitle(modified ? Caption() + "*" : Caption());
}

void TForm1::AskToSave() {
    // A "yes" saves through MenuItem14Click, which clears the flag only when the file is written.
    // Callers clear the flag afterwards anyway, so a "no" or a failed save discards the edits.
    if (WorkModified && dialogs::Current().AskYesNo(T("frmmain.message14", "Do you want to save your work?")))
        MenuItem14Click();
}

void TForm1::ComboBox1Change() {
    // The open editor is committed first, so its edit counts before the save question.
    StringGrid1->CommitEditing();
    AskToSave();
    SetWorkModified(false);

    const std::string picked = ComboBox1->currentText().toStdString();
    int module = 0;
    while (module < modulelist::MaxModules - 1 && modulelist::ModuleNames[module] != picked) ++module;
    CurrentModule = static_cast<std::uint8_t>(module);
    shownModuleIndex = ComboBox1->currentIndex();

    const QString noPicture = T("frmmain.message13", " No picture!");
    // Two-digit, one-based number: CurrentModule 4 gives "05" and the file figures/module_05.png
    // in the program folder.
    const QString nn = QStringLiteral("%1").arg(CurrentModule + 1, 2, 10, QLatin1Char('0'));
    if (Image1->LoadFromFile(commonproc::ProgramFolder.str() + "figures/module_" + nn + ".png")) {
        // A missing picture replaces the notice; the earlier notice is restored when a module with
        // a picture is shown.
        if (noticePanel->text() == noPicture) noticePanel->setText(SavedNotice);
    } else {
        // The notice is saved only when the no-picture note is not already showing, so two missing
        // pictures in a row do not overwrite the saved notice.
        if (noticePanel->text() != noPicture) SavedNotice = noticePanel->text();
        noticePanel->setText(noPicture);
        Image1->Clear();
    }

    // Each grid is filled before its hint widths are applied, because FillGrid resets the widths
    // to the hint-off layout.
    FillGrid(StringGrid1, true);
    CheckBox2Change();
    FillGrid(StringGrid2, false);
    CheckBox1Change();
}

// Rebuilds the rows from the module's descriptors and skips empty ones. Every value starts at "0",
// and each description cell also carries its text as a tooltip.
void TForm1::FillGrid(ValueGrid* grid, bool inputs) {
    grid->setRowCount(0);
    for (int r = 0; r < modulelist::MaxRows; ++r) {
        const std::string& d = Descriptor(CurrentModule, inputs, r);
        if (d.empty()) continue;
        const int row = grid->rowCount();
        grid->insertRow(row);
        const QString texts[3] = {Field(d, 4), QStringLiteral("0"), Field(d, 3)};
        for (int c = 0; c < 3; ++c) {
            auto* cell = new QTableWidgetItem(texts[c]);
            // Only the value cells of the input grid stay editable.
            if (!inputs || c != ValueColumn) cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            if (c == DescriptionColumn) cell->setToolTip(texts[c]);  // the whole text where the column is narrow
            grid->setItem(row, c, cell);
        }
    }
    if (inputs && grid->rowCount() > 0) grid->setCurrentCell(0, ValueColumn);  // typing starts at once
    // The name column fits its content, the description collapses, and the value column takes the
    // rest. Example: a 300-pixel viewport with a 120-pixel name column leaves 180 pixels for the
    // value.
    grid->resizeColumnsToContents();
    grid->setColumnWidth(DescriptionColumn, 0);
    grid->setColumnWidth(ValueColumn, grid->viewport()->width() - grid->columnWidth(0));
}

void TForm1::ShowHint(ValueGrid* grid, bool shown) {
    // The space right of the name column. Example: 300 minus 120 is 180. With the hint shown, the
    // value gets 100 and the description 80; a negative share is clamped to 0.
    const int width = grid->viewport()->width() - grid->columnWidth(0);
    if (shown) {
        grid->setColumnWidth(ValueColumn, HintValueWidth);
        grid->setColumnWidth(DescriptionColumn, std::max(0, width - HintValueWidth));
    } else {
        grid->setColumnWidth(DescriptionColumn, 0);
        grid->setColumnWidth(ValueColumn, width);
    }
}

void TForm1::CheckBox2Change() {
    // The choice is stored in UserSettings as well as applied.
    commonproc::UserSettings.Hint1 = CheckBox2->isChecked();
    ShowHint(StringGrid1, CheckBox2->isChecked());
}

void TForm1::CheckBox1Change() {
    commonproc::UserSettings.Hint2 = CheckBox1->isChecked();
    ShowHint(StringGrid2, CheckBox1->isChecked());
}

void TForm1::StringGrid1EditingDone() {
    // Any editor close counts as a change, even one with the text left as it was.
    if (!WorkModified) SetWorkModified(true);
}

void TForm1::MenuItem18Click() {
    StringGrid1->CommitEditing();
    // Reads the inputs in row order; the first bad value shows a message and stops. The inputs
    // before it have already been sent, and the results are left unchanged.
    for (int row = 0; row < StringGrid1->rowCount(); ++row) {
        QTableWidgetItem* cell = StringGrid1->item(row, ValueColumn);
        QString text = cell->text();
        // An empty cell counts as 0, and only the first MaxText characters are parsed.
        if (text.isEmpty()) text = QStringLiteral("0");
        const QString symbol = Field(Descriptor(CurrentModule, true, row), 1);

        double x = 0;
        switch (numbers::ReadNumber(text.left(commonproc::MaxText).toStdString(), x)) {
        case numbers::ReadResult::OutOfRange:
            // The cell keeps what the user typed, so the number can be mended.
            dialogs::Current().ShowMessage(T("frmmain.message19", "Value out of range, fix it") + ": " + symbol);
            return;
        case numbers::ReadResult::NotANumber:
            // The text that is not a number is replaced by "0" and not sent to the module.
            cell->setText(QStringLiteral("0"));
            dialogs::Current().ShowMessage(T("frmmain.message15", "Bad value, fix it") + ": " + symbol);
            return;
        case numbers::ReadResult::Ok:
            // A valid number is rewritten in the display format, and zero is written as a plain
            // "0".
            cell->setText(x != 0 ? Format(x) : QStringLiteral("0"));
            modulelist::SetModuleInput(CurrentModule, static_cast<std::uint8_t>(row), x);
            break;
        }
    }
    // A failed calculation only warns; the outputs are still shown.
    if (!modulelist::CalculateModule(CurrentModule))
        dialogs::Current().ShowMessage(
            T("frmmain.message18", "Warning! Calculating error, the result can be wrong."));
    for (int row = 0; row < StringGrid2->rowCount() && row < modulelist::MaxRows; ++row) {
        const double value = modulelist::GetModuleOutput(CurrentModule, static_cast<std::uint8_t>(row));
        const QString text = Format(value);
        // An empty formatted result is shown as "0".
        StringGrid2->item(row, ValueColumn)->setText(text.isEmpty() ? QStringLiteral("0") : text);
        SetNearestValuesTip(row, value);
    }
}

// A resistance cannot be bought at any value: the tooltip of a calculated
// resistance names the standard values around it and how far each is off.
void TForm1::SetNearestValuesTip(int row, double value) {
    QTableWidgetItem* cell = StringGrid2->item(row, ValueColumn);
    const std::string& d = Descriptor(CurrentModule, false, row);
    // A tip is shown only when the unit field is "Ω" and the value is positive and finite.
    // Otherwise any earlier tip is cleared, so a stale one does not linger.
    if (descriptor::DescriptorField(d, 2) != "\u03a9" || !(value > 0) || !std::isfinite(value)) {
        cell->setToolTip(QString());
        return;
    }
    const QLocale locale;
    const std::string separator = locale.decimalPoint().toStdString();
    auto standard = [&](double v) {
        // Percentage off the calculated value. Example: for 1000 Ω, 1200 gives +20.00 % and 820
        // gives -18.00 %; a minus sign comes from the number itself.
        const double deviation = (v - value) / value * 100;
        const QString sign = deviation > 0 ? QStringLiteral("+") : QString();
        return QString::fromStdString(eseries::FormatOhms(v, separator)) + " (" + sign +
               locale.toString(deviation, 'f', 2) + " %)";
    };
    QStringList lines{T("frmmain.message21", "Nearest standard values:")};
    for (auto series : {eseries::Series::E12, eseries::Series::E24, eseries::Series::E96}) {
        const auto n = eseries::NearestValues(series, value);
        QString line = QString::fromLatin1(eseries::Name(series).data()) + ":  " + standard(n.below);
        // When NearestValues gives the same value both ways, it is listed once.
        if (n.above != n.below) line += QStringLiteral("  \u2013  ") + standard(n.above);
        lines << line;
    }
    cell->setToolTip(lines.join('\n'));
}

void TForm1::MenuItem17Click() {
    StringGrid1->CommitEditing();
    AskToSave();
    SetWorkModified(false);
    // Zeroes every input slot of the module, not only the rows shown, then sets both grids to "0"
    // and clears the tooltips.
    for (std::uint8_t r = 0; r < modulelist::MaxRows; ++r) modulelist::SetModuleInput(CurrentModule, r, 0.0);
    for (auto* grid : {StringGrid1, StringGrid2}) {
        for (int row = 0; row < grid->rowCount(); ++row) {
            grid->item(row, ValueColumn)->setText(QStringLiteral("0"));
            grid->item(row, ValueColumn)->setToolTip(QString());
        }
    }
}

void TForm1::FormCloseQuery() {
    // Commits the open editor so its edit is counted, then offers to save.
    StringGrid1->CommitEditing();
    AskToSave();
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormCloseQuery();
    event->accept();  // closing is never refused
}

// --- the sizing report ------------------------------------------------------------

QStringList TForm1::ReportLines() const {
    const QString rule(80, QLatin1Char('-'));
    QStringList lines;
    lines << T("frmmain.message17", "Sizing report") + " - " +
                 QString::fromStdString(modulelist::ModuleNames[CurrentModule]);
    lines << rule;
    auto parameters = [&](const ValueGrid* grid, bool inputs) {
        for (int row = 0; row < grid->rowCount(); ++row) {
            const std::string& d = Descriptor(CurrentModule, inputs, row);
            const QString symbol = Field(d, 1);
            // The padding counts UTF-8 bytes. Example: "R1" is 2 bytes, so 13 spaces follow " R1:"
            // and the value starts in column 18. A multi-byte symbol gets fewer spaces.
            const int pad = std::max<int>(0, SymbolWidth - static_cast<int>(symbol.toUtf8().size()));
            // The values are the grid texts, so the report shows what is on screen, including
            // inputs edited since the last calculation.
            lines << " " + symbol + ":" + QString(pad, QLatin1Char(' ')) + grid->item(row, ValueColumn)->text() + " " +
                         Field(d, 2);
        }
    };
    lines << Label3->text() + ":";
    parameters(StringGrid1, true);
    lines << QString();
    lines << Label2->text() + ":";
    parameters(StringGrid2, false);
    lines << rule;
    lines << AboutTitle() + " " + QStringLiteral(VONDRELLEX_COPYRIGHT);
    return lines;
}

void TForm1::MenuItem14Click() {
    StringGrid1->CommitEditing();
    dialogs::FileRequest request;
    request.title = T("frmmain.message06", "Save result to file");
    request.filter = dialogs::QtFilter(T("frmmain.message07", "text files (*.txt)|*.txt| all files (*.*)|*.*|"));
    request.folder = commonproc::UserFolder.str();
    request.proposedName = QStringLiteral("result.txt");
    const auto chosen = dialogs::Current().ChooseSaveFile(request);
    // A cancelled dialog or an empty name saves nothing.
    if (!chosen || chosen->isEmpty()) return;
    const QString path = *chosen;
    if (QFileInfo::exists(path) && !dialogs::Current().AskYesNo(T("frmmain.message09", "File exists, overwrite?")))
        return;

    const QStringList lines = ReportLines();
    Memo1->clear();
    // The memo holds a copy of the same lines that are written to the file.
    for (const auto& line : lines) Memo1->appendPlainText(line);

    // The old file is replaced only once the new one is complete on disk.
    // Unbuffered, so that a short write (a full disk) shows in write()'s
    // answer rather than being lost in the last flush.
    QSaveFile file(path);
    const QByteArray content = (lines.join('\n') + '\n').toUtf8();
    // Any failure, whether open, a short write or commit, shows an error and leaves the work
    // marked as modified; QSaveFile drops the uncommitted temporary file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(content) != content.size() || !file.commit()) {
        dialogs::Current().ShowError(T("frmmain.message08", "Write error"));
        return;
    }
    SetWorkModified(false);
}

// --- menu commands -------------------------------------------------------------------

void TForm1::MenuItem9Click() {
    // close runs closeEvent, which offers to save and always accepts; then the event loop ends.
    close();
    QCoreApplication::quit();
}

void TForm1::MenuItem12Click() {
    // Opened without blocking; when it is already open, it is brought to the front.
    if (!preferences) return;
    preferences->show();
    preferences->raise();
    preferences->activateWindow();
}

// Settings are written only by this command.
void TForm1::MenuItem19Click() { commonproc::WriteUserConfig(); }

void TForm1::MenuItem2Click() {
    const QString folder = commonproc::ProgramFolder.str();
    // Opens the help page for the user's language, or en.html when that file does not exist.
    const QString name = "help/" + commonproc::UserSettings.LanguageCode.str() + ".html";
    commonproc::OpenInBrowser(QFileInfo::exists(folder + name) ? folder + name : folder + "help/en.html");
}

void TForm1::MenuItem15Click() {
    // Returns at once in off-line mode, even though the menu item is then disabled as well.
    if (commonproc::UserSettings.OfflineMode) return;
    if (commonproc::NewVersionAvailable())
        dialogs::Current().ShowMessage(
            T("frmmain.message05", "New version is available. Please visit Zelvarion's homepage!"));
    else
        dialogs::Current().ShowMessage(T("frmmain.message16", "There is not newer version."));
}

void TForm1::MenuItem7Click() {
    // The Hungarian page for "hu", and the English page for any other language.
    const QString page = commonproc::UserSettings.LanguageCode.str() == "hu" ? "/zelvarion/bugreport_hu.php"
                                                                              : "/zelvarion/bugreport_en.php";
    commonproc::OpenInBrowser(QStringLiteral("http://" VONDRELLEX_SERVER) + page);
}

void TForm1::MenuItem6Click() {
    // Modal; nothing happens while no About dialog is set.
    if (about) about->exec();
}
