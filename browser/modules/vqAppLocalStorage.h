#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class vqJson;

// The pages' per-app values on disk: one JSON object per app id ("local_<id>.json" in the per-login data
// folder), one member per key. Written whole through a temporary file, readable by the user only.
class vqAppLocalStorage {
public:
    // An app's file may not grow past this; a save that would is refused.
    static constexpr size_t kMaxFileBytes = 4u << 20;
    enum class Saved { Yes, TooLarge, Failed };

    // The folder ends with '/'; empty before a login (nothing is kept then).
    explicit vqAppLocalStorage(std::string folder) : m_strFolder(std::move(folder)) {}
    // The signed-in user's data folder.
    static vqAppLocalStorage ForSignedInUser();

    // Sets the key to the value (JSON text), or removes it when the value is empty. A file that cannot be
    // read is kept beside the new one (".bad") for diagnosis.
    Saved Save(uint32_t appId, const std::string& key, const std::string& value) const;
    // The key's value as JSON text ("" when the file has no such key); false when the file cannot be read.
    bool Load(uint32_t appId, const std::string& key, std::string* value) const;

    std::string PathOf(uint32_t appId) const;

private:
    // The file's object, or false when there is none or it cannot be read (too large, not an object).
    bool Read(const std::string& path, vqJson* object) const;

    std::string m_strFolder;
};
