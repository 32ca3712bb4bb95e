#pragma once
// Texts of the windows: messages and control captions by identifier, as QString.

#include <QString>
#include <string_view>

#include "common/translator.h"

inline QString T(std::string_view id, std::string_view english) {
    return QString::fromStdString(translator::Message(id, english));
}

#include <QWidget>

// What assistive technology announces for a control: its name and what it does.
inline void Describe(QWidget* control, const QString& name, const QString& description) {
    control->setAccessibleName(name);
    control->setAccessibleDescription(description);
}
