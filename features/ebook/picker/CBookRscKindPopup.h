#pragma once

#include "runtime/CVQEvent.h"
#include "ui/layers/CTouchLayerColor.h"

#include <vector>

// A modal panel of icons over the running scene for the kind of a new resource (or the kind of its file):
// a tapped icon fires kChosen with its id and closes the panel; the close mark closes it with nothing.
class CBookRscKindPopup : public CTouchLayerColor, public CVQEvent {
public:
    enum Event { kChosen = 2001 };
    static constexpr int kTouchPriority = -90;
    struct Item {
        int id;
        const char* image;
    };
    // The kinds of a new resource: lesson plan to animation, ids 1 to 8.
    static const std::vector<Item>& UploadKinds();

    static CBookRscKindPopup* create(const std::vector<Item>& items);
    // On the running scene; false without one.
    bool Show();
    cocos2d::CCNode* GetItem(int id) const;
    cocos2d::CCNode* GetCloseMark() const { return m_pClose; }

private:
    CBookRscKindPopup() = default;
    bool Build(const std::vector<Item>& items);
    void OnNode(cocos2d::CCNode* node, int phase);

    std::vector<cocos2d::CCNode*> m_items;
    cocos2d::CCNode* m_pClose = nullptr;
};
