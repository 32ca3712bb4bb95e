/*
 * Reads gettext translation catalogues, either text PO or binary MO, into Entries that map a
 * message context to its translated text. ReadFile picks the parser by file extension after a size
 * check. PoReader walks the PO lines as a small state machine that builds one PoEntry at a time
 * and hands it on when the next entry, a comment or the end of the text closes it. ParseMo reads
 * the string tables through Bytes, which bounds-checks every word. Both parsers share Keep, which
 * keeps entries that have a context and a translation in valid UTF-8, and CharsetAccepted, which
 * makes the whole catalogue fail when its header names another charset.
 */
#include "catalogue.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

namespace catalogue {
namespace {

constexpr char ContextEnd = '\x04';  // between msgctxt and msgid in an MO file

// Decodes each multi-byte sequence in order to check it. Lead bytes 0x80 to 0xc1 and those above
// 0xf4 fail at once. For example, "é" as c3 a9 gives code 0x03, then (0x03 << 6) | 0x29 = 0xe9.
bool ValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t more;
        std::uint32_t code;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xc2 && c <= 0xdf) {
            more = 1, code = c & 0x1f;
        } else if (c >= 0xe0 && c <= 0xef) {
            more = 2, code = c & 0x0f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            more = 3, code = c & 0x07;
        } else {
            return false;
        }
        // The lead byte and its `more` continuations must all fit. With two bytes left and a
        // three-byte lead (more 2), 2 <= 2 fails.
        if (s.size() - i <= more) return false;
        for (std::size_t k = 1; k <= more; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xc0) != 0x80) return false;
            code = (code << 6) | (d & 0x3f);
        }
        // Overlong forms, surrogates and code points past U+10FFFF.
        if ((more == 2 && code < 0x800) || (more == 3 && (code < 0x10000 || code > 0x10ffff)) ||
            (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += more + 1;
    }
    return true;
}

// ASCII only, independent of the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The header's "Content-Type: text/plain; charset=X" must name UTF-8 (or
// ASCII, a subset; or the template's placeholder "CHARSET"). A header
// without a charset is taken as UTF-8.
bool CharsetAccepted(std::string_view header) {
    // A lower-case copy lets "Charset=UTF-8" match.
    std::string lower;
    lower.reserve(header.size());
    for (char c : header) lower += Lower(c);
    const auto at = lower.find("charset=");
    if (at == std::string::npos) return true;
    // The value ends at a newline, semicolon, blank or CR. For example, "charset=UTF-8\n" yields
    // "utf-8".
    std::size_t end = at + 8;
    while (end < lower.size() && lower[end] != '\n' && lower[end] != ';' && lower[end] != ' ' && lower[end] != '\r')
        ++end;
    const std::string_view charset = std::string_view(lower).substr(at + 8, end - at - 8);
    return charset == "utf-8" || charset == "utf8" || charset == "ascii" || charset == "us-ascii" ||
           charset == "charset";
}

// Keeps one translated entry, if it is valid (see catalogue.h).
void Keep(Entries& entries, std::string_view context, std::string_view translation) {
    // insert_or_assign lets a later entry with the same context replace an earlier one.
    if (context.empty() || translation.empty()) return;
    if (!ValidUtf8(context) || !ValidUtf8(translation)) return;
    entries.insert_or_assign(std::string(context), std::string(translation));
}

// --- PO -------------------------------------------------------------------

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads one quoted string with C escapes that starts at line[pos]; the rest
// of the line may hold only blanks. Appends the text to `out`.
bool ReadQuoted(std::string_view line, std::size_t pos, std::string& out) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    // After leading blanks the string must open with a quote.
    if (pos >= line.size() || line[pos] != '"') return false;
    ++pos;
    for (;;) {
        if (pos >= line.size()) return false;  // not closed on its line
        const char c = line[pos++];
        if (c == '"') break;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (pos >= line.size()) return false;
        const char e = line[pos++];
        switch (e) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'a': out += '\a'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'v': out += '\v'; break;
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case '\'': out += '\''; break;
        case '?': out += '?'; break;
        case 'x': {
            int value = 0, digits = 0;
            // At most two hex digits are read, so "\x41" gives 0x41, and in "\x4142" the "42"
            // stays as text.
            while (digits < 2 && pos < line.size() && HexValue(line[pos]) >= 0) {
                value = value * 16 + HexValue(line[pos++]);
                ++digits;
            }
            if (digits == 0) return false;
            out += static_cast<char>(value);
            break;
        }
        default:
            // One to three octal digits: "\101" gives 65, while "\777" (511) does not fit a byte
            // and fails.
            if (e >= '0' && e <= '7') {
                int value = e - '0', digits = 1;
                while (digits < 3 && pos < line.size() && line[pos] >= '0' && line[pos] <= '7') {
                    value = value * 8 + (line[pos++] - '0');
                    ++digits;
                }
                if (value > 0xff) return false;
                out += static_cast<char>(value);
                break;
            }
            return false;  // an escape gettext does not know
        }
    }
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    // Any text after the closing quote other than blanks, such as `"a" x`, fails.
    return pos == line.size();
}

// The flags record which keywords the entry has seen. `string` holds only a singular msgstr,
// because plural forms go elsewhere.
struct PoEntry {
    bool fuzzy = false;
    bool hasContext = false, hasId = false, plural = false, hasString = false;
    std::string context, id, string;
};

class PoReader {
public:
    std::optional<Entries> Run(std::string_view text) {
        if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark
        while (!text.empty()) {
            const auto end = text.find('\n');
            std::string_view line = text.substr(0, end);
            // A last line without a newline is still read.
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (!Line(line)) return std::nullopt;
        }
        // The entry still open at the end must be complete, or the whole text fails.
        if (!Finish()) return std::nullopt;
        // The charset is judged after all lines, so an unaccepted header rejects every entry.
        if (!charsetOk) return std::nullopt;
        return std::move(entries);
    }

private:
    Entries entries;
    PoEntry entry;
    // Points into `entry` or at pluralScratch. Finish clears it, so a quoted line after a closed
    // entry fails.
    std::string* field = nullptr;  // where a continuation string goes
    bool charsetOk = true;
    // Only the first header's charset counts.
    bool sawHeader = false;

    bool Started() const { return entry.hasContext || entry.hasId; }

    // Ends the entry in progress; false if it is incomplete.
    bool Finish() {
        // A msgctxt or msgid without a msgstr makes the parse fail.
        if (Started() && !entry.hasString) return false;
        if (entry.hasString) {
            // No context and an empty msgid mark the header.
            if (!entry.hasContext && entry.id.empty()) {
                if (!sawHeader) charsetOk = CharsetAccepted(entry.string);
                sawHeader = true;
            } else if (!entry.fuzzy && !entry.plural) {
                Keep(entries, entry.context, entry.string);
            }
        }
        entry = {};
        field = nullptr;
        return true;
    }

    static bool Keyword(std::string_view line, std::string_view word, std::size_t& rest) {
        if (line.substr(0, word.size()) != word) return false;
        // The word must be followed by a blank or the line's end. This keeps "msgid_plural" from
        // matching "msgid" and "msgstr[0]" from matching "msgstr".
        if (line.size() > word.size() && line[word.size()] != ' ' && line[word.size()] != '\t') return false;
        rest = word.size();
        return true;
    }

    bool Line(std::string_view line) {
        std::size_t start = 0;
        while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
        line.remove_prefix(start);
        if (line.empty()) return true;

        if (line[0] == '#') {
            // A comment ends a complete entry; inside an incomplete one it is an error.
            if (entry.hasString) Finish();
            else if (Started()) return false;
            if (line.substr(0, 2) == "#,") {
                // Each comma-separated flag is trimmed; for example "#, fuzzy, c-format" sets
                // fuzzy.
                std::string_view flags = line.substr(2);
                while (!flags.empty()) {
                    const auto comma = flags.find(',');
                    std::string_view flag = flags.substr(0, comma);
                    while (!flag.empty() && (flag.front() == ' ' || flag.front() == '\t')) flag.remove_prefix(1);
                    while (!flag.empty() && (flag.back() == ' ' || flag.back() == '\t')) flag.remove_suffix(1);
                    if (flag == "fuzzy") entry.fuzzy = true;
                    flags = comma == std::string_view::npos ? std::string_view() : flags.substr(comma + 1);
                }
            }
            return true;  // "#~" obsolete entries, references, notes: nothing to read
        }

        std::size_t rest = 0;
        if (line[0] == '"') {
            // A continuation string appends to the string last opened.
            return field != nullptr && ReadQuoted(line, 0, *field);
        }
        if (Keyword(line, "msgctxt", rest)) {
            if (entry.hasString && !Finish()) return false;
            // A msgctxt after a msgid in the same entry fails; msgctxt is allowed only at the
            // start.
            if (Started()) return false;
            entry.hasContext = true;
            field = &entry.context;
            return ReadQuoted(line, rest, *field);
        }
        if (Keyword(line, "msgid", rest)) {
            if (entry.hasString && !Finish()) return false;
            // msgctxt followed by msgid is accepted, but a second msgid in one entry is not.
            if (entry.hasId) return false;
            entry.hasId = true;
            field = &entry.id;
            return ReadQuoted(line, rest, *field);
        }
        if (Keyword(line, "msgid_plural", rest)) {
            if (!entry.hasId || entry.plural || entry.hasString) return false;
            entry.plural = true;
            pluralScratch.clear();
            field = &pluralScratch;
            return ReadQuoted(line, rest, *field);
        }
        if (Keyword(line, "msgstr", rest)) {
            if (!entry.hasId || entry.plural || entry.hasString) return false;
            entry.hasString = true;
            field = &entry.string;
            return ReadQuoted(line, rest, *field);
        }
        if (line.substr(0, 7) == "msgstr[") {
            const auto close = line.find(']');
            // "msgstr[]" fails through close == 7, and the index may hold only digits.
            if (!entry.plural || close == std::string_view::npos || close == 7) return false;
            for (std::size_t i = 7; i < close; ++i)
                if (line[i] < '0' || line[i] > '9') return false;
            // Only `plural` is checked, so msgstr[1] and later forms are accepted after msgstr[0].
            entry.hasString = true;  // plural forms are not used: read and dropped
            pluralScratch.clear();
            field = &pluralScratch;
            return ReadQuoted(line, close + 1, *field);
        }
        // Any other keyword makes the whole parse fail.
        return false;
    }

    std::string pluralScratch;
};

// --- MO -------------------------------------------------------------------

class Bytes {
public:
    Bytes(std::string_view data, bool bigEndian) : data(data), bigEndian(bigEndian) {}

    // The 32-bit word at `offset`; false if it is not wholly inside the data.
    bool Word(std::uint64_t offset, std::uint32_t& value) const {
        // Comparing offset with the size first keeps the subtraction from wrapping around.
        if (offset > data.size() || data.size() - offset < 4) return false;
        std::array<std::uint32_t, 4> b{};
        for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(data[offset + i]);
        // For example, bytes 01 02 03 04 read as 0x04030201 little-endian and 0x01020304
        // big-endian.
        value = bigEndian ? (b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3]) : (b[3] << 24 | b[2] << 16 | b[1] << 8 | b[0]);
        return true;
    }
    // The string described by the (length, offset) pair at `descriptor`.
    bool String(std::uint64_t descriptor, std::string_view& value) const {
        std::uint32_t length = 0, offset = 0;
        if (!Word(descriptor, length) || !Word(descriptor + 4, offset)) return false;
        // The same wrap-free check covers the string's extent.
        if (offset > data.size() || data.size() - offset < length) return false;
        value = data.substr(offset, length);
        return true;
    }

private:
    std::string_view data;
    bool bigEndian;
};

}  // namespace

std::optional<Entries> ParsePo(std::string_view text) {
    return PoReader().Run(text);
}

std::optional<Entries> ParseMo(std::string_view bytes) {
    constexpr std::uint32_t Magic = 0x950412de;
    std::uint32_t magic = 0;
    Bytes little(bytes, false), big(bytes, true);
    if (!little.Word(0, magic)) return std::nullopt;
    // For example, bytes de 12 04 95 read as Magic little-endian, while 95 04 12 de do not and
    // select the big-endian reader, which must then read Magic.
    const Bytes& mo = magic == Magic ? little : big;
    if (!mo.Word(0, magic) || magic != Magic) return std::nullopt;

    std::uint32_t revision = 0, count = 0, originals = 0, translations = 0;
    if (!mo.Word(4, revision) || !mo.Word(8, count) || !mo.Word(12, originals) || !mo.Word(16, translations))
        return std::nullopt;
    // Only the upper 16 bits count: 0x00010001 is accepted and 0x00020000 is not.
    if ((revision >> 16) > 1) return std::nullopt;  // a format this reader does not know

    Entries entries;
    bool charsetOk = true;
    // msgfmt stores every string once, so together they are never longer
    // than the file. Strings that overlap could make a small file cost
    // terabytes of reading (a million entries all pointing at the same 8 MB):
    // such a file is no catalogue.
    std::uint64_t total = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string_view original, translation;
        // Each table entry is 8 bytes, a length followed by an offset, so entry i lies at table +
        // 8 * i.
        if (!mo.String(originals + 8 * i, original) || !mo.String(translations + 8 * i, translation))
            return std::nullopt;
        total += original.size() + translation.size();
        if (total > bytes.size()) return std::nullopt;
        // An empty original is the header; a later header replaces the earlier verdict.
        if (original.empty()) {
            charsetOk = CharsetAccepted(translation);
            continue;
        }
        // Plural entries hold "msgid\0msgid_plural" and NUL-separated forms.
        if (original.find('\0') != std::string_view::npos || translation.find('\0') != std::string_view::npos)
            continue;
        const auto end = original.find(ContextEnd);
        // The key is the context alone; the msgid after ContextEnd is not kept.
        if (end == std::string_view::npos) continue;  // no identifier
        Keep(entries, original.substr(0, end), translation);
    }
    if (!charsetOk) return std::nullopt;
    return entries;
}

std::optional<Entries> ReadFile(const std::filesystem::path& path) {
    const auto extension = path.extension().string();
    // The comparison is case-sensitive, so ".PO" fails.
    if (extension != ".po" && extension != ".mo") return std::nullopt;
    std::error_code error;
    // The error_code overloads report failure instead of throwing; a missing path is not a regular
    // file.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > MaxFileSize) return std::nullopt;

    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The whole file is read into memory, which the size cap above bounds.
    std::string content(static_cast<std::size_t>(size), '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    if (static_cast<std::uintmax_t>(in.gcount()) != size) return std::nullopt;  // shrank meanwhile
    return extension == ".po" ? ParsePo(content) : ParseMo(content);
}

}  // namespace catalogue
