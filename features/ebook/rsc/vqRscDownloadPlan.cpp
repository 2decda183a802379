/*
 * Turns names and addresses into file names that can be created inside one download folder. Plan
 * takes each item's name, or the last part of its address when it has none, cleans it, and then
 * numbers it until it clashes with neither a file on disk nor an earlier item. BookSubPath uses
 * the same cleaning for the two folder levels. An empty string means "no usable name" throughout.
 */
#include "features/ebook/rsc/vqRscDownloadPlan.h"

#include "base/vqFileSystem.h"
#include "engine/core/CCCommon.h"
#include "features/ebook/book/CBookInfo.h"
#include "features/ebook/book/CBookKPInfo.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <strings.h>

namespace vqRscDownloadPlan {
namespace {

constexpr size_t kMaxNameBytes = 200;
constexpr int kMaxTries = 10000;

bool SameName(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// The name part of an address: after its last slash, before its query.
std::string AddressName(const std::string& url) {
    // Without a query, find gives npos and the whole address is kept. "x/b.doc?v=1" gives "b.doc";
    // an address ending in a slash gives an empty name.
    std::string name = url.substr(0, url.find('?'));
    const size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// "a(3)" gives "a" and 3; "a" gives "a" and 0.
std::string StemAndNumber(const std::string& stem, int* number) {
    *number = 0;
    if (stem.size() < 3 || stem.back() != ')')
        return stem;
    const size_t open = stem.rfind('(');
    // At least one digit must stand between the brackets, so "a()" stays a plain stem.
    if (open == std::string::npos || open + 2 > stem.size() - 1)
        return stem;
    const std::string digits = stem.substr(open + 1, stem.size() - open - 2);
    // More than six digits are treated as part of the name, which keeps the number well within an
    // int: "a(1234567)" is continued as "a(1234567)(1)".
    if (digits.size() > 6 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return stem;
    *number = std::atoi(digits.c_str());
    return stem.substr(0, open);
}

}  // namespace

std::string CleanName(const std::string& name) {
    std::string out;
    // Reading bytes as unsigned keeps those of 0x80 and above, as in UTF-8 text, from passing as
    // control characters. "a/b?.doc" becomes "a_b.doc".
    for (unsigned char c : name) {
        if (c == '&' || c == '*' || c == '?' || c == '|')
            continue;
        out += c == '/' || c == '\\' || c < 0x20 || c == 0x7f ? '_' : static_cast<char>(c);
    }
    if (out.size() > kMaxNameBytes)
        out.resize(kMaxNameBytes);
    // Checked after the dropping, since that can bring a dot to the front: "&.a" turns into ".a"
    // and is refused.
    if (out.empty() || out.front() == '.')
        return std::string();
    return out;
}

std::string BookSubPath(const CBookInfo& book, const CBookKPInfo& chapter) {
    const std::string bookFolder = CleanName(book.subject_name + book.publisher_name + book.book_name);
    std::vector<const CBookKPInfo*> chain;
    // Walks from the chapter up to the root; the limit of 64 also ends the walk if the parent
    // links form a loop. The chain is then read backwards, so C under B under A gives "A-B-C".
    for (const CBookKPInfo* entry = &chapter; entry && chain.size() < 64; entry = entry->parent)
        chain.push_back(entry);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        path += (path.empty() ? "" : "-") + (*it)->name;
    const std::string chapterFolder = CleanName(path);
    if (bookFolder.empty() || chapterFolder.empty())
        return std::string();
    return bookFolder + "/" + chapterFolder;
}

// A name is added to taken only when it is returned. After kMaxTries clashes the result is empty
// and nothing is recorded.
std::string UniqueName(const std::string& folder, const std::string& name, std::vector<std::string>* taken) {
    std::string candidate = name;
    for (int tries = 0; tries < kMaxTries; ++tries) {
        const bool used = std::any_of(taken->begin(), taken->end(),
                                      [&](const std::string& other) { return SameName(other, candidate); });
        if (!used && !vq_file_exists((folder + "/" + candidate).c_str())) {
            taken->push_back(candidate);
            return candidate;
        }
        const size_t dot = candidate.rfind('.');
        // Only the last dot starts the extension, so "a.tar.gz" continues as "a.tar(1).gz". A dot
        // at the very front starts none.
        const std::string extension = dot == std::string::npos || dot == 0 ? "" : candidate.substr(dot);
        int number = 0;
        const std::string stem =
            StemAndNumber(candidate.substr(0, candidate.size() - extension.size()), &number);
        candidate = stem + "(" + std::to_string(number + 1) + ")" + extension;
    }
    return std::string();
}

std::vector<vqRscDownloadItem> Plan(const std::string& folder, const std::vector<vqRscDownloadItem>& items) {
    std::vector<vqRscDownloadItem> planned;
    // Shared by the whole batch, because planned files need not be on disk yet: two items named
    // "a.doc" become "a.doc" and "a(1).doc".
    std::vector<std::string> taken;
    for (const vqRscDownloadItem& item : items) {
        const std::string cleaned = CleanName(item.name.empty() ? AddressName(item.url) : item.name);
        const std::string unique = cleaned.empty() ? cleaned : UniqueName(folder, cleaned, &taken);
        if (unique.empty()) {
            cocos2d::CCLog("ebook: %s has no name to be saved under; skipped", item.url.c_str());
            continue;
        }
        planned.push_back({item.url, unique});
    }
    return planned;
}

}  // namespace vqRscDownloadPlan
