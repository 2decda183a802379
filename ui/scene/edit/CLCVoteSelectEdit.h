#pragma once

#include "ui/widgets/content/CLCEdit.h"

namespace cocos2d {
class CCSprite;
}

// One option of a vote being edited: a letter badge (A for index 0), the option's text and, while it may
// be deleted, a delete icon whose tap fires 1010 with the option.
class CLCVoteSelectEdit : public CLCEdit {
public:
    static constexpr int kMaxLength = 100;
    static constexpr float kBadgeShare = 1.4f;
    static constexpr float kDeleteShare = 1.2f;

    CREATE_FUNC(CLCVoteSelectEdit);
    CLCVoteSelectEdit();

    bool BuildContent() override;
    // Centres the badge, the text and the delete icon in a row as high as the taller of badge and text.
    void LayoutBadge();

    int index = 0;
    bool deletable = false;
    cocos2d::CCNode* badge = nullptr;       // in the row
    cocos2d::CCSprite* deleteIcon = nullptr;  // in the row
    cocos2d::CCNode* textNode = nullptr;     // in the row

protected:
    void BuildDecorations() override;
};
