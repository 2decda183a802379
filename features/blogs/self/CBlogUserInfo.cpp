/*
 * Draws one person's row and keeps its follow button in step with the server. The owning list sets
 * the list flags and width, calls ParseJson and then Build, which reaches BuildContent. A tap on
 * the icon sends a follow or unfollow request, and a good reply flips one bit of follow_state and
 * builds the row again with the matching icon. follow_out holds back further taps until the reply
 * is in.
 */
#include "features/blogs/self/CBlogUserInfo.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <new>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kLongPress = 100;
constexpr int kLongPressEvent = 1011;

int OwnUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

}  // namespace

CBlogUserInfo* CBlogUserInfo::create() {
    auto* cell = new (std::nothrow) CBlogUserInfo();
    if (!cell)
        return nullptr;
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

CBlogUserInfo::~CBlogUserInfo() {
    // The cell is the target of its own requests, so a late reply must not reach it once it is
    // gone.
    vqApp::CancelRequestsOf(this);
}

bool CBlogUserInfo::ParseJson(vqJson* item) {
    if (!item)
        return false;
    opp_user_id = item->getInt("opp_user_id", 0);
    in_time = item->getInt64("in_time", 0);
    // Below 3 the sent value is replaced by what the list itself implies: an op_state of 1 in a
    // fans list becomes kFollowed (2), in a follows list kFollowing (1).
    const int state = item->getInt("op_state", 0);
    // A state above 3 is kept: such a cell builds nothing.
    follow_state = state >= kMutual ? state : (follows_list ? kFollowing : kFollowed);
    return opp_user_id != 0;
}

const char* CBlogUserInfo::IconPath() const {
    // In somebody else's list the icon ignores follow_state: everyone gets the plain follow icon
    // except the signed-in user, who gets none.
    if (!own_list)
        return opp_user_id == OwnUserId() ? nullptr : "ui/blog/guanzhu.png";
    switch (follow_state) {
        case kFollowing:
            return "ui/blog/yiguanzhu.png";
        case kMutual:
            return "ui/blog/douguanzhu.png";
        case 0:
        case kFollowed:
            return "ui/blog/guanzhu.png";
        default:
            return nullptr;
    }
}

bool CBlogUserInfo::BuildContent() {
    // Cleared ahead of the early returns, so that HitsFollowIcon cannot use an icon of an earlier
    // build.
    followIcon = nullptr;
    if (follow_state < 0 || follow_state > kMutual)
        return false;
    const float s = GetScreenStateServices().GetDesignScale();
    const float width = contentWidth > 0 ? contentWidth : layoutWidth;
    CCLayer* layer = CCLayer::create();
    CLCImage* avatar = CLCImage::create();
    // The name follows the nickname texts: a name fetched later shows when it arrives.
    CLCText* label = CLCText::create();
    if (!layer || !avatar || !label)
        return false;
    label->gap = label->borderGap = label->lrBorderGap = label->tbBorderGap = 0;
    label->InitText("", 35 * s, 0, ccc3(33, 33, 33), 0);
    label->SetNickName(opp_user_id, false, "%s");
    label->Build();
    avatar->InitWithRect(CCSize(96 * s, 96 * s), CCPointZero, ccc3(240, 240, 240));
    avatar->SetUserLogo(opp_user_id, false);
    avatar->Build();
    const char* iconPath = IconPath();
    CCSprite* icon = iconPath ? CCSprite::create(iconPath) : nullptr;
    if (icon)
        icon->setScale(0.9f * s);
    const float iconHeight = icon ? icon->getContentSize().height * icon->getScaleY() : 0;
    // The tallest of avatar, name and scaled icon sets the row height, and all three are centred
    // on it.
    const float height = std::max({96 * s, label->getContentSize().height, iconHeight});
    layer->setContentSize(CCSize(width, height));
    avatar->ignoreAnchorPointForPosition(false);
    avatar->setAnchorPoint(ccp(0, 0.5f));
    avatar->setPosition(ccp(0, height / 2));
    layer->addChild(avatar);
    label->setPosition(ccp(gap + 96 * s, (height - label->getContentSize().height) / 2));
    layer->addChild(label);
    if (icon) {
        icon->setAnchorPoint(ccp(1, 0.5f));
        icon->setPosition(ccp(width, height / 2));
        layer->addChild(icon);
    }
    followIcon = icon;
    addChild(layer);
    contentNode = layer;
    return true;
}

bool CBlogUserInfo::HitsFollowIcon(const CCPoint& location) const {
    if (!followIcon || !followIcon->getParent())
        return false;
    // The conversion undoes the icon's scale too, so the point is compared with the unscaled
    // content size.
    const CCPoint local = followIcon->convertToNodeSpace(location);
    const CCSize size = followIcon->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

void CBlogUserInfo::OnItemTouch(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped)
        GetPersonInfoServices().OpenPersonInfo(opp_user_id);
    else if (phase == kLongPress)
        event.Fire(kLongPressEvent, this, reinterpret_cast<void*>(static_cast<intptr_t>(layoutOrder)));
    else
        CLCBase::OnItemTouch(node, phase);
}

void CBlogUserInfo::OnFollowIconTouched(CCNode*, int phase) {
    CVQHttpClient* client = vqApp::GetApiClient();
    // One request at a time: its reply flips the state, a second one would flip it back.
    if (phase != kTouchNodeTapped || follow_out || !client)
        return;
    // The states are bits: kMutual (3) is kFollowing (1) plus kFollowed (2), so both 1 and 3 lead
    // to an unfollow. In another user's list the tap can only follow.
    const bool remove = own_list && (follow_state & kFollowing);
    const std::string url =
        std::string(remove ? kRemoveFollowPath : kAddFollowPath) + "?opp_user_id=" + std::to_string(opp_user_id);
    follow_out = client->Request(url.c_str(), this, httpresponse_selector(CBlogUserInfo::OnFollowReply), nullptr);
}

void CBlogUserInfo::OnFollowReply(int status, vqHttpResponse* response, void*) {
    // Cleared before the check, so a failed request leaves the icon usable and the state
    // unchanged.
    follow_out = false;
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    // Only the following bit flips: 2 becomes 3 and 3 becomes 2, while 1 becomes 0. A person
    // unfollowed in the follows list therefore keeps his row, now with the icon to follow him
    // again.
    follow_state ^= kFollowing;
    Build();
}
