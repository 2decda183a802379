#pragma once

#include <string>

class vqJson;

// The survey files of the user's folder (drafts, answers in progress): read only when not too large and
// parsed as a whole, written privately and atomically.
class NewResearchFiles {
public:
    static constexpr long long kMaxBytes = 8ll << 20;
    // The path of a file of the user's folder.
    static std::string PathOf(const char* name);
    // The whole file when it exists and holds at most maxBytes.
    static bool ReadText(const std::string& path, long long maxBytes, std::string* text);
    // Replaces the content of json by the file's; a missing, huge or unparsable file leaves it empty.
    static bool Load(const std::string& path, vqJson* json);
    static bool Save(const std::string& path, const vqJson& json);
};
