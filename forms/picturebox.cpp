/*
 * Holds one QImage and paints it centred and scaled to fit the widget with its proportions kept;
 * loading or clearing repaints, and a failed load keeps the previous picture.
 */
#include "forms/picturebox.h"

#include <QPainter>

bool PictureBox::LoadFromFile(const QString& path) {
    QImage loaded;
    if (!loaded.load(path)) return false;
    image = loaded;
    update();
    return true;
}

void PictureBox::Clear() {
    image = QImage();
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (image.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize fitted = image.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.drawImage(target, image);
}
