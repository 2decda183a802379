#pragma once

#include <string>
#include <vector>

namespace vqtest {

// Puts what other programs copy on the X11 CLIPBOARD selection through GTK: a picture as "image/png",
// files as "text/uri-list". Needs GTK started on a display (VirtualDisplay). The selection is served
// while the reader waits for it.
class X11ClipboardOwner {
public:
    static void offerPng(const std::string& png);
    static void offerUris(const std::vector<std::string>& uris);
};

}  // namespace vqtest
