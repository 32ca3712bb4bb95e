#pragma once
// Messages of the program, looked up by identifier ("module_01.message01",
// "frmmain.message05", ...). Until a catalogue is loaded every message answers
// its built-in English text.

#include <string>
#include <string_view>
#include <unordered_map>

namespace translator {

// The text of message `id` in the language of this run; `english` where the
// loaded catalogue has no (non-empty) text for it.
std::string Message(std::string_view id, std::string_view english);

// Replaces the translations in force (identifier -> text). Start-up does this
// once, before the calculation modules copy their texts.
void SetCatalogue(std::unordered_map<std::string, std::string> entries);

}  // namespace translator
