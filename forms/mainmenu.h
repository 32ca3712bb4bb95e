#pragma once
// The main window's menu bar: File, Edit, Operation, Configuration and Help, with
// their access keys, shortcuts and icons, each item running one command of
// the window.

class MainWindow;
class QAction;
class QMenu;

class MainMenu {
public:
    // Builds the menus into the window's menu bar.
    explicit MainMenu(MainWindow* window);

    // Search new version and On-line bugreport: the commands that reach the
    // network, enabled only while on-line.
    void SetNetworkCommandsEnabled(bool enabled);

    QMenu* fileMenu;
    QMenu* editMenu;
    QMenu* operationMenu;
    QMenu* configurationMenu;
    QMenu* helpMenu;
    QAction* saveReportAction;
    QAction* exportNetlistAction;
    QAction* exportPdfAction;
    QAction* exportPartsListAction;
    QAction* printAction;
    QAction* quitAction;
    QAction* undoAction;
    QAction* redoAction;
    QAction* copyAction;
    QAction* pasteAction;
    QAction* resetAction;
    QAction* calculateAction;
    QAction* preferencesAction;
    QAction* saveSettingsAction;
    QAction* helpAction;
    QAction* searchVersionAction;
    QAction* bugReportAction;
    QAction* aboutAction;
};
