#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <string>

class CCTLogBase;

// One row of the classroom log list: a band, the author's avatar and name, the record's title and the
// content the record draws.
class CLCCTLogCell : public CLCBase {
public:
    CREATE_FUNC(CLCCTLogCell);
    ~CLCCTLogCell() override;

    // The cell shows the record at that width (0 keeps the width it has).
    virtual bool SetLog(CCTLogBase* record, float width);
    // False, nothing shown, for a record that draws no content.
    bool BuildContent() override;
    CCTLogBase* GetLog() const { return log; }

private:
    void OnAvatarTouch(cocos2d::CCNode* node, int phase);

    CCTLogBase* log = nullptr;
    // The author's name code, rewritten to the name by the nickname-text manager, which rebuilds the cell
    // when a missing name arrives.
    std::string nameText;
};
