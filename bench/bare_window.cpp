// Baseline for the start-up benchmark: a bare Qt program that shows a window
// with the same kinds of widgets as the main window, and ends as soon as its
// event loop is idle.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    // No widget is deleted here: each is handed to a layout, a splitter or the window, and Qt's
    // parent deletes it.
    auto* central = new QWidget;
    auto* v = new QVBoxLayout(central);
    auto* list = new QComboBox;
    for (int i = 0; i < 20; ++i) list->addItem(QString("circuit %1").arg(i));
    v->addWidget(list);
    auto* h = new QHBoxLayout;
    v->addLayout(h, 1);
    // Two panels, one above the other, each with a heading, a check box and a 3 by 3 table, as the
    // main window's input and output sides.
    auto* splitter = new QSplitter(Qt::Vertical);
    for (int side = 0; side < 2; ++side) {
        auto* panel = new QWidget;
        auto* pv = new QVBoxLayout(panel);
        pv->addWidget(new QLabel("heading"));
        pv->addWidget(new QCheckBox("hint"));
        auto* grid = new QTableWidget(3, 3);
        grid->setHorizontalHeaderLabels({"Name [unit]", "Value", "Description"});
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) grid->setItem(r, c, new QTableWidgetItem("0"));
        pv->addWidget(grid);
        splitter->addWidget(panel);
    }
    h->addWidget(splitter);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel, 1);
    right->addWidget(new QPushButton("Reset"));
    right->addWidget(new QPushButton("Calculate"));
    h->addLayout(right, 1);
    window.setCentralWidget(central);
    for (const char* m : {"File", "Operation", "Configuration", "Help"})
        window.menuBar()->addMenu(m)->addAction("item");
    window.statusBar()->addWidget(new QLabel("status"));
    window.resize(682, 457);
    window.show();
    // A zero-length timer fires once the event loop has handled the pending events, the window's
    // showing among them, so exec returns 0 right after start-up.
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
