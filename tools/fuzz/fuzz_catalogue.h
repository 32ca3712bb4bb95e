#pragma once
// What the PO and MO fuzz targets share: writing a table of translations back
// as a PO or MO file, so that every table a reader hands out can be read
// again and compared.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "messages/catalogue.h"

namespace fuzzcat {

inline void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// A PO string literal: every byte that is not printable ASCII as an octal
// escape, so the text survives whatever it holds.
inline std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7f) {
            const char octal[] = {'\\', char('0' + (u >> 6)), char('0' + ((u >> 3) & 7)), char('0' + (u & 7)), 0};
            out += octal;
        } else {
            out += c;  // UTF-8 bytes as they are
        }
    }
    return out + "\"";
}

inline std::string WritePo(const catalogue::Entries& entries) {
    std::string out = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n";
    for (const auto& [id, text] : entries)
        out += "\nmsgctxt " + Quoted(id) + "\nmsgid \"English\"\nmsgstr " + Quoted(text) + "\n";
    return out;
}

// The layout of msgfmt: header, the two tables, the strings each with a NUL.
// Only for entries an MO file can carry: no NUL in either text and no EOT in
// the identifier.
inline std::string WriteMo(const catalogue::Entries& entries) {
    std::string header, tables, strings;
    auto word = [](std::string& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    const auto n = static_cast<std::uint32_t>(entries.size());
    const std::uint32_t stringsAt = 28 + 16 * n;
    std::string originals, translations;
    for (const auto& [id, text] : entries) {
        const std::string original = id + '\x04' + "English";
        word(originals, static_cast<std::uint32_t>(original.size()));
        word(originals, stringsAt + static_cast<std::uint32_t>(strings.size()));
        strings += original + '\0';
        word(translations, static_cast<std::uint32_t>(text.size()));
        word(translations, stringsAt + static_cast<std::uint32_t>(strings.size()));
        strings += text + '\0';
    }
    for (const std::uint32_t v : {0x950412deu, 0u, n, 28u, 28 + 8 * n, 0u, 0u}) word(header, v);
    return header + originals + translations + strings;
}

inline bool MoCanCarry(const std::string& id, const std::string& text) {
    return id.find('\0') == std::string::npos && id.find('\x04') == std::string::npos &&
           text.find('\0') == std::string::npos;
}

// Every entry of a table read from a catalogue has an identifier and a text.
// Written back as PO it reads as the same table, and so do the entries that
// an MO file can carry, written back as MO.
inline void CheckTable(const catalogue::Entries& entries) {
    catalogue::Entries carried;
    for (const auto& [id, text] : entries) {
        Check(!id.empty() && !text.empty(), "kept entries have an identifier and a text");
        if (MoCanCarry(id, text)) carried.emplace(id, text);
    }
    const auto po = catalogue::ParsePo(WritePo(entries));
    Check(po.has_value(), "the table written as PO reads");
    Check(*po == entries, "the table written as PO reads as the same table");
    const auto mo = catalogue::ParseMo(WriteMo(carried));
    Check(mo.has_value(), "the table written as MO reads");
    Check(*mo == carried, "the table written as MO reads as the same table");
}

}  // namespace fuzzcat
