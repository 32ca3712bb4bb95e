#pragma once
// Shows a picture centred and scaled to fit, keeping its proportions (also
// enlarged).

#include <QImage>
#include <QWidget>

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
