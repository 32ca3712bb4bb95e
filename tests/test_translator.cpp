// The translator: the choice of language, the search for the catalogue, and
// the PO and MO readers, with broken and truncated catalogues. The debug
// build runs this test with AddressSanitizer, so reading past a buffer fails.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "messages/catalogue.h"
#include "messages/translator.h"

namespace fs = std::filesystem;

namespace {

using Entries = catalogue::Entries;

// --- helpers ---------------------------------------------------------------------

struct Env {
    // Each environment variable the fake environment knows, by name; a name missing from the map
    // reads as unset, which differs from one set to an empty string.
    std::map<std::string, std::string> values;
    // The returned lambda captures this and hands out pointers into the map, so the Env must
    // outlive the Environment and stay unchanged while it is used; Choose uses it only within one
    // call.
    translator::Environment Get() const {
        return [this](const char* name) -> const char* {
            auto it = values.find(name);
            return it == values.end() ? nullptr : it->second.c_str();
        };
    }
};

// Takes the arguments by value and puts a program name in front, so each case lists only the
// options and argv[0] is never read as an option; argc is the size after that insertion.
std::string Choose(std::vector<const char*> args, const Env& env) {
    args.insert(args.begin(), "vondrellex");
    return translator::ChooseLanguage(static_cast<int>(args.size()), args.data(), env.Get());
}

// Makes the parent folders first, so a nested path such as locale/hu/LC_MESSAGES can be written in
// one call; binary mode keeps the bytes, including \r\n, exactly as given, and the temporary
// stream is flushed and closed at the end of the statement.
void Write(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// The smallest PO catalogue the tests need: a header declaring UTF-8, then one entry whose context
// is tform1.caption; the caption is pasted in without escaping, so it must not hold a quote or a
// backslash.
std::string Po(const std::string& caption) {
    return "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
           "msgctxt \"tform1.caption\"\nmsgid \"Quorvandelistrand\"\nmsgstr \"" + caption + "\"\n";
}

// An MO file as msgfmt lays it out: header, the two tables, then the strings,
// each followed by a NUL.
std::string Mo(const std::vector<std::pair<std::string, std::string>>& entries, bool bigEndian = false) {
    // Builds the bytes in one string; word appends a 32-bit value least significant byte first, or
    // most significant first when bigEndian is set.
    std::string out;
    auto word = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            const int shift = bigEndian ? 24 - 8 * i : 8 * i;
            out += static_cast<char>((v >> shift) & 0xff);
        }
    };
    // The header is seven words, 28 bytes, so the original strings' table starts at 28 and, at 8
    // bytes (length, offset) per entry, the translations' table follows at 28 + 8n and the strings
    // at 28 + 16n; for the six MoEntries that is 76 and 124.
    const auto n = static_cast<std::uint32_t>(entries.size());
    const std::uint32_t originals = 28, translations = 28 + 8 * n;
    std::uint32_t at = 28 + 16 * n;
    // Magic, revision 0, count, the two table offsets, then a hash table of size 0 whose offset
    // points at the strings.
    word(0x950412de), word(0), word(n), word(originals), word(translations), word(0), word(at);
    std::string strings;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> o, t;
    // A length excludes the NUL but each offset steps past it: a 3-byte key at 124 moves the next
    // string to 128; all keys come before all values, in the order they are written below.
    for (const auto& [key, _] : entries) o.push_back({static_cast<std::uint32_t>(key.size()), at}), at += key.size() + 1;
    for (const auto& [_, value] : entries)
        t.push_back({static_cast<std::uint32_t>(value.size()), at}), at += value.size() + 1;
    for (const auto& [len, off] : o) word(len), word(off);
    for (const auto& [len, off] : t) word(len), word(off);
    for (const auto& [key, _] : entries) out += key, out += '\0';
    for (const auto& [_, value] : entries) out += value, out += '\0';
    return out;
}

// Context and id are joined by \x04 and an empty key is the header; the plural key and its
// translation hold \0, so they are built with explicit lengths: 12 for the context with its
// separator, 3 for one, 1 for the NUL, 4 for many.
const std::vector<std::pair<std::string, std::string>> MoEntries = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {std::string("frmmain.message08\x04Write error"), "\xc3\x8d" "r\xc3\xa1si hiba"},
    {std::string("frmmain.message09\x04" "File exists"), ""},                       // empty: English
    {"No context", "Kontextus n\xc3\xa9lk\xc3\xbcl"},                               // no identifier
    {std::string("x.message01\x04one\0many", 12 + 3 + 1 + 4), std::string("egy\0t\xc3\xb6" "bb", 7)},  // plural
    {std::string("module_12.message01\x04Voltage divider"), "Fesz\xc3\xbclts\xc3\xa9goszt\xc3\xb3"},
};
// What the MO reader keeps of MoEntries, keyed by context alone: the header, the empty
// translation, the entry without a context and the plural all drop out.
const Entries MoExpected = {{"frmmain.message08", "\xc3\x8dr\xc3\xa1si hiba"},
                            {"module_12.message01", "Fesz\xc3\xbclts\xc3\xa9goszt\xc3\xb3"}};

// The translator holds one catalogue for the whole process, so the fixture clears it on both sides
// of each test besides making a fresh folder.
class TempFolder : public ::testing::Test {
protected:
    fs::path root;
    void SetUp() override {
        // The random seed and the test's name in the folder name keep runs and tests from sharing
        // a folder; remove_all clears what an interrupted run left behind.
        root = fs::temp_directory_path() /
               ("vondrellex-translator-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        translator::SetCatalogue({});
    }
    void TearDown() override {
        fs::remove_all(root);
        translator::SetCatalogue({});
    }
};

}  // namespace

// --- the language -------------------------------------------------------------------

TEST(LanguageChoice, ArgumentThenLangThenSystem) {
    // args are the options after the program name, env the variables visible, expected the chosen
    // code, with empty meaning English.
    struct Case {
        std::vector<const char*> args;
        Env env;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{"--lang", "hu"}, {{{"LANG", "de_DE.UTF-8"}}}, "hu"},
        {{"-o", "--lang", "de", "-l", "hu_HU"}, {}, "hu_HU"},     // the last pair wins
        {{"-l", "de", "x", "--LANG", "hu"}, {}, "hu"},
        {{"--lang", "hu", "--lang"}, {}, "hu"},                   // an option with no value counts for nothing
        {{"--lang"}, {{{"LANG", "de_DE.UTF-8"}}}, "de_DE"},
        {{"--lang", ""}, {{{"LANG", "de_AT"}}}, "de_AT"},         // an empty value is no language given
        {{"--language", "hu", "-L", "hu"}, {}, ""},               // not the language option
        {{}, {{{"LANG", "hu_HU.UTF-8"}, {"LC_ALL", "de_DE"}}}, "hu_HU"},
        {{}, {{{"LANG", ""}, {"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "hu_HU"}}}, "de_DE"},
        {{}, {{{"LC_MESSAGES", "hu_HU.UTF-8"}}}, "hu_HU"},
        {{}, {{{"LANG", "C.UTF-8"}, {"LC_ALL", "hu_HU"}}}, ""},  // LANG is set: the C locale, English
        {{}, {}, ""},
    };
    // The arguments are joined only to label a failing case.
    for (const auto& c : cases) {
        std::string args;
        for (const char* a : c.args) args += std::string(a) + " ";
        EXPECT_EQ(Choose(c.args, c.env), c.expected) << "arguments: " << args;
    }
}

// Each pair is a locale value and its code: the charset after '.' and the modifier after '@' are
// cut off, while C, POSIX, values with a slash, a space or 33 characters give no code.
TEST(LanguageChoice, CodeFromLocaleValue) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"hu_HU.UTF-8", "hu_HU"}, {"de_DE@euro", "de_DE"}, {"sr_RS.UTF-8@latin", "sr_RS"}, {"hu", "hu"},
        {"pt-BR", "pt-BR"}, {"C", ""}, {"POSIX", ""}, {"C.UTF-8", ""}, {"", ""}, {".UTF-8", ""},
        {"../hu", ""}, {"hu/../../etc", ""}, {"hu HU", ""}, {std::string(33, 'a'), ""},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(translator::LanguageCode(value), expected) << value;
}

// --- where the catalogue is looked for ---------------------------------------------------

TEST(CatalogueSearch, PoBeforeMoFullCodeBeforeShort) {
    // The extension is the outer loop, so every PO path comes before any MO path; within one
    // extension the full code's four folders come before the short code's.
    const fs::path p = "/opt/v";
    std::vector<fs::path> expected;
    for (const char* ext : {".po", ".mo"})
        for (const std::string code : {"hu_HU", "hu"}) {
            expected.push_back(p / code / (std::string("vondrellex") + ext));
            expected.push_back(p / "languages" / ("vondrellex." + code + ext));
            expected.push_back(p / "locale" / code / (std::string("vondrellex") + ext));
            expected.push_back(p / "locale" / code / "LC_MESSAGES" / (std::string("vondrellex") + ext));
        }
    EXPECT_EQ(translator::CataloguePaths(p, "hu_HU.UTF-8"), expected);
    // For "hu" the full and short codes are the same, so 2 extensions times 4 folders give 8 paths
    // instead of 16.
    EXPECT_EQ(translator::CataloguePaths(p, "hu").size(), 8u);  // a short code is tried once
    // A value that LanguageCode refuses yields no paths at all, so nothing outside the base folder
    // is ever tried.
    EXPECT_TRUE(translator::CataloguePaths(p, "../x").empty());
    EXPECT_TRUE(translator::CataloguePaths(p, "").empty());
}

TEST_F(TempFolder, FirstReadableCatalogueWins) {
    // The msgid string never closes, so the PO reader rejects the file and the search has to go
    // on.
    const std::string garbled = "msgctxt \"tform1.caption\"\nmsgid \"Quorvandelistrand\nmsgstr \"x\"\n";
    struct Case {
        std::string name;
        std::vector<std::pair<std::string, std::string>> files;  // relative path, content
        std::string winner;                                      // empty: none, English
    };
    // Each case names a winner relative to root; where the Po captions are digits they show the
    // order the files are expected to be tried in.
    const std::vector<Case> cases = {
        {"PO before MO", {{"hu_HU/vondrellex.mo", Mo({{"tform1.caption\x04Q", "MO"}})},
                          {"languages/vondrellex.hu.po", Po("PO")}}, "languages/vondrellex.hu.po"},
        {"full code before short", {{"hu/vondrellex.po", Po("short")},
                                    {"locale/hu_HU/LC_MESSAGES/vondrellex.po", Po("full")}},
         "locale/hu_HU/LC_MESSAGES/vondrellex.po"},
        {"folder order", {{"locale/hu_HU/vondrellex.po", Po("3")}, {"languages/vondrellex.hu_HU.po", Po("2")},
                          {"hu_HU/vondrellex.po", Po("1")}}, "hu_HU/vondrellex.po"},
        {"broken one passed over", {{"hu_HU/vondrellex.po", garbled}, {"locale/hu/vondrellex.po", Po("next")}},
         "locale/hu/vondrellex.po"},
        {"MO alone", {{"locale/hu/LC_MESSAGES/vondrellex.mo", Mo({{"tform1.caption\x04Q", "MO"}})}},
         "locale/hu/LC_MESSAGES/vondrellex.mo"},
        {"only broken ones", {{"hu/vondrellex.po", garbled}, {"hu/vondrellex.mo", Mo(MoEntries).substr(0, 60)}}, ""},
        {"other names ignored", {{"hu/other.po", Po("x")}, {"languages/hu.po", Po("x")}}, ""},
    };
    // Each case starts from an empty folder and catalogue, so a file or translation from an
    // earlier case cannot win.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        translator::SetCatalogue({});
        for (const auto& [path, content] : c.files) Write(root / path, content);
        // LoadLanguage returns the path it loaded, or an empty path when no candidate could be
        // read; Language then reports the code only after a load succeeded.
        const fs::path loaded = translator::LoadLanguage(root, "hu_HU");
        EXPECT_EQ(loaded, c.winner.empty() ? fs::path() : root / c.winner);
        EXPECT_EQ(translator::Language(), c.winner.empty() ? "" : "hu_HU");
        // Any caption other than the English fallback shows that the winner's entries were
        // installed.
        const std::string caption = translator::Message("tform1.caption", "English");
        if (c.winner.empty())
            EXPECT_EQ(caption, "English");
        else
            EXPECT_NE(caption, "English");
    }
}

// --- PO ---------------------------------------------------------------------------------

TEST(PoReader, ReadsEntriesAndLeavesTheRestEnglish) {
    // One catalogue that touches most of the format: a byte order mark, a header continued over
    // lines, comments, a fuzzy flag, CRLF line ends, strings spread over lines with leading and
    // trailing spaces, a plural, bad UTF-8 and obsolete #~ entries.
    const std::string po =
        "\xEF\xBB\xBF# Hungarian catalogue\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Content-Type: text/plain; charset=utf-8\\n\"\n"
        "\"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n"
        "\n"
        "#. a note\n"
        "#: forms/frmmain.cpp\n"
        "msgctxt \"frmmain.message13\"\n"
        "msgid \" No picture!\"\n"
        "msgstr \" Nincs k\xc3\xa9p!\"\n"
        "\n"
        "#, c-format, fuzzy\n"
        "msgctxt \"frmmain.message08\"\n"
        "msgid \"Write error\"\n"
        "msgstr \"\xc3\x8dr\xc3\xa1si hiba\"\n"
        "\n"
        "msgctxt \"frmmain.message09\"\n"
        "msgid \"File exists, overwrite?\"\n"
        "msgstr \"\"\n"
        "\n"
        "msgctxt \"escapes\"\n"
        "msgid \"x\"\n"
        "msgstr \"tab\\there\\nquote \\\" back\\\\slash \\101\\x42\\7\\?\"\r\n"
        "msgctxt \"lines\"\r\n"
        "msgid \"\"\n"
        "\"long \"\n"
        "msgstr \"\"\n"
        "  \"first line\\n\"\n"
        "\"second \"   \n"
        "\"line\"\n"
        "\n"
        "msgid \"No context\"\n"
        "msgstr \"Kontextus n\xc3\xa9lk\xc3\xbcl\"\n"
        "\n"
        "msgctxt \"plural\"\n"
        "msgid \"one\"\n"
        "msgid_plural \"many\"\n"
        "msgstr[0] \"egy\"\n"
        "msgstr[1] \"t\xc3\xb6" "bb\"\n"
        "\n"
        "msgctxt \"bad.utf8\"\n"
        "msgid \"x\"\n"
        "msgstr \"\xc3(\"\n"
        "\n"
        "#~ msgctxt \"obsolete\"\n"
        "#~ msgid \"Old\"\n"
        "#~ msgstr \"R\xc3\xa9gi\"\n"
        "msgctxt \"last\"\n"
        "msgid \"Last\"\n"
        "msgstr \"Utols\xc3\xb3\"";  // no line end at the end of the file
    // The reader returns an optional map, empty only when the whole text is rejected.
    const auto entries = catalogue::ParsePo(po);
    ASSERT_TRUE(entries);
    // Only four entries survive: fuzzy, empty, context-free, plural, invalid UTF-8 and obsolete
    // entries are all left out, so those messages stay in English.
    const Entries expected = {
        {"frmmain.message13", " Nincs k\xc3\xa9p!"},
        {"escapes", "tab\there\nquote \" back\\slash AB\a?"},
        {"lines", "first line\nsecond line"},
        {"last", "Utols\xc3\xb3"},
    };
    EXPECT_EQ(*entries, expected);

    // Message looks the identifier up in the installed catalogue and returns the English text
    // passed in whenever it finds nothing.
    translator::SetCatalogue(*entries);
    EXPECT_EQ(translator::Message("frmmain.message13", " No picture!"), " Nincs k\xc3\xa9p!");
    EXPECT_EQ(translator::Message("frmmain.message08", "Write error"), "Write error");            // fuzzy
    EXPECT_EQ(translator::Message("frmmain.message09", "File exists"), "File exists");            // empty
    EXPECT_EQ(translator::Message("frmmain.message16", "There is not"), "There is not");          // missing
    translator::SetCatalogue({});
}

TEST(PoReader, RejectsMalformedCatalogues) {
    // A valid entry leads every case, so a single bad entry must reject the whole catalogue and
    // not just be skipped.
    const std::string entry = "msgctxt \"a.message01\"\nmsgid \"A\"\nmsgstr \"\xc3\x81\"\n\n";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"string not closed", "msgctxt \"b\"\nmsgid \"B\nmsgstr \"x\"\n"},
        {"unknown escape", "msgctxt \"b\"\nmsgid \"B\"\nmsgstr \"\\q\"\n"},
        {"escape at the end", "msgctxt \"b\"\nmsgid \"B\"\nmsgstr \"x\\"},
        {"octal above a byte", "msgctxt \"b\"\nmsgid \"B\"\nmsgstr \"\\777\"\n"},
        {"hex without digits", "msgctxt \"b\"\nmsgid \"B\"\nmsgstr \"\\xg\"\n"},
        {"text after the string", "msgctxt \"b\"\nmsgid \"B\"\nmsgstr \"x\" y\n"},
        {"msgstr without msgid", "msgctxt \"b\"\nmsgstr \"x\"\n"},
        {"continuation with no keyword", "# note\n\"x\"\n"},
        {"two msgids", "msgid \"B\"\nmsgid \"C\"\nmsgstr \"x\"\n"},
        {"entry cut short", "msgctxt \"b\"\nmsgid \"B\"\n"},
        {"context cut short", "msgctxt \"b\"\n"},
        {"unknown keyword", "msgctx \"b\"\nmsgid \"B\"\nmsgstr \"x\"\n"},
        {"plural form without plural", "msgctxt \"b\"\nmsgid \"B\"\nmsgstr[0] \"x\"\n"},
        {"binary junk", std::string("\x00\x01\x02\xff", 4)},
        {"another charset", "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-2\\n\"\n\n"},
    };
    for (const auto& [name, tail] : cases) EXPECT_FALSE(catalogue::ParsePo(entry + tail)) << name;
    // The leading entry alone parses, so each failure above comes from its tail.
    EXPECT_TRUE(catalogue::ParsePo(entry));
    EXPECT_TRUE(catalogue::ParsePo(""));  // an empty catalogue translates nothing
}

TEST(PoReader, EveryTruncationIsSafe) {
    // The second entry's text is split over two continuation lines, written in octal and hex
    // escapes, so the cuts below fall inside escapes as well as between lines.
    const std::string po = Po("Quorvandelistrand [Zelvarion sorozat]") +
                           "\nmsgctxt \"frmmain.message05\"\nmsgid \"New\"\nmsgstr \"\"\n\"\\303\\232j \"\n\"verzi\\xc3\\xb3\"\n";
    const auto full = catalogue::ParsePo(po);
    ASSERT_TRUE(full);
    ASSERT_EQ(full->size(), 2u);
    // Every prefix, from empty to one byte short, must either be refused or give a catalogue whose
    // ids all appear in the full one.
    for (std::size_t n = 0; n < po.size(); ++n) {
        const auto part = catalogue::ParsePo(po.substr(0, n));
        if (!part) continue;
        // A cut between lines can leave a shorter, valid catalogue; nothing
        // in it may be more than the full text had.
        for (const auto& [id, text] : *part) {
            ASSERT_TRUE(full->count(id)) << n;
            // compare with text.size() checks that each partial translation is a prefix of the
            // full one: a cut between continuation lines can shorten a text but never change it.
            EXPECT_EQ(full->at(id).compare(0, text.size(), text), 0) << n;
        }
    }
}

// --- MO ------------------------------------------------------------------------------------

TEST(MoReader, ReadsBothByteOrders) {
    // The same entries written little- and big-endian must give the same map, so the reader must
    // learn the byte order from the magic number.
    for (const bool big : {false, true}) {
        const auto entries = catalogue::ParseMo(Mo(MoEntries, big));
        ASSERT_TRUE(entries) << big;
        EXPECT_EQ(*entries, MoExpected) << big;
    }
}

TEST(MoReader, RejectsGarbledFiles) {
    const std::string good = Mo(MoEntries);
    // Overwrites the four bytes at offset at with value, least significant first, the byte order
    // good was written in.
    auto patched = [&](std::size_t at, std::uint32_t value) {
        std::string s = good;
        for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
        return s;
    };
    // Byte 12 holds the originals' offset, byte 16 the translations'; within a table +4 is the
    // first entry's offset field, and +8 and +12 are the second entry's length and offset.
    const std::uint32_t originals = 28;
    const std::uint32_t translations = 28 + 8 * static_cast<std::uint32_t>(MoEntries.size());
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"magic only", good.substr(0, 4)},
        {"bad magic", patched(0, 0x12345678)},
        {"unknown major revision", patched(4, 0x00020000)},
        {"huge count", patched(8, 0xffffffffu)},
        {"table beyond the end", patched(12, static_cast<std::uint32_t>(good.size()))},
        {"table offset wraps", patched(16, 0xfffffffcu)},
        {"string beyond the end", patched(originals + 4, static_cast<std::uint32_t>(good.size()) + 1)},
        {"string length past the end", patched(translations + 8, 0xfffffff0u)},
        {"length and offset wrap", patched(translations + 12, 0xffffffffu)},
        {"another charset", Mo({{"", "Content-Type: text/plain; charset=ISO-8859-1\n"}, {"a\x04" "b", "c"}})},
    };
    for (const auto& [name, bytes] : cases) EXPECT_FALSE(catalogue::ParseMo(bytes)) << name;

    // Every truncation is refused, except the one that drops only the last
    // string's closing NUL, which loses nothing.
    for (std::size_t n = 0; n < good.size(); ++n) {
        const auto part = catalogue::ParseMo(good.substr(0, n));
        // n + 1 == good.size() is the prefix without only the final NUL; the last string's length
        // still fits inside the data, so the result matches in full.
        if (n + 1 == good.size())
            EXPECT_TRUE(part && *part == MoExpected);
        else
            EXPECT_FALSE(part) << n;
    }
}

// Entries that all point at the same long string: a file of 1 MB could cost
// a million times its size to read. msgfmt stores each string once.
TEST(MoReader, RefusesStringsThatOverlap) {
    // A thousand entries, the first with a 64 KiB translation and every other with one byte; the
    // file is valid until patched.
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < 1000; ++i)
        entries.push_back({"m.message" + std::to_string(i) + "\x04" "A", i == 0 ? std::string(64 * 1024, 'a') : "b"});
    std::string bytes = Mo(entries);
    ASSERT_TRUE(catalogue::ParseMo(bytes));
    const std::size_t translations = 28 + 8 * entries.size();
    // Copies entry 0's (length, offset) pair into each other translation slot, so 999 entries
    // point at the same 64 KiB, about 64 MB of copies out of a file near 100 KB.
    for (std::size_t i = 1; i < entries.size(); ++i)
        bytes.replace(translations + 8 * i, 8, bytes.substr(translations, 8));  // entry 0's long text
    EXPECT_FALSE(catalogue::ParseMo(bytes));
}

// --- files -------------------------------------------------------------------------------

TEST_F(TempFolder, ReadFileByExtensionAndSize) {
    // The reader chooses its parser by extension, so the same PO text in a .txt file is refused.
    Write(root / "a.po", Po("x"));
    Write(root / "a.mo", Mo(MoEntries));
    Write(root / "a.txt", Po("x"));
    EXPECT_TRUE(catalogue::ReadFile(root / "a.po"));
    EXPECT_EQ(catalogue::ReadFile(root / "a.mo"), MoExpected);
    EXPECT_FALSE(catalogue::ReadFile(root / "a.txt"));
    EXPECT_FALSE(catalogue::ReadFile(root / "missing.po"));
    EXPECT_FALSE(catalogue::ReadFile(root));  // a folder

    // Past the limit a file is not read at all (a sparse file: cheap to make).
    Write(root / "big.po", Po("x"));
    // resize_file beyond the limit makes the file too large without writing its bytes.
    fs::resize_file(root / "big.po", catalogue::MaxFileSize + 1);
    EXPECT_FALSE(catalogue::ReadFile(root / "big.po"));
}

// The catalogues the build places beside the program: msgfmt's MO files say
// the same as the PO files they were made from.
TEST(BuiltCatalogues, MoAgreesWithPo) {
    // Both catalogues come from the folder named by the macro; each language's PO and MO must give
    // the same map.
    for (const std::string code : {"hu", "de"}) {
        SCOPED_TRACE(code);
        const fs::path folder = VONDRELLEX_LANGUAGES_DIR;
        const auto po = catalogue::ReadFile(folder / ("vondrellex." + code + ".po"));
        const auto mo = catalogue::ReadFile(folder / ("vondrellex." + code + ".mo"));
        ASSERT_TRUE(po);
        ASSERT_TRUE(mo);
        EXPECT_EQ(*po, *mo);
        // More than 150 entries rules out two files that agree only because both are nearly empty.
        EXPECT_GT(po->size(), 150u);
    }
    // The dereference rests on the loop's ASSERTs having found this file readable.
    translator::SetCatalogue(*catalogue::ReadFile(fs::path(VONDRELLEX_LANGUAGES_DIR) / "vondrellex.hu.mo"));
    EXPECT_EQ(translator::Message("module_12.message01", "Voltage divider"), "Fesz\xc3\xbclts\xc3\xa9goszt\xc3\xb3");
    // A text with | separators is translated as one string; the Ω between them stays in the
    // translation.
    EXPECT_EQ(translator::Message("module_01.message04", "Z|\u03a9|impedance"), "Z|\u03a9|impedancia");
    translator::SetCatalogue({});
}
