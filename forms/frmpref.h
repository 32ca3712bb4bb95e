#pragma once
// The Preferences dialog: the browser and mailer commands and off-line mode.
// Set changes the settings in memory and updates the main window at once;
// writing them to the configuration file is the main window's business.
// Created once at start-up and shown modeless.

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ConnectionView;

class TForm4 : public QDialog {
    Q_OBJECT

public:
    // `view` is the main window; it must outlive the dialog.
    TForm4(ConnectionView* view, QWidget* parent = nullptr);

    // Handlers of the dialog and its controls.
    void FormShow();
    void Button4Click();
    void Button5Click();
    void Button3Click();
    void Button1Click();
    void Button2Click();

    // Escape and the close box end up here, as Cancel does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Runs the file-open dialog and puts a picked program into `edit`.
    void PickProgram(QLineEdit* edit, const QString& title);

    ConnectionView* view;
    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* Button4;
    QLabel* Label2;
    QLineEdit* Edit2;
    QPushButton* Button5;
    QGroupBox* GroupBox1;
    QCheckBox* CheckBox1;
    QPushButton* Button1;   // Set
    QPushButton* Button2;   // Cancel
    QPushButton* Button3;   // Default
};
