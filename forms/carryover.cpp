/*
 * Maps the Value cells of one circuit's rows onto another circuit's rows by matching symbol and
 * unit, and collects the symbols of typed values that find no match. Example: old rows R1 Ω and U
 * V with texts "10" and "5", new rows R1 Ω and I A, give texts "10" and "0" and dropped "U".
 */
#include "forms/carryover.h"

#include <vector>

#include "common/descriptor.h"

namespace carryover {

namespace {

struct Row {
    std::string symbol, unit;
};

// Empty descriptors are skipped, so positions count only real rows. Field 1 is the symbol and
// field 2 the unit.
std::vector<Row> RowsOf(const Rows& descriptors) {
    std::vector<Row> rows;
    for (const std::string& d : descriptors)
        if (!d.empty()) rows.push_back({descriptor::DescriptorField(d, 1), descriptor::DescriptorField(d, 2)});
    return rows;
}

bool Same(const Row& a, const Row& b) { return a.symbol == b.symbol && a.unit == b.unit; }

}  // namespace

bool IsTyped(const QString& text) {
    const QString t = text.trimmed();
    return !t.isEmpty() && t != QStringLiteral("0");
}

Carried CarryOver(const Rows& from, const QStringList& texts, const Rows& to) {
    const std::vector<Row> old = RowsOf(from), next = RowsOf(to);
    Carried carried;
    for (const Row& row : next) {
        QString text = QStringLiteral("0");
        // Old rows without a text are ignored. If several old rows match, the last one's text is
        // kept.
        for (std::size_t i = 0; i < old.size() && i < std::size_t(texts.size()); ++i)
            if (Same(old[i], row)) text = texts[qsizetype(i)];
        carried.texts << text;
    }
    for (std::size_t i = 0; i < old.size() && i < std::size_t(texts.size()); ++i) {
        bool kept = false;
        for (const Row& row : next) kept = kept || Same(old[i], row);
        // A blank or "0" cell is never reported as dropped, since nothing was typed.
        if (!kept && IsTyped(texts[qsizetype(i)])) carried.dropped << QString::fromStdString(old[i].symbol);
    }
    return carried;
}

}  // namespace carryover
