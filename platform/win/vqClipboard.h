#pragma once

#include "os/Clipboard.h"

#include <string>

// Copying text to the clipboard and pasting from it. A paste gives the text; else a copied picture or a
// copied picture file, brought into the chat-file cache "imfile" and handed back as the reference text
// "copyimage:{...}" that the rich-text markup shows as that picture; else "".
class vqClipboard {
public:
    explicit vqClipboard(os::Clipboard& clipboard) : m_clipboard(clipboard) {}

    // An empty text leaves the clipboard as it was and answers false.
    bool CopyText(const std::string& text);
    std::string Paste();
    // Offers an existing local file for pasting in the file manager; false for anything else.
    bool CopyFile(const std::string& path);

    // A pasted file is read only when it is a regular local file no larger than this.
    static constexpr long long kMaxFileBytes = 64LL * 1024 * 1024;

private:
    std::string PastePicture(const std::string& png);
    std::string PasteFile(const std::string& uri);

    os::Clipboard& m_clipboard;
};
