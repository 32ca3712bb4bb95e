/*
 * Builds the main window's menu bar with the File, Edit, Operation, Configuration and Help menus,
 * and keeps each action so its state can be changed later. Every action comes from the `item`
 * lambda, which sets its name, shortcut and optional icon and connects it to a MainWindow member
 * function. Undo and Redo follow the window's undo stack: their enabled state and status tip
 * follow the stack's signals, so the window must already have its stack when the menu is built.
 * SetNetworkCommandsEnabled switches only the version-search and bug-report actions.
 */
#include "forms/mainmenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QUndoStack>

#include "forms/formtext.h"
#include "forms/mainwindow.h"

namespace {

// An icon of the desktop's theme, else one of the style's.
QIcon MenuIcon(const char* themeName, QStyle::StandardPixmap fallback) {
    // If the desktop theme has no icon by that name, the style's standard pixmap is used instead.
    return QIcon::fromTheme(QString::fromLatin1(themeName), QApplication::style()->standardIcon(fallback));
}

}  // namespace

MainMenu::MainMenu(MainWindow* window) {
    QMenuBar* bar = window->menuBar();
    bar->setObjectName("MainMenu1");
    // Creates a top-level menu; the object name is used to find the menu by name.
    auto menu = [bar](const char* name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(name);
        return m;
    };
    // `command` is a member of the window; what it returns is not used.
    auto item = [window](QMenu* m, const char* name, const QString& caption, auto command,
                         QKeySequence shortcut = {}, QIcon icon = {}) {
        // Items created with the default empty icon show no icon.
        QAction* a = m->addAction(icon, caption);
        a->setObjectName(name);
        a->setShortcut(shortcut);
        // The shortcut works while any widget of the main window has focus, not only while the
        // menu is open.
        a->setShortcutContext(Qt::WindowShortcut);
        // The lambda calls the member through a pointer-to-member. Because `window` is the
        // connection's context object, the connection ends when the window is destroyed.
        QObject::connect(a, &QAction::triggered, window, [window, command] { (window->*command)(); });
        return a;
    };
    fileMenu = menu("MenuItem1", T("tform1.menuitem1.caption", "&File"));
    saveReportAction = item(fileMenu, "MenuItem14", T("tform1.menuitem14.caption", "&Save to file.."),
                            &MainWindow::SaveReport, QKeySequence(Qt::CTRL | Qt::Key_S),
                            MenuIcon("document-save", QStyle::SP_DialogSaveButton));
    exportNetlistAction = item(fileMenu, "ExportNetlistAction", T("export.message09", "Export &netlist…"),
                               &MainWindow::ExportNetlist);
    exportPdfAction = item(fileMenu, "ExportPdfAction", T("export.message10", "Export P&DF…"), &MainWindow::ExportPdf,
                           {}, MenuIcon("document-export", QStyle::SP_FileIcon));
    exportPartsListAction = item(fileMenu, "ExportPartsListAction", T("export.message11", "Export parts &list…"),
                                 &MainWindow::ExportPartsList);
    printAction = item(fileMenu, "PrintAction", T("export.message12", "&Print…"), &MainWindow::PrintReport,
                       QKeySequence(QKeySequence::Print), MenuIcon("document-print", QStyle::SP_FileIcon));
    fileMenu->addSeparator();
    quitAction = item(fileMenu, "MenuItem9", T("tform1.menuitem9.caption", "&Quit"), &MainWindow::Quit,
                      QKeySequence(Qt::CTRL | Qt::Key_Q),
                      MenuIcon("application-exit", QStyle::SP_DialogCloseButton));

    // Undo and redo the initial values; Copy and Paste act on the grid that
    // has the keyboard (a grid takes these keys itself, a cell editor too).
    editMenu = menu("EditMenu", T("tform1.editmenu.caption", "&Edit"));
    undoAction = item(editMenu, "UndoAction", T("tform1.undoaction.caption", "&Undo"), &MainWindow::Undo,
                      QKeySequence::Undo, MenuIcon("edit-undo", QStyle::SP_ArrowBack));
    redoAction = item(editMenu, "RedoAction", T("tform1.redoaction.caption", "&Redo"), &MainWindow::Redo, {},
                      MenuIcon("edit-redo", QStyle::SP_ArrowForward));
    // Redo takes two shortcuts, Ctrl+Shift+Z and Ctrl+Y, which replace the empty shortcut `item`
    // gave it.
    redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    QUndoStack* stack = window->UndoStack();
    // The stack only signals later changes, so the current state is copied here first; on a new,
    // empty stack both actions start disabled.
    undoAction->setEnabled(stack->canUndo());
    redoAction->setEnabled(stack->canRedo());
    QObject::connect(stack, &QUndoStack::canUndoChanged, undoAction, &QAction::setEnabled);
    QObject::connect(stack, &QUndoStack::canRedoChanged, redoAction, &QAction::setEnabled);
    // The status tip shows the name of the step that would be undone or redone, e.g. "Value edit"
    // after a cell edit.
    QObject::connect(stack, &QUndoStack::undoTextChanged, undoAction, &QAction::setStatusTip);
    QObject::connect(stack, &QUndoStack::redoTextChanged, redoAction, &QAction::setStatusTip);
    editMenu->addSeparator();
    // Copy and Paste call window members; the standard key sequences follow the platform's usual
    // bindings.
    copyAction = item(editMenu, "CopyValuesAction", T("tform1.copyaction.caption", "&Copy"), &MainWindow::CopyValues,
                      QKeySequence::Copy, MenuIcon("edit-copy", QStyle::SP_FileIcon));
    pasteAction = item(editMenu, "PasteValuesAction", T("tform1.pasteaction.caption", "&Paste"),
                       &MainWindow::PasteValues, QKeySequence::Paste, MenuIcon("edit-paste", QStyle::SP_FileIcon));

    operationMenu = menu("MenuItem16", T("tform1.menuitem16.caption", "&Operation"));
    // F2 resets and F3 calculates; both are window-wide shortcuts, like all actions made by
    // `item`.
    resetAction = item(operationMenu, "MenuItem17", T("tform1.menuitem17.caption", "Reset &initial values"),
                       &MainWindow::ResetValues, QKeySequence(Qt::Key_F2),
                       MenuIcon("edit-clear", QStyle::SP_DialogResetButton));
    calculateAction = item(operationMenu, "MenuItem18", T("tform1.menuitem18.caption", "&Calculate!"),
                           &MainWindow::Calculate, QKeySequence(Qt::Key_F3));

    configurationMenu = menu("MenuItem10", T("tform1.menuitem10.caption", "&Configuration"));
    preferencesAction = item(configurationMenu, "MenuItem12", T("tform1.menuitem12.caption", "Se&ttings.."),
                             &MainWindow::OpenPreferences, {},
                             MenuIcon("preferences-system", QStyle::SP_FileDialogDetailedView));
    saveSettingsAction = item(configurationMenu, "MenuItem19", T("tform1.menuitem19.caption", "Save settin&gs"),
                              &MainWindow::SaveSettings);

    helpMenu = menu("MenuItem5", T("tform1.menuitem5.caption", "&Help"));
    helpAction = item(helpMenu, "MenuItem2", T("tform1.menuitem2.caption", "&Index"), &MainWindow::OpenHelp,
                      QKeySequence(Qt::Key_F1), MenuIcon("help-contents", QStyle::SP_DialogHelpButton));
    helpMenu->addSeparator();
    searchVersionAction = item(helpMenu, "MenuItem15", T("tform1.menuitem15.caption", "Search &new version"),
                               &MainWindow::SearchNewVersion, {},
                               MenuIcon("system-software-update", QStyle::SP_BrowserReload));
    bugReportAction = item(helpMenu, "MenuItem7", T("tform1.menuitem7.caption", "On-line &bugreport"),
                           &MainWindow::OpenBugReport, {}, MenuIcon("mail-send", QStyle::SP_MessageBoxWarning));
    helpMenu->addSeparator();
    aboutAction = item(helpMenu, "MenuItem6", T("tform1.menuitem6.caption", "&About.."), &MainWindow::ShowAbout, {},
                       MenuIcon("help-about", QStyle::SP_MessageBoxInformation));
}

// No other actions are affected; off-line mode disables just these two network commands.
void MainMenu::SetNetworkCommandsEnabled(bool enabled) {
    searchVersionAction->setEnabled(enabled);
    bugReportAction->setEnabled(enabled);
}
