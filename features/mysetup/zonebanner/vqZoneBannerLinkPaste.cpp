#include "features/mysetup/zonebanner/vqZoneBannerLinkPaste.h"

#include "base/vqText.h"

#include <vector>

vqZoneBannerLinkPaste vqZoneBannerLinkPaste::From(std::string clipboard) {
    vqZoneBannerLinkPaste paste;
    if (clipboard.empty())
        return paste;
    vq_replace_all(&clipboard, "\t", " ");
    // Four bytes per character at most, and the NUL.
    std::vector<char> taken(static_cast<size_t>(kMaxChars) * 4 + 1);
    const int chars = vq_utf8_copy_chars(taken.data(), clipboard.c_str(), kMaxChars);
    paste.text = taken.data();
    paste.overflow = chars == kMaxChars;
    return paste;
}
