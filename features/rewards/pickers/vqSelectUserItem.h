#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class vqSelectUserScene;

// One person (or zone) the user picker offers; made by the opener.
struct vqSelectUserItem {
    static constexpr int kNoMatch = INT_MAX;

    std::string name;
    int userId = 0;
    // The initial letters of the name, filled by the picker.
    std::string sortKey;
    // Byte positions of the search text in name and sortKey; kNoMatch without a match or a search.
    int nameMatch = kNoMatch;
    int keyMatch = kNoMatch;
    bool selected = false;
    bool isGroup = false;
    int userType = 0;
    // Lower-case copies of name and sortKey, made once so that a keystroke converts no candidate again.
    std::string foldedName;
    std::string foldedKey;
};

// What an opener hands the picker. The lists belong to the opener, which outlives the picker.
struct vqSelectUserParam {
    int zoneId = 0;
    std::string title;
    // Called with the confirming picker and userData; without it the picker closes itself.
    std::function<void(vqSelectUserScene* picker, int userData)> callback;
    int userData = 0;
    std::vector<int>* selectedIds = nullptr;
    std::vector<int>* groupIds = nullptr;
    std::vector<vqSelectUserItem>* candidates = nullptr;
    bool* changed = nullptr;
};

// A screen that opens the picker: it puts itself as the user object of the picker's scene.
class vqSelectUserOpener {
public:
    static constexpr int kPlainPick = 1000;
    static constexpr int kForwardPick = 1001;
    static constexpr int kGroupPicker = 4;

    virtual ~vqSelectUserOpener() = default;
    virtual int GetPickerSourceKind() { return 0; }
    virtual std::unique_ptr<vqSelectUserParam> CreatePickerParam(int /*kind*/) { return nullptr; }
};

// True when a goes before b: the earlier of each one's two match positions first, then the sort keys byte
// by byte up to the shorter length (equal prefixes keep their order).
bool CompareSelectUserItems(const vqSelectUserItem& a, const vqSelectUserItem& b);

// Fills the sort key (pinyin initials through GBK, "#" for what has none) and the folded copies.
void PrepareSelectUserItem(vqSelectUserItem& item);

// ASCII letters lowered; other bytes (Chinese characters) stay as they are.
std::string FoldSearchText(const std::string& text);

// Sets both match positions for the folded search text (kNoMatch for an empty one).
void MatchSelectUserItem(vqSelectUserItem& item, const std::string& foldedSearch);

// Whether the item has a match for the search in place.
inline bool HasSearchMatch(const vqSelectUserItem& item) {
    return item.nameMatch != vqSelectUserItem::kNoMatch || item.keyMatch != vqSelectUserItem::kNoMatch;
}

// The letter header a sort key belongs to: an upper-case letter, or '#' for anything else.
char SelectUserHeaderOf(const std::string& sortKey);
