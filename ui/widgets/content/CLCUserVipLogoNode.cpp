/*
 * Places fetched badge pictures on a circle around a logo, plus a frame and an animation for one
 * special kind. SetUser reads the user's kinds from the name services; when they are marked stale
 * it starts a fetch and the badges follow in OnUserInfo, otherwise BuildBadges runs at once. A
 * build starts with RemoveBadges, so repeated calls replace the badges instead of piling them up.
 * The entries of badges hold a reference of their own, while frameNode and animationNode are plain
 * pointers kept alive by the child list.
 */
#include "ui/widgets/content/CLCUserVipLogoNode.h"

#include "engine/core/CCSprite.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqUserLogoServices.h"
#include "ui/widgets/base/vqDownloadImageNode.h"
#include "ui/widgets/content/CLCDyncmicImageListNode.h"

#include <cmath>
#include <cstdio>
#include <numbers>

using namespace cocos2d;

namespace {

const ccColor3B kBadgePlaceholder{211, 211, 211};
constexpr const char* kFramePicture = "images/vip/vipframe.png";
constexpr const char* kAnimation = "images/vip/vip.json";
constexpr const char* kAnimationFolder = "images/vip/";
constexpr float kFrameScale = 1.612f;
constexpr float kAnimationScale = 1.8f;

void Centre(CCNode* node, const CCSize& box) {
    // With the anchor ignored, setPosition would place the lower left corner instead of the
    // middle.
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(ccp(0.5f, 0.5f));
    node->setPosition(ccp(box.width / 2, box.height / 2));
}

}  // namespace

CLCImage::CLCUserVipLogoNode::~CLCUserVipLogoNode() {
    RemoveBadges();
}

void CLCImage::CLCUserVipLogoNode::SetUser(int id) {
    userId = id;
    bool stale = false;
    GetNameServices().GetUserVipKinds(userId, &vipKinds, &stale);
    // The badges already on screen stay until the fetch answers.
    if (stale) {
        GetNameServices().FetchIdInfo(userId, false, this,
                                      namefetched_selector(CLCUserVipLogoNode::OnUserInfoFetched), nullptr);
        return;
    }
    BuildBadges();
}

bool CLCImage::CLCUserVipLogoNode::OnUserInfo(int status, CCObject* /*userData*/) {
    // Only the request still holding the node means its logo has gone.
    if (status == 200 && retainCount() > 1) {
        GetNameServices().GetUserVipKinds(userId, &vipKinds, nullptr);
        BuildBadges();
    }
    return true;
}

void CLCImage::CLCUserVipLogoNode::RemoveBadges() {
    for (CCNode* badge : badges) {
        // The parent's reference goes first; the release then gives back the one BuildBadges took,
        // so the pointer is valid for both calls.
        badge->removeFromParent();
        badge->release();
    }
    badges.clear();
    // These two were never retained here, so removing them may destroy them; the null also lets
    // AddVipFrame build them again.
    for (CCNode** node : {&frameNode, &animationNode}) {
        if (*node) {
            (*node)->removeFromParent();
            *node = nullptr;
        }
    }
}

void CLCImage::CLCUserVipLogoNode::BuildBadges() {
    RemoveBadges();
    const CCSize box = getContentSize();
    const float radius = box.width / 2;
    const CCSize badgeSize(box.width / 3, box.width / 3);
    // Starts at -30 degrees and steps by 45: in a box of 120 by 120 the first badge sits at about
    // (112, 30), the next ones at 15 and 60 degrees.
    float angle = -std::numbers::pi_v<float> / 6;
    for (int kind : vipKinds) {
        if (kind == kFrameKind) {
            if (GetUserLogoServices().IsVipFrameOn())
                AddVipFrame();
            continue;
        }
        char reference[40];
        std::snprintf(reference, sizeof reference, "userviplogo:%d", kind);
        vqDownloadImageNode* badge = GetDownloadImageNodeServices().CreateDownloadImageNode();
        // A badge that cannot be made takes no place on the circle.
        if (!badge || !badge->InitImage(badgeSize, reference, 0, 0, kBadgePlaceholder))
            continue;
        badge->retain();
        badges.push_back(badge);
        addChild(badge);
        badge->ignoreAnchorPointForPosition(false);
        badge->setAnchorPoint(ccp(0.5f, 0.5f));
        badge->setPosition(
            ccp(box.width / 2 + std::cos(angle) * radius, box.height / 2 + std::sin(angle) * radius));
        badge->StartTask();
        angle += std::numbers::pi_v<float> / 4;
    }
}

void CLCImage::CLCUserVipLogoNode::AddVipFrame() {
    // A kind listed twice must not stack a second frame on the first.
    if (frameNode)
        return;
    const CCSize box = getContentSize();
    if (CCSprite* frame = CCSprite::create(kFramePicture)) {
        const CCSize own = frame->getContentSize();
        Centre(frame, box);
        // A picture without a size would divide by zero. One 200 wide in a box of 100 gets 1.612 *
        // 100 / 200 = 0.806.
        if (own.width > 0 && own.height > 0) {
            frame->setScaleX(kFrameScale * box.width / own.width);
            frame->setScaleY(kFrameScale * box.height / own.height);
        }
        addChild(frame);
        frameNode = frame;
    }
    CLCDyncmicImageListNode* animation = CLCDyncmicImageListNode::create();
    animation->setContentSize(CCSize(kAnimationScale * box.width, kAnimationScale * box.height));
    Centre(animation, box);
    // A missing or broken description leaves the animation without frames.
    animation->LoadFrames(kAnimation, kAnimationFolder);
    addChild(animation);
    animationNode = animation;
}
