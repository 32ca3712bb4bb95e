#include "forms/frmabout.h"

#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <string_view>

#include "common/commonproc.h"
#include "forms/formtext.h"

namespace {

// The maker's addresses and copyright notice are settings of the build.
const char* const HomePage = VONDRELLEX_HOMEPAGE;
const char* const EMail = VONDRELLEX_EMAIL;
const char* const Copyright = VONDRELLEX_COPYRIGHT;

// Fixed width of the dialog in pixels; the height follows the layout's size hint.
constexpr int ClientWidth = 439;

const QColor LinkColour = Qt::blue;
const QColor HoverColour = Qt::red;

// The text colour of an enabled label; a disabled one keeps the style's grey.
void SetTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    label->setPalette(palette);
}

// Plain-text format shows each caption, address and notice exactly as written, without reading it
// as markup.
QLabel* NewLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form2"));
    // Only title and close-button hints remain, and the fixed-size hint keeps Windows from
    // offering a resize border.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(T("tform2.caption", "About"));

    Label1 = NewLabel(this, "Label1", T("tform2.label1.caption", "Quorvandelistrand v"));
    QFont titleFont = Label1->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(16);
    Label1->setFont(titleFont);
    Label2 = NewLabel(this, "Label2", T("tform2.label2.caption", "Zelvarion series"));
    Label7 = NewLabel(this, "Label7", QString::fromUtf8(Copyright));

    Label3 = NewLabel(this, "Label3", T("tform2.label3.caption", "Homepage:"));
    Label4 = NewLabel(this, "Label4", QString::fromUtf8(HomePage));
    Label6 = NewLabel(this, "Label6", T("tform2.label6.caption", "E-mail:"));
    Label5 = NewLabel(this, "Label5", QString::fromUtf8(EMail));
    // Both links start in the rest colour and send their events to eventFilter.
    for (QLabel* link : {Label4, Label5}) {
        SetTextColour(link, LinkColour);
        link->installEventFilter(this);
    }

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Bevel1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    Button1 = new QPushButton(T("tform2.button1.caption", "Close"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    // Close goes to the same handler that Escape and the close box reach through reject.
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);

    auto* links = new QGridLayout;
    links->setHorizontalSpacing(8);
    links->addWidget(Label3, 0, 0);
    links->addWidget(Label4, 0, 1, Qt::AlignLeft);  // as wide as its text
    links->addWidget(Label6, 1, 0);
    links->addWidget(Label5, 1, 1, Qt::AlignLeft);
    // Only the link column stretches, and the left-aligned links stay as wide as their text, so
    // clicks to the right of an address miss it.
    links->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 10);
    layout->addWidget(Label1);
    layout->addSpacing(2);
    layout->addWidget(Label2);
    layout->addWidget(Label7);
    layout->addSpacing(10);
    layout->addLayout(links);
    layout->addSpacing(8);
    layout->addWidget(line);
    layout->addLayout(buttons);

    // Set only after every widget is in the layout, so the height covers all of them.
    setFixedSize(ClientWidth, sizeHint().height());
    // Focus starts on Close, the default button, so Enter closes the dialog.
    Button1->setFocus();

    Describe(Label1, T("tform2.label1.accessiblename", "Program"),
             T("tform2.label1.accessibledescription", "Name and version of the program"));
    Describe(Label2, T("tform2.label2.accessiblename", "Series"),
             T("tform2.label2.accessibledescription", "The maker's series of programs"));
    Describe(Label7, T("tform2.label7.accessiblename", "Copyright"),
             T("tform2.label7.accessibledescription", "The maker's copyright notice"));
    Describe(Label3, T("tform2.label3.accessiblename", "Homepage:"),
             T("tform2.label3.accessibledescription", "Caption of the home-page link"));
    Describe(Label4, T("tform2.label4.accessiblename", "Homepage link"),
             T("tform2.label4.accessibledescription", "Opens the maker's home page in the browser"));
    Describe(Label6, T("tform2.label6.accessiblename", "E-mail:"),
             T("tform2.label6.accessibledescription", "Caption of the e-mail link"));
    Describe(Label5, T("tform2.label5.accessiblename", "E-mail link"),
             T("tform2.label5.accessibledescription", "Writes to the maker in the mail program"));
    Describe(Button1, T("tform2.button1.accessiblename", "Close"),
             T("tform2.button1.accessibledescription", "Closes this window"));

    // Runs last, once Label1 exists with its translated caption.
    FormCreate();
}

QString TForm2::TitleText() const { return Label1->text(); }

// Called only from the constructor, so the version is appended once.
void TForm2::FormCreate() { Label1->setText(Label1->text() + commonproc::ProgramVersion); }

void TForm2::FormShow() {
    // In off-line mode both links are disabled; they turn grey, and eventFilter ignores their
    // clicks.
    const bool online = !commonproc::UserSettings.OfflineMode;
    Label4->setEnabled(online);
    Label5->setEnabled(online);
}

// Hovering swaps a link's colour. Since only the Active and Inactive groups change, a disabled
// link stays grey.
void TForm2::Label4MouseEnter() { SetTextColour(Label4, HoverColour); }
void TForm2::Label4MouseLeave() { SetTextColour(Label4, LinkColour); }
void TForm2::Label5MouseEnter() { SetTextColour(Label5, HoverColour); }
void TForm2::Label5MouseLeave() { SetTextColour(Label5, LinkColour); }

// Only the first commonproc::MaxText characters of the shown address are passed on.
void TForm2::Label4Click() { commonproc::OpenInBrowser(Label4->text().left(commonproc::MaxText)); }
void TForm2::Label5Click() { commonproc::OpenInMailer(Label5->text().left(commonproc::MaxText)); }

// The base class's reject is named explicitly, because calling reject here would re-enter the
// override below and never end.
void TForm2::Button1Click() { QDialog::reject(); }

// Escape and the close box call reject, so every way of closing the dialog ends in Button1Click.
void TForm2::reject() { Button1Click(); }

void TForm2::showEvent(QShowEvent* event) {
    // Runs before the base showEvent, so the links have their state when the dialog appears.
    FormShow();
    QDialog::showEvent(event);
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    // Events for any other object go unchanged to the base filter.
    if (watched != Label4 && watched != Label5) return QDialog::eventFilter(watched, event);
    const bool home = watched == Label4;
    switch (event->type()) {
    case QEvent::Enter:
        home ? Label4MouseEnter() : Label5MouseEnter();
        break;
    case QEvent::Leave:
        home ? Label4MouseLeave() : Label5MouseLeave();
        break;
    case QEvent::MouseButtonRelease: {
        // A click is a left-button release over the label; a disabled link
        // (off-line mode) opens nothing.
        auto* label = static_cast<QLabel*>(watched);
        // The test above ensures `watched` is Label4 or Label5, both QLabels.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Label and mouse position are in the same coordinates, so a release after dragging off
        // the link opens nothing.
        if (mouse->button() == Qt::LeftButton && label->isEnabled() &&
            label->rect().contains(mouse->position().toPoint())) {
            home ? Label4Click() : Label5Click();
            // Returning true consumes the release, so the label itself does not receive it.
            return true;
        }
        break;
    }
    default:
        break;
    }
    // Enter, Leave and ignored releases continue to the base filter after their handling.
    return QDialog::eventFilter(watched, event);
}
