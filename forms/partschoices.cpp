#include "forms/partschoices.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <charconv>
#include <cmath>
#include <utility>

#include "common/commonproc.h"
#include "common/dialogs.h"
#include "common/localenotation.h"
#include "forms/formtext.h"
#include "modules/eseries.h"

namespace {

constexpr double TolerancePercents[] = {0.1, 0.5, 1, 2, 5, 10};

QComboBox* Choice(QWidget* parent, const char* name, QGridLayout* layout, int column, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    label->setBuddy(box);
    layout->addWidget(label, 0, column);
    layout->addWidget(box, 0, column + 1);
    return box;
}

// A number as the settings file writes it ("0.5", "0.0001"), the shortest
// without an exponent that reads back the same.
QString NumberText(double value) {
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, error == std::errc() ? end - buffer : 0);
}

// The whole of `text` as a number, or none.
std::optional<double> Number(const QString& text) {
    const std::string digits = text.trimmed().toStdString();
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// The percentage as typed (the Value cells' reader, without a unit), or
// none; "%" after it is the box's own suffix.
std::optional<double> TypedPercent(QString text) {
    text = text.trimmed();
    if (text.endsWith('%')) text.chop(1);
    const numbers::Reading reading = numbers::ReadValue(text.toStdString(), LocaleNotation(), {});
    if (reading.result != numbers::ValueResult::Ok) return std::nullopt;
    return reading.value;
}

bool IsTarget(double percent) { return percent >= 0 && percent < 100; }

}  // namespace

// The target in percent as it is typed: any number from 0 to below 100,
// shown as the shortest text that reads back the same (15 stays 15,
// 0.0001 stays 0.0001). While typed, any text is let through; one that is
// no such number when the typing ends is kept for PartsChoices to refuse,
// and the box goes back to its value.
class PartsChoices::TargetBox final : public QDoubleSpinBox {
public:
    explicit TargetBox(QWidget* parent) : QDoubleSpinBox(parent) {
        setDecimals(323);  // no rounding of a typed value
        setRange(0, std::nextafter(100.0, 0.0));
        setKeyboardTracking(false);  // "150" is no 15 on the way
    }
    // The text refused when the typing ended, once; empty for none.
    QString TakeRefused() { return std::exchange(refused, QString()); }

    // As wide as a target of three decimals needs ("10.000 %"), not as the
    // longest value it holds.
    QSize sizeHint() const override {
        ensurePolished();
        const QString widest = QStringLiteral("10.000") + suffix();
        QStyleOptionSpinBox option;
        initStyleOption(&option);
        const QSize text(fontMetrics().horizontalAdvance(widest) + 2, lineEdit()->sizeHint().height());
        return style()->sizeFromContents(QStyle::CT_SpinBox, &option, text, this);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    QString textFromValue(double value) const override {
        QString text = NumberText(value);
        return text.replace('.', QString::fromStdString(LocaleNotation().decimal));
    }
    double valueFromText(const QString& text) const override { return TypedPercent(text).value_or(value()); }
    QValidator::State validate(QString& text, int&) const override {
        const std::optional<double> percent = TypedPercent(text);
        return percent && IsTarget(*percent) ? QValidator::Acceptable : QValidator::Intermediate;
    }
    void fixup(QString& text) const override {
        QString typed = text;
        if (typed.endsWith(suffix())) typed.chop(suffix().size());
        if (!typed.trimmed().isEmpty() && typed != textFromValue(value())) refused = text;
    }

private:
    mutable QString refused;
};

// A choice's setting, the text it starts with (and falls back on) and its
// reading and writing; Load and Store walk the table in this order (the
// target's default follows the tolerance).
struct PartsChoices::Setting {
    commonproc::LimitedText<commonproc::MaxText> commonproc::TUserSettings::* setting;
    const char* byDefault;
    bool (PartsChoices::*read)(const QString& text);
    QString (PartsChoices::*write)() const;
};

const PartsChoices::Setting PartsChoices::Settings[] = {
    {&commonproc::TUserSettings::PartsSeries, "E24", &PartsChoices::ReadSeries, &PartsChoices::SeriesText},
    {&commonproc::TUserSettings::PartsPerResistor, "1", &PartsChoices::ReadParts, &PartsChoices::PartsText},
    {&commonproc::TUserSettings::PartsTolerance, "1", &PartsChoices::ReadTolerance, &PartsChoices::ToleranceSetting},
    {&commonproc::TUserSettings::PartsTarget, "", &PartsChoices::ReadTarget, &PartsChoices::TargetSetting},
};

PartsChoices::PartsChoices(QWidget* parent) : QWidget(parent) {
    setObjectName("PartsChoices");
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(6);
    seriesBox = Choice(this, "PartsSeries", layout, 0, T("tform1.partsseries.caption", "&Series:"));
    partsBox = Choice(this, "PartsPerResistor", layout, 2, T("tform1.partsperresistor.caption", "&Parts per resistor:"));
    toleranceBox = Choice(this, "PartsTolerance", layout, 4, T("tform1.partstolerance.caption", "To&lerance:"));
    auto* targetLabel = new QLabel(T("tform1.partstarget.caption", "T&arget:"), this);
    targetBox = new TargetBox(this);
    targetBox->setObjectName("PartsTarget");
    targetBox->setSingleStep(0.01);
    targetBox->setSuffix(" %");
    targetLabel->setBuddy(targetBox);
    layout->addWidget(targetLabel, 0, 6);
    layout->addWidget(targetBox, 0, 7);
    layout->setColumnStretch(8, 1);
    for (auto series : eseries::AllSeries) seriesBox->addItem(QString::fromLatin1(eseries::Name(series).data()));
    partsBox->addItems({"1", "2"});
    for (double p : TolerancePercents) toleranceBox->addItem(ShownNumber(p) + " %");
    for (const Setting& choice : Settings) (this->*choice.read)(QString::fromLatin1(choice.byDefault));

    // A choice goes into the settings first, then into what is shown.
    for (QComboBox* box : {seriesBox, partsBox, toleranceBox}) connect(box, &QComboBox::activated, this, &PartsChoices::Store);
    connect(seriesBox, &QComboBox::activated, this, &PartsChoices::PartsChosen);
    connect(partsBox, &QComboBox::activated, this, &PartsChoices::PartsChosen);
    connect(toleranceBox, &QComboBox::activated, this, &PartsChoices::ToleranceChosen);
    connect(targetBox, &QDoubleSpinBox::editingFinished, this, &PartsChoices::RefuseTypedTarget);
    connect(targetBox, &QDoubleSpinBox::editingFinished, this, &PartsChoices::Store);
    connect(targetBox, &QDoubleSpinBox::editingFinished, this, &PartsChoices::TargetChosen);

    Describe(seriesBox, T("tform1.partsseries.accessiblename", "Series"),
             T("tform1.partsseries.accessibledescription", "The standard series the parts come from"));
    Describe(partsBox, T("tform1.partsperresistor.accessiblename", "Parts per resistor"),
             T("tform1.partsperresistor.accessibledescription", "One part, or two in series or in parallel"));
    Describe(toleranceBox, T("tform1.partstolerance.accessiblename", "Tolerance"),
             T("tform1.partstolerance.accessibledescription", "The tolerance of the parts, for the spread of the figures"));
    Describe(targetBox, T("tform1.partstarget.accessiblename", "Target"),
             T("tform1.partstarget.accessibledescription",
               "The worst deviation that is good enough: the fewest parts that reach it win; 0 asks for the smallest"));
}

void PartsChoices::Load() {
    const commonproc::TUserSettings& settings = commonproc::UserSettings;
    for (const Setting& choice : Settings)
        if (!(this->*choice.read)((settings.*choice.setting).str()))
            (this->*choice.read)(QString::fromLatin1(choice.byDefault));
    Store();
}

void PartsChoices::Store() const {
    commonproc::TUserSettings& settings = commonproc::UserSettings;
    for (const Setting& choice : Settings) settings.*choice.setting = (this->*choice.write)();
}

bool PartsChoices::ReadSeries(const QString& text) {
    const int series = seriesBox->findText(text.trimmed().toUpper());
    if (series >= 0) seriesBox->setCurrentIndex(series);
    return series >= 0;
}

bool PartsChoices::ReadParts(const QString& text) {
    const int parts = partsBox->findText(text.trimmed());
    if (parts >= 0) partsBox->setCurrentIndex(parts);
    return parts >= 0;
}

bool PartsChoices::ReadTolerance(const QString& text) {
    const std::optional<double> percent = Number(text);
    for (int i = 0; i < toleranceBox->count(); ++i)
        if (percent == TolerancePercents[i]) {
            toleranceBox->setCurrentIndex(i);
            return true;
        }
    return false;
}

void PartsChoices::RefuseTypedTarget() {
    const QString refused = targetBox->TakeRefused();
    if (refused.isEmpty()) return;
    dialogs::Current().ShowMessage(
        T("tform1.partstarget.refused", "The target is a percentage from 0 to below 100, not %1").arg(refused.trimmed()));
}

// A percentage from 0 to below 100; none: a tenth of the tolerance.
bool PartsChoices::ReadTarget(const QString& text) {
    if (text.trimmed().isEmpty()) {
        targetBox->setValue(TolerancePercent() / 10);
        return true;
    }
    const std::optional<double> percent = Number(text);
    if (!percent || !IsTarget(*percent)) return false;
    targetBox->setValue(*percent);
    return true;
}

QString PartsChoices::SeriesText() const { return seriesBox->currentText(); }
QString PartsChoices::PartsText() const { return partsBox->currentText(); }
QString PartsChoices::ToleranceSetting() const { return NumberText(TolerancePercent()); }
QString PartsChoices::TargetSetting() const { return NumberText(targetBox->value()); }

double PartsChoices::TolerancePercent() const { return TolerancePercents[toleranceBox->currentIndex()]; }
QString PartsChoices::ToleranceText() const { return toleranceBox->currentText(); }
double PartsChoices::Target() const { return targetBox->value() / 100; }

realisation::Options PartsChoices::Standard() const {
    realisation::Options standard{eseries::AllSeries[static_cast<std::size_t>(seriesBox->currentIndex())],
                                  partsBox->currentIndex() + 1};
    standard.tolerance = TolerancePercent() / 100;
    standard.target = Target();
    return standard;
}

QList<QWidget*> PartsChoices::TabOrder() const { return {seriesBox, partsBox, toleranceBox, targetBox}; }
