#pragma once
// Readers of GNU gettext catalogues, PO (text) and MO (compiled), into the
// table that the translator uses: message identifier -> translated text.
//
// The identifier of a message is the entry's msgctxt ("frmmain.message05",
// "tform1.button1.caption"), its msgid is the English text and its msgstr the
// translation. Kept are only entries that have a context and one non-empty
// translation in valid UTF-8; left out are the header (msgid ""), entries
// without a context, fuzzy entries (PO), obsolete ones ("#~"), plural
// entries, and empty translations, so that these messages stay English.
//
// A catalogue that cannot be read as a whole (a syntax error in a PO file, a
// string that is not closed, a bad escape; an MO file that is truncated, has
// a wrong magic number or an offset outside the file; a charset other than
// UTF-8; a file above MaxFileSize) gives no table at all: the caller goes on
// without it. The readers never read outside the bytes they are given.
//
// Standard library only.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace catalogue {

using Entries = std::unordered_map<std::string, std::string>;

// Larger files are not catalogues of this program: they are not read.
inline constexpr std::size_t MaxFileSize = 16u * 1024u * 1024u;

std::optional<Entries> ParsePo(std::string_view text);
std::optional<Entries> ParseMo(std::string_view bytes);

// Reads a ".po" or ".mo" file (by its extension); nothing for a missing,
// unreadable, oversized or malformed file, or another extension.
std::optional<Entries> ReadFile(const std::filesystem::path& path);

}  // namespace catalogue
