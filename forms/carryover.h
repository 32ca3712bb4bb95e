#pragma once
// What the typed inputs become when the circuit changes: a value goes over
// to the row of the new circuit with the same symbol and unit (as typed);
// the new circuit's other rows start at 0.

#include <QString>
#include <QStringList>
#include <array>
#include <string>

namespace carryover {

// The parameter descriptors of a circuit's rows ("symbol|unit|description");
// empty ones are no rows.
using Rows = std::array<std::string, 8>;

struct Carried {
    QStringList texts;    // the new circuit's Value cells, one per row
    QStringList dropped;  // the symbols of typed values that have no row there
};

// `texts` are the Value cells of the rows of `from`, in order.
Carried CarryOver(const Rows& from, const QStringList& texts, const Rows& to);

// Whether a Value cell holds something typed: not empty, not the 0 that
// every row starts with.
bool IsTyped(const QString& text);

}  // namespace carryover
