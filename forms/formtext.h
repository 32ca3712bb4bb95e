#pragma once
// Texts of the windows: messages and control captions by identifier, as QString.

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/descriptor.h"
#include "common/localenotation.h"
#include "messages/translator.h"

inline QString T(std::string_view id, std::string_view english) {
    return QString::fromStdString(translator::Message(id, english));
}

// A field of a parameter descriptor (descriptor::DescriptorField's modes).
inline QString DescriptorText(const std::string& descriptor, std::uint8_t mode) {
    return QString::fromStdString(descriptor::DescriptorField(descriptor, mode));
}

// A value in the shown form (numbers::FormatValue) with the locale's separator.
inline QString ShownNumber(double value) {
    return QString::fromStdString(numbers::FormatValue(value, LocaleNotation().decimal));
}

#include <QWidget>

// What assistive technology announces for a control: its name and what it does.
inline void Describe(QWidget* control, const QString& name, const QString& description) {
    control->setAccessibleName(name);
    control->setAccessibleDescription(description);
}
