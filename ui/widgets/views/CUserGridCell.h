#pragma once

#include "engine/core/CCLayerColor.h"
#include "ui/widgets/views/CDynaGridCell.h"

#include <string>

class CLCImage;
class CNickNameLabel;

// The heading of one group of people in a grid of avatars.
class CUserGroupCell : public cocos2d::CCLayerColor {
public:
    static CUserGroupCell* create();
    bool InitWithTitle(const std::string& title, const cocos2d::CCSize& size);
};

// One person of a grid: the avatar and, below it, the name; it holds the entry it shows.
class CUserGridCell : public CDynaGridCell {
public:
    static CUserGridCell* create();
    ~CUserGridCell() override;

    void SetUser(int userId, cocos2d::CCObject* entry);
    int GetUserId() const { return userId; }
    cocos2d::CCObject* GetEntry() const { return entry; }
    bool CreateContent() override { return BuildContent(); }
    void ReleaseContent() override { ClearContent(); }
    bool BuildContent();
    void ClearContent();
    CNickNameLabel* GetNameLabel() const { return nameLabel; }

protected:
    virtual void OnAvatarMade(CLCImage*) {}

private:
    int userId = 0;
    cocos2d::CCObject* entry = nullptr;  // retained
    CNickNameLabel* nameLabel = nullptr;
};
