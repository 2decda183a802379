#pragma once

#include "ui/widgets/base/CLCBase.h"

class CDemoInfo;

// One showcase entry: the icon of its audience level (the person's name for a personal entry), its note
// and an arrow; a tap opens the entry's link as a link from a message, a long press fires 1011 (this).
class CLCDemoCell : public CLCBase {
public:
    CREATE_FUNC(CLCDemoCell);
    ~CLCDemoCell() override;

    // False without an entry; keeps the entry (retained) and the width when not 0.
    bool SetInfo(CDemoInfo* entry, float width);
    bool BuildContent() override;
    void OnCellTouch(cocos2d::CCNode* node, int phase);
    void OnNameFetched(int status, cocos2d::CCObject* userData);
    // The icon of a range: "images/ico/<level><1 to 3>.png", "other" for none.
    static std::string RangeIcon(int range, int variant);
    // The range an entry's icon shows: homework and user campaigns are personal, class moments and scores
    // belong to a class.
    static int ShownRange(const CDemoInfo& entry);

    CDemoInfo* GetInfo() const { return info; }

private:
    CDemoInfo* info = nullptr;
};
