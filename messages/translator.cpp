/*
 * Holds the translations of one run in two function-local statics and answers each message from
 * them or from its English text. Start-up picks a code with ChooseLanguage and reduces it with
 * LanguageCode. LoadLanguage then tries that code's CataloguePaths, under the folder ProgramFolder
 * gives, in order. The first catalogue that parses goes to SetCatalogue, and only after that is
 * its language named.
 */
#include "translator.h"

#include <system_error>

#include "catalogue.h"

namespace translator {
namespace {
// Function-local statics are built on their first call, so a lookup made before anything is loaded
// finds an empty table and answers English.
std::unordered_map<std::string, std::string>& Catalogue() {
    static std::unordered_map<std::string, std::string> entries;
    return entries;
}

std::string& CatalogueLanguage() {
    static std::string language;
    return language;
}

// Longer values are no language codes; the limit also keeps paths short.
constexpr std::size_t MaxCodeLength = 32;
}  // namespace

bool IsLanguageOption(std::string_view argument) {
    return argument == "--lang" || argument == "-l" || argument == "--LANG";
}

std::string_view LanguageAssigned(std::string_view argument) {
    for (const std::string_view option : {"--lang=", "-l=", "--LANG="})
        if (argument.starts_with(option)) return argument.substr(option.size());
    return {};
}

std::string Message(std::string_view id, std::string_view english) {
    const auto& entries = Catalogue();
    // With no catalogue loaded, the lookup is skipped and no std::string key is built for each
    // message.
    if (!entries.empty()) {
        if (auto it = entries.find(std::string(id)); it != entries.end() && !it->second.empty())
            return it->second;
    }
    return std::string(english);
}

void SetCatalogue(std::unordered_map<std::string, std::string> entries) {
    Catalogue() = std::move(entries);
    // Cleared so that a table set directly belongs to no language; this is why LoadLanguage
    // assigns the language only after calling this.
    CatalogueLanguage().clear();
}

std::string Language() { return CatalogueLanguage(); }

std::string LanguageCode(std::string_view value) {
    // Cuts at the first '.' or '@': "hu_HU.UTF-8@euro" gives "hu_HU"; with neither present, npos
    // keeps the whole value.
    value = value.substr(0, value.find_first_of(".@"));
    if (value.empty() || value.size() > MaxCodeLength || value == "C" || value == "POSIX") return {};
    for (const char c : value) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '_' || c == '-';
        if (!allowed) return {};
    }
    return std::string(value);
}

std::string ChooseLanguage(int argc, const char* const* argv, const Environment& environment) {
    const char* chosen = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (!argv[i]) continue;
        // An option takes the next argument only when one exists and is not null; the loop runs to
        // the end, so the last option with a value wins.
        if (i + 1 < argc && argv[i + 1] && IsLanguageOption(argv[i]))
            chosen = argv[i + 1];
        else if (const std::string_view assigned = LanguageAssigned(argv[i]); !assigned.empty())
            chosen = assigned.data();
    }
    // An assigned value is a suffix of argv[i], so data() still ends at that argument's
    // terminating null; an empty value leaves the environment to decide.
    if (chosen && *chosen) return LanguageCode(chosen);

    // The first variable that is set and not empty decides even when LanguageCode rejects it:
    // LANG=C gives English without LC_ALL being read.
    for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES"}) {
        const char* value = environment ? environment(name) : nullptr;
        if (value && *value) return LanguageCode(value);
    }
    return {};
}

std::vector<std::filesystem::path> CataloguePaths(const std::filesystem::path& programFolder,
                                                  std::string_view language) {
    std::vector<std::filesystem::path> paths;
    // The value is reduced again here, so a raw one is accepted too. "hu_HU" gives the codes hu_HU
    // and hu, so 16 paths (two extensions × two codes × four places); "hu" alone gives 8.
    const std::string full = LanguageCode(language);
    if (full.empty()) return paths;
    std::vector<std::string> codes{full};
    if (full.size() > 2) codes.push_back(full.substr(0, 2));

    const std::string name(ProgramName);
    for (const char* extension : {".po", ".mo"}) {
        for (const auto& code : codes) {
            paths.push_back(programFolder / code / (name + extension));
            paths.push_back(programFolder / "languages" / (name + "." + code + extension));
            paths.push_back(programFolder / "locale" / code / (name + extension));
            paths.push_back(programFolder / "locale" / code / "LC_MESSAGES" / (name + extension));
        }
    }
    return paths;
}

std::filesystem::path LoadLanguage(const std::filesystem::path& programFolder, std::string_view language) {
    for (const auto& path : CataloguePaths(programFolder, language)) {
        if (auto entries = catalogue::ReadFile(path)) {
            SetCatalogue(std::move(*entries));
            CatalogueLanguage() = LanguageCode(language);
            return path;
        }
    }
    return {};
}

std::filesystem::path ProgramFolder(const char* argv0) {
    std::error_code error;
    auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    // Used when the link cannot be read; absolute() resolves a relative argv0 against the current
    // working directory.
    if (error || program.empty()) program = std::filesystem::absolute(argv0 ? argv0 : "", error);
    return program.parent_path();
}

}  // namespace translator
