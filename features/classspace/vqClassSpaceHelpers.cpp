/*
 * Shapes names, sizes and paths for display and storage, handing back new strings. An empty result
 * stands for nothing found, such as no extension or no zone. Most work on their arguments alone,
 * but GetClassSpaceDir asks the app for its shared folder and GetZoneNameOrMembers may load a
 * zone's members from the cache.
 */
#include "features/classspace/vqClassSpaceHelpers.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/vqAppFolders.h"
#include "base/vqText.h"
#include "os/CodePage.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr size_t kMembersTextLimit = 64;

}  // namespace

std::string GetFileExtension(const std::string& name) {
    const size_t dot = name.rfind('.');
    // "a.tar.gz" gives ".gz", and a name whose only dot comes first, such as ".txt", is all
    // extension.
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string GetFileNameWithoutExt(const std::string& name) {
    const std::string extension = GetFileExtension(name);
    // An empty search text would match without erasing anything, and the loop below would never
    // end.
    if (extension.empty())
        return name;
    std::string stem = name;
    for (size_t at = stem.find(extension); at != std::string::npos; at = stem.find(extension, at))
        stem.erase(at, extension.size());
    return stem;
}

std::string FormatFileSize(int64_t size) {
    char text[64];
    // 1536 gives "1.5KB" and 1048576 gives "1.0MB".
    if (size < 1048576)
        std::snprintf(text, sizeof(text), "%.1fKB", static_cast<double>(static_cast<float>(size) / 1024.0f));
    else
        std::snprintf(text, sizeof(text), "%.1fMB",
                      static_cast<double>(static_cast<float>(size) / 1024.0f / 1024.0f));
    return text;
}

std::string GetClassSpaceDir() {
    std::string dir = vqApp::GetShareDir();
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir + "classspace/";
}

std::string ShortenText(const std::string& text, int n) {
    if (n < 0)
        n = 0;
    // Widths are counted as on a double-byte code page: each character its GBK length (2 for CJK, 1
    // for ASCII); a character GBK lacks counts as its UTF-8 length.
    int width = 0;
    size_t cut = std::string::npos;
    for (size_t at = 0; at < text.size();) {
        int size = vq_utf8_whole_char_size(text.c_str() + at, static_cast<int>(text.size() - at));
        // A size of zero would stall the loop, so such a byte is stepped over alone.
        if (size <= 0)
            size = 1;
        const std::string gbk = os::CodePage::utf8ToGbk(std::string_view(text).substr(at, size));
        const int charWidth = gbk.empty() ? size : static_cast<int>(gbk.size());
        // Marks where the first character that does not fit begins. With n = 5 and three CJK
        // characters the width runs 2, 4, 6, so the cut falls before the third; the dots come on
        // top of n.
        if (cut == std::string::npos && width + charWidth > n)
            cut = at;
        width += charWidth;
        at += static_cast<size_t>(size);
    }
    if (width <= n)
        return text;
    std::string shortened = text.substr(0, cut);
    // Keeps a question mark from standing before the dots: "What?" becomes "What...".
    if (!shortened.empty() && shortened.back() == '?')
        shortened.pop_back();
    return shortened + "...";
}

bool IsValidFileName(const std::string& name) {
    return name.find_first_of("\\/:*?\"<>|") == std::string::npos;
}

std::string TrimBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    // Text of blanks alone has to leave here, as substr throws on a start of npos.
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string GetZoneNameOrMembers(CGroupInfo* zone) {
    if (!zone)
        return std::string();
    std::string name = TrimBlanks(zone->m_strZoneName);
    if (!name.empty())
        return name;
    if (!zone->LoadMembersFromCache())
        return std::string();
    std::string text;
    bool first = true;
    for (CGroupUserInfo* member : zone->Members()) {
        if (!first)
            text += ',';
        first = false;
        text += member->m_strCardName;
        // Tested after a whole name is added, so no name is split and the text can run past the
        // limit by part of one.
        if (text.size() > kMembersTextLimit)
            return text + "...";
    }
    return text;
}
