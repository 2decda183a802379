#pragma once

#include <optional>
#include <string>

class vqJson;

// An item another feature shares into moments as a link post, read from the share sheet's description
// {"type", "flags", "url", "title", "description", "resource"}.
struct vqMomentsShareItem {
    // The share sheet put its moments title in place of the item's title.
    static constexpr int kMomentsTitleFlag = 0x100;
    static constexpr size_t kMostUrlBytes = 2048;
    static constexpr int kMostTitleCharacters = 140;

    int type = 0;
    int flags = 0;
    std::string url;
    std::string title;
    std::string description;
    std::string resource;  // only the last path component: a name, never a path of this computer

    // Nothing for kinds 2, 3 and 7, for kinds 0 to 6 without a url, and for a url too long to keep whole;
    // titles and descriptions are cut to 140 characters.
    static std::optional<vqMomentsShareItem> Read(const vqJson* share);
    // Whether the title is the sheet's own moments title: flagged, and the url is not a moments link of
    // this program (ownPrefix) or the description begins with the moments title text.
    bool IsMomentsTitle(const std::string& ownPrefix, const std::string& momentsTitle) const;
    // "title - description" for the screen, "title-description" for the post; either alone when the
    // other is empty. The title is left out when it is the moments title.
    std::string Label(bool momentsTitle) const;
    std::string PostTitle(bool momentsTitle) const;

private:
    std::string joined(bool momentsTitle, const char* separator) const;
};
