#pragma once

#include "ui/scene/vqContentBlocks.h"

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

class CLCBase;
class CLCListView;
class CListView;

namespace cocos2d {
class CCNode;
}

// The rich content of a campaign template in its editor: an ordered list of texts, headlines, pictures
// with voice, voices, picture lists, picture strips and videos, each media item with a note row below it,
// added, inserted before an item, moved and removed through the action menus. Items carry order keys
// (order, part: 1 the item, 2 its note); orders are unique and may have gaps after removals. While it lives
// the list is the named parameter "curlistviewsub", through which media items re-measure it.
class vqRscCampaignContent : public cocos2d::CCObject {
public:
    static constexpr const char* kListParam = "curlistviewsub";
    static constexpr int kItemPart = 1;
    static constexpr int kNotePart = 2;
    static constexpr float kEmptyHeight = 0.1f;
    // The add menu's kinds, carried by its buttons.
    enum Kind { kText, kVoiceImage, kVoice, kImageList, kHorImageList, kVideo, kHeadline, kKindCount };
    // What a text item's menu asks of its style and delete buttons.
    enum TextAction { kTextStyle = 0, kTextDelete = 1 };

    // The list is as wide as width; host shows the menus, mainList holds the list as one of its rows.
    static vqRscCampaignContent* create(cocos2d::CCNode* host, CListView* mainList, float width,
                                        float screenHeight, float fontSize);
    ~vqRscCampaignContent() override;

    CLCListView* GetList() const { return list; }
    // Builds the items of a stored "content_detail"; elements of other kinds or that cannot be read are
    // skipped, a text that is not JSON gives none.
    void LoadContentDetail(const std::string& text);
    // {"list": [...]} in ascending order, empty items left out.
    std::string BuildContentDetail();

    bool ShowAddContentMenu(int id, void* p1, void* p2, void* userData);
    bool AddContentItem(int id, void* p1, void* p2, void* kind);
    bool OnContentItemEvent(int id, void* control, void* p2, void* userData);
    bool OnTextItemMenuAction(int id, void* button, void* p2, void* action);
    bool RemoveContentItem(CLCBase* item);
    bool MoveContentItemUp(int id, void* button, void* p2, void* item);
    bool MoveContentItemDown(int id, void* button, void* p2, void* item);
    bool InsertContentBefore(int id, void* button, void* p2, void* item);
    bool OnAddMenuCancel(int id, void* p1, void* p2, void* userData);
    void OnMenuBackgroundTouched(cocos2d::CCNode* node, int phase);
    void CloseMenu();

    int GetContentCounter() const { return counter; }
    int GetInsertPosition() const { return insertAt; }
    CLCBase* GetOpenMenu() const { return openMenu; }
    // The items in the order they were made (the uploads' order), not their shown order.
    const std::vector<vqContentBlocks::Item>& GetItems() const { return items; }
    // The note of an item; null for texts and headlines.
    CLCBase* NoteOf(const CLCBase* item) const;

private:
    vqRscCampaignContent(cocos2d::CCNode* host, CListView* mainList, float width, float screenHeight,
                         float fontSize);
    bool Init();
    vqContentBlocks::Sizes Sizes() const;
    // Gives the item its keys at order, adds it and its note to the list, and follows the editor's handler.
    void Place(const vqContentBlocks::Item& made, int order);
    void Refit();
    void ShowTextMenu(CLCBase* item);
    bool Move(CLCBase* item, int direction);
    const vqContentBlocks::Item* Find(const CLCBase* control) const;

    cocos2d::CCNode* host;
    CListView* mainList;
    CLCListView* list = nullptr;  // retained
    float width;
    float screenHeight;
    float fontSize;
    std::vector<vqContentBlocks::Item> items;
    int counter = 0;
    int insertAt = -1;
    CLCBase* openMenu = nullptr;
};
