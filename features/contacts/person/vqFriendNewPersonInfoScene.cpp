/*
 * Builds a user's page from layout templates that are taken out of the layout and put into a list
 * as rows. The user id travels as user data of the holding scene; the first onEnter reads it,
 * shows the header and starts the requests. BuildPage then works from m_userInfo and m_data, which
 * must be filled by that time, and appends the rows in the order they are to appear. Friend
 * records are looked up in the session whenever needed, and what a visitor sees depends on that
 * record, both roles and the privacy rule.
 */
#include "features/contacts/person/vqFriendNewPersonInfoScene.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqKeyValueStore.h"
#include "app/public/vqSessionDataServices.h"
#include "features/contacts/vqFriendRequestPopup.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/contacts/person/vqPersonVisibility.h"
#include "features/contacts/vqRegionRule.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCShowIDList.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <cstdlib>

using namespace cocos2d;

namespace {

constexpr const char* kCut = "..";
// The order of the role values matters: AppendActionRows tests for kTeacher and above,
// CanManageUser for kSchoolPowerRole and above.
constexpr int kPupil = 1;
constexpr int kParent = 2;
constexpr int kTeacher = 3;
constexpr int kEdu = 4;
constexpr int kSchoolPowerRole = 11;
constexpr ccColor3B kChildNameColour = {101, 119, 158};
// Event user data of the page's buttons.
enum Button { kBack = 1, kChat, kAddFriend, kRemove };

// The templates the rows are made from; the first three are shown themselves, not copied.
constexpr const char* kTemplateNames[] = {"Panel_17_0",     "Panel_17",     "Panel_18_0",   "Panel_18",
                                          "Panel_18_0_0",   "Panel_67_0",   "Panel_67_0_1", "Panel_86_1_0",
                                          "Panel_86_1_0_1", "Panel_86_0_1", "Panel_86_0",   "Panel_139",
                                          "Panel_86_1"};

void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

// Gives 0 when nobody is logged in, which lies below every role named here.
int UserRole() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserRole : 0;
}

int OwnId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

// Returns the session's own record or null. Callers look it up afresh and do not store it, so a
// changed friend list is noticed.
CFriendUserInfo* FindFriend(int userId) {
    for (CFriendUserInfo* info : GetSessionDataServices().GetFriendList())
        if (info->m_nUserId == userId)
            return info;
    return nullptr;
}

CLCText* TextIn(CLCBase* control, const char* name) {
    return FindChildAs<CLCText>(control, name);
}

// A missing label is passed over, so a layout variant without it still works.
void SetText(CLCBase* control, const char* name, const std::string& text) {
    if (CLCText* label = TextIn(control, name))
        label->SetText(text.c_str());
}

std::string OrNoValue(const std::string& value) {
    return value.empty() ? GetRscString("@personinfo_no_exist", "") : value;
}

}  // namespace

vqFriendNewPersonInfoScene* vqFriendNewPersonInfoScene::create() {
    auto* page = new vqFriendNewPersonInfoScene();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqFriendNewPersonInfoScene::scene() {
    return SceneHolding(create());
}

CCScene* vqFriendNewPersonInfoScene::SceneFor(int userId) {
    CCScene* holder = scene();
    // The id is put on the holder, not on the page; onEnter gets it back through getParent.
    if (holder)
        holder->setUserData(AsData(userId));
    return holder;
}

vqFriendNewPersonInfoScene::~vqFriendNewPersonInfoScene() {
    // A reply that comes in after this point would otherwise be delivered to a deleted page.
    vqApp::CancelRequestsOf(this);
    if (m_pRequestPopup) {
        m_pRequestPopup->Detach();
        vqApp::CancelRequestsOf(m_pRequestPopup);
        m_pRequestPopup->release();
    }
    // Balances TakeOut in PrepareTemplates. Rows made with Clone are not in this list and belong
    // to their parent.
    for (auto& entry : m_templates)
        entry.second->release();
    // The header was taken out in landscape only; otherwise it is still part of the layout and
    // must not be released here.
    if (m_bHeaderIsRow && m_pHeader)
        m_pHeader->release();
}

bool vqFriendNewPersonInfoScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pRequestPopup = vqFriendRequestPopup::create(this, vqFriendRequestPopup::AfterRead::Get);
    if (!m_pRequestPopup || !PrepareTemplates()) {
        CCLog("person page: %s or %s lacks its widgets", kLayout, vqFriendRequestPopup::kLayout);
        return false;
    }
    m_pRequestPopup->retain();
    return true;
}

CLCBase* vqFriendNewPersonInfoScene::GetPopup() const {
    return m_pRequestPopup ? m_pRequestPopup->GetPanel() : nullptr;
}

bool vqFriendNewPersonInfoScene::PrepareTemplates() {
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_56"));
    m_pBackground = dynamic_cast<CLCImage*>(FindControl("background"));
    m_pHeader = CLCBase::AsControl(FindControl("Panel_8"));
    CLCBase* back = CLCBase::AsControl(FindControl("Button_3"));
    // The members tested here are used later without a null check. The background picture is not
    // among them and may be null.
    if (!m_pList || !m_pList->listView || !m_pHeader || !back)
        return false;
    back->event.SetHandler(this, event_selector(vqFriendNewPersonInfoScene::OnButtonEvent), AsData(kBack));
    // In landscape the header scrolls along as the first row of the list, added by ShowHeader.
    // Otherwise it keeps its fixed place in the layout.
    if (vqApp::IsLandscape()) {
        m_bHeaderIsRow = true;
        CLCBase::TakeOut(m_pHeader);
    }
    if (CLCBase* space = m_pHeader->FindByName("Button_99")) {
        SetText(space, "Label_100", GetRscString("@myspace_button", ""));
        space->setVisible(false);
    }
    for (const char* name : kTemplateNames) {
        // Taken out so that a template is not seen until AppendRow puts it, or a copy, into the
        // list. One missing template fails init; those taken before it are already stored for the
        // destructor.
        CLCBase* control = CLCBase::TakeOut(CLCBase::AsControl(FindControl(name)));
        if (!control)
            return false;
        m_templates.emplace_back(name, control);
    }
    if (CLCBase* spare = CLCBase::AsControl(FindControl("Panel_86")))
        spare->removeFromParent();
    // ShowCounter writes through this pointer. The pupil row is shown as the template itself, so
    // the pointer stays good for the life of the page.
    m_pPupilLevel = Template("Panel_17_0");
    return true;
}

CLCBase* vqFriendNewPersonInfoScene::Template(const char* name) {
    for (auto& entry : m_templates)
        if (entry.first == name)
            return entry.second;
    return nullptr;
}

void vqFriendNewPersonInfoScene::onEnter() {
    if (!m_bEntered) {
        m_bEntered = true;
        CCNode* holder = getParent();
        // The sign is dropped, so user data of -42 and 42 both name user 42. Without a holder the
        // id is 0 and nothing is requested.
        m_nUserId =
            holder ? std::abs(static_cast<int>(reinterpret_cast<intptr_t>(holder->getUserData()))) : 0;
        // A holder that kept the page itself as user data names no user.
        if (holder && holder->getUserData() == this)
            m_nUserId = 0;
        ShowHeader();
        if (m_nUserId > 0) {
            vqApp::GetServerValue(vqKeyValueStore::LobbyLogoKey(m_nUserId, 1).c_str(), this,
                                  kvcallback_selector(vqFriendNewPersonInfoScene::OnBackgroundRead), nullptr);
            RequestExtInfo();
        }
    } else if (GetGlobalParam("IsRename")) {
        RefreshRemark();
        // Cleared after use, so a later return to the page does not refresh again without a new
        // rename.
        SetGlobalParam("IsRename", nullptr);
    }
    CEasyScene::onEnter();
}

void vqFriendNewPersonInfoScene::ShowHeader() {
    m_pList->listView->RemoveAllCells();
    // Numbering starts anew with the emptied list. In landscape the header takes 1 and the rows of
    // BuildPage go on from 2; otherwise they start at 1.
    m_nNextOrder = 1;
    if (auto* avatar = FindChildAs<CLCImage>(m_pHeader, "_userImage"))
        avatar->SetUserLogo(m_nUserId, false);
    m_pNickLabel = TextIn(m_pHeader, "_UserNickName");
    // The name labels stay hidden while no name is known; BuildPage shows the nick label once it
    // has set its text.
    for (const char* name : {"_UserNickName", "Label_16"})
        if (CLCBase* label = m_pHeader->FindByName(name))
            label->setVisible(false);
    if (m_bHeaderIsRow) {
        m_pHeader->SetLayoutOrder(m_nNextOrder++, 0, 0);
        m_pList->AddItem(m_pHeader, -1);
        Relayout();
    }
}

void vqFriendNewPersonInfoScene::Relayout() {
    m_pList->Relayout(0);
    m_pList->listView->ScrollToBeginning(false);
}

// A shared row is the template itself and can stand in the list once, so it suits rows that occur
// a single time. Rows that repeat, such as "Panel_139" and "Panel_86_1_0", have to be copies.
CLCBase* vqFriendNewPersonInfoScene::AppendRow(const char* templateName, bool shared) {
    CLCBase* source = Template(templateName);
    CLCBase* row = shared ? source : CLCBase::Clone(source);
    if (!row)
        return nullptr;
    // A node can have one parent only, so the template leaves its former place before it is added
    // again.
    if (shared)
        row->removeFromParent();
    // Each row gets the next number, which makes the order of the AppendRow calls the order on the
    // page.
    row->SetLayoutOrder(m_nNextOrder++, 0, 0);
    m_pList->AddItem(row, -1);
    return row;
}

bool vqFriendNewPersonInfoScene::IsSelf() const {
    return m_nUserId == OwnId();
}

std::string vqFriendNewPersonInfoScene::NameText() const {
    CFriendUserInfo* info = FindFriend(m_nUserId);
    if (!info)
        return m_userInfo.m_strDisplayName;
    // A friend named "Ann" with the remark "Boss" is shown as "Ann(Boss)", without a remark as
    // "Ann". For others the name comes from m_userInfo.
    return info->m_strRemark.empty() ? info->m_strUserName
                                     : info->m_strUserName + "(" + info->m_strRemark + ")";
}

// ShowHeader must have run before, as it empties the list, restarts the row numbers and finds the
// nick label.
void vqFriendNewPersonInfoScene::BuildPage() {
    m_bBuilt = true;
    // The friend record gets the newly read name first, because NameText prefers that record and
    // would otherwise show the old one. An empty name does not overwrite it.
    if (CFriendUserInfo* info = FindFriend(m_nUserId)) {
        if (!m_userInfo.m_strDisplayName.empty())
            info->m_strUserName = m_userInfo.m_strDisplayName;
    }
    if (m_pNickLabel) {
        m_pNickLabel->SetText(NameText().c_str());
        m_pNickLabel->setVisible(true);
    }
    ShowLevel();
    AppendActionRows();
    AppendRow("Panel_139");
    AppendWorksPanel();
    AppendRow("Panel_139");
    // AppendFriendRows uses the friend record without testing it, so this check must stay in front
    // of the call.
    if (FindFriend(m_nUserId))
        AppendFriendRows();
    AppendAccountRow();
    AppendRoleRows();
    if (!IsSelf() && IsOrdinaryFriend()) {
        if (CLCBase* row = AppendRow("Panel_18_0_0", true))
            if (CLCBase* button = row->FindByName("Button_20_0"))
                button->event.SetHandler(this, event_selector(vqFriendNewPersonInfoScene::OnButtonEvent),
                                         AsData(kRemove));
    }
    Relayout();
}

void vqFriendNewPersonInfoScene::ShowLevel() {
    // The rank holds level and progress in one number: 1234 gives "LV 12" here and 34 percent on
    // the bar below.
    const std::string level = "LV " + std::to_string(m_userInfo.m_nRank / 100);
    // Pupils get a row with two counters and no progress bar. Both counters are filled from m_data
    // here.
    if (m_userInfo.m_nUserRole == kPupil) {
        CLCBase* row = AppendRow("Panel_17_0", true);
        SetText(row ? row->FindByName("Panel_65_0") : nullptr, "Label_20", level);
        ShowCounter("Panel_65", m_data.giftCount);
        ShowCounter("Panel_65_1", m_data.rewardTotal);
        return;
    }
    CLCBase* row = AppendRow("Panel_17", true);
    SetText(row, "Label_20", level);
    if (auto* progress = FindChildAs<CLCProgress>(row, "ProgressBar_19"))
        progress->SetPercent(m_userInfo.m_nRank % 100);
}

void vqFriendNewPersonInfoScene::ShowCounter(const char* panel, int value) {
    CLCBase* holder = m_pPupilLevel ? m_pPupilLevel->FindByName(panel) : nullptr;
    // A negative value stands for a number not known yet and shows the waiting text; 0 is a real
    // count and shows as "0".
    SetText(holder, "Label_20", value < 0 ? GetRscString("@personinfo_wait", "") : std::to_string(value));
}

void vqFriendNewPersonInfoScene::AppendActionRows() {
    if (IsSelf())
        return;
    const bool isFriend = FindFriend(m_nUserId) != nullptr;
    const int role = UserRole();
    // Sharing a school opens the chat button for a teacher's page only; on other pages
    // CanContactUser has to allow it.
    const bool sameSchoolTeacher =
        m_userInfo.m_nUserRole == kTeacher && m_data.schoolId == GetSessionDataServices().GetSchoolZoneId();
    // A friend can be written to whatever the visitor's role. A pupil or parent who is no friend
    // gets no chat row, even where CanContactUser would agree.
    if (isFriend ||
        (role >= kTeacher && (sameSchoolTeacher || GetSessionDataServices().CanContactUser(m_nUserId)))) {
        if (CLCBase* row = AppendRow("Panel_18_0", true))
            if (CLCBase* button = row->FindByName("Button_20_0_0"))
                button->event.SetHandler(this, event_selector(vqFriendNewPersonInfoScene::OnButtonEvent),
                                         AsData(kChat));
    }
    if (isFriend)
        return;
    if (vqIsAddFriendHidden())
        return;
    if (CLCBase* row = AppendRow("Panel_18", true))
        if (CLCBase* button = row->FindByName("Button_20"))
            button->event.SetHandler(this, event_selector(vqFriendNewPersonInfoScene::OnButtonEvent),
                                     AsData(kAddFriend));
}

void vqFriendNewPersonInfoScene::AppendWorksPanel() {
    const int role = m_userInfo.m_nUserRole;
    // Parents and kEdu get the shorter template. It need not hold all six panels, which is why the
    // loop skips names it does not find.
    const bool shortPanel = role == kParent || role == kEdu;
    CLCBase* row = AppendRow(shortPanel ? "Panel_67_0" : "Panel_67_0_1", true);
    if (!row)
        return;
    struct Works {
        const char* name;
        int tag;
    };
    const Works works[] = {{"Panel_66", 1}, {"Panel_66_0", 2}, {"Panel_66_0_1", 3},
                           {"Panel_67", 4}, {"Panel_68", 5},   {"Panel_68_0", 6}};
    for (const Works& entry : works) {
        CLCBase* panel = row->FindByName(entry.name);
        if (!panel)
            continue;
        // Panel 3 is left out for parents, 5 is for pupils only, and 6 for everyone but pupils, so
        // 5 and 6 never show together.
        bool shown = true;
        if (entry.tag == 3)
            shown = role != kParent;
        else if (entry.tag == 5)
            shown = role == kPupil;
        else if (entry.tag == 6)
            shown = role != kPupil;
        panel->setVisible(shown);
        panel->setTag(entry.tag);
        // Hidden panels get no touch node, so a tap on their place does nothing.
        if (shown)
            row->AddTouchNode(panel, this, touchnode_selector(vqFriendNewPersonInfoScene::OnWorksClicked),
                              false);
    }
    if (role == kParent) {
        CLCBase* first = row->FindByName("Panel_66");
        CLCBase* second = row->FindByName("Panel_66_0");
        // With panel 3 gone the first two are moved to the middle: in a list 640 wide with a
        // second panel of 100, the first is put at 220 and the second at 320.
        const float half = m_pList->GetViewSize().width / 2;
        if (first && second) {
            first->setPositionX(half - second->getContentSize().width);
            second->setPositionX(half);
        }
    }
}

// Expects the user to be a friend; BuildPage checks that. The remark label is kept so that
// RefreshRemark can change it in place.
void vqFriendNewPersonInfoScene::AppendFriendRows() {
    CFriendUserInfo* info = FindFriend(m_nUserId);
    if (CLCBase* row = AppendRow("Panel_86_1_0")) {
        SetText(row, "Label_89", GetRscString("@personinfo_remark", ""));
        m_pRemarkLabel = TextIn(row, "Label_89_0");
        if (m_pRemarkLabel)
            m_pRemarkLabel->SetText(OrNoValue(info->m_strRemark).c_str());
        row->AddTouchNode(row, this, touchnode_selector(vqFriendNewPersonInfoScene::OnRemarkClicked), false);
    }
    if (CLCBase* row = AppendRow("Panel_86_1_0_1")) {
        m_pStarBox = FindChildAs<CLCCheckButton>(row, "CheckBox_149");
        // Relation modes 201 and 103 count as starred even when the star field is 0.
        m_bStar = info->m_nStar != 0 || info->m_nRelMode == 201 || info->m_nRelMode == 103;
        if (m_pStarBox) {
            m_pStarBox->manualCheck = true;
            m_pStarBox->SetChecked(m_bStar);
            m_pStarBox->event.SetHandler(this, event_selector(vqFriendNewPersonInfoScene::OnStarClicked),
                                         nullptr);
        }
        if (CLCBase* mark = row->FindByName("Panel_71"))
            mark->setVisible(false);
    }
    AppendRow("Panel_139");
}

// The inputs are gathered anew on each call, so the answer follows the current friend list and
// login. Only the lowest bit of the privacy value is used: 5 has it set, 4 has not.
bool vqFriendNewPersonInfoScene::CanSeePrivate() {
    vqPersonVisibility rule;
    CFriendUserInfo* info = FindFriend(m_nUserId);
    rule.isFriend = info != nullptr;
    rule.privacyBit = (m_data.privacy & 1) != 0;
    rule.visitorRole = UserRole();
    rule.canContact = GetSessionDataServices().CanContactUser(m_nUserId);
    rule.canManage = CanManageUser();
    rule.isSelf = IsSelf();
    return rule.Allows();
}

void vqFriendNewPersonInfoScene::AppendAccountRow() {
    CLCBase* row = AppendRow("Panel_86_1_0");
    if (!row)
        return;
    SetText(row, "Label_89", GetRscString("@personinfo_phonenum", ""));
    CLCText* value = TextIn(row, "Label_89_0");
    if (!value)
        return;
    // Returning here also keeps the long-press handler off the label, so a hidden account cannot
    // be reached through it.
    if (!CanSeePrivate()) {
        value->SetText(GetRscString("@personinfo_secrecy", ""));
        return;
    }
    value->SetText(OrNoValue(m_userInfo.m_strLoginName).c_str());
    // The placeholder for a missing account gets no handler either.
    if (!m_userInfo.m_strLoginName.empty())
        row->AddTouchNode(value, this, touchnode_selector(vqFriendNewPersonInfoScene::OnAccountLongPress),
                          false);
}

void vqFriendNewPersonInfoScene::AppendValueRow(const char* titleKey, const std::string& value,
                                                bool isPrivate, bool cut) {
    CLCBase* row = AppendRow("Panel_86_1_0");
    if (!row)
        return;
    SetText(row, "Label_89", GetRscString(titleKey, ""));
    CLCText* label = TextIn(row, "Label_89_0");
    if (!label)
        return;
    if (cut)
        label->SetOverflowEllipsis(true, kCut);
    // An empty private value shows the "no value" text, not the secrecy text, and so does not hint
    // at something hidden.
    const bool hide = isPrivate && !value.empty() && !CanSeePrivate();
    // The string made by OrNoValue lives until this statement ends, so its pointer must not be
    // kept for later.
    label->SetText(hide ? GetRscString("@personinfo_secrecy", "") : OrNoValue(value).c_str());
}

// The heading and the text are two list rows. There is no privacy flag here, so use it for texts
// that every visitor may read.
void vqFriendNewPersonInfoScene::AppendTextBlock(const char* titleKey, const std::string& value) {
    if (CLCBase* heading = AppendRow("Panel_86_0_1"))
        SetText(heading, "Label_89", GetRscString(titleKey, ""));
    if (CLCBase* row = AppendRow("Panel_86_0")) {
        if (CLCText* label = TextIn(row, "Label_89")) {
            label->SetOverflowEllipsis(true, kCut);
            label->SetText(OrNoValue(value).c_str());
        }
    }
}

void vqFriendNewPersonInfoScene::AppendRoleRows() {
    const CNewUserInfo& u = m_userInfo;
    // These three rows are the same for all roles, but each role calls for them at a different
    // point of its sequence.
    auto common = [this, &u] {
        AppendValueRow("@personinfo_birthday", u.m_strBirthday, false);
        AppendValueRow("@personinfo_native", u.m_strHometown, false);
        AppendValueRow("@personinfo_nation", u.m_strNation, false);
    };
    switch (u.m_nUserRole) {
        case kPupil:
            common();
            AppendTextBlock("@personinfo_sign", u.m_strSign);
            AppendTextBlock("@personinfo_honor", u.m_strHonour);
            AppendTextBlock("@personinfo_hobby", u.m_strHobbies);
            return;
        case kParent:
            AppendChildrenRow();
            AppendValueRow("@personinfo_political", u.m_strPoliticalState, true);
            AppendValueRow("@personinfo_post", u.m_strPost, true);
            common();
            AppendTextBlock("@personinfo_sign", u.m_strSign);
            return;
        case kEdu:
            AppendValueRow("@personinfo_political", u.m_strPoliticalState, true);
            AppendValueRow("@personinfo_title", u.m_strProfessionalTitle, true);
            common();
            AppendTextBlock("@personinfo_sign", u.m_strSign);
            return;
        // Takes teachers and every role without a case of its own, including an unknown role of 0.
        default: {
            AppendValueRow("@personinfo_political", u.m_strPoliticalState, false);
            AppendValueRow("@personinfo_subject", u.m_strTeacherSubjects, false);
            AppendValueRow("@personinfo_edu", u.m_strMostEducational, true);
            AppendValueRow("@personinfo_title", u.m_strProfessionalTitle, true);
            const std::string none = GetRscString("@personinfo_bone_no", "");
            std::string formatted;
            // An empty text must stay empty for AppendValueRow to show its placeholder, and the
            // "no" text is already complete. Anything else is put into the "has" sentence.
            const std::string bone = u.m_strBackBone.empty() || u.m_strBackBone == none
                                         ? u.m_strBackBone
                                         : std::string(FormatRscString(&formatted, "@personinfo_bone_has",
                                                                       u.m_strBackBone.c_str()));
            AppendValueRow("@personinfo_bone", bone, true);
            // The last argument turns the ellipsis off for this row.
            AppendValueRow("@personinfo_special", u.m_strSpecialGradeTeacher, true, false);
            common();
            AppendTextBlock("@personinfo_honor", u.m_strHonour);
            AppendTextBlock("@personinfo_sign", u.m_strSign);
        }
    }
}

void vqFriendNewPersonInfoScene::AppendChildrenRow() {
    CLCBase* row = AppendRow("Panel_86_1_0");
    if (!row)
        return;
    SetText(row, "Label_89", GetRscString("@personinfo_child", ""));
    CLCText* value = TextIn(row, "Label_89_0");
    if (!value)
        return;
    // Tested before the privacy rule, so the "no child" text appears whether or not the visitor
    // may see private values.
    if (!m_data.hasChildren) {
        value->SetText(GetRscString("@personinfo_child_no", ""));
        return;
    }
    if (!CanSeePrivate()) {
        value->SetText(GetRscString("@personinfo_secrecy", ""));
        return;
    }
    CLCShowIDList* names = CLCShowIDList::create();
    // If the id list cannot be made, the names already in m_data are shown as plain text.
    if (!names) {
        value->SetText(m_data.childrenNames.c_str());
        return;
    }
    // The id list takes the style and place of the label, which is hidden at the end so that the
    // two do not overlap.
    names->CopyStyleFrom(value);
    names->setPosition(value->getPosition());
    names->nameColor = kChildNameColour;
    names->SetIDList(m_data.childrenIds, false);
    row->addChild(names);
    value->setVisible(false);
}

bool vqFriendNewPersonInfoScene::CanManageUser() {
    // The first of city, county and province that is set is used, with 0 meaning unset: city 0,
    // county 12 and province 3 give area 12.
    const int area = m_data.city >= 1 ? m_data.city : m_data.county >= 1 ? m_data.county : m_data.province;
    // Application power for the area or school is enough by itself, whatever the visitor's role;
    // the tests below are for visitors without it.
    if (GetSessionDataServices().HasAppPower(-1, area, m_data.schoolId))
        return true;
    const int role = UserRole();
    if (role == kPupil || role == kParent)
        return false;
    const bool sameSchool = m_data.schoolId == GetSessionDataServices().GetSchoolZoneId();
    const int pageRole = m_userInfo.m_nUserRole;
    // For pupils, parents and teachers a common school is enough. Users of other roles also need a
    // visitor of role 11 or higher.
    if (pageRole == kPupil || pageRole == kParent || pageRole == kTeacher)
        return sameSchool;
    return role >= kSchoolPowerRole && sameSchool;
}

// False for a user who is no friend and for three special relation modes, so BuildPage offers no
// remove button for them.
bool vqFriendNewPersonInfoScene::IsOrdinaryFriend() {
    CFriendUserInfo* info = FindFriend(m_nUserId);
    return info && info->m_nRelMode != 103 && info->m_nRelMode != 201 && info->m_nRelMode != 1001;
}

void vqFriendNewPersonInfoScene::RefreshRemark() {
    CFriendUserInfo* info = FindFriend(m_nUserId);
    // The labels exist only after BuildPage has run for a friend; before that there is nothing to
    // refresh.
    if (!info || !m_pRemarkLabel || !m_pNickLabel)
        return;
    // The remark appears in two places, in its own row and in brackets in the header, so both are
    // set together. A removed remark leaves the placeholder in the row and the bare name in the
    // header.
    m_pRemarkLabel->SetText(OrNoValue(info->m_strRemark).c_str());
    m_pNickLabel->SetText(NameText().c_str());
}
