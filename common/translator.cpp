#include "translator.h"

namespace translator {
namespace {
std::unordered_map<std::string, std::string>& Catalogue() {
    static std::unordered_map<std::string, std::string> entries;
    return entries;
}
}  // namespace

std::string Message(std::string_view id, std::string_view english) {
    const auto& entries = Catalogue();
    if (!entries.empty()) {
        if (auto it = entries.find(std::string(id)); it != entries.end() && !it->second.empty())
            return it->second;
    }
    return std::string(english);
}

void SetCatalogue(std::unordered_map<std::string, std::string> entries) {
    Catalogue() = std::move(entries);
}

}  // namespace translator
