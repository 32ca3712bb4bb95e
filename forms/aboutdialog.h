#pragma once
// The About dialog: product name and version, series, copyright notice and
// the two links to the maker's home page and e-mail address. Created once at
// start-up and shown modally by the main window's About.. command.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class AboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);

    // "Quorvandelistrand v" and the program version: the text of the title
    // label, which the main window also uses as the application title.
    QString TitleText() const;

    // Commands of the dialog and its controls.
    void EnableLinks();                           // on every showing: only while on-line
    void HighlightLink(QLabel* link, bool hovered);
    void OpenHomePage();
    void WriteEmail();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* titleLabel;
    QLabel* seriesLabel;
    QLabel* copyrightLabel;
    QLabel* homePageCaption;
    QLabel* homePageLink;
    QLabel* emailCaption;
    QLabel* emailLink;
    QPushButton* closeButton;
};
