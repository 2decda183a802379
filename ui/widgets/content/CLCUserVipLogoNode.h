#pragma once

#include "engine/core/CCNode.h"
#include "ui/widgets/content/CLCImage.h"

#include <vector>

// The VIP badges of a user around a logo of this node's size: one fetched badge per kind on a circle,
// and for kind 11 (when the application shows it) a frame with its animation.
class CLCImage::CLCUserVipLogoNode : public cocos2d::CCNode {
public:
    static constexpr int kFrameKind = 11;

    CREATE_FUNC(CLCUserVipLogoNode);
    ~CLCUserVipLogoNode() override;

    // Shows the user's badges; stale information is fetched first and the badges follow its answer.
    void SetUser(int id);
    bool OnUserInfo(int status, cocos2d::CCObject* userData);
    void RemoveBadges();

    int userId = 0;
    std::vector<int> vipKinds;
    // The badge pictures of the last build (the frame and its animation are children, not badges).
    std::vector<cocos2d::CCNode*> badges;

private:
    void BuildBadges();
    void AddVipFrame();
    void OnUserInfoFetched(int status, cocos2d::CCObject* userData) { OnUserInfo(status, userData); }

    cocos2d::CCNode* frameNode = nullptr;
    cocos2d::CCNode* animationNode = nullptr;
};
