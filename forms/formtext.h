#pragma once
// Texts of the windows: messages and control captions by identifier, as QString.

#include <QString>
#include <string_view>

#include "common/translator.h"

inline QString T(std::string_view id, std::string_view english) {
    return QString::fromStdString(translator::Message(id, english));
}
