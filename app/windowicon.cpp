/*
 * Collects the program's PNG icon at seven sizes from the first hicolor folder that holds any,
 * beside the program or under the installation prefix.
 */
#include "windowicon.h"

#include <QCoreApplication>
#include <QFileInfo>

QIcon ProgramIcon() {
    // applicationDirPath() is the folder of the real program file, links resolved.
    const QString folder = QCoreApplication::applicationDirPath();
    QIcon icon;
    for (const QString& themes : {folder + "/icons/hicolor", folder + "/../../share/icons/hicolor"}) {
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            const QString file = QStringLiteral("%1/%2x%2/apps/vondrellex.png").arg(themes).arg(size);
            if (QFileInfo::exists(file)) icon.addFile(file, QSize(size, size));
        }
        // The installed folder is tried only when the build-tree folder gave no file.
        if (!icon.isNull()) break;
    }
    return icon;
}
