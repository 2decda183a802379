#pragma once

#include <optional>
#include <string>
#include <vector>

namespace os {

// The system clipboard, as copying and pasting see it. UI thread only.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    // Puts the UTF-8 text on the clipboard; false when it could not.
    virtual bool setText(const std::string& utf8) = 0;
    // Offers files for pasting in a file manager, as their "file://" URIs in order (a copy, not a move).
    virtual bool setFiles(const std::vector<std::string>& uris) = 0;
    // What the clipboard offers, each nullopt (or empty) when it offers no such content: text as UTF-8,
    // a copied picture as PNG bytes, copied files as their URIs in order.
    virtual std::optional<std::string> text() = 0;
    virtual std::optional<std::string> png() = 0;
    virtual std::vector<std::string> uris() = 0;
};

}  // namespace os
