/*
 * A fixed-size dialog that edits three user settings: the browser command, the mailer command and
 * offline mode. Each time the dialog is shown, showEvent copies the current settings into the
 * controls. Set writes them back into commonproc::UserSettings, updates the ConnectionView's
 * connection text and network commands, then accepts. Cancel rejects and leaves the settings as
 * they were, and Default only refills the controls. The "..." buttons put a picked program path
 * into the command box beside them.
 */
#include "forms/preferencesdialog.h"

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

// The least client size; the constructor fixes the dialog at these or at the layout's size hint,
// whichever is larger in each direction.
constexpr int ClientWidth = 328;
constexpr int ClientHeight = 188;
constexpr int Margin = 8;
constexpr int Spacing = 6;
// With these numbers PickWidth below is 328 − 2·8 − 264 − 6 = 42, so each edit, the gap and its
// button fill the width between the margins exactly.
constexpr int EditWidth = 264;
// The "..." buttons take the rest of their row.
constexpr int PickWidth = ClientWidth - 2 * Margin - EditWidth - Spacing;

// autoDefault is turned off on every button, since in a dialog a focused auto-default button takes
// Enter; this way Enter stays with Set, made the default below.
QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// The view is kept only so that ApplySettings can show the new connection state in it.
PreferencesDialog::PreferencesDialog(ConnectionView* view, QWidget* parent) : QDialog(parent), view(view) {
    setObjectName(QStringLiteral("Form4"));
    // CustomizeWindowHint drops the standard window buttons, so only the title and the close
    // button listed here show; the last hint asks for a fixed-size dialog frame on Windows.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(T("tform4.caption", "Preferences"));

    browserCaption = new QLabel(T("tform4.label1.caption", "Browser application:"), this);
    browserCaption->setObjectName(QStringLiteral("Label1"));
    browserEdit = new QLineEdit(this);
    browserEdit->setObjectName(QStringLiteral("Edit1"));
    browserEdit->setFixedWidth(EditWidth);
    browserEdit->setPlaceholderText(commonproc::DefaultBrowserCommand);  // what an empty field runs
    browserCaption->setBuddy(browserEdit);
    pickBrowserButton = NewButton(this, "Button4", T("tform4.button4.caption", "..."));

    mailerCaption = new QLabel(T("tform4.label2.caption", "Mailer application:"), this);
    mailerCaption->setObjectName(QStringLiteral("Label2"));
    mailerEdit = new QLineEdit(this);
    mailerEdit->setObjectName(QStringLiteral("Edit2"));
    mailerEdit->setFixedWidth(EditWidth);
    mailerEdit->setPlaceholderText(commonproc::DefaultMailerCommand);
    mailerCaption->setBuddy(mailerEdit);
    pickMailerButton = NewButton(this, "Button5", T("tform4.button5.caption", "..."));

    // The group box has no title; its accessible name, Network, is given by Describe below.
    networkBox = new QGroupBox(this);
    networkBox->setObjectName(QStringLiteral("GroupBox1"));
    offlineBox = new QCheckBox(T("tform4.checkbox1.caption", "Offline mode"), networkBox);
    offlineBox->setObjectName(QStringLiteral("CheckBox1"));
    auto* box = new QVBoxLayout(networkBox);
    box->setContentsMargins(8, 4, 8, 4);
    box->addWidget(offlineBox);

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Bevel1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    defaultButton = NewButton(this, "Button3", T("tform4.button3.caption", "&Default"));
    cancelButton = NewButton(this, "Button2", T("tform4.button2.caption", "&Cancel"));
    setButton = NewButton(this, "Button1", T("tform4.button1.caption", "&Set"));
    setButton->setDefault(true);  // Enter in the dialog presses Set

    connect(pickBrowserButton, &QPushButton::clicked, this, &PreferencesDialog::PickBrowser);
    connect(pickMailerButton, &QPushButton::clicked, this, &PreferencesDialog::PickMailer);
    connect(defaultButton, &QPushButton::clicked, this, &PreferencesDialog::PutDefaults);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(setButton, &QPushButton::clicked, this, &PreferencesDialog::ApplySettings);

    for (QPushButton* pick : {pickBrowserButton, pickMailerButton}) pick->setFixedWidth(PickWidth);

    auto* browserRow = new QHBoxLayout;
    browserRow->setSpacing(Spacing);
    browserRow->addWidget(browserEdit);
    browserRow->addWidget(pickBrowserButton);
    auto* mailerRow = new QHBoxLayout;
    mailerRow->setSpacing(Spacing);
    mailerRow->addWidget(mailerEdit);
    mailerRow->addWidget(pickMailerButton);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(Spacing);
    buttons->addWidget(defaultButton);
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addWidget(setButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Margin, Margin, Margin, Margin);
    layout->setSpacing(4);
    layout->addWidget(browserCaption);
    layout->addLayout(browserRow);
    layout->addSpacing(4);
    layout->addWidget(mailerCaption);
    layout->addLayout(mailerRow);
    layout->addSpacing(4);
    layout->addWidget(networkBox);
    // The stretch keeps the separator and buttons at the bottom when the fixed height is more than
    // the rows need.
    layout->addStretch();
    layout->addWidget(line);
    layout->addLayout(buttons);

    Describe(browserCaption, T("tform4.label1.accessiblename", "Browser application:"),
             T("tform4.label1.accessibledescription", "Caption of the browser command"));
    Describe(browserEdit, T("tform4.edit1.accessiblename", "Browser application"),
             T("tform4.edit1.accessibledescription", "Command that opens help pages and web addresses"));
    Describe(pickBrowserButton, T("tform4.button4.accessiblename", "Choose browser"),
             T("tform4.button4.accessibledescription", "Picks the browser program from the disk"));
    Describe(mailerCaption, T("tform4.label2.accessiblename", "Mailer application:"),
             T("tform4.label2.accessibledescription", "Caption of the mailer command"));
    Describe(mailerEdit, T("tform4.edit2.accessiblename", "Mailer application"),
             T("tform4.edit2.accessibledescription", "Command that opens the mail program for an address"));
    Describe(pickMailerButton, T("tform4.button5.accessiblename", "Choose mailer"),
             T("tform4.button5.accessibledescription", "Picks the mail program from the disk"));
    Describe(networkBox, T("tform4.groupbox1.accessiblename", "Network"),
             T("tform4.groupbox1.accessibledescription", "Whether the program may use the network"));
    Describe(offlineBox, T("tform4.checkbox1.accessiblename", "Offline mode"),
             T("tform4.checkbox1.accessibledescription", "No network access: no version check, no bug-report page"));
    Describe(defaultButton, T("tform4.button3.accessiblename", "Default"),
             T("tform4.button3.accessibledescription", "Puts the default commands into the boxes"));
    Describe(cancelButton, T("tform4.button2.accessiblename", "Cancel"),
             T("tform4.button2.accessibledescription", "Closes without keeping the changes"));
    Describe(setButton, T("tform4.button1.accessiblename", "Set"),
             T("tform4.button1.accessibledescription", "Keeps the settings for this run; Save settings writes them to disk"));

    // Tab goes through the fields and their pick buttons, then Cancel and Set, and reaches Default
    // last, though it sits leftmost in the button row.
    setTabOrder(browserEdit, pickBrowserButton);
    setTabOrder(pickBrowserButton, mailerEdit);
    setTabOrder(mailerEdit, pickMailerButton);
    setTabOrder(pickMailerButton, offlineBox);
    setTabOrder(offlineBox, cancelButton);
    setTabOrder(cancelButton, setButton);
    setTabOrder(setButton, defaultButton);

    // The hint is taken once the layout is complete, so captions longer than the fixed numbers
    // allow, as a translation may make them, enlarge the dialog instead of being clipped.
    const QSize hint = sizeHint();
    setFixedSize(qMax(ClientWidth, hint.width()), qMax(ClientHeight, hint.height()));
}

// The controls are refilled from the settings each time the dialog is shown, so edits left in it
// by an earlier Cancel do not come back.
void PreferencesDialog::ShowSettings() {
    const auto& settings = commonproc::UserSettings;
    browserEdit->setText(settings.BrowserCommand.str());
    mailerEdit->setText(settings.MailerCommand.str());
    offlineBox->setChecked(settings.OfflineMode);
}

void PreferencesDialog::PickBrowser() {
    PickProgram(browserEdit, T("frmpref.message01", "Select browser application"));
}

void PreferencesDialog::PickMailer() {
    PickProgram(mailerEdit, T("frmpref.message02", "Select mailer application"));
}

// Opens the file chooser at the root folder with a filter for all files; nothing changes if the
// chooser returns no file.
void PreferencesDialog::PickProgram(QLineEdit* edit, const QString& title) {
    dialogs::FileRequest request;
    request.title = title;
    request.folder = QStringLiteral("/");
    request.filter = dialogs::QtFilter(T("frmpref.message04", "all files|*.*"));
    // The path replaces the whole command, arguments included, quoted so
    // that the launcher reads it back as one word.
    if (const auto picked = dialogs::Current().ChooseOpenFile(request))
        edit->setText(commonproc::QuotedForCommand(*picked));
}

// Only the controls change; the settings take the defaults when Set is pressed, and Cancel after
// Default keeps the old ones.
void PreferencesDialog::PutDefaults() {
    browserEdit->setText(commonproc::DefaultBrowserCommand);
    mailerEdit->setText(commonproc::DefaultMailerCommand);
    offlineBox->setChecked(false);
}

void PreferencesDialog::ApplySettings() {
    auto& settings = commonproc::UserSettings;
    settings.BrowserCommand = browserEdit->text();   // cut to 255 characters on assignment
    settings.MailerCommand = mailerEdit->text();
    settings.OfflineMode = offlineBox->isChecked();
    // Offline mode is read back from the settings just written, so the view shows what was stored.
    const bool offline = settings.OfflineMode;
    // The view gets the connection state with a leading space, and network commands are enabled
    // only when not offline.
    view->SetConnectionText(QLatin1Char(' ') + (offline ? T("frmpref.message05", "Off-line")
                                                        : T("frmpref.message06", "On-line")));
    view->SetNetworkCommandsEnabled(!offline);
    accept();
}

// ShowSettings runs before the base showEvent so that the controls hold the current settings as
// the dialog appears; focus then goes to the browser field.
void PreferencesDialog::showEvent(QShowEvent* event) {
    ShowSettings();
    QDialog::showEvent(event);
    browserEdit->setFocus();
}
