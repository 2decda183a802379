/*
 * Searches the page as plain text, without building a document tree. The title search tries a
 * fixed list of elements and hands each text through decoding and cleaning until one is left
 * non-empty. The image search is a resumable walk: the caller passes the same position again, and
 * each call goes on from the end of the tag last taken. Positions are byte offsets into the
 * unchanged page, so the offset after "<body" can start that walk.
 */
#include "ui/common/vqWebPageScan.h"

#include "os/CodePage.h"
#include "runtime/vqStringFunctions.h"

#include <cstring>
#include <strings.h>

namespace {

struct TagPair {
    // Has no '>', so that tags with attributes match too.
    const char* open;
    const char* close;
};
// The order is the priority: a heading is used only when the entries before it gave no text.
constexpr TagPair kTitleTags[] = {{"<title", "</title>"}, {"<h1", "</h1>"}, {"<h2", "</h2>"}, {"<h3", "</h3>"},
                                  {"<h4", "</h4>"},       {"<h5", "</h5>"}, {"<h6", "</h6>"}};
constexpr size_t kNoPosition = std::string::npos;
// Sources with no extension among their last characters are taken as pictures served by a script.
constexpr size_t kExtensionWindow = 10;

size_t FindFrom(const std::string& page, size_t from, const char* word) {
    // Also catches kNoPosition, the largest size_t, before it is added to the pointer.
    if (from >= page.size())
        return kNoPosition;
    const char* found = FindNoCase(page.c_str() + from, word);
    return found ? static_cast<size_t>(found - page.c_str()) : kNoPosition;
}

bool Before(size_t a, size_t b) {
    // A missing b is the largest value, so any a that was found counts as before it.
    return a != kNoPosition && a < b;
}

std::string CleanTitle(std::string text) {
    // Decoded first, so that control characters written as entities are dropped below as well.
    text = DecodeHtmlEntities(text);
    std::string kept;
    for (char c : text) {
        // The cast keeps UTF-8 bytes from 0x80 up, which are negative where char is signed.
        if (static_cast<unsigned char>(c) >= 32)
            kept += c;
    }
    // "News_Site | Home" becomes "News"; a text starting with '_' becomes empty, and the caller
    // tries the next element.
    kept = kept.substr(0, kept.find_first_of("_|"));
    const size_t first = kept.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return kept.substr(first, kept.find_last_not_of(' ') - first + 1);
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    return strncasecmp(text.c_str(), prefix, std::strlen(prefix)) == 0;
}

bool IsTaken(const std::string& source) {
    if (!StartsWithNoCase(source, "http://") && !StartsWithNoCase(source, "www."))
        return false;
    for (unsigned char c : source) {
        if (c <= ' ' || c == 0x7F)
            return false;
    }
    if (source.find(".jpg") != std::string::npos || source.find(".jpeg") != std::string::npos)
        return true;
    const size_t tail = source.size() > kExtensionWindow ? source.size() - kExtensionWindow : 0;
    return source.find('.', tail) == std::string::npos;
}

// The attribute's value: quoted, or up to a space, '>' or "/>".
std::string AttributeValue(const std::string& page, size_t start, size_t tagEnd) {
    if (start >= tagEnd)
        return std::string();
    const char quote = page[start];
    if (quote == '"' || quote == '\'') {
        const size_t end = page.find(quote, start + 1);
        if (end == kNoPosition || end > tagEnd)
            return std::string();
        return page.substr(start + 1, end - start - 1);
    }
    size_t end = start;
    while (end < tagEnd && page[end] != ' ' && !(page[end] == '/' && end + 1 == tagEnd))
        ++end;
    return page.substr(start, end - start);
}

}  // namespace

std::string FindWebPageTitle(const std::string& page, size_t* bodyEnd) {
    if (bodyEnd)
        *bodyEnd = 0;
    const size_t body = FindFrom(page, 0, "<body");
    if (body == kNoPosition)
        return std::string();
    if (bodyEnd)
        *bodyEnd = body + std::strlen("<body");
    const size_t utf8 = FindFrom(page, 0, "utf-8");
    const size_t gb2312 = FindFrom(page, 0, "gb2312");
    const size_t gbk = FindFrom(page, 0, "gbk");
    for (const TagPair& tag : kTitleTags) {
        const size_t open = FindFrom(page, 0, tag.open);
        const size_t textStart = open == kNoPosition ? kNoPosition : page.find('>', open);
        const size_t close = textStart == kNoPosition ? kNoPosition : FindFrom(page, textStart + 1, tag.close);
        if (close == kNoPosition)
            continue;
        std::string text = page.substr(textStart + 1, close - textStart - 1);
        // Converted before cleaning: the second byte of a GBK character can equal '_' or '|', and
        // the cut would split it.
        if (!Before(utf8, open) && (Before(gb2312, open) || Before(gbk, open)))
            text = os::CodePage::gbkToUtf8(text);
        text = CleanTitle(text);
        if (!text.empty())
            return text;
    }
    return std::string();
}

bool FindNextWebImage(const std::string& page, size_t* position, std::string* source) {
    size_t at = position ? *position : 0;
    while (true) {
        const size_t tag = FindFrom(page, at, "<img ");
        if (tag == kNoPosition) {
            // A further call then returns false at once.
            if (position)
                *position = page.size();
            return false;
        }
        size_t tagEnd = page.find('>', tag);
        if (tagEnd == kNoPosition)
            tagEnd = page.size();
        // Set before the checks below, so a refused tag is passed and the loop always advances.
        at = tagEnd;
        const size_t attribute = FindFrom(page, tag, "src=");
        // The search is not bounded by the tag; a hit from tagEnd on belongs to later text.
        if (attribute == kNoPosition || attribute >= tagEnd)
            continue;
        std::string value = AttributeValue(page, attribute + std::strlen("src="), tagEnd);
        if (!IsTaken(value))
            continue;
        if (position)
            *position = at;
        if (source)
            *source = value;
        return true;
    }
}

std::string WebImageAddress(const std::string& source) {
    return StartsWithNoCase(source, "www.") ? "http://" + source : source;
}
