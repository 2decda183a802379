#pragma once

#include <rapidjson/document.h>

#include <cstdlib>
#include <memory>

// The area-list file: a JSON document parsed in place, owning the file's bytes. A file that cannot be
// read or parsed leaves the document that was loaded before.
class AreaListFile {
public:
    AreaListFile() = default;
    AreaListFile(const AreaListFile&) = delete;
    AreaListFile& operator=(const AreaListFile&) = delete;

    bool Load(const char* path);
    // The member's integer; 0 when missing or no integer.
    int GetInt(const char* name) const;
    // "area_name"; "" when missing or no string.
    const char* GetAreaName() const;
    // "data" when it is an array, else null.
    const rapidjson::Value* GetDataArray() const;
    void Release();

private:
    struct FreeBytes {
        void operator()(char* bytes) const { std::free(bytes); }
    };
    std::unique_ptr<char, FreeBytes> m_bytes;
    std::unique_ptr<rapidjson::Document> m_document;
};
