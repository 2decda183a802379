#pragma once

#include "os/Clipboard.h"

namespace os {

// The X11 CLIPBOARD selection through GTK: text, "image/png" and "text/uri-list" (read and offered). Reading waits for
// the owner's answer in a nested GTK loop. Needs a started GtkSession.
class GtkClipboard : public Clipboard {
public:
    bool setText(const std::string& utf8) override;
    // As "text/uri-list" and as GNOME's "x-special/gnome-copied-files" ("copy" and the URIs).
    bool setFiles(const std::vector<std::string>& uris) override;
    std::optional<std::string> text() override;
    std::optional<std::string> png() override;
    std::vector<std::string> uris() override;
};

}  // namespace os
