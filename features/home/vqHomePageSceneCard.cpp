// The user card of the home page: avatar, nickname, level bar and the counter tiles.

#include "features/home/vqHomePageScene.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/vqRewardsServices.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqShellApp.h"
#include "app/public/CGroupInfo.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CReminderObject.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CReminderNode.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/vqMySetupServices.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace cocos2d;

namespace {

enum CounterFlag {
    kGold = 1,
    kFlowers = 2,
    kStars = 4,
    kSign = 8,
    kMsgCenter = 0x20,
    kTasks = 0x40,
};

constexpr int kCounterEvents[] = {vqEvents::kRankChanged,    vqEvents::kAssetsLoaded,
                                  vqEvents::kGiftCount,      vqEvents::kSignInInfo,
                                  vqEvents::kSignTaskReward, vqEvents::kUnreadMessages,
                                  vqEvents::kTaskMessages,   vqEvents::kAppOptionsChanged};
constexpr int kMessageCentreApp = 1178;
constexpr float kDotScale = 0.6f;

// The tiles of the strip, their flags and the statistic texts of their taps.
struct Tile {
    const char* name;
    int flag;
    const char* clickText;
};
constexpr Tile kTiles[] = {{"gold", kGold, "@msg_homepage_gold"},
                           {"flower", kFlowers, "@msg_homepage_redflower"},
                           {"sign", kSign, "@msg_homepage_signin"},
                           {"lv", kMsgCenter, "@msg_homepage_msgcenter"}};

constexpr const char* kNumberLabels[] = {"gold_number", "flower_number", "star_number", "sign_number"};

int EventValue(void* value) {
    return static_cast<int>(reinterpret_cast<intptr_t>(value));
}

// |value| as the tiles show it; the lowest int has no positive counterpart and shows 0.
unsigned Magnitude(int value) {
    return value == INT32_MIN ? 0u : static_cast<unsigned>(std::abs(value));
}

// A feature's page that is not there yet is named to the user as not in this version.
void PushScene(CCScene* scene, const char* clickText) {
    vqAppEntryFactories::PushOrTell(scene, GetMsgString(clickText, ""));
}

// Red flowers and sign-ins are kept for families, and for schools of the kinds that use them: zone forms
// 201, 202, 302 and the organisations' 601-799, and for pupils also 210.
bool UsesRewards(int role) {
    vqSessionDataServices& session = GetSessionDataServices();
    for (CFriendUserInfo* info : session.GetFriendList())
        if (info && info->m_nRelMode == CFriendUserInfo::kRelModeClass)
            return true;
    for (CGroupInfo* zone : session.GetZoneList()) {
        const int form = zone ? zone->m_nModeForm : 0;
        if (form == 201 || form == 202 || form == 302 || (zone && zone->IsOrganisationForm()) ||
            (form == 210 && role == vqHomePageScene::kStudentRole))
            return true;
    }
    return false;
}

CUserLoginInfo* LoginUser() {
    return vqApp::GetLoginUserInfo();
}

bool CommerceOn() {
    return GetSessionDataServices().IsCommerceEnabled();
}

// The count behind the gold tile's dot while it shows tasks; nothing keeps it.
class vqTaskCountReminderObject : public CReminderObject {
public:
    int GetCount() override { return count; }
    void Decrease() override { --count; }
    void Increase() override { ++count; }
    void Reset() override { count = 0; }

private:
    int count = 0;
};

}  // namespace

std::string vqHomePageScene::FormatAmount(int amount) {
    if (amount <= 9999)
        return std::to_string(amount);
    const unsigned tenThousands = static_cast<unsigned>(amount) / 10000;
    const unsigned thousands = (static_cast<unsigned>(amount) % 10000) / 1000;
    if (tenThousands > 1000 || thousands == 0)
        return std::to_string(tenThousands) + "W";
    return std::to_string(tenThousands) + "." + std::to_string(thousands) + "W";
}

void vqHomePageScene::SetControlText(CLCBase* panel, const char* name, const std::string& text) {
    if (auto* label = dynamic_cast<CLCText*>(panel ? panel->FindByName(name) : nullptr))
        label->SetText(text.c_str());
}

CLCBase* vqHomePageScene::CounterStrip() {
    CLCBase* owner = IsStudent() ? studentPanel : userCard;
    return owner ? owner->FindByName("Panel_9") : nullptr;
}

void vqHomePageScene::WireUserCard() {
    CLCBase* strip = CounterStrip();
    for (const Tile& tile : kTiles) {
        CLCBase* node = strip ? strip->FindByName(tile.name) : nullptr;
        if (!node)
            continue;
        node->setTag(tile.flag);
        strip->AddTouchNode(node, this, touchnode_selector(vqHomePageScene::OnCounterTile), false);
    }
    UpdateGoldTile();
    if (CLCBase* messages = strip ? strip->FindByName("lv") : nullptr)
        SetControlText(messages, "Label_68", GetRscString("@msgcentername"));

    CLCBase* owner = IsStudent() ? studentPanel : userCard;
    CLCBase* info = owner ? owner->FindByName("Panel_17") : nullptr;
    for (const char* name : {"Image_98", "Image_99"}) {
        if (CLCBase* mark = info ? info->FindByName(name) : nullptr)
            mark->removeFromParent();
    }
    if (CUserLoginInfo* user = LoginUser())
        SetControlText(info, "_UserNickName", user->m_strUserName);
    WireUserInfo(info);

    CLCBase* level = IsStudent() && studentPanel ? studentPanel->FindByName("Panel_lv") : nullptr;
    if (!level && userCard)
        level = userCard->FindByName("Panel_lv");
    if (level)
        level->AddTouchNode(level, this, touchnode_selector(vqHomePageScene::OnLevelTile), false);
    levelBar = dynamic_cast<CLCProgress*>(level ? level->FindByName("ProgressBar_lv") : nullptr);
    StyleLevelCaption(level);
    RefreshLevel();
    for (int id : kCounterEvents)
        CGlobalEvent::AddListener(id, 0, this, globalevent_selector(vqHomePageScene::OnGlobalEvent), nullptr);
}

// The bar draws the level itself, over its middle: in the layout's label's looks when there is one.
void vqHomePageScene::StyleLevelCaption(CLCBase* level) {
    if (!levelBar)
        return;
    if (auto* label = dynamic_cast<CLCText*>(level->FindByName("Label_lv"))) {
        levelBar->textFontSize = label->fontSize;
        levelBar->textColor = label->textColor;
        levelBar->textFontName = label->fontName;
        label->setVisible(false);
    } else {
        levelBar->textFontSize = 0.75f * levelBar->getContentSize().height;
        levelBar->textColor = cocos2d::ccBLACK;
    }
}

void vqHomePageScene::RefreshLevel() {
    CUserLoginInfo* user = LoginUser();
    const int rank = user ? std::max(0, user->m_nRank) : 0;
    if (!levelBar)
        return;
    levelBar->textFormat = "LV" + std::to_string(rank / 100);
    levelBar->SetPercent(std::clamp(rank % 100, 0, 100));
    levelBar->UpdateLabel(true);
}

void vqHomePageScene::ResetCounterTexts() {
    CLCBase* strip = CounterStrip();
    CLCBase* owner = IsStudent() ? studentPanel : userCard;
    for (const char* name : kNumberLabels)
        SetControlText(name == std::string("star_number") ? owner : strip, name, "-");
    if (CLCBase* messages = strip ? strip->FindByName("lv") : nullptr)
        SetControlText(messages, "lv_number", "-");
}

void vqHomePageScene::RefreshCounters(int flags) {
    CLCBase* strip = CounterStrip();
    CLCBase* owner = IsStudent() ? studentPanel : userCard;
    if ((flags & kGold) && !goldShowsTasks) {
        CUserLoginInfo* user = LoginUser();
        SetControlText(strip, "gold_number", user ? FormatAmount(user->m_nGoldCoins) : "0");
    }
    if (flags & kFlowers)
        SetControlText(strip, "flower_number", std::to_string(flowerCount));
    if (flags & kStars)
        SetControlText(owner, "star_number", std::to_string(Magnitude(starCount)));
    if (flags & kSign)
        SetControlText(strip, "sign_number", std::to_string(Magnitude(signCount)));
    if ((flags & kTasks) && goldShowsTasks && taskReminder) {
        const unsigned tasks = Magnitude(taskCount);
        taskReminder->Reset();
        if (tasks > 0)
            taskReminder->Increase();
        SetControlText(strip, "gold_number", std::to_string(tasks));
    }
    if (flags & kMsgCenter) {
        if (CLCBase* messages = strip ? strip->FindByName("lv") : nullptr)
            SetControlText(messages, "lv_number", std::to_string(Magnitude(msgCenterCount)));
    }
}

bool vqHomePageScene::OnCounterEvent(int id, void* p1, void* p2) {
    const int first = EventValue(p1);
    const int second = EventValue(p2);
    CUserLoginInfo* user = LoginUser();
    const bool forUser = user && first == user->m_nUserID;
    switch (id) {
        case vqEvents::kRankChanged:
            RefreshLevel();
            return true;
        case vqEvents::kAssetsLoaded:
            RefreshCounters(kGold);
            return true;
        case vqEvents::kGiftCount:
            flowerCount = second < 0 ? 0 : first;
            RefreshCounters(kFlowers);
            return true;
        case vqEvents::kSignInInfo:
            if (first == 0 && second == 0)
                signCount = 0;
            else if (forUser)
                signCount = second;
            RefreshCounters(kSign);
            return true;
        case vqEvents::kSignTaskReward:
            if (forUser)
                starCount = second < 0 ? 0 : second;
            RefreshCounters(kStars);
            return true;
        case vqEvents::kUnreadMessages:
            msgCenterCount = second;
            RefreshCounters(kMsgCenter);
            return true;
        case vqEvents::kTaskMessages:
            taskCount = second;
            RefreshCounters(kTasks);
            return true;
        case vqEvents::kAppOptionsChanged:
            UpdateGoldTile();
            return true;
        default:
            return false;
    }
}

void vqHomePageScene::UpdateGoldTile() {
    CLCBase* strip = CounterStrip();
    CLCBase* gold = strip ? strip->FindByName("gold") : nullptr;
    CLCBase* label = gold ? gold->FindByName("Label_68") : nullptr;
    if (CommerceOn()) {
        SetControlText(gold, "Label_68", GetRscString("@taskcountname"));
        if (goldShowsTasks)
            return;
        goldShowsTasks = true;
        taskReminder = new vqTaskCountReminderObject();
        if (label) {
            const float scale = kDotScale * GetScreenStateServices().GetDesignScale();
            if (CReminderNode* dot = CReminderNode::CreateOnNode(label, taskReminder, scale, false, 0, 0)) {
                const CCSize text = label->getContentSize();
                dot->setPosition(ccp(text.width + dot->getContentSize().width, 0.4f * text.height));
            }
        }
        RefreshCounters(kTasks);
        return;
    }
    SetControlText(gold, "Label_68", GetRscString("@currency_goldcoin_name"));
    if (!goldShowsTasks)
        return;
    goldShowsTasks = false;
    if (label)
        label->removeChildByTag(CReminderNode::kTag);
    CC_SAFE_RELEASE_NULL(taskReminder);
    RefreshCounters(kGold);
}

void vqHomePageScene::OnCounterTile(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || !node)
        return;
    vqShellApp* app = vqApp::GetShellApp();
    for (const Tile& tile : kTiles) {
        if (tile.flag != node->getTag() || !app)
            continue;
        const bool tasks = tile.flag == kGold && goldShowsTasks;
        app->ReportAppClick("userclick", 0, GetMsgString(tasks ? "@msg_homepage_taskcount" : tile.clickText, ""));
        if (tasks)
            OpenTasks(*app);
        else if (tile.flag == kGold)
            PushScene(GetMySetupServices().CreateGoldCoinScene(), tile.clickText);
        else if (tile.flag == kMsgCenter)
            PushScene(GetMySetupServices().CreateMsgCenterHomeScene(), tile.clickText);
        else if (tile.flag == kFlowers || tile.flag == kSign)
            OpenReward(tile.flag);
        return;
    }
}

// The tasks are the task centre's app of the user's list; without it there are none to show.
void vqHomePageScene::OpenTasks(vqShellApp& app) {
    if (app.FindAppInfo(kMessageCentreApp))
        app.RunURIFrom(("vqshell://vqapp?appid=" + std::to_string(kMessageCentreApp)).c_str(), vqUriOrigin::Program);
    else
        vqAppEntryFactories::TellNotInThisVersion(GetMsgString("@msg_homepage_taskcount", ""));
}

void vqHomePageScene::OpenReward(int flag) {
    if (!UsesRewards(userRole)) {
        GetDialogServices().ShowMsgBox(flag == kFlowers ? "@msg_redflower_unsupport" : "@msg_signin_unsupport",
                                       nullptr, kMsgBoxOk, nullptr, nullptr);
        return;
    }
    vqRewardsServices& rewards = GetRewardsServices();
    if (flag == kFlowers)
        PushScene(rewards.CreateFlowerListScene(), "@msg_homepage_redflower");
    else if (userRole == kStudentRole || userRole == kParentRole || !GetSessionDataServices().HasClassZones())
        PushScene(rewards.CreateSignInScene(), "@msg_homepage_signin");
    else
        PushScene(rewards.CreateSignInTeacherScene(), "@msg_homepage_signin");
}

void vqHomePageScene::OnLevelTile(CCNode*, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    if (vqShellApp* app = vqApp::GetShellApp())
        app->ReportAppClick("userclick", 0, GetMsgString("@msg_homepage_level", ""));
    PushScene(GetMySetupServices().CreateExperienceScene(), "@msg_homepage_level");
}
