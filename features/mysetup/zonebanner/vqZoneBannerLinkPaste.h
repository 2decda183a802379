#pragma once

#include <string>

// What a paste puts into the banner's link: tabs become spaces and at most kMaxChars whole UTF-8
// characters are taken.
struct vqZoneBannerLinkPaste {
    static constexpr int kMaxChars = 20001;

    std::string text;
    // kMaxChars characters were taken: the user is told the paste was cut.
    bool overflow = false;

    static vqZoneBannerLinkPaste From(std::string clipboard);
};
