/*
 * Builds the Preferences dialog (browser and mailer command boxes, each with a "..." picker, an
 * off-line check box, and Default, Cancel and Set buttons) and lays it out at a fixed size. Each
 * time the dialog is shown, showEvent calls FormShow, which loads the controls from
 * commonproc::UserSettings. Default refills only the controls. Set copies them back into the
 * settings, tells the ConnectionView the new mode and accepts. Cancel leaves the settings
 * untouched, so anything typed is dropped and replaced by the stored values the next time the
 * dialog opens.
 */
#include "forms/frmpref.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <string_view>

#include "common/commonproc.h"
#include "common/dialogs.h"
#include "forms/formtext.h"
#include "forms/connectionview.h"

namespace {

// Design size of the client area; it is only a minimum, because the constructor widens it to the
// layout's size hint when that is larger.
constexpr int ClientWidth = 328;
constexpr int ClientHeight = 188;
constexpr int Margin = 8;
constexpr int Spacing = 6;
// Both command boxes get this fixed width, so a row is 264 + 6 + PickWidth wide, which equals
// ClientWidth minus the two margins.
constexpr int EditWidth = 264;
// The "..." buttons take the rest of their row.
constexpr int PickWidth = ClientWidth - 2 * Margin - EditWidth - Spacing;

// With autoDefault off and no button made default, pressing Enter in a command box triggers none
// of the three buttons.
QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// The flags give a title bar with only a close box, no minimise or maximise, and mark the dialog
// as fixed size.
TForm4::TForm4(ConnectionView* view, QWidget* parent) : QDialog(parent), view(view) {
    setObjectName(QStringLiteral("Form4"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(T("tform4.caption", "Preferences"));

    Label1 = new QLabel(T("tform4.label1.caption", "Browser application:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFixedWidth(EditWidth);
    Label1->setBuddy(Edit1);
    Button4 = NewButton(this, "Button4", T("tform4.button4.caption", "..."));

    Label2 = new QLabel(T("tform4.label2.caption", "Mailer application:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setFixedWidth(EditWidth);
    Label2->setBuddy(Edit2);
    Button5 = NewButton(this, "Button5", T("tform4.button5.caption", "..."));

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    CheckBox1 = new QCheckBox(T("tform4.checkbox1.caption", "Offline mode"), GroupBox1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    auto* box = new QVBoxLayout(GroupBox1);
    box->setContentsMargins(8, 4, 8, 4);
    box->addWidget(CheckBox1);

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Bevel1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    Button3 = NewButton(this, "Button3", T("tform4.button3.caption", "&Default"));
    Button2 = NewButton(this, "Button2", T("tform4.button2.caption", "&Cancel"));
    Button1 = NewButton(this, "Button1", T("tform4.button1.caption", "&Set"));

    connect(Button4, &QPushButton::clicked, this, &TForm4::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm4::Button5Click);
    connect(Button3, &QPushButton::clicked, this, &TForm4::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &TForm4::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);

    // Worked value: PickWidth = 328 - 2*8 - 264 - 6 = 42 pixels for each "..." button.
    for (QPushButton* pick : {Button4, Button5}) pick->setFixedWidth(PickWidth);

    auto* browserRow = new QHBoxLayout;
    browserRow->setSpacing(Spacing);
    browserRow->addWidget(Edit1);
    browserRow->addWidget(Button4);
    auto* mailerRow = new QHBoxLayout;
    mailerRow->setSpacing(Spacing);
    mailerRow->addWidget(Edit2);
    mailerRow->addWidget(Button5);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(Spacing);
    buttons->addWidget(Button3);
    // The stretch keeps Default at the left edge and pushes Cancel and Set to the right.
    buttons->addStretch();
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Margin, Margin, Margin, Margin);
    layout->setSpacing(4);
    layout->addWidget(Label1);
    layout->addLayout(browserRow);
    layout->addSpacing(4);
    layout->addWidget(Label2);
    layout->addLayout(mailerRow);
    layout->addSpacing(4);
    layout->addWidget(GroupBox1);
    // Takes up any extra height when ClientHeight is taller than the layout needs, keeping the
    // line and buttons at the bottom.
    layout->addStretch();
    layout->addWidget(line);
    layout->addLayout(buttons);

    Describe(Label1, T("tform4.label1.accessiblename", "Browser application:"),
             T("tform4.label1.accessibledescription", "Caption of the browser command"));
    Describe(Edit1, T("tform4.edit1.accessiblename", "Browser application"),
             T("tform4.edit1.accessibledescription", "Command that opens help pages and web addresses"));
    Describe(Button4, T("tform4.button4.accessiblename", "Choose browser"),
             T("tform4.button4.accessibledescription", "Picks the browser program from the disk"));
    Describe(Label2, T("tform4.label2.accessiblename", "Mailer application:"),
             T("tform4.label2.accessibledescription", "Caption of the mailer command"));
    Describe(Edit2, T("tform4.edit2.accessiblename", "Mailer application"),
             T("tform4.edit2.accessibledescription", "Command that opens the mail program for an address"));
    Describe(Button5, T("tform4.button5.accessiblename", "Choose mailer"),
             T("tform4.button5.accessibledescription", "Picks the mail program from the disk"));
    Describe(GroupBox1, T("tform4.groupbox1.accessiblename", "Network"),
             T("tform4.groupbox1.accessibledescription", "Whether the program may use the network"));
    Describe(CheckBox1, T("tform4.checkbox1.accessiblename", "Offline mode"),
             T("tform4.checkbox1.accessibledescription", "No network access: no version check, no bug-report page"));
    Describe(Button3, T("tform4.button3.accessiblename", "Default"),
             T("tform4.button3.accessibledescription", "Puts the default commands into the boxes"));
    Describe(Button2, T("tform4.button2.accessiblename", "Cancel"),
             T("tform4.button2.accessibledescription", "Closes without keeping the changes"));
    Describe(Button1, T("tform4.button1.accessiblename", "Set"),
             T("tform4.button1.accessibledescription", "Keeps the settings for this run; Save settings writes them to disk"));

    // Focus moves through the boxes and pickers, then the check box, Cancel and Set, and reaches
    // Default last even though it sits leftmost.
    setTabOrder(Edit1, Button4);
    setTabOrder(Button4, Edit2);
    setTabOrder(Edit2, Button5);
    setTabOrder(Button5, CheckBox1);
    setTabOrder(CheckBox1, Button2);
    setTabOrder(Button2, Button1);
    setTabOrder(Button1, Button3);

    // The size is the larger of the design size and the hint in each direction, so longer
    // translated captions still fit; e.g. a hint of 300x210 gives 328x210.
    const QSize hint = sizeHint();
    setFixedSize(qMax(ClientWidth, hint.width()), qMax(ClientHeight, hint.height()));
}

// The controls are refilled from the settings on every show, so edits left by an earlier Cancel do
// not reappear.
void TForm4::FormShow() {
    const auto& settings = commonproc::UserSettings;
    Edit1->setText(settings.BrowserCommand.str());
    Edit2->setText(settings.MailerCommand.str());
    CheckBox1->setChecked(settings.OfflineMode);
}

void TForm4::Button4Click() {
    PickProgram(Edit1, T("frmpref.message01", "Select browser application"));
}

void TForm4::Button5Click() {
    PickProgram(Edit2, T("frmpref.message02", "Select mailer application"));
}

// The file dialog opens at the root folder and lists all files; if the user cancels, the box keeps
// its old text.
void TForm4::PickProgram(QLineEdit* edit, const QString& title) {
    dialogs::FileRequest request;
    request.title = title;
    request.folder = QStringLiteral("/");
    request.filter = dialogs::QtFilter(T("frmpref.message04", "all files|*.*"));
    // The path replaces the whole command, arguments included, as it is.
    if (const auto picked = dialogs::Current().ChooseOpenFile(request)) edit->setText(*picked);
}

// Only the controls change here; nothing reaches the settings or the main window until Set is
// pressed.
void TForm4::Button3Click() {
    Edit1->setText(commonproc::DefaultBrowserCommand);
    Edit2->setText(commonproc::DefaultMailerCommand);
    CheckBox1->setChecked(false);
}

void TForm4::Button1Click() {
    auto& settings = commonproc::UserSettings;
    settings.BrowserCommand = Edit1->text();   // cut to 255 characters on assignment
    settings.MailerCommand = Edit2->text();
    settings.OfflineMode = CheckBox1->isChecked();
    // Reads the flag back from the settings, so the view is told about the same value that was
    // stored.
    const bool offline = settings.OfflineMode;
    view->SetConnectionText(QLatin1Char(' ') + (offline ? T("frmpref.message05", "Off-line")
                                                        : T("frmpref.message06", "On-line")));
    // Off-line mode turns the main window's network commands off, and on-line mode turns them back
    // on.
    view->SetNetworkCommandsEnabled(!offline);
    accept();
}

// Calls the base class reject directly, because this class's reject override calls Button2Click;
// calling reject() here would recurse without end.
void TForm4::Button2Click() { QDialog::reject(); }

void TForm4::reject() { Button2Click(); }

// FormShow runs before the base showEvent so the controls hold the stored values when the dialog
// appears; focus goes to the first box afterwards.
void TForm4::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
    Edit1->setFocus();
}
