#include "features/rewards/pickers/vqSelectUserItem.h"

#include "runtime/vqTextUtilities.h"

#include <algorithm>
#include <cstring>

bool CompareSelectUserItems(const vqSelectUserItem& a, const vqSelectUserItem& b) {
    const int matchA = std::min(a.nameMatch, a.keyMatch);
    const int matchB = std::min(b.nameMatch, b.keyMatch);
    if (matchA != matchB)
        return matchA < matchB;
    const size_t shorter = std::min(a.sortKey.size(), b.sortKey.size());
    return std::memcmp(a.sortKey.data(), b.sortKey.data(), shorter) < 0;
}

std::string FoldSearchText(const std::string& text) {
    std::string folded = text;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

void PrepareSelectUserItem(vqSelectUserItem& item) {
    // Latin letters stand for themselves; upper case keeps them in one order with the pinyin initials.
    item.sortKey = GetPinyinInitialsUtf8(item.name, '#');
    for (char& c : item.sortKey)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    item.foldedName = FoldSearchText(item.name);
    item.foldedKey = FoldSearchText(item.sortKey);
    item.nameMatch = item.keyMatch = vqSelectUserItem::kNoMatch;
}

namespace {

int PositionIn(const std::string& text, const std::string& search) {
    const size_t at = text.find(search);
    return at == std::string::npos ? vqSelectUserItem::kNoMatch : static_cast<int>(std::min<size_t>(at, INT_MAX - 1));
}

}  // namespace

void MatchSelectUserItem(vqSelectUserItem& item, const std::string& foldedSearch) {
    if (foldedSearch.empty()) {
        item.nameMatch = item.keyMatch = vqSelectUserItem::kNoMatch;
        return;
    }
    item.nameMatch = PositionIn(item.foldedName, foldedSearch);
    item.keyMatch = PositionIn(item.foldedKey, foldedSearch);
}

char SelectUserHeaderOf(const std::string& sortKey) {
    const char first = sortKey.empty() ? '#' : sortKey[0];
    if (first >= 'a' && first <= 'z')
        return static_cast<char>(first - 'a' + 'A');
    return first >= 'A' && first <= 'Z' ? first : '#';
}
