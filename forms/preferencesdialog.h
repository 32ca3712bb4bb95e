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

class PreferencesDialog : public QDialog {
    Q_OBJECT

public:
    // `view` is the main window; it must outlive the dialog.
    PreferencesDialog(ConnectionView* view, QWidget* parent = nullptr);

    // Commands of the dialog and its controls.
    void ShowSettings();   // on every showing: the settings in force
    void PickBrowser();
    void PickMailer();
    void PutDefaults();
    void ApplySettings();  // Set

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Runs the file-open dialog and puts a picked program into `edit`.
    void PickProgram(QLineEdit* edit, const QString& title);

    ConnectionView* view;
    QLabel* browserCaption;
    QLineEdit* browserEdit;
    QPushButton* pickBrowserButton;
    QLabel* mailerCaption;
    QLineEdit* mailerEdit;
    QPushButton* pickMailerButton;
    QGroupBox* networkBox;
    QCheckBox* offlineBox;
    QPushButton* setButton;
    QPushButton* cancelButton;
    QPushButton* defaultButton;
};
