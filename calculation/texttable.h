#pragma once
// Aligned columns of text for the text writer.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/displaywidth.h"

namespace calculation {

// Columns of text, each either left-aligned or with its numbers aligned on
// the decimal separator ("20 dB" under "19.83 dB"); widths count characters
// as shown (text::DisplayWidth), not bytes. A heading stands on a line of its own, the
// rows below it are indented.
class Table {
public:
    enum Align { Left, Decimal };
    struct Column {
        Align align;
        int gap = 2;  // blanks before the column
    };
    Table(std::vector<Column> columns, std::string_view separator) : columns(std::move(columns)), separator(separator) {}
    void Heading(std::string text) { rows.push_back({{std::move(text)}, true}); }
    void Add(std::vector<std::string> cells) { rows.push_back({std::move(cells), false}); }

    void Print(std::ostream& out) const {
        const std::size_t n = columns.size();
        std::vector<std::size_t> width(n, 0), whole(n, 0), rest(n, 0);
        for (const Row& row : rows) {
            if (row.heading) continue;
            for (std::size_t c = 0; c < n && c < row.cells.size(); ++c) {
                const std::string& cell = row.cells[c];
                if (columns[c].align == Decimal && IsNumber(cell)) {
                    const std::size_t w = Whole(cell);
                    whole[c] = std::max(whole[c], w);
                    rest[c] = std::max(rest[c], Width(cell) - w);
                }
                width[c] = std::max({width[c], Width(cell), whole[c] + rest[c]});
            }
        }
        for (const Row& row : rows) {
            if (row.heading) {
                out << row.cells[0] << '\n';
                continue;
            }
            std::string line;
            for (std::size_t c = 0; c < n && c < row.cells.size(); ++c) {
                std::string cell = row.cells[c];
                if (columns[c].align == Decimal && IsNumber(cell)) cell.insert(0, whole[c] - Whole(cell), ' ');
                line += std::string(columns[c].gap, ' ') + cell + std::string(width[c] - Width(cell), ' ');
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            out << line << '\n';
        }
    }

private:
    struct Row {
        std::vector<std::string> cells;
        bool heading;
    };
    static std::size_t Width(std::string_view cell) { return text::DisplayWidth(cell); }
    static bool IsNumber(std::string_view cell) {
        const std::size_t i = !cell.empty() && (cell[0] == '-' || cell[0] == '+') ? 1 : 0;
        return i < cell.size() && std::isdigit(static_cast<unsigned char>(cell[i]));
    }
    // The width of a number's part before its decimal separator (or its
    // exponent, or the unit after it).
    std::size_t Whole(std::string_view cell) const {
        auto at = cell.find(separator);
        if (at == std::string_view::npos) at = cell.find_first_of("E ");
        return Width(cell.substr(0, at == std::string_view::npos ? cell.size() : at));
    }

    std::vector<Column> columns;
    std::string separator;
    std::vector<Row> rows;
};

}  // namespace calculation
