#include "forms/aboutdialog.h"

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

// Fixed width of the dialog in pixels. The height is not fixed here: it is taken from the layout's
// size hint once every widget has been added.
constexpr int ClientWidth = 439;

// The link colour at rest; HighlightLink swaps it for HoverColour while the mouse is over a link
// and back again when it leaves.
const QColor LinkColour = Qt::blue;
const QColor HoverColour = Qt::red;

// The text colour of an enabled label; a disabled one keeps the style's grey.
void SetTextColour(QLabel* label, const QColor& colour) {
    // Works on a copy of the label's own palette, so every other role and colour group keeps its
    // value.
    QPalette palette = label->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    label->setPalette(palette);
}

// Creates a child label named after its designer control. Plain-text format shows an address or
// notice exactly as written, even if it contains characters that would read as rich-text markup.
QLabel* NewLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form2"));
    // The customize hint, with only the title and close-button hints, leaves out the minimize and
    // maximize buttons. The fixed-size hint stops Windows from offering a resize border.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(T("tform2.caption", "About"));

    // The title is the design text with the version appended, once.
    titleLabel = NewLabel(this, "Label1", T("tform2.label1.caption", "Quorvandelistrand v") + commonproc::ProgramVersion);
    // The title font is copied from the label and changed, so the style's family is kept and only
    // the weight and pixel size differ.
    QFont titleFont = titleLabel->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(16);
    titleLabel->setFont(titleFont);
    seriesLabel = NewLabel(this, "Label2", T("tform2.label2.caption", "Zelvarion series"));
    copyrightLabel = NewLabel(this, "Label7", QString::fromUtf8(Copyright));

    homePageCaption = NewLabel(this, "Label3", T("tform2.label3.caption", "Homepage:"));
    homePageLink = NewLabel(this, "Label4", QString::fromUtf8(HomePage));
    emailCaption = NewLabel(this, "Label6", T("tform2.label6.caption", "E-mail:"));
    emailLink = NewLabel(this, "Label5", QString::fromUtf8(EMail));
    // Both links start in the rest colour and send their events to eventFilter, which acts only on
    // exactly these two labels.
    for (QLabel* link : {homePageLink, emailLink}) {
        SetTextColour(link, LinkColour);
        link->installEventFilter(this);
    }

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Bevel1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    // Close, Escape and the close box all reject the dialog.
    closeButton = new QPushButton(T("tform2.button1.caption", "Close"), this);
    closeButton->setObjectName(QStringLiteral("Button1"));
    // As the default button, Close is triggered by Enter as well as by a click.
    closeButton->setDefault(true);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* links = new QGridLayout;
    links->setHorizontalSpacing(8);
    links->addWidget(homePageCaption, 0, 0);
    links->addWidget(homePageLink, 0, 1, Qt::AlignLeft);  // as wide as its text
    links->addWidget(emailCaption, 1, 0);
    links->addWidget(emailLink, 1, 1, Qt::AlignLeft);
    // Only column 1 stretches, so the captions keep their natural width. Because the links are
    // left-aligned, the space to their right is not part of the label, so hovering or clicking
    // there does nothing.
    links->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 10);
    layout->addWidget(titleLabel);
    layout->addSpacing(2);
    layout->addWidget(seriesLabel);
    layout->addWidget(copyrightLabel);
    layout->addSpacing(10);
    layout->addLayout(links);
    layout->addSpacing(8);
    layout->addWidget(line);
    layout->addLayout(buttons);

    // Must come after every widget is in the layout, so that sizeHint covers all of them. The
    // result is a dialog exactly as tall as its content and ClientWidth wide.
    setFixedSize(ClientWidth, sizeHint().height());
    // Focus starts on Close, so Enter or Space closes the dialog straight away.
    closeButton->setFocus();

    // Accessible names and descriptions are looked up through T like the captions, so they follow
    // the same translation.
    Describe(titleLabel, T("tform2.label1.accessiblename", "Program"),
             T("tform2.label1.accessibledescription", "Name and version of the program"));
    Describe(seriesLabel, T("tform2.label2.accessiblename", "Series"),
             T("tform2.label2.accessibledescription", "The maker's series of programs"));
    Describe(copyrightLabel, T("tform2.label7.accessiblename", "Copyright"),
             T("tform2.label7.accessibledescription", "The maker's copyright notice"));
    Describe(homePageCaption, T("tform2.label3.accessiblename", "Homepage:"),
             T("tform2.label3.accessibledescription", "Caption of the home-page link"));
    Describe(homePageLink, T("tform2.label4.accessiblename", "Homepage link"),
             T("tform2.label4.accessibledescription", "Opens the maker's home page in the browser"));
    Describe(emailCaption, T("tform2.label6.accessiblename", "E-mail:"),
             T("tform2.label6.accessibledescription", "Caption of the e-mail link"));
    Describe(emailLink, T("tform2.label5.accessiblename", "E-mail link"),
             T("tform2.label5.accessibledescription", "Writes to the maker in the mail program"));
    Describe(closeButton, T("tform2.button1.accessiblename", "Close"),
             T("tform2.button1.accessibledescription", "Closes this window"));
}

// Reads the label itself, so the result is the translated caption with the version already
// appended by the constructor.
QString AboutDialog::TitleText() const { return titleLabel->text(); }

void AboutDialog::EnableLinks() {
    // In off-line mode both links are disabled. They turn grey, and eventFilter refuses their
    // clicks.
    const bool online = !commonproc::UserSettings.OfflineMode;
    homePageLink->setEnabled(online);
    emailLink->setEnabled(online);
}

// Only the Active and Inactive colours change (see SetTextColour), so a disabled link stays grey
// even while hovered.
void AboutDialog::HighlightLink(QLabel* link, bool hovered) { SetTextColour(link, hovered ? HoverColour : LinkColour); }

// What the user reads is what is opened.
void AboutDialog::OpenHomePage() { commonproc::OpenInBrowser(homePageLink->text()); }
// Passes the address exactly as shown on the label.
void AboutDialog::WriteEmail() { commonproc::OpenInMailer(emailLink->text()); }

void AboutDialog::showEvent(QShowEvent* event) {
    // Runs before the base showEvent, so the links already have their enabled state when the
    // dialog appears. A change of the off-line setting between two showings is picked up.
    EnableLinks();
    QDialog::showEvent(event);
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
    // Events for any other object go unchanged to the base filter.
    if (watched != homePageLink && watched != emailLink) return QDialog::eventFilter(watched, event);
    // The test above ensures `watched` is one of the two link labels, which are QLabels.
    auto* link = static_cast<QLabel*>(watched);
    switch (event->type()) {
    case QEvent::Enter:
        HighlightLink(link, true);
        break;
    case QEvent::Leave:
        HighlightLink(link, false);
        break;
    case QEvent::MouseButtonRelease: {
        // A click is a left-button release over the label; a disabled link
        // (off-line mode) opens nothing.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // rect() and position() are both in the label's own coordinates. A press that started on
        // the link but was released after dragging off it therefore opens nothing.
        if (mouse->button() == Qt::LeftButton && link->isEnabled() && link->rect().contains(mouse->position().toPoint())) {
            link == homePageLink ? OpenHomePage() : WriteEmail();
            // Returning true consumes the release, so the label itself does not handle it.
            return true;
        }
        break;
    }
    default:
        break;
    }
    // Enter, Leave and ignored releases continue to the base filter after their colour change.
    return QDialog::eventFilter(watched, event);
}
