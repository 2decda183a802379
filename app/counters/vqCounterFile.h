#pragma once

#include "base/vqJson.h"

#include <memory>
#include <string>

// The JSON file of a notice counter in the user's share folder. Every load starts from an empty document;
// a file that is there but does not parse is kept beside as "<name>.bad" for diagnosis. UI thread only.
class vqCounterFile {
public:
    vqCounterFile();
    // False (the document empty) when the file is missing or unreadable. While saves are held, a file saved
    // since is not read again: the loader shares the document that waits to be written.
    bool Load(const std::string& path);
    // To the path of the last load; nothing before one.
    void Save();
    // An empty document, saved.
    void Clear();
    vqJson& Document() { return *m_pDocument; }

    // A burst of changes (the messages that arrive in one frame) writes each file once: saves wait until
    // WriteHeldSaves, which writes every file saved meanwhile with its latest document.
    static void HoldSaves();
    static bool AreSavesHeld();
    static void WriteHeldSaves();

private:
    std::shared_ptr<vqJson> m_pDocument;
    std::string m_strPath;
};
