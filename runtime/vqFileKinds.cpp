/*
 * Finds a file's kind number from its extension and the document icon from that number, each by
 * walking a small constant table. What the tables don't list falls back to 99 and to the "other"
 * icon. The dot image path is built separately, from a name and the screen's DPI.
 */
#include "runtime/vqFileKinds.h"

#include "runtime/vqScreenStateServices.h"

#include <strings.h>

#include <cstring>

namespace {

struct KindOfExtension {
    const char* extension;
    int kind;
};

constexpr KindOfExtension kKinds[] = {
    {"doc", 1},   {"docx", 1}, {"ppt", 2},  {"pptx", 2}, {"xls", 3},   {"xlsx", 3}, {"csv", 3},   {"pdf", 4},
    {"txt", 5},   {"png", 10}, {"jpg", 10}, {"gif", 10}, {"mp3", 11},  {"amr", 11}, {"wav", 11},  {"mpg", 12},
    {"mpeg", 12}, {"mp4", 12}, {"avi", 12}, {"wmv", 12}, {"asf", 12},  {"rm", 12},  {"rmvb", 12}, {"flv", 12},
    {"mts", 12},  {"swf", 20}, {"rar", 30}, {"zip", 30}, {"test", 31},
};

struct IconOfKind {
    int kind;
    const char* name;
};

// Pictures, sound and video (10 to 12) have no entry here, so they get "other" like unknown files.
constexpr IconOfKind kIcons[] = {
    {1, "doc"}, {2, "ppt"}, {3, "xls"}, {4, "pdf"}, {5, "txt"}, {20, "swf"}, {30, "rar"}, {31, "test"},
};

}  // namespace

int GetFileTypeByExt(const char* path) {
    // Only the last dot counts: "notes.v2.PDF" is kind 4. A null path is treated like one without
    // a dot.
    const char* dot = path ? std::strrchr(path, '.') : nullptr;
    if (!dot)
        return 99;
    for (const KindOfExtension& entry : kKinds) {
        if (strcasecmp(dot + 1, entry.extension) == 0)
            return entry.kind;
    }
    return 99;
}

// "report.xlsx" is kind 3 and gives "images/doc/xls.png", or "images/doc/xls1.png" with alternate
// set.
void GetDocIconPath(std::string* out, const char* path, bool alternate) {
    int kind = GetFileTypeByExt(path);
    const char* name = "other";
    for (const IconOfKind& icon : kIcons) {
        if (icon.kind == kind)
            name = icon.name;
    }
    *out = std::string("images/doc/") + name + (alternate ? "1" : "") + ".png";
}

void GetDotImagePath(std::string* out, const char* name) {
    *out = std::string("images/dot/") + (name ? name : "") +
           (GetScreenStateServices().GetDpi() > 100 ? "64" : "32") + ".png";
}
