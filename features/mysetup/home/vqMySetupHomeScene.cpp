/*
 * Shows the settings home and opens the page behind each of its rows. Two constant tables drive
 * it: buildPage decides from them which rows are visible and hands each tappable control a pointer
 * to its table entry, and OnRowClicked reads that entry back to report the tap and choose the
 * page. init loads the layout and registers listeners; onEnter refreshes what may have changed, at
 * each appearance. On the first entry a chain of requests also runs, from the codes row to the
 * banner to the platform's links. The destructor undoes the registrations that point to the page.
 */
#include "features/mysetup/home/vqMySetupHomeScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellApp.h"
#include "app/public/vqShellServices.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "app/public/AppLaunchDelegate.h"
#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/vqAppLaunch.h"
#include "features/home/public/vqHomeTabBar.h"
#include "features/mysetup/account/vqMySetupAccountScene.h"
#include "features/mysetup/assets/vqMySetupGoldCoinScene.h"
#include "features/mysetup/assets/vqMySetupVqCoinScene.h"
#include "features/mysetup/binding/WeixinBindScene.h"
#include "features/mysetup/children/vqMySetupChildScene.h"
#include "features/mysetup/classes/vqMySetupClassScene.h"
#include "features/mysetup/devices/vqMultiEquipmentScene.h"
#include "features/mysetup/binding/WeixinUnBindScene.h"
#include "features/mysetup/qrcode/MyQRcodeScene.h"
#include "features/mysetup/security/OnHelpScene.h"
#include "features/mysetup/security/vqMySetupCipherPwd.h"
#include "features/mysetup/security/vqMySetupLogoff.h"
#include "features/mysetup/security/vqMySetupMdfCipherPwd.h"
#include "features/mysetup/security/vqParentPhones.h"
#include "runtime/vqValidators.h"
#include "features/mysetup/agreements/vqMySetupAgreementScene.h"
#include "features/mysetup/agreements/vqMySetupXuzhiScene.h"
#include "features/mysetup/home/vqMySetupAccountList.h"
#include "features/mysetup/home/vqMySetupBanner.h"
#include "features/mysetup/home/vqMySetupEntryActions.h"
#include "features/mysetup/home/vqMySetupReminderNodes.h"
#include "features/mysetup/vqLargeAmountText.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "features/mysetup/system/vqMySetupSystemScene.h"
#include "features/mysetup/system/vqUpdatePackageDownload.h"
#include "features/mysetup/zonebanner/EditImageScene.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqKeyValueStore.h"
#include "app/public/vqRewardsServices.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CURI.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCScrollView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/vqMySetupServices.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr const char* kScroll = "ScrollView_10";
constexpr int kPupil = 1;
constexpr int kParent = 2;
constexpr int kRoleFour = 4;
// Looked up in the user's app list; without this app the moments row and the separator "Panel_17"
// are hidden but keep their place.
constexpr int kMomentsAppId = 1013;
// The signed-in user's display name and login name changed.
constexpr int kDisplayNameChanged = 1000;
constexpr int kLoginNameChanged = 1001;
constexpr int kCouponsAppId = 1295;
constexpr int kLobbyAppId = 11;
constexpr int kZoneBannerAppId = 1144;
constexpr const char* kZoneBannerRow = "Button_100";
// The asset currencies the page shows.
constexpr int kCoins = 2;
constexpr int kGoldCoins = 3;
// The face picture is round: it stands on the row's white.
constexpr ccColor3B kAvatarGround{255, 255, 255};

// When a row of the page is kept.
enum class Keep {
    Always,
    Payment,       // paying is enabled
    NotPupil,      // the children row
    Classes,       // all but a parent without a class
    Staff,         // roles other than 1, 2 and 4: school management
    NotFamily,     // roles other than 1 and 2: teacher certification
    MomentsApp,    // the class moments app is in the user's list
    CodesAllowed,  // hidden until the platform answers that the user may issue codes
    Coupons,       // paying is enabled and the book mall's coupons app is in the user's list
    Messenger,     // the messenger app has a name
    ZoneBanner,    // the user holds a power of the lobby or of the zone banners
    DefaultLaunch, // the program runs in its default launch mode
};

// Where a row that is not kept goes: out of the stack, or invisible in its place.
enum class Gone { Removed, InPlace };

// The usage statistic a tap on a row reports first: the page's button by its RscStrings label, or a
// "userclick" by a MsgStrings text.
struct Statistic {
    enum class Kind { None, Button, UserClick };
    Kind kind = Kind::None;
    const char* key = nullptr;
};

// A shorthand for the tables below; constexpr, because the tables are.
constexpr Statistic button(const char* key) {
    return {Statistic::Kind::Button, key};
}

constexpr Statistic userClick(const char* key) {
    return {Statistic::Kind::UserClick, key};
}

// A row from the top of the page; caption: what the user knows the row's page as.
struct Row {
    // The control's name in the layout. It is also the row's identity: OnRowClicked and
    // createRowScene compare it.
    const char* name;
    Keep keep;
    // Null for a row that gets no tap handler, so a row that reaches OnRowClicked has a caption to
    // show.
    const char* caption;
    Statistic statistic = {};
    Gone gone = Gone::Removed;
};

// The order here is the order on screen, as stackRows collects the rows from it. Tap handlers keep
// pointers to the entries, so the table must have static storage. "Panel_18_1" is not looked up in
// vain: buildPage makes it before it goes through the table.
constexpr Row kRows[] = {
    {"Image_7", Keep::Always, nullptr},
    {"Panel_89", Keep::Always, nullptr},
    {"Panel_19_0", Keep::Always, nullptr},
    {"Button_63", Keep::Always, "@mysetup_jifen", button("@currency_goldcoin_name")},
    {"Button_64", Keep::Payment, "@currency_vexcoin_name", button("@currency_vexcoin_name"), Gone::InPlace},
    {"Button_67", Keep::Coupons, "@bookmall_coupon", {}, Gone::InPlace},
    {"Button_dingdan", Keep::Payment, "@mysetup_btn_order", button("@mysetup_btn_order")},
    {"Button_78_0_1", Keep::Always, "@mysetup_msgcenter", button("@mysetup_btn_msgcenter")},
    {"Panel_19_1", Keep::Always, nullptr},
    {"geren", Keep::Always, "@mysetup_personal_info", button("@mysetup_btn_mdf_userinfo")},
    {"Button_78_0", Keep::Always, "@mysetup_login_password", button("@setup_self_modifypassword")},
    {"Button_78_0_0", Keep::Payment, "@mysetup_pay_password", button("@mysetup_btn_setcipher")},
    {"tishi", Keep::Always, nullptr},
    {"Button_78_0_0_0", Keep::Always, "@mysetup_devices"},
    {"Panel_19", Keep::Always, nullptr},
    {"Button_61", Keep::MomentsApp, "@mysetup_moments", userClick("@msg_homepage_mysetupmoments"), Gone::InPlace},
    {"Panel_17", Keep::MomentsApp, nullptr, {}, Gone::InPlace},
    {"Button_87_0", Keep::Always, "@mysetup_my_qrcode", button("@mysetup_btn_myqrcode")},
    {"Button_60_0", Keep::Messenger, "@mysetup_messenger", {}, Gone::InPlace},
    {"Button_60", Keep::NotPupil, "@personinfo_child", button("@personinfo_child")},
    {"Button_58", Keep::Classes, "@mysetup_my_classes", button("@cmn_grp_sel_myclass")},
    {"Button_58_0", Keep::Staff, "@mysetup_school_manager"},
    {"Button_87", Keep::CodesAllowed, "@mysetup_authoriz_code"},
    {"Button_renzheng", Keep::NotFamily, "@mysetup_teacher_auth"},
    {"Panel_18", Keep::Always, nullptr},
    {kZoneBannerRow, Keep::ZoneBanner, "@mysetup_zone_banner", button("@mysetup_btn_mdftopimage")},
    {"Button_87_1", Keep::Always, "@mysetup_system_settings", userClick("@msg_homepage_mysetupSetup")},
    {"Panel_18_1", Keep::Always, nullptr},
    {"pingj", Keep::DefaultLaunch, "@mysetup_evaluate"},
    {"tous", Keep::DefaultLaunch, "@mysetup_report"},
    {"baoh", Keep::DefaultLaunch, "@mysetup_agreements"},
    {"zhuxiao", Keep::Always, "@mysetup_unregister"},
    {"xuzhi", Keep::Always, "@mysetup_notes"},
    {"anquan", Keep::Always, "@mysetup_account"},
    {"Panel_92", Keep::Always, nullptr},
};

// Buttons inside a row, each its own page.
constexpr Row kInnerButtons[] = {
    {"Button_65", Keep::Always, "@mysetup_red_flowers", button("@artshow_good")},
    {"Button_66", Keep::Always, "@mysetup_red_stars", button("@mysetup_btn_redstar")},
    {"Button_62", Keep::Always, "@currency_exper_name", button("@currency_exper_name")},
    {"Button_6", Keep::Always, "@mysetup_switch_account", userClick("@msg_homepage_mysetupchange")},
    {"huanbeijing", Keep::Always, "@mysetup_change_banner", button("@mysetup_btn_changebk")},
};

constexpr const char* kSystemRow = "Button_87_1";
constexpr const char* kQRCodeRow = "Button_87_0";
constexpr const char* kMessengerRow = "Button_60_0";
constexpr const char* kChangeBannerButton = "huanbeijing";
constexpr const char* kSwitchAccountButton = "Button_6";
// The kind of a returned picture the crop confirmed.
constexpr int kCroppedPicture = 1;
// The binding's result after the unbinding.
constexpr int kUnboundEvent = 1001;
constexpr const char* kMessageCentreRow = "Button_78_0_1";
constexpr const char* kCodesRow = "Button_87";
constexpr const char* kPersonalInfoRow = "geren";
constexpr const char* kPasswordRow = "Button_78_0";
constexpr const char* kPayPasswordRow = "Button_78_0_0";
constexpr const char* kUnregisterRow = "zhuxiao";
// The platform's answer to a user who may not issue codes.
constexpr int kResultNoCodes = 101;
constexpr const char* kCertificationRow = "Button_renzheng";
constexpr const char* kRedFlowersRow = "Button_65";
constexpr const char* kRedStarsRow = "Button_66";
// The states a tap tells apart; any other state, such as 0 or 4, is treated as not applied.
constexpr int kAuthChecking = 1;
constexpr int kAuthCertified = 2;
constexpr int kAuthRefused = 3;
// Counted in characters, not bytes, so a text in a multi-byte script may take more bytes than
// this.
constexpr int kMostReasonChars = 500;
constexpr const char* kDevicesRow = "Button_78_0_0_0";
constexpr const char* kEvaluateRow = "pingj";
constexpr const char* kReportRow = "tous";
constexpr const char* kCouponsRow = "Button_67";
constexpr const char* kExperienceRow = "Button_62";
// A link from the platform longer than this is not opened.
constexpr size_t kMostLinkBytes = 8 * 1024;
// The index of the user's banner among the pictures the key-value store keeps for the user.
constexpr int kBannerIndex = 1;
// Touches on "Image_1" go no further than it.
constexpr int kSwallowPriority = -10;
// The counters the profile shows at entry, set on their labels as the layout loads.
constexpr const char* kGiftCountText = "Label_35_Widget_ShowText";
constexpr const char* kSignInRewardText = "Label_38_Widget_ShowText";
// The children a parent's row names.
constexpr int kChildRelation = 201;
// More devices than anyone is signed in on; the rest of a longer list is not read.
constexpr size_t kMostDevicesRead = 50;

// The name of a device by its form; null for a form that has none.
const char* deviceName(int form) {
    switch (form) {
        case 0:
            return GetRscString("@news_unknow_gender", "");
        case 1:
            return GetRscString("@mysetup_phone", "");
        case 2:
            return GetRscString("@mysetup_pad", "");
        case 3:
            return "PC";
        // Also reached by -1, which onlineDevicesText passes for a device that states no form.
        default:
            return nullptr;
    }
}

// "PC,Phone" and the word for one or several devices online; "" when no online device has a name.
std::string onlineDevicesText(vqJson* data) {
    std::vector<vqJsonNode*>* devices = data ? data->getArray("devices") : nullptr;
    std::string names;
    int online = 0;
    for (size_t i = 0; devices && i < devices->size() && i < kMostDevicesRead; ++i) {
        // An entry that is not an object is skipped like a device that is offline.
        vqJson* device = (*devices)[i]->kind == vqJsonNode::kObject ? (*devices)[i]->getObject() : nullptr;
        if (!device || device->getInt("is_online", 0) != 1)
            continue;
        // Counts a device before its name is known. A computer and a nameless device online
        // therefore give "PC" followed by the word for several devices, though one name is listed.
        ++online;
        if (const char* name = deviceName(device->getInt("device_form", -1)))
            names += std::string(names.empty() ? "" : ",") + name;
    }
    // Tested on the names and not on the count: online devices without a name produce no text.
    if (names.empty())
        return names;
    if (online > 1)
        names += GetRscString("@mysetup_meanwhile", "");
    return names + GetRscString("@mysetup_online", "");
}

// The text of a teacher certification state: 2 certified, 1 being checked, 4 and none not applied, any
// other not accepted.
const char* certificationText(int state) {
    switch (state) {
        case 2:
            return "@teacher_certif_already";
        case 1:
            return "@teacher_certif_checking";
        case 0:
        case 4:
            return "@teacher_certif_no";
        default:
            return "@teacher_certif_fail";
    }
}
constexpr int kMostUnreadShown = 99;

// Evaluated once for each row, while the page is built. The role is 0 when nobody is signed in,
// which passes the tests that only exclude pupils, parents and role four.
bool isKept(Keep keep, int role) {
    switch (keep) {
        case Keep::Always:
            return true;
        case Keep::Payment:
            return vqApp::IsPayEnabled();
        case Keep::NotPupil:
            return role != kPupil;
        case Keep::Classes:
            // A parent needs at least one class zone; other roles keep the row without one.
            return role != kParent || GetSessionDataServices().HasClassZones();
        case Keep::Staff:
            return role != kPupil && role != kParent && role != kRoleFour;
        case Keep::NotFamily:
            return role != kPupil && role != kParent;
        case Keep::MomentsApp:
            return GetShellServices().FindAppInfo(kMomentsAppId) != nullptr;
        case Keep::CodesAllowed:
            // onAuthorizCode makes this row visible later and stacks the rows again.
            return false;
        case Keep::Coupons:
            return vqApp::IsPayEnabled() && GetShellServices().FindAppInfo(kCouponsAppId) != nullptr;
        case Keep::Messenger: {
            vqShellApp* shell = vqApp::GetShellApp();
            const char* name = shell ? shell->GetAppNameById(vqMySetupHomeScene::WeixinBindScene::kAppId) : nullptr;
            // An empty name counts as no name.
            return name && *name;
        }
        case Keep::ZoneBanner:
            return GetSessionDataServices().HoldsAppPower(kLobbyAppId) ||
                   GetSessionDataServices().HoldsAppPower(kZoneBannerAppId);
        case Keep::DefaultLaunch: {
            AppLaunchDelegate* mode = vqApp::GetLaunchDelegate();
            // Without a launch delegate the mode counts as the default one.
            return !mode || !mode->IsSpecialLaunchMode();
        }
    }
    // Each listed value returns inside the switch; this gives a result for any other.
    return false;
}

// The application's shared API client; null without one.
CVQHttpClient* apiClient() {
    vqApiSvr* server = vqApp::GetApiSvr();
    return server ? server->GetApiSocket() : nullptr;
}

// A null node or one that is not a text is passed over, so callers may hand in the result of a
// search without testing it.
void setText(CCNode* node, const char* text) {
    if (auto* label = dynamic_cast<CLCText*>(node))
        label->SetText(text);
}

// A link of the platform that the user's browser may open: a web address of a bounded length.
bool isWebLink(const std::string& link) {
    // The prefixes are compared with case and from the first byte, so an empty text or one with a
    // leading space fails.
    return link.size() <= kMostLinkBytes && (link.rfind("https://", 0) == 0 || link.rfind("http://", 0) == 0);
}

// The names of the user's children, "Ann,Ben".
std::string childrenNames() {
    std::string names;
    // The list may hold null entries, and other relations than children.
    for (CFriendUserInfo* friendInfo : GetSessionDataServices().GetFriendList())
        if (friendInfo && friendInfo->m_nRelMode == kChildRelation)
            names += (names.empty() ? "" : ",") + friendInfo->m_strUserName;
    return names;
}

// The button kind reports the label's text under this page's app id; the user click reports a text
// from the message table. A row without a statistic stops at the first test.
void report(const Statistic& statistic) {
    vqShellApp* app = vqApp::GetShellApp();
    if (!app || statistic.kind == Statistic::Kind::None)
        return;
    if (statistic.kind == Statistic::Kind::Button)
        app->ReportButtonClick(vqMySetupHomeScene::kPageAppId, GetRscString(statistic.key, ""));
    else
        app->ReportAppClick("userclick", 0, GetMsgString(statistic.key, ""));
}

}  // namespace

CCScene* vqMySetupHomeScene::scene(CURI* params) {
    CCScene* single = nullptr;
    // True settles the request even when the scene is null: the user has been told, and the
    // settings home must not open on top of that.
    if (vqMySetupEntryActions::SceneFor(params ? params->GetParam("action", "") : "", &single))
        return single;
    vqMySetupHomeScene* page = create();
    return page ? SceneHolding(page) : nullptr;
}

vqMySetupHomeScene* vqMySetupHomeScene::create() {
    auto* page = new vqMySetupHomeScene();
    if (!page->init()) {
        // Not autoreleased yet, so the page is deleted directly.
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

vqMySetupHomeScene::~vqMySetupHomeScene() {
    // Listeners are registered with a plain pointer to the page, so none may remain after it.
    CGlobalEvent::RemoveListenersOf(this);
    // Another page may have become the event's target since; its handler is left alone. The same
    // reasoning guards the global parameter below.
    if (CVQEvent* binding = GetChatServices().GetWeChatBindingEvent(); binding && binding->GetTarget() == this)
        binding->ClearHandler();
    if (GetGlobalParam(kGlobalName) == this)
        RemoveGlobalParam(kGlobalName);
    // Released in the destructor's body, while the base class and its children still exist: the
    // account list's destructor takes its layer off this page, and the banner's closes an open
    // menu.
    CC_SAFE_RELEASE(m_pBanner);
    CC_SAFE_RELEASE(m_pAccounts);
    if (m_pParentPhones) {
        // The decision's callback captures this page. Another holder could keep the object alive
        // after the release, so the link is cut first.
        m_pParentPhones->Detach();
        m_pParentPhones->release();
    }
    if (m_pDownload) {
        m_pDownload->Detach();
        m_pDownload->release();
    }
}

bool vqMySetupHomeScene::init() {
    if (!CEasyScene::init())
        return false;
    // These strings must live until the parameters are removed, because the parameters hold
    // pointers to their characters.
    const std::string gifts = formatLargeAmount(GetSessionDataServices().GetGiftCount());
    const std::string reward = formatLargeAmount(GetSessionDataServices().GetSignInReward());
    // Set before the layout loads, since its labels take their text from these parameters while
    // loading.
    SetGlobalParam(kGiftCountText, const_cast<char*>(gifts.c_str()));
    SetGlobalParam(kSignInRewardText, const_cast<char*>(reward.c_str()));
    const bool loaded = LoadLayoutAsControls(kLayout);
    // Removed before the result is looked at, so that a failed load does not leave pointers to the
    // local strings behind either.
    RemoveGlobalParam(kGiftCountText);
    RemoveGlobalParam(kSignInRewardText);
    if (!loaded)
        return false;
    pageAppId = kPageAppId;
    // One download object serves the page for its whole life. openSystemSettings passes it on, and
    // resumeUpdateDownload resumes the same one.
    m_pDownload = vqUpdatePackageDownload::create(nullptr);
    m_pDownload->retain();
    SetGlobalParam(kGlobalName, this);
    CGlobalEvent::AddListener(vqEvents::kUnreadMessages, 0, this,
                              globalevent_selector(vqMySetupHomeScene::OnUnreadMessages), nullptr);
    CGlobalEvent::AddListener(vqEvents::kAssetsLoaded, 0, this,
                              globalevent_selector(vqMySetupHomeScene::OnAssetsLoaded), nullptr);
    CGlobalEvent::AddListener(vqEvents::kBackOnForegroundScene, 0, this,
                              globalevent_selector(vqMySetupHomeScene::OnBackInForeground), nullptr);
    // Five events share one handler, which tells them apart by the id it receives.
    for (int id : {kDisplayNameChanged, kLoginNameChanged, vqEvents::kRankChanged, vqEvents::kGiftCount,
                   vqEvents::kSignTaskReward})
        CGlobalEvent::AddListener(id, 0, this, globalevent_selector(vqMySetupHomeScene::OnProfileEvent), nullptr);
    // Shows what the session holds already; later changes arrive through the listeners registered
    // above.
    showProfile();
    showBalances();
    buildPage();
    // The account list's row template stays out of sight; the list shows copies of it.
    if (CLCBase* accountRow = CLCBase::AsControl(FindControl("Button_qiehuan"))) {
        accountRow->setVisible(false);
        // Null when "Image_1" is missing. A tap on the switch button then finds no list and ends
        // in the notice for a page that is not there.
        if ((m_pAccounts = vqMySetupAccountList::create(this, accountRow, FindControl("Image_1"))))
            m_pAccounts->retain();
    }
    // The tab bar is told whether the user is a pupil; nobody signed in counts as not a pupil.
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    vqHomeTabBar::SetUp(CLCBase::AsControl(FindControl("Panel_icon")), user && user->m_nUserRole == kPupil,
                        kMeTab, this, event_selector(vqMySetupHomeScene::OnTabButton));
    return true;
}

// Only sets texts, so it can run again at each change of a name or the rank, unlike showProfile.
void vqMySetupHomeScene::showProfileTexts() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!user)
        return;
    setText(FindControl("_UserNickName"), user->m_strUserName.c_str());
    setText(FindControl("Label_52"), user->m_strLoginName.c_str());
    std::string rank;
    // An integer division: a rank of 1250 shows as 12.
    FormatRscString(&rank, "@mysetup_rank", user->m_nRank / 100);
    setText(FindControl("Label_26"), rank.c_str());
}

// Adds a new face picture to its panel at each call, so it belongs in init alone. OnProfileEvent
// calls showProfileTexts instead.
void vqMySetupHomeScene::showProfile() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!user)
        return;
    showProfileTexts();
    if (CLCBase* panel = CLCBase::AsControl(FindControl("Panel_17_0"))) {
        CLCImage* avatar = CLCImage::create();
        // Fills the panel from its origin, whatever size the layout gave it.
        avatar->InitWithRect(panel->getContentSize(), CCPoint(0, 0), kAvatarGround);
        avatar->SetUserLogo(user->m_nUserID, false);
        avatar->name = "_userImage";
        panel->addChild(avatar);
    }
}

void vqMySetupHomeScene::buildPage() {
    auto* scroll = dynamic_cast<CLCScrollView*>(FindControl(kScroll));
    if (!scroll)
        return;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // Without a user the role is 0, which hides none of the rows that are kept by role alone.
    const int role = user ? user->m_nUserRole : 0;
    // The separator under the system row is a copy of the one above it.
    if (CLCBase* separator = CLCBase::Clone(scroll->FindByName("Panel_18"))) {
        // The new name is what the table's last separator entry looks for, so the copy must be in
        // place before the rows are gone through.
        separator->name = "Panel_18_1";
        scroll->FindByName("Panel_18")->getParent()->addChild(separator);
    }
    // The caption comes from the text table, and the second label is blanked rather than left with
    // the layout's text.
    if (CLCBase* coupons = scroll->FindByName(kCouponsRow)) {
        setText(coupons->FindByName("Label_379"), GetRscString("@bookmall_coupon", ""));
        setText(coupons->FindByName("Label_27"), "");
    }
    bindEyeProtection(scroll);
    // create gives null when "Image_7" is missing or not a picture, so the methods that use
    // m_pBanner test it first.
    if ((m_pBanner = vqMySetupBanner::create(this, dynamic_cast<CLCImage*>(scroll->FindByName("Image_7")), kPageAppId)))
        m_pBanner->retain();
    // The table entry itself travels as user data. The cast only removes const for the handler's
    // void pointer; OnRowClicked reads it back as const.
    auto bind = [this](CLCBase* control, const Row& row) {
        if (row.caption)
            control->event.SetHandler(this, event_selector(vqMySetupHomeScene::OnRowClicked),
                                      const_cast<Row*>(&row));
    };
    for (const Row& row : kRows) {
        if (CLCBase* control = scroll->FindByName(row.name)) {
            control->setVisible(isKept(row.keep, role));
            bind(control, row);
        }
    }
    // These sit inside a row and show or hide with it, so they get a handler but no visibility of
    // their own.
    for (const Row& row : kInnerButtons) {
        if (CLCBase* control = scroll->FindByName(row.name))
            bind(control, row);
    }
    // The unread badge stays hidden until a count arrives in showUnreadBadge.
    if (CCNode* badge = scroll->FindByName("Image_12"))
        badge->setVisible(false);
    // Needs the visibility set in the loop above, as that decides which rows take up space.
    stackRows();
    attachBadges();
    swallowTouches();
    // Comes after the stacking, so it works with the final arrangement.
    scroll->ScrollToTop(false);
}

// The moments badge at the right of its row, the new-version badge beside the system row's caption.
void vqMySetupHomeScene::attachBadges() {
    const float scale = GetScreenStateServices().GetDesignScale();
    CLCBase* moments = CLCBase::AsControl(FindControl("Button_61"));
    CLCBase* system = CLCBase::AsControl(FindControl(kSystemRow));
    // The create call is skipped without a row to carry the badge, and the null then skips the
    // placing too.
    vqMomentReminderNode* momentsBadge = moments ? vqMomentReminderNode::create() : nullptr;
    if (momentsBadge && momentsBadge->AttachToNode(moments, nullptr, true, scale, 0, 0)) {
        const CCSize row = moments->getContentSize();
        // One row height in from the right edge, halfway up: in a row of 600 by 80 the badge
        // stands at (520, 40).
        momentsBadge->setPosition(ccp(row.width - row.height, row.height * 0.5f));
    }
    vqUpdateVersionReminderNode* versionBadge = system ? vqUpdateVersionReminderNode::create() : nullptr;
    if (!versionBadge || !versionBadge->AttachToNode(system, nullptr, true, scale, 0, 0))
        return;
    const CCSize row = system->getContentSize();
    // The fallback for a system row without a caption, placed like the moments badge.
    CCPoint at(row.width - row.height, row.height * 0.5f);
    if (CLCBase* caption = system->FindByName("Label_88")) {
        const CCSize size = caption->getContentSize();
        // Half a caption width beyond the caption's end if its position is its left edge: at x 100
        // with a width of 120 this gives 100 + 180 = 280.
        at = ccp(caption->getPositionX() + size.width * 1.5f, caption->getPositionY() + size.height * 0.5f);
    }
    versionBadge->setPosition(at);
}

void vqMySetupHomeScene::swallowTouches() {
    if (CLCBase* cover = CLCBase::AsControl(FindControl("Image_1"))) {
        cover->AddTouchNode(cover, this, touchnode_selector(vqMySetupHomeScene::onSwallowedTouch), false);
        // In cocos2d a lower number is asked first, so this negative priority puts the picture
        // before nodes at the default 0.
        cover->EnsureTouchPriority(kSwallowPriority);
    }
}

// Empty on purpose: the touch node needs a handler, and there is nothing to do once the touch is
// taken.
void vqMySetupHomeScene::onSwallowedTouch(CCNode*, int) {}

// Runs while the page is built and again when the codes row appears. It looks at the present
// visibility, so set that first.
void vqMySetupHomeScene::stackRows() {
    auto* scroll = dynamic_cast<CLCScrollView*>(FindControl(kScroll));
    if (!scroll)
        return;
    std::vector<CLCBase*> shown;
    for (const Row& row : kRows) {
        CLCBase* control = scroll->FindByName(row.name);
        // Where paying is disabled both "Button_64" and "Button_dingdan" are hidden. The first is
        // marked InPlace and leaves a gap of its size; the second drops out and the rows below
        // move up.
        if (control && (control->isVisible() || row.gone == Gone::InPlace))
            shown.push_back(control);
    }
    scroll->StackRows(shown);
}

// The platform says on the first entry whether the user may issue codes for others to scan.
void vqMySetupHomeScene::requestCodesRow() {
    // The reply also starts the reading of the banner, and that in turn the request for the links,
    // so these two depend on this request being sent.
    if (CVQHttpClient* api = apiClient())
        api->PostForm("/rest/authorizcode/getAuthorizCode.ashx", this,
                      httpresponse_selector(vqMySetupHomeScene::onAuthorizCode), nullptr);
}

void vqMySetupHomeScene::requestDevices() {
    // Asked at each entry, so replies may overlap. The number from Next travels as user data, and
    // onDeviceList drops a reply that is not to the latest question.
    if (CVQHttpClient* api = apiClient())
        api->PostForm("/platform/userdevice/getuserdevicelist", this,
                      httpresponse_selector(vqMySetupHomeScene::onDeviceList), m_latest.Next(Ask::Devices));
}

// No named device online leaves the row as it was.
void vqMySetupHomeScene::onDeviceList(int status, vqHttpResponse* response, void* userData) {
    if (!m_latest.IsLatest(Ask::Devices, userData))
        return;
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0);
    // A failed reply or one without data becomes null here and gives an empty text, which changes
    // nothing.
    const std::string text = onlineDevicesText(reply ? reply->getObject("data", false) : nullptr);
    CLCBase* row = CLCBase::AsControl(FindControl(kDevicesRow));
    if (!text.empty() && row)
        setText(row->FindByName("Label_37"), text.c_str());
}

// Only a row that is shown (users other than pupils and parents) asks.
void vqMySetupHomeScene::requestCertification() {
    // Visibility was settled by the role when the page was built, so it stands in for a second
    // test of the role.
    CCNode* row = FindControl(kCertificationRow);
    CVQHttpClient* api = apiClient();
    if (row && row->isVisible() && api)
        api->PostForm("/platform/teacherauth/getteacherauthinfo", this,
                      httpresponse_selector(vqMySetupHomeScene::onTeacherAuthInfo),
                      m_latest.Next(Ask::Certification));
}

void vqMySetupHomeScene::onTeacherAuthInfo(int status, vqHttpResponse* response, void* userData) {
    if (!m_latest.IsLatest(Ask::Certification, userData))
        return;
    // A failed check leaves the state and the reason of an earlier answer as they were.
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (!reply)
        return;
    vqJson* data = reply->getObject("data", false);
    vqJson* info = data ? data->getObject("auth_info", false) : nullptr;
    // A good reply without "auth_info" gives state 0, which shows as not applied.
    m_nAuthState = info ? info->getInt("auth_status", 0) : 0;
    // The reason is an object, and its text stands under "value". It is taken over for any state,
    // though only a refusal shows it.
    vqJson* reason = info ? info->getObject("reason", false) : nullptr;
    m_strAuthReason = reason ? reason->getString("value", "") : "";
    // A reason longer than a box shows is cut where a character ends.
    if (vq_utf8_char_count(m_strAuthReason.c_str()) > kMostReasonChars)
        m_strAuthReason.resize(static_cast<size_t>(vq_utf8_prefix_bytes(m_strAuthReason.c_str(), kMostReasonChars)));
    CLCBase* row = CLCBase::AsControl(FindControl(kCertificationRow));
    if (row)
        setText(row->FindByName("Label_88_0"), GetRscString(certificationText(m_nAuthState), ""));
}

// The certification pages are the login feature's and not offered yet; a refused certification says why.
void vqMySetupHomeScene::onTeacherAuthClicked() {
    vqDialogServices& dialogs = GetDialogServices();
    if (m_nAuthState == kAuthChecking || m_nAuthState == kAuthCertified) {
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@mysetup_teacher_auth", ""));
    } else if (m_nAuthState == kAuthRefused) {
        // The reason goes into the message text, and OK leads to the same notice that a user who
        // has not applied gets.
        std::string text;
        FormatMsgString(&text, "@myspace_teacher_confirm_authenticate", m_strAuthReason.c_str());
        dialogs.ShowMessageBoxFor(text.c_str(), {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}},
                                  this, msgbox_selector(vqMySetupHomeScene::onRefusalAnswered));
    } else {
        dialogs.ShowMsgBox("@msg_teacher_notsupport", nullptr, kMsgBoxOk, nullptr, nullptr);
    }
}

void vqMySetupHomeScene::onRefusalAnswered(int, int buttonId, void*, void*) {
    // Cancel, or any other button, closes the question with nothing further.
    if (buttonId == vqAnswers::kOk)
        GetDialogServices().ShowMsgBox("@msg_teacher_notsupport", nullptr, kMsgBoxOk, nullptr, nullptr);
}

// Red flowers are given in classes: a user with neither a child nor a class-like zone has none.
bool vqMySetupHomeScene::usesRedFlowers() {
    // One child settles it, so the zones are looked at only when there is none.
    for (CFriendUserInfo* friendInfo : GetSessionDataServices().GetFriendList())
        if (friendInfo && friendInfo->m_nRelMode == kChildRelation)
            return true;
    for (CGroupInfo* zone : GetSessionDataServices().GetZoneList()) {
        // These numbers are forms of a zone; the 201 here has nothing to do with kChildRelation. A
        // null zone gets form 0 and matches nothing.
        const int form = zone ? zone->m_nModeForm : 0;
        if (form == 201 || form == 202 || form == 302 || (zone && zone->IsOrganisationForm()))
            return true;
    }
    return false;
}

void vqMySetupHomeScene::onAuthorizCode(int status, vqHttpResponse* response, void*) {
    // Any status other than 200 counts as no reply and leaves the row hidden.
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    CCNode* row = FindControl(kCodesRow);
    // Only result 101 refuses. Any other result in a readable reply shows the row, including one
    // that is not 0.
    if (reply && row && NormalizeReplyResult(reply) != kResultNoCodes) {
        row->setVisible(true);
        // The row had no place in the stack while hidden, so the rows below it must move down.
        stackRows();
    }
    // Called whatever the answer was, since the banner does not depend on it.
    readBanner();
}

void vqMySetupHomeScene::readBanner() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const std::string key =
        vqKeyValueStore::LobbyLogoKey(user ? static_cast<unsigned>(user->m_nUserID) : 0u, kBannerIndex);
    // When the read cannot start, the link request is sent from here; otherwise onBannerValue
    // sends it. The key made for user 0 is not used, because a missing user is tested first.
    if (!user || !vqApp::GetServerValue(key.c_str(), this, kvcallback_selector(vqMySetupHomeScene::onBannerValue),
                                        nullptr))
        requestAccessReport();
}

// The banner is outside input: only a web address of a bounded length is shown; anything else leaves the
// layout's picture.
void vqMySetupHomeScene::onBannerValue(int result, void*, const char* text) {
    // Sent before the value is examined, so a failed or unusable banner does not hold up the
    // links.
    requestAccessReport();
    const std::string banner = result == 0 && text ? text : "";
    auto* picture = dynamic_cast<CLCImage*>(FindControl("Image_7"));
    // The test is shared with the class that writes the value, so a reference to an uploaded copy
    // passes as well as a web address.
    if (picture && vqMySetupBanner::IsShowable(banner))
        picture->SetImageURL(banner.c_str());
}

void vqMySetupHomeScene::onChangeBannerClicked() {
    if (m_pBanner)
        m_pBanner->OpenMenu();
}

// A zero size when the page has no banner to crop for.
void vqMySetupHomeScene::GetClipSize(CCSize* out) {
    *out = m_pBanner ? m_pBanner->ClipSize() : CCSize(0, 0);
}

float vqMySetupHomeScene::GetClipAspectRatio() {
    return m_pBanner ? m_pBanner->ClipAspectRatio() : CEasyScene::GetClipAspectRatio();
}

bool vqMySetupHomeScene::SaveReturnedImage(int result, void* image, void*, void*) {
    // True when there is nothing to save: the picture is not a confirmed crop, or the page has no
    // banner. Otherwise the result says whether the upload started.
    return result != kCroppedPicture || !m_pBanner || m_pBanner->SavePicked(image);
}

void vqMySetupHomeScene::OnReturnFile(const char* path, int, int) {
    // The file is uploaded as it is, with no crop in between.
    if (m_pBanner && path)
        m_pBanner->UploadFile(path);
}

void vqMySetupHomeScene::requestAccessReport() {
    if (CVQHttpClient* api = apiClient())
        api->Request("/connect/access/report", this, httpresponse_selector(vqMySetupHomeScene::OnAccessReportReply),
                     nullptr);
}

// The user's id goes after each link as the platform gave it.
void vqMySetupHomeScene::OnAccessReportReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0);
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // Both are needed, as the links are made from the reply and the user's id. Without either,
    // earlier links stay.
    if (!reply || !user)
        return;
    const std::string userId = "&userId=" + std::to_string(user->m_nUserID);
    // A missing field leaves only "&userId=5" for user 5, which isWebLink refuses, so the tap
    // gives a notice instead of opening half a link.
    m_strEvaluateLink = std::string(reply->getString("evaluate", "")) + userId;
    m_strReportLink = std::string(reply->getString("report", "")) + userId;
}

void vqMySetupHomeScene::openLink(const std::string& link, const char* caption) {
    // A link that has not arrived yet is empty and takes the same way as a bad one: the user is
    // told.
    if (!isWebLink(link) || !GetPlatformInterface().ShellOpen(link))
        vqAppEntryFactories::TellNotInThisVersion(GetRscString(caption, ""));
}

// cocos2d calls this each time the page's scene appears, also on the return from a page pushed
// over it.
void vqMySetupHomeScene::onEnter() {
    CEasyScene::onEnter();
    // The chain from the codes row to the links runs once in the page's life; the calls below run
    // at each entry.
    if (!m_bEntered) {
        m_bEntered = true;
        requestCodesRow();
    }
    requestCertification();
    requestDevices();
    GetShellServices().CheckAppUpdate(1800);
    // Compares with the newest version known at this moment and does not wait for an answer.
    showNewVersionDot();
    requestUnreadCount();
    showChildren();
    updateWeixinRow();
}

void vqMySetupHomeScene::showChildren() {
    CLCBase* row = CLCBase::AsControl(FindControl("Button_60"));
    if (auto* label = FindChildAs<CLCText>(row, "Label_53")) {
        label->SetOverflowEllipsis(true, "..");
        // No children give an empty label. The names are read from the friend list at each entry.
        label->SetText(childrenNames().c_str());
    }
}

// Following and linking the messenger account: the row says which, and its dot shows while neither is.
void vqMySetupHomeScene::updateWeixinRow() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    CLCBase* row = CLCBase::AsControl(FindControl("Button_60_0"));
    if (!user || !row)
        return;
    // The two states are independent. A user who follows without being linked sees the text for
    // following, a space and the text for not linked, and no dot.
    const bool following = !user->m_strMessengerSubscriptions.empty();
    const bool linked = user->m_bMessengerBinding;
    const std::string text = std::string(GetRscString(following ? "@mysetup_concern" : "@mysetup_un_concern", "")) +
                             " " + GetRscString(linked ? "@mysetup_binded" : "@mysetup_un_bind", "");
    if (auto* label = FindChildAs<CLCText>(row, "Label_53")) {
        label->SetOverflowEllipsis(true, "..");
        label->SetText(text.c_str());
    }
    if (CLCBase* dot = row->FindByName("Image_22"))
        dot->setVisible(!following && !linked);
}

void vqMySetupHomeScene::onWeixinClicked() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // Without a signed-in user the choice falls on the binding page. That page gets a handler in
    // this object, which is why the destructor clears the binding event.
    CCScene* page = user && user->m_bMessengerBinding
                        ? WeixinUnBindScene::scene(this)
                        : WeixinBindScene::scene(this, event_selector(vqMySetupHomeScene::onWeixinBindingResult));
    vqAppEntryFactories::PushOrTell(page, GetRscString("@mysetup_messenger", ""));
}

// The home takes the binding's results only to be their handler; the row is read again on the next entry.
bool vqMySetupHomeScene::onWeixinBindingResult(int, void*, void*, void*) {
    return true;
}

bool vqMySetupHomeScene::onWeixinUnbound(int id, void*, void*, void*) {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (id != kUnboundEvent || !user)
        return false;
    // The local record is corrected at once, so the row and the next tap are right without asking
    // the server. Clearing the subscriptions makes the row say not following, and the dot comes
    // back.
    user->m_bMessengerBinding = false;
    user->m_strMessengerSubscriptions.clear();
    updateWeixinRow();
    return true;
}

// The switch shows what the user's settings keep; without settings it stays unbound.
void vqMySetupHomeScene::bindEyeProtection(CLCBase* scroll) {
    auto* eye = FindChildAs<CLCCheckButton>(scroll->FindByName("tishi"), "yan2");
    vqJson* settings = vqApp::GetUserSettings();
    if (!eye || !settings)
        return;
    eye->SetChecked(settings->getInt("EnableProtectEye", 0) != 0);
    eye->UpdateState();
    // Attached after the initial state is set, so setting it cannot reach the handler and write
    // the settings.
    eye->event.SetHandler(this, event_selector(vqMySetupHomeScene::OnEyeProtectionToggled), nullptr);
}

bool vqMySetupHomeScene::OnEyeProtectionToggled(int id, void* p1, void*, void*) {
    auto* eye = static_cast<CLCCheckButton*>(CLCBase::AsControl(static_cast<CCObject*>(p1)));
    vqJson* settings = vqApp::GetUserSettings();
    if (id != CLCCheckButton::kEventClicked || !settings)
        return false;
    // The switch's own state decides. Without a control in p1 the stored value is turned round
    // instead: a stored 1 gives off, a 0 gives on.
    const bool on = eye ? eye->checked : !settings->getInt("EnableProtectEye", 0);
    settings->setInt("EnableProtectEye", on ? 1 : 0);
    // setInt changes the settings in memory; this call has them saved.
    vqApp::SaveUserSettings();
    return true;
}

// The session reads the reply and announces the total (event 1012), which the badge follows.
void vqMySetupHomeScene::requestUnreadCount() {
    if (CVQHttpClient* api = apiClient())
        api->PostForm("/msgcenter/newmsgcount", this,
                      httpresponse_selector(vqMySetupHomeScene::onUnreadCount), m_latest.Next(Ask::Unread));
}

void vqMySetupHomeScene::onUnreadCount(int status, vqHttpResponse* response, void* userData) {
    // An older answer could overwrite a newer total, as the question is asked again at each entry.
    if (!m_latest.IsLatest(Ask::Unread, userData))
        return;
    GetSessionDataServices().OnNewMsgCountReply(status, response);
}

void vqMySetupHomeScene::OnAssetsLoaded(int, void*, void*, void*) {
    showBalances();
}

// The profile's labels follow the user's names, rank and counters; a failed count (negative) changes nothing.
void vqMySetupHomeScene::OnProfileEvent(int id, void* p1, void* p2, void*) {
    // The event carries numbers in its pointers. The gift count is in the first and counts only
    // when the second is not negative; the sign-in reward is in the second.
    const auto first = static_cast<int>(reinterpret_cast<intptr_t>(p1));
    const auto second = static_cast<int>(reinterpret_cast<intptr_t>(p2));
    if (id == vqEvents::kGiftCount && second >= 0 && first >= 0)
        setText(FindControl("Label_35"), std::to_string(first).c_str());
    else if (id == vqEvents::kSignTaskReward && second >= 0)
        setText(FindControl("Label_38"), std::to_string(second).c_str());
    else if (id == kDisplayNameChanged || id == kLoginNameChanged || id == vqEvents::kRankChanged)
        showProfileTexts();
}

// The gold coins always; the coins only where paying is enabled, as their row.
void vqMySetupHomeScene::showBalances() {
    // Called from init with the amounts known by then, and again when the assets have loaded.
    vqSessionDataServices& session = GetSessionDataServices();
    if (CLCBase* gold = CLCBase::AsControl(FindControl("Button_63")))
        setText(gold->FindByName("Label_29"),
                vq_format_thousands(session.GetCurrencyAmount(kGoldCoins)).c_str());
    CLCBase* coins = CLCBase::AsControl(FindControl("Button_64"));
    if (coins && vqApp::IsPayEnabled())
        setText(coins->FindByName("Label_37"),
                vq_format_thousands(session.GetCurrencyAmount(kCoins)).c_str());
}

void vqMySetupHomeScene::OnUnreadMessages(int, void*, void* p2, void*) {
    // The total is in the event's second argument.
    showUnreadBadge(static_cast<int>(reinterpret_cast<intptr_t>(p2)));
}

void vqMySetupHomeScene::showUnreadBadge(int total) {
    CLCBase* row = CLCBase::AsControl(FindControl(kMessageCentreRow));
    // Searched inside the message row, so a control with the same name elsewhere on the page is
    // not touched.
    CLCBase* badge = row ? row->FindByName("Image_12") : nullptr;
    if (!badge)
        return;
    // Zero or less hides the badge and leaves its old number unseen. A total of 99 shows as "99",
    // and 100 as "99+".
    badge->setVisible(total >= 1);
    if (total >= 1)
        setText(badge->FindByName("Label_19"),
                total > kMostUnreadShown ? "99+" : std::to_string(total).c_str());
}

void vqMySetupHomeScene::showNewVersionDot() {
    // Only a strictly newer version shows the dot.
    if (CCNode* dot = FindControl("Image_80_0"))
        dot->setVisible(GetShellServices().GetNewestVersion() > vqApp::GetClientVersion());
}

void vqMySetupHomeScene::OnBackInForeground(int, void*, void*, void*) {
    resumeUpdateDownload();
}

void vqMySetupHomeScene::resumeUpdateDownload() {
    // init makes the download before it registers the foreground listener, so the pointer is set
    // when that event comes.
    m_pDownload->Resume();
}

void vqMySetupHomeScene::keyBackClicked() {
    // The page is a tab, so the back key changes to the home tab instead of popping a scene.
    if (vqShellApp* app = vqApp::GetShellApp())
        app->SwitchHomeTab(vqHomeTabBar::kHomeTab);
}

bool vqMySetupHomeScene::OnRowClicked(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    // Points into one of the two constant tables; bind in buildPage put it there.
    const auto* row = static_cast<const Row*>(userData);
    // Before the page opens, and also for a row that ends in a notice.
    report(row->statistic);
    // Rows with a step of their own come first; the rest go to createRowScene. Two conditions can
    // fall through to that last branch: red flowers for a user who has them, which opens their
    // list, and the account switch without a list, which ends in the notice.
    if (std::strcmp(row->name, kSystemRow) == 0)
        openSystemSettings();
    else if (std::strcmp(row->name, kCertificationRow) == 0)
        onTeacherAuthClicked();
    else if (std::strcmp(row->name, kRedFlowersRow) == 0 && !usesRedFlowers())
        GetDialogServices().ShowMessageBox("@msg_redflower_unsupport", {{"@btntxt_ok", vqAnswers::kOk}});
    else if (std::strcmp(row->name, kMessengerRow) == 0)
        onWeixinClicked();
    else if (std::strcmp(row->name, kChangeBannerButton) == 0)
        onChangeBannerClicked();
    else if (std::strcmp(row->name, kSwitchAccountButton) == 0 && m_pAccounts)
        m_pAccounts->Toggle();
    else if (std::strcmp(row->name, kEvaluateRow) == 0)
        openLink(m_strEvaluateLink, row->caption);
    else if (std::strcmp(row->name, kReportRow) == 0)
        openLink(m_strReportLink, row->caption);
    else if (std::strcmp(row->name, kCouponsRow) == 0)
        GetShellServices().RunURI("vqshell://vqapp?appid=1295");
    else if (std::strcmp(row->name, kUnregisterRow) == 0)
        onUnregisterClicked();
    else if (std::strcmp(row->name, kPayPasswordRow) == 0)
        onPayPasswordClicked();
    else
        vqAppEntryFactories::PushOrTell(createRowScene(row->name), GetRscString(row->caption, ""));
    return true;
}

// The page of a row that another feature provides; null for a page this client lacks.
CCScene* vqMySetupHomeScene::createRowScene(const char* name) {
    // A new row needs a table entry with a caption and then a branch here or in OnRowClicked.
    // Without one the result is null and the tap tells the user that the page is not there, as it
    // does for "Button_58_0". Rows that read the user's data test user in their condition, so they
    // end in the same null when nobody is signed in.
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (std::strcmp(name, kCodesRow) == 0)
        return GetLoginServices().CreateQRCodeGenerationScene();
    if (std::strcmp(name, kPersonalInfoRow) == 0 && user)
        return GetLoginServices().CreatePersonalInfoScene(user->m_nUserID, user->m_strUserName,
                                                          user->m_strLoginName);
    if (std::strcmp(name, kPasswordRow) == 0 && user)
        return CreatePasswordChangeScene(user->m_nUserRole);
    if (std::strcmp(name, kMessageCentreRow) == 0)
        return GetMySetupServices().CreateMsgCenterHomeScene();
    if (std::strcmp(name, kExperienceRow) == 0)
        return GetMySetupServices().CreateExperienceScene();
    if (std::strcmp(name, "Button_63") == 0)
        return vqMySetupGoldCoinScene::scene();
    if (std::strcmp(name, "Button_64") == 0)
        return vqMySetupVqCoinScene::scene();
    if (std::strcmp(name, kRedFlowersRow) == 0)
        return GetRewardsServices().CreateFlowerListScene();
    if (std::strcmp(name, kRedStarsRow) == 0)
        return GetRewardsServices().CreateRedStarListScene();
    if (std::strcmp(name, "baoh") == 0)
        return vqMySetupAgreementScene::scene();
    if (std::strcmp(name, "xuzhi") == 0)
        return vqMySetupXuzhiScene::scene();
    if (std::strcmp(name, "anquan") == 0)
        return vqMySetupAccountScene::scene();
    if (std::strcmp(name, kQRCodeRow) == 0)
        return SceneHolding(MyQRcodeScene::create());
    if (std::strcmp(name, kZoneBannerRow) == 0)
        return EditImageScene::scene();
    // The flag decides whether the devices page offers to sign out other devices.
    if (std::strcmp(name, kDevicesRow) == 0 && user)
        return vqMultiEquipmentScene::scene(user->m_bMainDevice);
    if (std::strcmp(name, "Button_58") == 0)
        return vqMySetupClassScene::scene();
    if (std::strcmp(name, "Button_60") == 0)
        return vqMySetupChildScene::scene();
    return nullptr;
}

void vqMySetupHomeScene::onUnregisterClicked() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!user)
        return;
    // Anyone but a pupil needs a login name that is a mobile number to reach the sign-off page;
    // other login names lead to the help page.
    if (user->m_nUserRole != kPupil) {
        if (IsMobilePhoneNumber(user->m_strLoginName.c_str()))
            openUnregisterPage();
        else
            openHelpPage();
        return;
    }
    // A pupil depends on the parents' phones instead. No known parent leads to help at once, with
    // no request.
    std::vector<vqParentPhones::Parent> parents = vqParentPhones::ParentsOfUser();
    if (parents.empty()) {
        openHelpPage();
        return;
    }
    // A decision stands on its own answers: an earlier one's phone may be gone.
    if (m_pParentPhones) {
        // Keeps a late answer to the earlier decision from opening a page.
        m_pParentPhones->Detach();
        m_pParentPhones->release();
    }
    // The callback reads the phones through the member and captures the page, so the member must
    // be set before Start and the destructor must detach it.
    m_pParentPhones = vqParentPhones::create(std::move(parents), [this] {
        if (m_pParentPhones->GetPhones().empty())
            openHelpPage();
        else
            openUnregisterPage();
    });
    m_pParentPhones->retain();
    // Comes last, because an answer may arrive within this call and needs the member in place.
    m_pParentPhones->Start();
}

namespace {

// Pushes nothing for a null page and returns what it was given, so a caller can pass the result of
// create straight in.
CEasyScene* pushPage(CEasyScene* page) {
    if (CCScene* scene = page ? CEasyScene::SceneHolding(page) : nullptr)
        CCDirector::sharedDirector()->pushScene(scene);
    return page;
}

}  // namespace

CEasyScene* vqMySetupHomeScene::openUnregisterPage() {
    return pushPage(vqMySetupLogoff::create());
}

CEasyScene* vqMySetupHomeScene::openHelpPage() {
    return pushPage(OnHelpScene::create());
}

void vqMySetupHomeScene::onPayPasswordClicked() {
    CVQHttpClient* api = apiClient();
    // The question whether a payment password exists comes first; the page is chosen in
    // onPayCodeState.
    if (!api || !api->PostForm("/rest/pay/initpaycode.ashx", this,
                               httpresponse_selector(vqMySetupHomeScene::onPayCodeState), nullptr))
        return;
    // Shown only after the request was accepted, so a request that cannot start leaves no box on
    // screen.
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

// Result 0: a payment password is set and is changed; any other: none is set yet.
void vqMySetupHomeScene::onPayCodeState(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0);
    if (!reply)
        return;
    GetDialogServices().HideWaitingBox();
    const bool set = NormalizeReplyResult(reply) == 0;
    // The two branches have different pointer types; casting one to the base class gives the
    // conditional a common type.
    pushPage(set ? static_cast<CEasyScene*>(vqMySetupMdfCipherPwd::create()) : vqMySetupCipherPwd::create());
}

void vqMySetupHomeScene::openSystemSettings() {
    // The system page works on this page's download, so one started there can be resumed from here
    // when the program returns to the foreground.
    if (CCScene* system = vqMySetupSystemScene::scene(m_pDownload))
        CCDirector::sharedDirector()->pushScene(system);
}

bool vqMySetupHomeScene::OnTabButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    const int tab = vqHomeTabBar::TabOf(userData);
    vqShellApp* app = vqApp::GetShellApp();
    // Taken away at once and not slid out, for a tap on any tab, this page's own included.
    if (m_pAccounts)
        m_pAccounts->Remove();
    // A tap on the tab that is already open changes nothing further.
    if (tab != kMeTab && app)
        app->SwitchHomeTab(tab);
    return true;
}
