#pragma once
// The main window: module list, input and output grids, circuit picture,
// Calculate and Reset, the sizing report and the menu.

#include <QMainWindow>
#include <QStringList>
#include <QTableWidget>
#include <cstdint>

#include "connectionview.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class TForm2;
class TForm4;

// A grid whose finished edits are announced, whose open editor can be
// committed before its cells are read, and whose selected cells copy as
// tab-separated lines (Ctrl+C or the context menu's Copy).
class ValueGrid : public QTableWidget {
    Q_OBJECT
public:
    ValueGrid(int rows, int columns, QWidget* parent);
    void CommitEditing();
    // The selected cells as shown: one line per row, cells separated by tabs,
    // hidden columns left out.
    QString SelectedText() const;
    void CopySelection() const;
    QMenu* ContextMenu() const { return contextMenu; }

signals:
    void EditingDone();

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QMenu* contextMenu = nullptr;
    QAction* copyAction = nullptr;
};

// Shows a picture centred and scaled to fit, keeping its proportions.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    bool LoadFromFile(const QString& path);
    void Clear();
    bool HasPicture() const { return !image.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage image;
};

class TForm1 : public QMainWindow, public ConnectionView {
    Q_OBJECT
public:
    // `firstArgument` is the first command-line argument ("-o" starts off-line).
    explicit TForm1(const QString& firstArgument = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    // The About and Preferences dialogs are created after the main window.
    void SetDialogs(TForm2* about, TForm4* preferences);

    void SetConnectionText(const QString& text) override;
    void SetNetworkCommandsEnabled(bool enabled) override;

    QString ConnectionText() const;
    QString NoticeText() const;

    std::uint8_t CurrentModule = 0;
    bool WorkModified = false;
    QString SavedNotice;

    // Handlers.
    void FormShow();
    void ComboBox1Change();
    void CheckBox2Change();
    void CheckBox1Change();
    void StringGrid1EditingDone();
    void MenuItem18Click();  // Calculate
    void MenuItem17Click();  // Reset
    void FormCloseQuery();
    void MenuItem14Click();  // Save to file
    void MenuItem9Click();   // Quit
    void MenuItem12Click();  // Settings
    void MenuItem19Click();  // Save settings
    void MenuItem2Click();   // Help index
    void MenuItem15Click();  // Search new version
    void MenuItem7Click();   // On-line bugreport
    void MenuItem6Click();   // About

    static QString Caption();  // "Quorvandelistrand [Zelvarion series]"

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void BuildMenu();
    void SetWorkModified(bool modified);
    void AskToSave();
    void FillGrid(ValueGrid* grid, bool inputs);
    void ShowHint(ValueGrid* grid, bool shown);
    void ShowConnectionMode();
    QString AboutTitle() const;
    QStringList ReportLines() const;
    void SetNearestValuesTip(int row, double value);
    void DescribeControls();

    QString firstArgument;
    bool shown = false;
    int shownModuleIndex = -1;
    TForm2* about = nullptr;
    TForm4* preferences = nullptr;

    QComboBox* ComboBox1 = nullptr;
    QSplitter* PairSplitter1 = nullptr;
    QWidget* Panel2 = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* Label3 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    ValueGrid* StringGrid1 = nullptr;
    QLabel* Label2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    ValueGrid* StringGrid2 = nullptr;
    QWidget* Panel3 = nullptr;
    PictureBox* Image1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button3 = nullptr;
    QLabel* connectionPanel = nullptr;
    QLabel* noticePanel = nullptr;

    QMenu* MenuItem1 = nullptr;
    QMenu* MenuItem16 = nullptr;
    QMenu* MenuItem10 = nullptr;
    QMenu* MenuItem5 = nullptr;
    QAction* MenuItem14 = nullptr;
    QAction* MenuItem9 = nullptr;
    QAction* MenuItem17 = nullptr;
    QAction* MenuItem18 = nullptr;
    QAction* MenuItem12 = nullptr;
    QAction* MenuItem19 = nullptr;
    QAction* MenuItem2 = nullptr;
    QAction* MenuItem15 = nullptr;
    QAction* MenuItem7 = nullptr;
    QAction* MenuItem6 = nullptr;
};
