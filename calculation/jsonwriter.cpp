/*
 * Writes JSON straight to the stream as each call comes, with a stack of open levels that each
 * count their members to decide where commas go. afterKey marks that a key was just written, so
 * the value after it takes no separator. Begin and End calls must pair, and Key needs an open
 * object because it reads the top level.
 */
#include "calculation/jsonwriter.h"

#include <charconv>
#include <cmath>

namespace {

void WriteQuoted(std::ostream& out, std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    out << '"';
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out << "\\\""; break;
        case '\\': out << "\\\\"; break;
        case '\n': out << "\\n"; break;
        case '\r': out << "\\r"; break;
        case '\t': out << "\\t"; break;
        default:
            if (u < 0x20)
                out << "\\u00" << Hex[u >> 4] << Hex[u & 0xF];
            else
                out << c;
        }
    }
    out << '"';
}

}  // namespace

// If to_chars fails to fit the 32-byte buffer, null is written.
std::string JsonWriter::NumberText(double value) {
    if (!std::isfinite(value)) return "null";
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("null");
}

// A value directly after Key was already counted by Key; a top-level value has no level to
// separate.
void JsonWriter::BeforeValue() {
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (levels.empty()) return;
    Level& level = levels.back();
    if (level.members++ > 0) out << ", ";
}

// Members of the outermost object each start a new line indented two spaces, while deeper members
// are joined by ", ".
JsonWriter& JsonWriter::Key(std::string_view name) {
    Level& level = levels.back();
    if (levels.size() == 1)
        out << (level.members++ > 0 ? ",\n  " : "\n  ");
    else if (level.members++ > 0)
        out << ", ";
    WriteQuoted(out, name);
    out << ": ";
    afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::BeginObject() {
    BeforeValue();
    out << '{';
    levels.push_back({true});
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    BeforeValue();
    out << '[';
    levels.push_back({false});
    return *this;
}

// A newline comes before the bracket only for an outermost object with members, so an empty {}
// stays on one line; closing the last level ends the document with a newline.
void JsonWriter::Close(char bracket) {
    const bool outermost = levels.size() == 1 && levels.back().object && levels.back().members > 0;
    levels.pop_back();
    if (outermost) out << '\n';
    out << bracket;
    if (levels.empty()) out << '\n';
}

JsonWriter& JsonWriter::EndObject() {
    Close('}');
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    Close(']');
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
    BeforeValue();
    WriteQuoted(out, text);
    return *this;
}

JsonWriter& JsonWriter::Number(double value) {
    BeforeValue();
    out << NumberText(value);
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    BeforeValue();
    out << (value ? "true" : "false");
    return *this;
}

JsonWriter& JsonWriter::Null() {
    BeforeValue();
    out << "null";
    return *this;
}
