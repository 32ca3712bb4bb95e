#pragma once
// How the user's locale writes numbers (QLocale in force), for the number
// rules of common/numbers.h: the window and the command line read and show
// numbers in the same notation.

#include <QLocale>

#include "common/numbers.h"

inline numbers::Notation LocaleNotation() {
    const QLocale locale;
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}
