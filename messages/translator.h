#pragma once
// Messages of the program, looked up by identifier ("module_01.message01",
// "frmmain.message05", "tform1.button1.caption", ...). Until a catalogue is
// loaded every message answers its built-in English text.
//
// Start-up picks the language once, before any window exists and before the
// calculation modules copy their texts, so a language holds for a whole run:
//
//   1. the value after the last "--lang", "-l" or "--LANG" on the command
//      line, or in "--lang=CODE" (each such argument with a value counts,
//      wherever it stands, so in "--lang de -l hu" the last one wins; an
//      empty value counts as none);
//   2. else the environment variable LANG, if set and not empty;
//   3. else the system's language setting: LC_ALL, then LC_MESSAGES (the
//      first set and not empty). On Linux these variables are where the
//      system setting lives; QLocale::system() reads the same ones.
//
// A value such as "hu_HU.UTF-8@euro" is reduced to its language code
// "hu_HU"; "C", "POSIX", and values with characters other than letters,
// digits, "_" and "-" name no language, and the program stays English.
//
// The catalogue is named after the program file, "vondrellex", and searched
// under the program's folder: first a PO file in every place below, then an
// MO file in every place; within each, the full code (hu_HU) in all four
// folders before its first two letters (hu):
//
//   <code>/vondrellex.po
//   languages/vondrellex.<code>.po
//   locale/<code>/vondrellex.po
//   locale/<code>/LC_MESSAGES/vondrellex.po
//
// The first file that reads as a catalogue (catalogue.h) is used; one that is
// missing, too large or malformed is passed over.
//
// Standard library only.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace translator {

// The program file's name, and so the catalogues' name.
inline constexpr std::string_view ProgramName = "vondrellex";

// The text of message `id` in the language of this run; `english` where the
// loaded catalogue has no (non-empty) text for it.
std::string Message(std::string_view id, std::string_view english);

// Replaces the translations in force (identifier -> text); they belong to no
// named language until LoadLanguage names it.
void SetCatalogue(std::unordered_map<std::string, std::string> entries);

// The language code of the catalogue in force ("hu"); empty while the program
// speaks English. Lists shown to the user sort by its rules.
std::string Language();

// Looks up an environment variable: its value, or nullptr when it is not set.
using Environment = std::function<const char*(const char* name)>;

// The language code from an environment value or an argument ("hu_HU.UTF-8"
// -> "hu_HU"); empty when it names no language (see above).
std::string LanguageCode(std::string_view value);

// Whether an argument is an option whose value, the next argument, names the
// language: "--lang", "-l" or "--LANG".
bool IsLanguageOption(std::string_view argument);
// The value of an option that names the language in the same argument:
// "hu" of "--lang=hu", "-l=hu" or "--LANG=hu"; empty for any other argument.
std::string_view LanguageAssigned(std::string_view argument);

// The language of this run from the arguments (argv[0] is the program) and
// the environment, by the order above; empty for none.
std::string ChooseLanguage(int argc, const char* const* argv, const Environment& environment);

// The places to look for the catalogue of `language`, in order.
std::vector<std::filesystem::path> CataloguePaths(const std::filesystem::path& programFolder,
                                                  std::string_view language);

// Loads the first catalogue of `language` that can be read and puts it in
// force. Returns its path, or an empty path when there is none (the messages
// stay as they were: English at start-up).
std::filesystem::path LoadLanguage(const std::filesystem::path& programFolder, std::string_view language);

// The folder of the running program (/proc/self/exe), or of `argv0` where
// that link cannot be read.
std::filesystem::path ProgramFolder(const char* argv0);

}  // namespace translator
