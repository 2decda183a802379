#pragma once

#include "engine/core/CCLayer.h"

#include <string>
#include <vector>

class CLCListView;

// The all-classes and own tabs of the campaign home: the campaign lists the user may browse (the user's
// classes and schools, the nation down to the county, what the user manages, the recommended ones) or the
// user's own (sent, joined by the user or a child). A tap opens the list. UI thread only.
class vqCampageClassilist : public cocos2d::CCLayer {
public:
    // One entry: the list kind it opens with its owner, and its caption (fixed, or a name put into format).
    class ItemData : public cocos2d::CCObject {
    public:
        int kind = 0;
        int ownerId = 0;
        std::string caption;
        std::string format;
        int zoneId = 0;
        int isGroup = 0;
    };

    static vqCampageClassilist* create();
    ~vqCampageClassilist() override;
    bool init() override;
    void onEnter() override;

    void AddZoneItem(const char* format, int zoneId, int isGroup, int kind, int ownerId);
    void AddRangeItem(const char* caption, int kind, int ownerId);
    bool OnItemClicked(int event, void* p1, void* p2, void* userData);

    bool ownMode = false;
    const std::vector<ItemData*>& items() const { return m_items; }
    CLCListView* list() const { return m_pList; }

private:
    vqCampageClassilist() = default;
    ItemData* AddItem(int kind, int ownerId);
    void FillOwnItems();
    void FillAllItems();

    std::vector<ItemData*> m_items;  // retained
    bool m_bFilled = false;
    CLCListView* m_pList = nullptr;
};
