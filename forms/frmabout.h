#pragma once
// The About dialog: product name and version, series, copyright notice and
// the two links to the maker's home page and e-mail address. Created once at
// start-up and shown modally by the main window's About.. command.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

    // "Quorvandelistrand v" and the program version: the text of the title
    // label, which the main window also uses as the application title.
    QString TitleText() const;

    // Handlers of the dialog and its controls.
    void FormCreate();
    void FormShow();
    void Label4MouseEnter();
    void Label4MouseLeave();
    void Label5MouseEnter();
    void Label5MouseLeave();
    void Label4Click();
    void Label5Click();
    void Button1Click();

    // Escape and the close box end up here, as Close does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* Label1;   // title
    QLabel* Label2;   // series
    QLabel* Label7;   // copyright notice
    QLabel* Label3;   // "Homepage:"
    QLabel* Label4;   // home-page link
    QLabel* Label6;   // "E-mail:"
    QLabel* Label5;   // e-mail link
    QPushButton* Button1;
};
