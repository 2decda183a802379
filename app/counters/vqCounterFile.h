#pragma once

#include "base/vqJson.h"

#include <memory>
#include <string>

// The JSON file of a notice counter in the user's share folder. Every load starts from an empty document;
// a file that is there but does not parse is kept beside as "<name>.bad" for diagnosis.
class vqCounterFile {
public:
    vqCounterFile();
    // False (the document empty) when the file is missing or unreadable.
    bool Load(const std::string& path);
    // To the path of the last load; nothing before one.
    void Save();
    // An empty document, saved.
    void Clear();
    vqJson& Document() { return *m_pDocument; }

private:
    std::unique_ptr<vqJson> m_pDocument;
    std::string m_strPath;
};
