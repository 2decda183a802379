#pragma once

#include "runtime/vqEventIds.h"
#include "ui/widgets/base/CLCBase.h"

#include <memory>
#include <string>
#include <vector>

// One row of a click list: an optional title and a text, each with an optional icon.
struct CClickListItem {
    std::string title;
    std::string text;
    int clickable = 1;
    void* userData = nullptr;
    std::string titleIcon;
    bool titleIconFirst = false;
    std::string textIcon;
    bool textIconFirst = false;
    // The text part of the last build; not owned.
    cocos2d::CCNode* node = nullptr;
};

// Short rows (a title, then a text) flowing left to right and wrapping within the content width.
// Clickable rows are drawn in the link colour and fire 2001 with the row index; their badges fire
// 2002. A collapsed list shows one click-to-show row until tapped.
class CLCClickList : public CLCBase {
public:
    static constexpr int kTypeCode = 5;
    static constexpr int kEventRowTapped = vqEvents::kClicked;
    static constexpr int kEventBadgeTapped = 2002;

    CREATE_FUNC(CLCClickList);
    CLCClickList();
    ~CLCClickList() override;

    virtual bool Init(float size, float width);
    virtual void OnRowTouch(cocos2d::CCNode* node, int phase);
    // True consumes the tap: no event is fired.
    virtual bool OnRowClicked(int) { return false; }
    void OnBadgeTouch(cocos2d::CCNode* badge, int phase);

    // "@key" titles and texts are looked up; null gives an empty text.
    bool AddItem(const char* title, const char* text, int clickable, void* data);
    // False for a negative index; at or past the end appends.
    bool InsertItem(int index, const char* text, void* data);
    bool SetItemText(int index, const char* text);
    bool SetItemIcon(int index, const char* path, bool iconFirst);
    bool SetItemData(int index, void* data);
    void* GetItemData(int index) const;
    const char* GetItemText(int index) const;
    const char* GetItemIcon(int index) const;
    bool SetItemBackground(const char* image, const cocos2d::CCRect& capInsets);
    void SetCollapsed(bool collapse);
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    CClickListItem* GetItem(int index) const;

    bool BuildContent() override;
    void Clear() override;
    void ResetBeforeInit() override;
    bool IsEmpty() override { return m_items.empty(); }

    float fontSize = 35;
    cocos2d::ccColor3B highlightColor = {64, 64, 255};
    cocos2d::ccColor3B normalColor = {128, 128, 128};
    float itemGap = 0;
    float iconHeight = 0;
    bool collapsed = false;
    bool justify = false;
    std::string badgeImage;
    int lineCount = 1;
    float totalWidth = 0;
    std::string rowBackground;
    cocos2d::CCRect rowBackgroundInsets;
    bool tintRowBackground = false;
    cocos2d::ccColor3B rowBackgroundColor = {255, 255, 255};
    float rowBackgroundPadding = 0;

private:
    struct PlacedRow {
        cocos2d::CCNode* title = nullptr;
        cocos2d::CCNode* text = nullptr;
        float width = 0;
    };
    cocos2d::CCNode* CreateItemNode(const std::string& text, const std::string& icon, bool iconFirst,
                                    const cocos2d::ccColor3B& colour, float* rowHeight);
    cocos2d::CCNode* PutOnBox(cocos2d::CCNode* part);
    void AddBadge(cocos2d::CCNode* part, int index);
    void PlaceRow(const PlacedRow& row, float x, float y, float rowHeight) const;
    void Justify(std::vector<PlacedRow>& rows, bool wrapped, float width, float rowHeight, float* y);
    CClickListItem* Insert(int index, const char* title, const char* text, int clickable, void* data);
    void SetText(std::string* field, const char* text);
    void Forget(std::vector<std::unique_ptr<CClickListItem>>& items);

    // By pointer: the bound texts must keep their addresses.
    std::vector<std::unique_ptr<CClickListItem>> m_items;
    std::vector<std::unique_ptr<CClickListItem>> m_savedItems;
};
