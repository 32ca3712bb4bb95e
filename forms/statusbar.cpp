/*
 * Builds the two-panel status bar and keeps each panel's accessible name in step with its text.
 * The notice panel can be covered by a missing-picture text: the notice it hides is kept in
 * savedNotice and put back when the picture loads.
 */
#include "forms/statusbar.h"

#include <QLabel>

#include "forms/formtext.h"

namespace {

// A panel's accessible name carries what it shows ("Connection: Off-line"),
// so that a screen reader reads the text, not only the title.
void ShowInPanel(QLabel* panel, const QString& title, const QString& text) {
    panel->setText(text);
    // For example, title "Connection" with text " Off-line" gives "Connection: Off-line"; a blank
    // text leaves the title alone.
    panel->setAccessibleName(text.trimmed().isEmpty() ? title : title + ": " + text.trimmed());
}

QString ConnectionTitle() { return T("tform1.connectionpanel.accessiblename", "Connection"); }
QString NoticeTitle() { return T("tform1.noticepanel.accessiblename", "Notice"); }

}  // namespace

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName("StatusBar1");
    setSizeGripEnabled(true);
    connectionPanel = new QLabel(this);
    connectionPanel->setObjectName("ConnectionPanel");
    // The connection panel stays 80 pixels wide, while the notice panel, added with stretch 1,
    // takes the rest of the bar.
    connectionPanel->setFixedWidth(80);
    noticePanel = new QLabel(this);
    noticePanel->setObjectName("NoticePanel");
    addWidget(connectionPanel);
    addWidget(noticePanel, 1);
    Describe(connectionPanel, ConnectionTitle(),
             T("tform1.connectionpanel.accessibledescription", "Whether the program may use the network"));
    Describe(noticePanel, NoticeTitle(),
             T("tform1.noticepanel.accessibledescription", "News about a new version or a missing picture"));
}

void MainStatusBar::SetConnectionText(const QString& text) { ShowInPanel(connectionPanel, ConnectionTitle(), text); }
QString MainStatusBar::ConnectionText() const { return connectionPanel->text(); }
void MainStatusBar::SetNoticeText(const QString& text) { ShowInPanel(noticePanel, NoticeTitle(), text); }
QString MainStatusBar::NoticeText() const { return noticePanel->text(); }

void MainStatusBar::ShowPictureMissing(bool missing) {
    const QString noPicture = T("frmmain.message13", " No picture!");
    if (!missing) {
        // The saved notice is restored only if the panel still shows the missing-picture text; a
        // notice set in the meantime stays.
        if (noticePanel->text() == noPicture) SetNoticeText(savedNotice);
        return;
    }
    // The save is skipped while the missing-picture text is already shown, so repeated calls never
    // save that text over the real notice.
    if (noticePanel->text() != noPicture) savedNotice = noticePanel->text();
    SetNoticeText(noPicture);
}
