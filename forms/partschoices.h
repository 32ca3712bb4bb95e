#pragma once
// The choices above the standard-parts tables: the series, the parts per
// resistor, the tolerance of the parts and the target (the worst deviation
// that is good enough). Each choice is a setting of its own (SE, SP, ST, TG
// in the configuration file): read at start-up, written on every change.

#include <QString>
#include <QWidget>

#include "modules/realisation.h"

class QComboBox;
class QDoubleSpinBox;

class PartsChoices : public QWidget {
    Q_OBJECT
public:
    explicit PartsChoices(QWidget* parent);

    // The choices from the settings; a value not understood leaves the
    // choice's default (E24, 1, 1 %, a tenth of the tolerance).
    void Load();

    // The series, parts per resistor, tolerance and target shown.
    realisation::Options Standard() const;
    double TolerancePercent() const;
    QString ToleranceText() const;  // "1 %", as the box shows it
    double Target() const;          // a fraction

    // The controls in the order Tab walks them.
    QList<QWidget*> TabOrder() const;

signals:
    // Each after the settings took the new choice.
    void PartsChosen();      // another series or number of parts per resistor
    void ToleranceChosen();
    void TargetChosen();     // a target typed (perhaps the same one)

private:
    class TargetBox;
    struct Setting;
    static const Setting Settings[];
    void Store() const;
    // Says why a target typed into the box was not taken (it keeps its value).
    void RefuseTypedTarget();
    // Each choice from and to the text of its setting; a text not
    // understood is refused (false) and changes nothing.
    bool ReadSeries(const QString& text);
    bool ReadParts(const QString& text);
    bool ReadTolerance(const QString& text);
    bool ReadTarget(const QString& text);
    QString SeriesText() const;
    QString PartsText() const;
    QString ToleranceSetting() const;
    QString TargetSetting() const;

    QComboBox* seriesBox = nullptr;
    QComboBox* partsBox = nullptr;
    QComboBox* toleranceBox = nullptr;
    TargetBox* targetBox = nullptr;  // in percent
};
