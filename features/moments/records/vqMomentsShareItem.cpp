/*
 * Turns a share description into a checked record and builds the texts shown for it. Read()
 * refuses items that can't be posted, cuts the long texts and strips the resource to a bare name.
 * The caller then passes the answer of IsMomentsTitle() to Label() or PostTitle(), which differ
 * only in their separator.
 */
#include "features/moments/records/vqMomentsShareItem.h"

#include "base/vqJson.h"
#include "base/vqText.h"

namespace {

std::string Cut(const char* text) {
    std::string whole = text ? text : "";
    // The limit counts characters but substr needs bytes; a negative count, or one that reaches
    // the end, keeps the whole text.
    const int bytes = vq_utf8_prefix_bytes(whole.c_str(), vqMomentsShareItem::kMostTitleCharacters);
    return bytes >= 0 && static_cast<size_t>(bytes) < whole.size() ? whole.substr(0, static_cast<size_t>(bytes))
                                                                     : whole;
}

bool Unshareable(int type) {
    return type == 2 || type == 3 || type == 7;
}

}  // namespace

std::optional<vqMomentsShareItem> vqMomentsShareItem::Read(const vqJson* share) {
    if (!share)
        return std::nullopt;
    auto* json = const_cast<vqJson*>(share);
    vqMomentsShareItem item;
    item.type = json->getInt("type", 0);
    item.flags = json->getInt("flags", 0);
    item.url = json->getString("url", "");
    // Kinds above 7 pass without a url. The url limit is in bytes: 2048 pass, 2049 are refused,
    // since a cut url would lead elsewhere.
    if (Unshareable(item.type) || (item.type <= 7 && item.url.empty()) || item.url.size() > kMostUrlBytes)
        return std::nullopt;
    item.title = Cut(json->getString("title", ""));
    item.description = Cut(json->getString("description", ""));
    const std::string resource = json->getString("resource", "");
    // Both separators count, so "a/b\c.png" gives "c.png" and a trailing slash gives an empty
    // name.
    const size_t slash = resource.find_last_of("/\\");
    item.resource = slash == std::string::npos ? resource : resource.substr(slash + 1);
    if (item.resource == "." || item.resource == "..")
        item.resource.clear();
    return item;
}

bool vqMomentsShareItem::IsMomentsTitle(const std::string& ownPrefix, const std::string& momentsTitle) const {
    if (!(flags & kMomentsTitleFlag))
        return false;
    if (ownPrefix.empty() || url.rfind(ownPrefix, 0) != 0)
        return true;
    // rfind from position 0 is a starts-with test; an empty momentsTitle would match every
    // description, so it is ruled out first.
    return !momentsTitle.empty() && description.rfind(momentsTitle, 0) == 0;
}

std::string vqMomentsShareItem::joined(bool momentsTitle, const char* separator) const {
    const std::string shownTitle = momentsTitle ? "" : title;
    if (shownTitle.empty())
        return description;
    return description.empty() ? shownTitle : shownTitle + separator + description;
}

std::string vqMomentsShareItem::Label(bool momentsTitle) const {
    return joined(momentsTitle, " - ");
}

std::string vqMomentsShareItem::PostTitle(bool momentsTitle) const {
    return joined(momentsTitle, "-");
}
