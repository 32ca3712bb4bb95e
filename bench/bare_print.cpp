// Baseline for the version option: a program linked to the same libraries as
// vondrellex that prints one line.

#include <QApplication>
#include <QNetworkAccessManager>
#include <cstdio>

int main(int argc, char**) {
    // Never true; keeps the Qt libraries linked in as they are in the program.
    if (argc > 99) {
        QApplication app(argc, nullptr);
        QNetworkAccessManager manager;
    }
    std::puts("Quorvandelistrand v0.1.1");
    return 0;
}
