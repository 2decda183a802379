/*
 * Lets a user fill in personal details in a table of rows and posts them when the screen is left.
 * init binds the rows and fits them to the signed-in user's role; the first onEnter requests the
 * stored values and the dictionaries that turn ids into names. A tapped row opens a picker or
 * editor, and a later enter collects what it changed. Save posts the basic data and then, after a
 * change, the role's data, and the replies leave the screen. The controls themselves hold the
 * values: texts, ticks, and chosen ids in layoutOrder.
 */
#include "features/login/registration/vqRegisterSupplementScene.h"

#include "runtime/vqValidators.h"
#include "ui/widgets/popups/vqMySetupServices.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppFolders.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAvatarChooser.h"
#include "app/public/vqAvatarReduction.h"
#include "app/public/vqLoginRoad.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqDateTime.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCImage.h"
#include "engine/core/CCScene.h"
#include "features/login/vqCircleAvatar.h"
#include "features/login/registration/vqMdfPersonalInfoSelectScene.h"
#include "features/login/registration/vqPersonalInfoEditor.h"
#include "features/login/vqSideScene.h"
#include "features/login/vqWaitingRequest.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/vqDataSelector.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCScrollView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/vqMySetupServices.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace cocos2d;

namespace {

constexpr const char* kNoneText = "@btntxt_common_none";
constexpr const char* kBasicInfoPath = "/platform/userinfo/getuserextinfo";
constexpr const char* kChangeInfoPath = "/platform/userinfo/changeuserinfo";
constexpr const char* kDictionaryPath = "/Platform/ExtendInfoManager/PostDictionaryList";
constexpr const char* kSubjectsPath = "/Platform/ExtendInfoManager/GetTeacherSubject";
// The platform's kind of return buffer for one picked picture.
constexpr int kOnePictureBuffer = 2;
constexpr int kCropConfirmed = 1;
constexpr int kTouchEnded = 2;
constexpr int kAvatarMenuZOrder = 200;
constexpr int kAvatarMenuPriority = -10;
constexpr int kAvatarButtonPriority = -20;
constexpr int kRoleEdu = 4, kRoleStudent = 1, kRoleParent = 2;

// Rows in their order of the layout's table.
struct RowOrder {
    const char* name;
    int order;
};
// The orders 16, 18, 26 and 27 are left free here: ApplyRole moves rows of some roles into them.
// For a teacher Panel_31 goes to 16, between Panel_38 (15) and Panel_39 (17). A new row must not
// take one of these numbers, or it ties with a moved row.
constexpr RowOrder kRowOrders[] = {{"Panel_26", 1},  {"Panel_28", 2},  {"Panel_45", 3},    {"Panel_46", 4},
                                   {"Panel_47", 5},  {"Panel_29", 6},  {"Panel_30", 7},    {"Panel_31", 8},
                                   {"Panel_32", 9},  {"Panel_34", 10}, {"Panel_35", 11},   {"Panel_27", 12},
                                   {"Panel_33", 13}, {"Panel_37", 14}, {"Panel_38", 15},   {"Panel_39", 17},
                                   {"Panel_40", 19}, {"Panel_52", 20}, {"Panel_53", 21},   {"Panel_54", 22},
                                   {"Panel_55", 23}, {"Panel_56", 24}, {"Panel_40_0", 25}, {"Panel_57", 28},
                                   {"Panel_48", 29}, {"Panel_49", 30}, {"Panel_50", 31},   {"Panel_58", 32},
                                   {"Panel_59", 33}, {"Panel_51", 34}, {"Panel_51_0", 35}, {"Panel_10", 36}};

// One dictionary-backed value: which dictionary names it, where its row is, and the keys it is
// saved and loaded under. The two keys are spelled differently, so a change to one does not carry
// over to the other.
struct KindInfo {
    const char* group;  // null: the subjects' own request
    const char* row;
    const char* saveKey;
    const char* replyKey;
    int list;  // index into the screen's lists
};
// A kind's number is its position in this table, so the entries have to follow the order of the
// kind constants. Three kinds use list 2 with the same group, so one dictionary serves them and
// whichever reply comes first fills it.
constexpr KindInfo kKinds[] = {
    {"politicalstate", "Panel_32", "UserPoliticalState", "user_political_state", 0},
    {"professionaltitle", "Panel_33", "UserProfessionalTitle", "user_professional_title", 1},
    {nullptr, "Panel_34", "UserTeacherSubject", "user_teacher_subject", -1},
    {"initeducational", "Panel_35", "UserInitEducational", "user_init_educational", 2},
    {"initeducational", "Panel_27", "UserMostEducational", "user_most_educational", 2},
    {"initeducational", "Panel_53", "UserEducational", "user_educational", 2},
    {"companynature", "Panel_55", "UserCompanyNature", "user_company_nature", 3},
    {"nation", "Panel_58", "UserNation", "user_nation", 4}};

// Free-text rows: their editor and the most characters (0: the editor's default).
struct FreeText {
    const char* row;
    int maxLength;
    bool rich;
};
// Panel_54 with its 0 falls back to 100 in OnRowTouched; a plain line editor with 0 would get 20.
constexpr FreeText kFreeTexts[] = {{"Panel_30", 50, true}, {"Panel_52", 400, true},
                                   {"Panel_54", 0, true},  {"Panel_56", 25, false},
                                   {"Panel_51", 30, true}, {"Panel_51_0", 500, true}};
constexpr int kRichDefaultMax = 100, kLineDefaultMax = 20;

// Check boxes: the value each stands for and whether it starts checked.
struct BoxValue {
    const char* row;
    const char* box;
    int value;
    bool checked;
};
constexpr const char* kYesNoRows[] = {"Panel_31", "Panel_38", "Panel_39", "Panel_59"};
constexpr const char* kBackbone = "Panel_37";
// Values do not follow box positions: in Panel_37 the fourth box, CheckBox_84_0, stands for 1.
// BindRows copies the value into the box's layoutOrder, and CheckOnly and FirstChecked then work
// with that number.
constexpr BoxValue kBoxes[] = {
    {"Panel_47", "CheckBox_83", 1, true},    {"Panel_47", "CheckBox_84", 2, false},
    {"Panel_37", "CheckBox_83", 2, false},   {"Panel_37", "CheckBox_84", 3, false},
    {"Panel_37", "CheckBox_83_0", 4, false}, {"Panel_37", "CheckBox_84_0", 1, false},
    {"Panel_40", "CheckBox_83", 1, false},   {"Panel_40", "CheckBox_84", 2, false},
    {"Panel_40", "CheckBox_83_0", 3, true},  {"Panel_40_0", "CheckBox_83", 1, false},
    {"Panel_40_0", "CheckBox_84", 2, false}, {"Panel_40_0", "CheckBox_83_0", 3, true}};
constexpr const char* kBoxNames[] = {"CheckBox_83", "CheckBox_84", "CheckBox_83_0", "CheckBox_84_0"};

// Per role: the rows left out, the rows moved, the separators hidden and the section title.
struct RoleLayout {
    std::vector<const char*> hidden;
    std::vector<RowOrder> moved;
    std::vector<const char*> noSeparator;
    const char* title;
};
// Role 0, which init uses when nobody is signed in, and other unlisted roles get the teacher's
// layout. Load, ReadRoleFields, SendExtendInfo and AddRoleFields fall back to the teacher in the
// same way. A new role has to be added in these places together, or it would show one set of rows
// and save another.
const RoleLayout& LayoutOf(int role) {
    static const RoleLayout edu{
        {"Panel_34", "Panel_35", "Panel_27", "Panel_37", "Panel_38", "Panel_39", "Panel_40", "Panel_52",
         "Panel_53", "Panel_54", "Panel_55", "Panel_56", "Panel_40_0", "Panel_59", "Panel_51_0"},
        {},
        {"Panel_33", "Panel_51"},
        nullptr};
    static const RoleLayout student{
        {"Panel_30", "Panel_31", "Panel_32", "Panel_34", "Panel_35", "Panel_27", "Panel_33", "Panel_37",
         "Panel_38", "Panel_39", "Panel_40", "Panel_53", "Panel_54", "Panel_55", "Panel_59"},
        {{"Panel_52", 26}},
        {"Panel_52", "Panel_51_0"},
        "@register_s_second_title"};
    static const RoleLayout parent{
        {"Panel_31", "Panel_34", "Panel_35", "Panel_27", "Panel_33", "Panel_37", "Panel_38", "Panel_39",
         "Panel_40", "Panel_52", "Panel_56", "Panel_40_0", "Panel_51_0"},
        {{"Panel_30", 26}, {"Panel_32", 27}},
        {"Panel_32", "Panel_51"},
        "@register_p_second_title"};
    static const RoleLayout teacher{
        {"Panel_30", "Panel_53", "Panel_54", "Panel_55", "Panel_56", "Panel_40_0", "Panel_59", "Panel_51_0"},
        {{"Panel_31", 16}, {"Panel_32", 18}},
        {"Panel_52", "Panel_51"},
        "@register_t_second_title"};
    switch (role) {
        case kRoleEdu:
            return edu;
        case kRoleStudent:
            return student;
        case kRoleParent:
            return parent;
        default:
            return teacher;
    }
}

// This text doubles as the mark for an unset value: the rows show it, and saving compares against
// it to leave the field out. Display and comparison both have to take it from here.
const char* NoneText() {
    return GetRscString(kNoneText, "");
}

CUserLoginInfo* SignedInUser() {
    return vqApp::IsLoggedIn() ? vqApp::GetLoginUserInfo() : nullptr;
}

// Splits at commas and drops empty pieces: "2,,5," gives 2 and 5, since the double comma yields an
// empty piece and the loop ends when nothing follows the last comma. A piece that is not a number
// becomes 0 through atoi; null or empty text gives an empty list.
std::vector<int> ReadIdList(const char* text) {
    std::vector<int> ids;
    for (const char* piece = text; piece && *piece;) {
        const char* comma = std::strchr(piece, ',');
        const std::string part = comma ? std::string(piece, comma) : std::string(piece);
        if (!part.empty())
            ids.push_back(std::atoi(part.c_str()));
        piece = comma ? comma + 1 : nullptr;
    }
    return ids;
}

}  // namespace

vqRegisterSupplementScene* vqRegisterSupplementScene::create() {
    auto* screen = new vqRegisterSupplementScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// The menu's callback captures this screen, so the menu is closed before the screen goes.
vqRegisterSupplementScene::~vqRegisterSupplementScene() {
    CloseAvatarMenu();
    for (CAreaInfo* kept : m_pKeptAreas)
        CC_SAFE_RELEASE(kept);
}

CCScene* vqRegisterSupplementScene::scene(bool* leaveFlag, const std::string& displayName,
                                          const std::string& loginName, int userId, bool fromSettings) {
    vqRegisterSupplementScene* screen = create();
    if (!screen)
        return nullptr;
    // The user's data arrives after init has run, so init and what it calls must not use it;
    // onEnter is the first place that may.
    screen->SetUserInfo(userId, displayName, loginName, fromSettings, leaveFlag);
    return vqSideScene::Wrap(screen);
}

// leaveFlag may be null. Otherwise the pointer is kept and Save writes through it, so the caller's
// bool has to outlive the screen's last save.
void vqRegisterSupplementScene::SetUserInfo(int userId, const std::string& displayName,
                                            const std::string& loginName, bool fromSettings,
                                            bool* leaveFlag) {
    m_nUserId = userId;
    m_strDisplayName = displayName;
    m_strLoginName = loginName;
    m_bFromSettings = fromSettings;
    m_pLeaveFlag = leaveFlag;
}

bool vqRegisterSupplementScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pScroll = dynamic_cast<CLCScrollView*>(FindControl("ScrollView_46"));
    CLCBase* back = CLCBase::AsControl(FindControl("Button_back"));
    // BindRows fills the row map that ApplyRole reads below, so it has to come first. These
    // widgets are required, while the avatar button after them is optional.
    if (!m_pScroll || !back || !BindRows()) {
        CCLog("personal information: %s lacks its widgets", kLayout);
        return false;
    }
    back->event.SetHandler(this, event_selector(vqRegisterSupplementScene::OnBackButton), nullptr);
    if (CLCBase* avatar = CLCBase::AsControl(FindControl("Button_68")))
        avatar->event.SetHandler(this, event_selector(vqRegisterSupplementScene::OnAvatarButton), nullptr);
    if (CLCBase* unused = m_pScroll->FindByName("Panel_61"))
        unused->removeFromParent();
    CUserLoginInfo* user = SignedInUser();
    m_nRole = user ? user->m_nUserRole : 0;
    ApplyRole();
    return true;
}

// Every row of the table with its order; value texts, check boxes and taps as the row holds them.
bool vqRegisterSupplementScene::BindRows() {
    for (const RowOrder& entry : kRowOrders) {
        CLCBase* row = m_pScroll->FindByName(entry.name);
        if (!row)
            return false;
        // layoutOrder has three uses in this screen: on a row it is the position in the table, on
        // a check box the value the box stands for, and on a value text the chosen dictionary id.
        row->layoutOrder = entry.order;
        m_rows[entry.name] = row;
    }
    // This check is what lets the callers of ValueOf use its result without a null test.
    for (const KindInfo& kind : kKinds)
        if (!dynamic_cast<CLCText*>(m_rows[kind.row]->FindByName("time")))
            return false;
    for (const BoxValue& entry : kBoxes) {
        CLCCheckButton* box = Box(entry.row, entry.box);
        if (!box)
            return false;
        box->layoutOrder = entry.value;
        box->SetChecked(entry.checked);
    }
    for (const char* row : kYesNoRows) {
        CLCCheckButton* yes = Box(row, "CheckBox_83");
        CLCCheckButton* no = Box(row, "CheckBox_84");
        if (!yes || !no)
            return false;
        yes->layoutOrder = 1;
        no->layoutOrder = 2;
        // A yes/no row starts on no; the reply with the role's data may change it through SetYes.
        no->SetChecked(true);
    }
    // The four box names are tried on each row, and names a row does not have are skipped. The
    // boxes are set to manual because OnBoxClicked decides the ticks of the whole row, and the row
    // goes along as user data so that the handler knows which group was tapped.
    for (const auto& [name, row] : m_rows) {
        for (const char* boxName : kBoxNames) {
            if (CLCCheckButton* box = Box(name.c_str(), boxName)) {
                box->manualCheck = true;
                box->event.SetHandler(this, event_selector(vqRegisterSupplementScene::OnBoxClicked), row);
            }
        }
    }
    // Panel_46 is left out here: whether it can be tapped may depend on the login name, which is
    // known later, in BindLoginNameRow.
    std::vector<const char*> tapped = {"Panel_48"};
    for (const KindInfo& kind : kKinds)
        tapped.push_back(kind.row);
    for (const FreeText& text : kFreeTexts)
        tapped.push_back(text.row);
    tapped.insert(tapped.end(), {"Panel_45", "Panel_49", "Panel_50"});
    for (const char* name : tapped)
        m_rows[name]->AddTouchNode(m_rows[name], this,
                                   touchnode_selector(vqRegisterSupplementScene::OnRowTouched), false);
    return true;
}

void vqRegisterSupplementScene::ApplyRole() {
    const RoleLayout& layout = LayoutOf(m_nRole);
    // The names have to be in kRowOrders: operator[] on the map would add a null row for an
    // unknown one, and the call would then go through a null pointer.
    for (const char* name : layout.hidden)
        m_rows[name]->setVisible(false);
    for (const RowOrder& moved : layout.moved)
        m_rows[moved.name]->layoutOrder = moved.order;
    for (const char* name : layout.noSeparator)
        if (CLCBase* separator = m_rows[name]->FindByName("Panel_36"))
            separator->setVisible(false);
    if (layout.title)
        SetText("Panel_29", "Label_333_1", GetRscString(layout.title, ""));
    // Stacks last, after visibility and order are settled, since both decide the result.
    StackRows();
}

// The shown rows one under the other without gaps, the first at the top of the view.
void vqRegisterSupplementScene::StackRows() {
    m_pScroll->StackRows(GetShownRows());
}

// Looks up without inserting, so an unknown name gives null and leaves the map alone.
CLCBase* vqRegisterSupplementScene::GetRow(const char* name) const {
    const auto found = m_rows.find(name);
    return found == m_rows.end() ? nullptr : found->second;
}

std::vector<CLCBase*> vqRegisterSupplementScene::GetShownRows() const {
    std::vector<CLCBase*> rows;
    for (const auto& [name, row] : m_rows)
        if (row->isVisible())
            rows.push_back(row);
    // Equal orders fall back to layoutSubOrder. For a parent, Panel_55 (23) is followed by the
    // moved Panel_30 (26) and Panel_32 (27), although their places in the table are 7 and 9.
    std::stable_sort(rows.begin(), rows.end(), [](const CLCBase* a, const CLCBase* b) {
        return a->layoutOrder != b->layoutOrder ? a->layoutOrder < b->layoutOrder
                                                : a->layoutSubOrder < b->layoutSubOrder;
    });
    return rows;
}

void vqRegisterSupplementScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // The requests go out on the first enter. Later enters, after a pushed screen is popped, run
    // Refresh to take over what that screen left behind.
    if (first) {
        BindLoginNameRow();
        if (auto* bar = dynamic_cast<CLCProgress*>(m_rows["Panel_26"]->FindByName("ProgressBar_24")))
            bar->SetPercent(0);
        SetText("Panel_26", "Label_313", "0%");
        GetSessionDataServices().LoadAreaList(true);
        if (!GetRunningApiClient())
            return;
        Load();
    }
    Refresh();
}

// The replies may come in any order. A value that comes before its dictionary waits as an id in
// layoutOrder until the dictionary's reply names it; a dictionary that comes first is used by the
// EnsureDictionary call in the value's reply.
void vqRegisterSupplementScene::Load() {
    EnsureDictionary(kNation);
    vqHttpParams basic;
    basic.addInt("user_id", m_nUserId);
    vqPostWaiting(this, kBasicInfoPath, &basic,
                  httpresponse_selector(vqRegisterSupplementScene::OnBasicInfoReply), 0);
    const char* path = "/Platform/ExtendInfoManager/GetExtendInfoTeacher";
    std::vector<int> kinds = {kSubject, kFirstEdu, kHighestEdu, kTitle, kPolitical};
    if (m_nRole == kRoleEdu) {
        path = "/Platform/ExtendInfoManager/GetExtendInfoEdu";
        kinds = {kPolitical, kTitle};
    } else if (m_nRole == kRoleStudent) {
        path = "/Platform/ExtendInfoManager/GetExtendInfoStudent";
        // The nation, asked for above, is the one dictionary the rows of a student need.
        kinds.clear();
    } else if (m_nRole == kRoleParent) {
        path = "/Platform/ExtendInfoManager/GetExtendInfoParent";
        kinds = {kEdu, kCompanyNature, kPolitical};
    }
    for (int kind : kinds)
        EnsureDictionary(kind);
    vqHttpParams extend;
    extend.addInt("UserId", m_nUserId);
    vqPostWaiting(this, path, &extend, httpresponse_selector(vqRegisterSupplementScene::OnExtendInfoReply),
                  0);
}

// The login name opens its screen for pupils, and the phone screen when it is a mobile number.
void vqRegisterSupplementScene::BindLoginNameRow() {
    CUserLoginInfo* user = SignedInUser();
    // From the settings the signed-in user's login name decides, otherwise the one passed to
    // SetUserInfo. This runs on the first enter, because init comes too early for that data.
    const std::string loginName = m_bFromSettings && user ? user->m_strLoginName : m_strLoginName;
    if (m_nRole == kRoleStudent || IsMobilePhoneNumber(loginName.c_str()))
        m_rows["Panel_46"]->AddTouchNode(m_rows["Panel_46"], this,
                                         touchnode_selector(vqRegisterSupplementScene::OnRowTouched), false);
}

// The name rows change nothing here: their screens save on their own.
CCScene* vqRegisterSupplementScene::SettingsSceneOf(CLCBase* row) {
    vqMySetupServices& settings = GetMySetupServices();
    if (row == m_rows["Panel_45"])
        return settings.CreateNickNameScene();
    if (row == m_rows["Panel_46"])
        return m_nRole == kRoleStudent ? settings.CreateLoginNameScene() : settings.CreateChangePhoneScene();
    const bool hometown = row == m_rows["Panel_49"];
    if (!hometown && row != m_rows["Panel_50"])
        return nullptr;
    // The slot is lent to the picker by address, so it has to be a member that is still there when
    // the picker writes. It is preset with the current area, or with area 0 when there is no
    // usable one. A slot that is not null tells TakePickedAreas that a picker was opened.
    CAreaInfo*& slot = hometown ? m_pHometownArea : m_pResidenceArea;
    slot = AreaBelowNation(hometown ? m_nHometown : m_nResidence);
    if (!slot)
        slot = GetSessionDataServices().GetArea(0);
    m_bChanged = true;
    return settings.CreateSelectAreaScene(&slot);
}

// Back from the area picker: the areas it wrote become the rows' values.
void vqRegisterSupplementScene::TakePickedAreas() {
    const struct {
        CAreaInfo*& slot;
        int& id;
        int kept;
    } rows[] = {{m_pHometownArea, m_nHometown, 0}, {m_pResidenceArea, m_nResidence, 1}};
    for (const auto& row : rows) {
        if (!row.slot)
            continue;
        row.id = row.slot->m_nId;
        // The screen may outlive the area list's tree: it keeps the area it shows.
        row.slot->retain();
        // The new area is retained before the old one is released: picking the same area again
        // could otherwise drop its last reference.
        CC_SAFE_RELEASE(m_pKeptAreas[row.kept]);
        m_pKeptAreas[row.kept] = row.slot;
        // Emptied so that the next enter does not take the same pick again.
        row.slot = nullptr;
    }
}

// A text that needs more lines than its control had makes the row taller by the difference: the title
// moves up with the row's top and the value keeps its place below it.
void vqRegisterSupplementScene::SetRowText(CLCText* control, const std::string& text) {
    if (!control)
        return;
    const float before = control->getContentSize().height;
    control->SetOverflowEllipsis(false, "");
    control->multiLine = true;
    control->SetText(text.empty() ? NoneText() : text.c_str());
    const float grown = control->getContentSize().height - before;
    CLCBase* row = RowOf(control);
    // A shorter text leaves the row as tall as it is; rows grow here but do not shrink.
    if (grown <= 0 || !row)
        return;
    row->setContentSize(CCSize(row->getContentSize().width, row->getContentSize().height + grown));
    if (CLCBase* title = row->FindByName("Label_31"))
        title->setPositionY(title->getPositionY() + grown);
    // Keeps the control's lower edge where it was. If the height goes from 30 to 75 with anchor y
    // 0.5, grown is 45 and the control moves up 22.5: the edge was 15 below the old position and
    // is 37.5 below the new one, the same point. The row gets 45 taller and the title moves up by
    // 45.
    control->setPositionY(control->getPositionY() + control->getAnchorPoint().y * grown);
    StackRows();
}

// Climbs from the node through its parents to the first one that is a row; null for a node outside
// the table.
CLCBase* vqRegisterSupplementScene::RowOf(CCNode* node) const {
    for (; node; node = node->getParent())
        for (const auto& [name, row] : m_rows)
            if (row == node)
                return row;
    return nullptr;
}

// The user's name and login name as the application holds them now.
void vqRegisterSupplementScene::Refresh() {
    // Picked areas are taken over first, because RefreshAreas below shows the ids they set.
    TakePickedAreas();
    // The rich editor wrote its text straight into the value.
    if (CLCText* edited = m_pEditedText) {
        m_pEditedText = nullptr;
        // Going through SetRowText swaps an emptied text for the none text and lets the row grow
        // to fit.
        SetRowText(edited, edited->text);
    }
    RefreshAreas();
    RefreshAvatar();
    CUserLoginInfo* user = SignedInUser();
    if (!user)
        return;
    // From the settings the names are read from the user again here, so a change made by the name
    // screens shows on return. Otherwise the names given to SetUserInfo stay.
    SetText("Panel_45", "xingming", m_bFromSettings ? user->m_strUserName : m_strDisplayName);
    SetText("Panel_46", "iphone", m_bFromSettings ? user->m_strLoginName : m_strLoginName);
}

// True when the list is already there and the row has been refreshed from it. False when it had to
// be asked for or could not be; the reply handler then refreshes the row. The kind travels with a
// dictionary request as user data and comes back in OnDictionaryReply.
bool vqRegisterSupplementScene::EnsureDictionary(int kind) {
    const bool filled = kind == kSubject ? !m_subjects.empty() : !ListOf(kind).empty();
    if (filled) {
        RefreshKind(kind);
        return true;
    }
    if (kind == kSubject) {
        CVQHttpClient* client = GetRunningApiClient();
        if (client &&
            client->Request(kSubjectsPath, this,
                            httpresponse_selector(vqRegisterSupplementScene::OnSubjectsReply), nullptr))
            GetDialogServices().ShowWaitingBoxOnRunningScene("", ccc3(255, 255, 255), ccc3(0, 0, 0));
        return false;
    }
    vqHttpParams form;
    form.add("DictGroup", kKinds[kind].group);
    vqPostWaiting(this, kDictionaryPath, &form,
                  httpresponse_selector(vqRegisterSupplementScene::OnDictionaryReply), kind);
    return false;
}

std::vector<vqDictItem>& vqRegisterSupplementScene::ListOf(int kind) {
    // The subjects have list -1, which max turns into 0 to keep the index valid. That is the
    // political state's list, so callers handle kSubject before coming here.
    return m_lists[std::max(0, kKinds[kind].list)];
}

CLCText* vqRegisterSupplementScene::ValueOf(int kind) const {
    return dynamic_cast<CLCText*>(GetRow(kKinds[kind].row)->FindByName("time"));
}

// An id that is not in the list, or a list not loaded yet, gives the none text; AddRoleFields then
// leaves the field out of the save.
std::string vqRegisterSupplementScene::DictionaryName(int kind, int id) {
    for (const vqDictItem& item : ListOf(kind))
        if (item.value == id)
            return item.name;
    return NoneText();
}

void vqRegisterSupplementScene::OnDictionaryReply(int status, vqHttpResponse* response, void* userData) {
    // Hidden before the checks, so the early returns do not leave the waiting box up.
    GetDialogServices().HideWaitingBox();
    const int kind = vqWaitingUserValue(userData);
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    // The kind indexes kKinds, so a value out of range has to stop here; the subjects have a reply
    // handler of their own.
    if (!reply || kind < 0 || kind >= kKindCount || kind == kSubject)
        return;
    vqJson* data = reply->getObject("data", false);
    std::vector<vqJsonNode*>* items = data ? data->getArray("Items") : nullptr;
    std::vector<vqDictItem>& list = ListOf(kind);
    for (size_t i = 0; items && i < items->size(); ++i) {
        vqJson* entry = (*items)[i]->getObject();
        if (!entry)
            continue;
        vqDictItem item{entry->getInt("dict_value_number", 0), entry->getString("dict_key", "")};
        // Kinds that share a list may both have asked for it before a reply came. The second reply
        // then finds the ids present and adds nothing, so the list keeps one entry per id, the
        // first that arrived.
        if (std::none_of(list.begin(), list.end(),
                         [&](const vqDictItem& kept) { return kept.value == item.value; }))
            list.push_back(std::move(item));
    }
    RefreshKind(kind);
}

void vqRegisterSupplementScene::OnSubjectsReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    // Filled once: m_selected holds pointers into m_subjects, and adding items later could move
    // the storage and leave them dangling. A second reply goes straight to the refresh.
    if (m_subjects.empty()) {
        const std::pair<const char*, int> groups[] = {
            {"small_school_subject", 2}, {"middle_school_subject", 4}, {"high_school_subject", 16}};
        for (const auto& [key, stage] : groups) {
            vqJson* group = data->getObject(key, false);
            std::vector<vqJsonNode*>* items = group ? group->getArray("Items") : nullptr;
            // Remembers where the stage begins, so that a stage without items does not set
            // lastInStage on the last item of the stage before.
            const size_t first = m_subjects.size();
            for (size_t i = 0; items && i < items->size(); ++i) {
                if (vqJson* entry = (*items)[i]->getObject())
                    m_subjects.push_back({stage, entry->getInt("dict_value_number", 0), false,
                                          entry->getString("dict_key", "")});
            }
            if (m_subjects.size() > first)
                m_subjects.back().lastInStage = true;
        }
    }
    RefreshKind(kSubject);
}

void vqRegisterSupplementScene::RefreshKind(int kind) {
    CLCText* value = ValueOf(kind);
    if (kind == kSubject) {
        // The ids from the user's record may come before the subject list; they are matched once
        // both are there, and an existing selection is kept. An id without a subject is skipped.
        if (m_selected.empty()) {
            for (int id : m_selectedIds)
                for (const vqSubjectItem& item : m_subjects)
                    if (item.value == id)
                        m_selected.push_back(&item);
        }
        SetRowText(value, SubjectText(m_selected));
        return;
    }
    // The id in layoutOrder is the value, and the text is derived from it here.
    value->SetText(DictionaryName(kind, value->layoutOrder).c_str());
    if (kind == kPolitical) {
        const std::string name = value->text;
        // Without a political state, or with one of these two, there is no joining date to show,
        // so the second text is emptied.
        if (value->layoutOrder == 0 || name == GetRscString("@reg_non_party", "") ||
            name == GetRscString("@reg_masses", ""))
            SetText("Panel_32", "time_0", "");
    }
}

// Goes through the stages in a fixed order, so a stage 4 subject picked before a stage 2 one still
// comes second. The entries have the form title:name and are joined by commas, with the last comma
// cut off. A subject with another stage number is left out, and no entries give the none text.
std::string vqRegisterSupplementScene::SubjectText(const std::vector<const vqSubjectItem*>& subjects) {
    const std::pair<int, const char*> stages[] = {
        {2, "@btntxt_common_primary"}, {4, "@btntxt_common_junior"}, {16, "@btntxt_common_senior"}};
    std::string text;
    for (const auto& [stage, title] : stages)
        for (const vqSubjectItem* item : subjects)
            if (item->stage == stage)
                text += std::string(GetRscString(title, "")) + ":" + item->name + ",";
    if (!text.empty())
        text.pop_back();
    return text.empty() ? NoneText() : text;
}

// The pointers have to lead into m_subjects: the screen does not copy the items and reads them
// again when saving.
void vqRegisterSupplementScene::SetSelectedSubjects(std::vector<const vqSubjectItem*> subjects) {
    m_selected = std::move(subjects);
    SetRowText(ValueOf(kSubject), SubjectText(m_selected));
}

void vqRegisterSupplementScene::OnBasicInfoReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    vqJson* info = reply ? reply->getObjectPath("data", "user_info_ext", false) : nullptr;
    if (!info)
        return;
    const int gender = info->getInt("gender", 0);
    // A value other than 1 or 2 matches no box, and CheckOnly would clear both; the tick from
    // BindRows stays instead.
    if (gender == 1 || gender == 2)
        CheckOnly("Panel_47", gender);
    SetText("Panel_48", "time", info->getString("birth", ""));
    m_nHometown = info->getInt("hometown", 0);
    m_nResidence = info->getInt("residence", 0);
    RefreshAreas();
    // Set through SetRowText, as a long text may need more lines than the row has.
    SetRowText(dynamic_cast<CLCText*>(m_rows["Panel_51"]->FindByName("time")), info->getString("sign", ""));
}

void vqRegisterSupplementScene::OnExtendInfoReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    std::vector<vqJsonNode*>* items = data ? data->getArray("Items") : nullptr;
    vqJson* record = items && !items->empty() ? (*items)[0]->getObject() : nullptr;
    if (!record)
        return;
    // The completeness comes as a fraction: 0.755 becomes 75.5 and the cast cuts it to 75.
    const int percent = static_cast<int>(record->getFloat("user_completeness", 0) * 100);
    if (auto* bar = dynamic_cast<CLCProgress*>(m_rows["Panel_26"]->FindByName("ProgressBar_24")))
        bar->SetPercent(percent);
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", percent);
    SetText("Panel_26", "Label_313", text);
    // The id is stored before EnsureDictionary, which refreshes the row from it at once when the
    // list is loaded. The choose helper in ReadRoleFields keeps the same order.
    ValueOf(kNation)->layoutOrder = record->getInt("user_nation", 0);
    EnsureDictionary(kNation);
    ReadRoleFields(record);
    // Rows may have grown while the fields were read, so the view is put back to the top.
    m_pScroll->ScrollToTop(false);
}

void vqRegisterSupplementScene::ReadRoleFields(vqJson* record) {
    auto choose = [&](int kind) {
        ValueOf(kind)->layoutOrder = record->getInt(kKinds[kind].replyKey, 0);
        EnsureDictionary(kind);
    };
    // With keepEmpty an empty answer is shown as the none text; without it the row keeps the text
    // it had.
    auto text = [&](const char* row, const char* key, bool keepEmpty) {
        const std::string value = record->getString(key, "");
        if (keepEmpty || !value.empty())
            SetRowText(dynamic_cast<CLCText*>(m_rows[row]->FindByName("time")), value);
    };
    if (m_nRole == kRoleStudent) {
        text("Panel_56", "user_student_code", false);
        CheckOnly("Panel_40_0", record->getInt("user_official", 0));
        text("Panel_52", "user_honour", true);
        text("Panel_51_0", "user_hobbies", true);
        // Students leave here: their layout hides Panel_32, so there is no joining date to set.
        return;
    }
    if (m_nRole == kRoleEdu) {
        text("Panel_30", "user_post", false);
        SetYes("Panel_31", record->getInt("user_loan", 0) == 1);
        choose(kPolitical);
        choose(kTitle);
    } else if (m_nRole == kRoleParent) {
        choose(kEdu);
        text("Panel_54", "user_company", false);
        choose(kCompanyNature);
        text("Panel_30", "user_post", false);
        choose(kPolitical);
        SetYes("Panel_59", record->getInt("user_is_city_employee", 0) == 1);
    } else {
        const std::vector<int> ids = ReadIdList(record->getString("user_teacher_subject", ""));
        m_selectedIds.insert(m_selectedIds.end(), ids.begin(), ids.end());
        // Matches the ids just added, at once if the subjects are loaded, otherwise when their
        // reply comes.
        EnsureDictionary(kSubject);
        choose(kFirstEdu);
        choose(kHighestEdu);
        choose(kTitle);
        const std::vector<int> backbone = ReadIdList(record->getString("user_back_bone", ""));
        for (const char* name : kBoxNames)
            if (CLCCheckButton* box = Box(kBackbone, name))
                box->SetChecked(std::find(backbone.begin(), backbone.end(), box->layoutOrder) !=
                                backbone.end());
        SetYes("Panel_38", record->getInt("user_special_grade_teacher", 0) == 1);
        SetYes("Panel_31", record->getInt("user_loan", 0) == 1);
        SetYes("Panel_39", record->getInt("user_external_employee", 0) == 1);
        choose(kPolitical);
        CheckOnly("Panel_40", record->getInt("user_year_end_assessment", 0));
        text("Panel_52", "user_honour", true);
    }
    // Comes after choose has stored the political state, because SetPartyText looks at that id.
    SetPartyText(record);
}

// Shows the date with a suffix; PartyYear takes the year back out when saving. A political state
// of 0 or an empty date empties the text.
void vqRegisterSupplementScene::SetPartyText(vqJson* record) {
    const std::string date = record->getString("join_party_date", "");
    std::string text;
    if (ValueOf(kPolitical)->layoutOrder != 0 && !date.empty())
        text = date + GetRscString("@reg_join_party_year", "");
    SetText("Panel_32", "time_0", text);
}

// Finds the screen that belongs to the tapped row, trying the birth date, the dictionary kinds,
// the rows of SettingsSceneOf and the free texts in turn; the first hit ends the search.
void vqRegisterSupplementScene::OnRowTouched(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    auto* row = static_cast<CLCBase*>(node);
    const std::string title = TextOf(row->name.c_str(), "Label_31");
    CCScene* next = nullptr;
    if (row == m_rows["Panel_48"]) {
        next = vqDataSelector::scene(this, dateselected_selector(vqRegisterSupplementScene::OnBirthPicked), 1,
                                     0, 0, 0);
    }
    for (int kind = 0; kind < kKindCount && !next; ++kind) {
        if (row != m_rows[kKinds[kind].row])
            continue;
        // A picker gets the row's text control to work on. For a dictionary it also gets a pointer
        // to this screen's own list, which has to stay in place while the picker is open, and for
        // the political state the second text, which holds the joining date.
        if (kind == kSubject)
            next = vqMdfPersonalInfoSelectScene::scene(title, ValueOf(kind), this);
        else
            next = vqMdfPersonalInfoSelectScene::scene(
                title, ValueOf(kind), kind, &ListOf(kind),
                kind == kPolitical ? dynamic_cast<CLCText*>(row->FindByName("time_0")) : nullptr);
    }
    if (!next)
        next = SettingsSceneOf(row);
    for (const FreeText& entry : kFreeTexts) {
        if (next || row != m_rows[entry.row])
            continue;
        auto* target = dynamic_cast<CLCText*>(row->FindByName("time"));
        // Remembered for the Refresh on return, which sizes the row; the plain line editor goes
        // without this step.
        if (entry.rich)
            m_pEditedText = target;
        const int max = entry.maxLength ? entry.maxLength : entry.rich ? kRichDefaultMax : kLineDefaultMax;
        next = entry.rich ? vqMdfPersonalInfoRichEditScene::scene(title, target, max)
                          : vqMdfPersonalInfoEditScene::scene(title, target, max);
    }
    if (!next)
        return;
    // Opening a screen from a row counts as a change, whether or not the user edits something
    // there.
    m_bChanged = true;
    CCDirector::sharedDirector()->pushScene(next);
}

void vqRegisterSupplementScene::OnBirthPicked(int year, int month, int day) {
    char text[32];
    // Month and day are not padded: 5 March 2010 is written as 2010-3-5. Save sends this same
    // text, and it is parsed for the signed-in user once the save is accepted.
    std::snprintf(text, sizeof text, "%d-%d-%d", year, month, day);
    SetText("Panel_48", "time", text);
}

// Yes/no pairs and the exclusive groups check the tapped box alone; among the backbone levels the
// value-1 box ("none of them") excludes the others.
bool vqRegisterSupplementScene::OnBoxClicked(int id, void* data1, void*, void* userData) {
    // data1 is taken as a CLCBase pointer first and then cast down; a direct cast from void* to
    // the button type would skip the adjustment that the class layout may need.
    auto* box = static_cast<CLCCheckButton*>(static_cast<CLCBase*>(data1));
    auto* row = static_cast<CLCBase*>(userData);
    if (id != CLCCheckButton::kEventClicked || !box || !row)
        return false;
    m_bChanged = true;
    // In an exclusive row a tap on the ticked box leaves it ticked, so the row keeps a value.
    if (row->name != kBackbone) {
        CheckOnly(row->name.c_str(), box->layoutOrder);
        return true;
    }
    if (box->layoutOrder == 1) {
        CheckOnly(kBackbone, 1);
        return true;
    }
    // A backbone level toggles by itself: with 2 ticked, a tap on 3 gives 2 and 3, and a tap on 1
    // after that leaves 1 alone. Unticking the last level leaves none, and the field is then not
    // sent.
    box->SetChecked(!box->checked);
    for (const char* name : kBoxNames)
        if (CLCCheckButton* other = Box(kBackbone, name); other && other->layoutOrder == 1)
            other->SetChecked(false);
    return true;
}

bool vqRegisterSupplementScene::OnBackButton(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        Save();
    return true;
}

// The key, the back button and OnBackClicked go through Save alike: the screen is left from the
// replies, not from here.
void vqRegisterSupplementScene::keyBackClicked() {
    Save();
}

void vqRegisterSupplementScene::OnBackClicked(CCObject*, int) {
    Save();
}

// First step of the save. True means the request went out, and leaving is then up to its reply.
// Without an API client nothing is sent and the leave flag is not touched.
bool vqRegisterSupplementScene::Save() {
    if (!GetRunningApiClient())
        return false;
    // Set before the request goes out, so it records the attempt to leave and not a successful
    // save.
    if (m_pLeaveFlag)
        *m_pLeaveFlag = true;
    vqHttpParams form;
    form.addInt("gender", YesChecked("Panel_47") ? 1 : 2);
    form.add("birth", TextOf("Panel_48").c_str());
    // An area that AreaBelowNation does not accept or find is left out of the form.
    if (AreaBelowNation(m_nHometown))
        form.addInt("hometown", m_nHometown);
    if (AreaBelowNation(m_nResidence))
        form.addInt("resident", m_nResidence);
    form.add("sign", TextOf("Panel_51").c_str());
    return vqPostWaiting(this, kChangeInfoPath, &form,
                         httpresponse_selector(vqRegisterSupplementScene::OnChangeUserInfoReply), 0);
}

void vqRegisterSupplementScene::OnChangeUserInfoReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    // The signed-in user's data follows once the platform accepted the save, so that it does not
    // run ahead of what is stored there.
    if (CUserLoginInfo* user = SignedInUser()) {
        user->m_nGender = YesChecked("Panel_47") ? 1 : 2;
        user->m_nBirth = vq_parse_date_time(TextOf("Panel_48").c_str());
        user->m_strSign = TextOf("Panel_51");
    }
    // Leaves at once when nothing changed, when the role's data was already accepted, or when its
    // request could not be started. Otherwise OnExtendSavedReply leaves, and a failed reply keeps
    // the user on this screen.
    if (!m_bChanged || !m_bExtendUnsent || !SendExtendInfo())
        Leave();
}

// The role's information; marked sent only once the platform took it, so a failed save is sent again.
bool vqRegisterSupplementScene::SendExtendInfo() {
    vqHttpParams form;
    form.addInt("UserId", m_nUserId);
    // The none text means that no nation was chosen or that its name is not known, and the field
    // is then left out.
    if (TextOf("Panel_58") != NoneText())
        form.addInt("UserNation", ValueOf(kNation)->layoutOrder);
    if (m_nRole != kRoleStudent)
        form.add("join_party_date", PartyYear(TextOf("Panel_32", "time_0")).c_str());
    AddRoleFields(&form);
    // The path has to match the rows LayoutOf showed and the fields AddRoleFields wrote for the
    // same role.
    const char* path = m_nRole == kRoleEdu       ? "/Platform/ExtendInfoManager/UpdateExtendInfoEdu"
                       : m_nRole == kRoleStudent ? "/Platform/ExtendInfoManager/UpdateExtendInfoStudent"
                       : m_nRole == kRoleParent  ? "/Platform/ExtendInfoManager/updateExtendInfoParent"
                                                 : "/Platform/ExtendInfoManager/UpdateExtendInfoTeacher";
    return vqPostWaiting(this, path, &form,
                         httpresponse_selector(vqRegisterSupplementScene::OnExtendSavedReply), 0);
}

// The counterpart of ReadRoleFields: a field added to one belongs in the other too. Dictionary
// values and free texts that still show the none text are left out, while yes/no rows go out as 1
// or 0.
void vqRegisterSupplementScene::AddRoleFields(vqHttpParams* form) {
    const std::string none = NoneText();
    auto id = [&](int kind) {
        if (ValueOf(kind)->text != none)
            form->addInt(kKinds[kind].saveKey, ValueOf(kind)->layoutOrder);
    };
    auto text = [&](const char* key, const char* row) {
        const std::string value = TextOf(row);
        if (value != none)
            form->add(key, value.c_str());
    };
    auto flag = [&](const char* key, const char* row) { form->addInt(key, YesChecked(row) ? 1 : 0); };
    if (m_nRole == kRoleEdu) {
        text("UserPost", "Panel_30");
        flag("UserLoan", "Panel_31");
        id(kPolitical);
        id(kTitle);
    } else if (m_nRole == kRoleStudent) {
        text("UserStudentCode", "Panel_56");
        // No ticked box gives 0, and the field is then left out.
        if (const int office = FirstChecked("Panel_40_0"))
            form->addInt("UserOfficial", office);
        text("UserHonour", "Panel_52");
        text("UserHobbies", "Panel_51_0");
    } else if (m_nRole == kRoleParent) {
        id(kEdu);
        text("UserCompany", "Panel_54");
        id(kCompanyNature);
        id(kPolitical);
        text("UserPost", "Panel_30");
        flag("UserIsCityEmployee", "Panel_59");
    } else {
        std::string subjects;
        // Builds a list such as "3,7,", with a comma after the last id too; ReadIdList accepts
        // that form.
        for (const vqSubjectItem* item : m_selected)
            subjects += std::to_string(item->value) + ",";
        if (!subjects.empty())
            form->add("UserTeacherSubject", subjects.c_str());
        id(kFirstEdu);
        id(kHighestEdu);
        id(kTitle);
        if (const std::string backbone = CheckedValues(kBackbone); !backbone.empty())
            form->add("UserBackbone", backbone.c_str());
        flag("UserSpecialGradeTeacher", "Panel_38");
        flag("UserLoan", "Panel_31");
        flag("UserExternalEmployee", "Panel_39");
        id(kPolitical);
        form->addInt("UserYearEndAssessment", FirstChecked("Panel_40"));
        text("UserHonour", "Panel_52");
    }
}

void vqRegisterSupplementScene::OnExtendSavedReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    m_bExtendUnsent = false;
    Leave();
}

void vqRegisterSupplementScene::Leave() {
    vqSideScene::Pop(this);
}

// Areas the user picked win over the area list, and an id of 0 or below is not looked up there.
// The last line rejects an area with level 0 or without a province, so callers get a usable place
// or null, and null makes them skip the row or the field.
CAreaInfo* vqRegisterSupplementScene::AreaBelowNation(int id) const {
    CAreaInfo* area = nullptr;
    for (CAreaInfo* picked : m_pKeptAreas)
        if (picked && picked->m_nId == id)
            area = picked;
    if (!area && id > 0)
        area = GetSessionDataServices().GetArea(id);
    return area && area->m_nLevel != 0 && area->GetProvinceId() != 0 ? area : nullptr;
}

// A row whose area comes back as null keeps the text it has.
void vqRegisterSupplementScene::RefreshAreas() {
    if (CAreaInfo* hometown = AreaBelowNation(m_nHometown))
        SetText("Panel_49", "jiaxiang", hometown->GetFullName());
    if (CAreaInfo* residence = AreaBelowNation(m_nResidence))
        SetText("Panel_50", "address", residence->GetFullName());
}

// The local picture while one is set, else the user's own; round, under the ring.
void vqRegisterSupplementScene::RefreshAvatar() {
    // Refresh comes here again on later enters; without the removal the new picture would be laid
    // over the old one.
    if (m_pAvatar)
        m_pAvatar->removeFromParent();
    CCNode* placeholder = m_rows["Panel_28"]->FindByName("_userImage");
    m_pAvatar = m_strLocalAvatar.empty() ? vqCircleAvatar::Place(placeholder, m_nUserId)
                                         : vqCircleAvatar::PlaceFile(placeholder, m_strLocalAvatar.c_str());
}

bool vqRegisterSupplementScene::OnAvatarButton(int id, void*, void*, void*) {
    // An open menu blocks a second one, which would overwrite the pointer and lose its reference.
    if (id != CLCButton::kEventClicked || m_pAvatarMenu)
        return true;
    m_pAvatarMenu =
        vqAvatarChooser::Open(this, kAvatarMenuZOrder, {kAvatarMenuPriority, kAvatarButtonPriority},
                              [this](vqAvatarChooser::Choice choice) { OnAvatarChoice(choice); });
    // Retained so that the pointer stays valid until CloseAvatarMenu gives the reference back.
    if (m_pAvatarMenu)
        m_pAvatarMenu->retain();
    return true;
}

void vqRegisterSupplementScene::OnAvatarChoice(int choice) {
    CloseAvatarMenu();
    // A photo comes back through the crop screen (SaveReturnedImage), a picked file as a file (OnReturnBuf).
    if (choice == vqAvatarChooser::kTakePhoto)
        OnTakePhotoAltClicked(nullptr, kTouchEnded);
    else if (choice == vqAvatarChooser::kPickPicture)
        OnPickFileStorageClicked(nullptr, kTouchEnded);
}

CLCBase* vqRegisterSupplementScene::GetAvatarMenu() const {
    return m_pAvatarMenu ? m_pAvatarMenu->GetMenu() : nullptr;
}

void vqRegisterSupplementScene::CloseAvatarMenu() {
    // Does nothing when no menu is open, which the destructor relies on.
    if (!m_pAvatarMenu)
        return;
    m_pAvatarMenu->Close();
    m_pAvatarMenu->release();
    m_pAvatarMenu = nullptr;
}

void vqRegisterSupplementScene::OnReturnBuf(const vqReturnRecord& result) {
    // Other kinds of result belong to the base class and are passed on unchanged.
    if (result.type != kOnePictureBuffer) {
        CEasyScene::OnReturnBuf(result);
        return;
    }
    if (result.text() && *result.text())
        UploadAvatar(result.text());
}

bool vqRegisterSupplementScene::SaveReturnedImage(int result, void* picture, void*, void*) {
    auto* image = static_cast<cocos2d::CCImage*>(picture);
    // A crop that was not confirmed or a missing picture is no error: nothing is uploaded and true
    // is returned.
    if (result != kCropConfirmed || !image)
        return true;
    return UploadReduced(
        [image](const std::string& target) { return vqAvatarReduction::Write(image->pixels(), target); });
}

bool vqRegisterSupplementScene::UploadAvatar(const std::string& picture) {
    return UploadReduced(
        [&picture](const std::string& target) { return vqAvatarReduction::Prepare(picture, target); });
}

// write puts the reduced picture into the file whose name it gets and returns whether that worked.
// It is called before this method returns and is not stored, so a caller's lambda may hold a
// reference to its argument.
bool vqRegisterSupplementScene::UploadReduced(const std::function<bool(const std::string&)>& write) {
    const std::string reduced = vqApp::MakeTempFileName(".jpg");
    // The steps run left to right and stop at the first failure: no file name, no picture written,
    // no upload started. They share one message.
    if (reduced.empty() || !write(reduced) ||
        !vqApp::UploadAvatar(m_nUserId, false, reduced.c_str(), 0, 0, this,
                             (SEL_vqCallBack)(&vqRegisterSupplementScene::OnAvatarUploaded))) {
        GetDialogServices().ShowMsgBox("@msg_savelogofailed", nullptr, kMsgBoxOk | kMsgBoxFailIcon, nullptr,
                                       nullptr);
        return false;
    }
    // Set once the upload has started. RefreshAvatar shows this file from then on, and
    // OnAvatarUploaded clears the name if the upload fails.
    m_strLocalAvatar = reduced;
    return true;
}

void vqRegisterSupplementScene::OnAvatarUploaded(int result, int) {
    GetDialogServices().HideWaitingBox();
    if (result != 0) {
        m_strLocalAvatar.clear();
        // A result of -1 ends without a message box; other failures show one.
        if (result != -1)
            GetDialogServices().ShowMsgBox("@msg_savelogofailed", nullptr, kMsgBoxOk | kMsgBoxFailIcon,
                                           nullptr, nullptr);
        return;
    }
    RefreshAvatar();
    GetDialogServices().ShowMsgBox("@msg_savelogosuccessed", nullptr, kMsgBoxOk, nullptr, nullptr);
}

// Takes the first four characters: "2011-07-01" gives "2011", and a text of three or fewer comes
// back whole.
std::string vqRegisterSupplementScene::PartyYear(const std::string& text) {
    return text.size() > 3 ? text.substr(0, 4) : text;
}

CLCCheckButton* vqRegisterSupplementScene::Box(const char* row, const char* name) const {
    CLCBase* owner = GetRow(row);
    return dynamic_cast<CLCCheckButton*>(owner ? owner->FindByName(name) : nullptr);
}

bool vqRegisterSupplementScene::YesChecked(const char* row) const {
    CLCCheckButton* yes = Box(row, "CheckBox_83");
    return yes && yes->checked;
}

// Relies on BindRows having given the yes box the value 1 and the no box the value 2.
void vqRegisterSupplementScene::SetYes(const char* row, bool yes) {
    CheckOnly(row, yes ? 1 : 2);
}

// A value that no box stands for, such as 0, clears the whole row.
void vqRegisterSupplementScene::CheckOnly(const char* row, int value) {
    for (const char* name : kBoxNames)
        if (CLCCheckButton* box = Box(row, name))
            box->SetChecked(box->layoutOrder == value);
}

// Goes through the boxes in the order of kBoxNames and returns the value, not the position; 0
// means that none is ticked.
int vqRegisterSupplementScene::FirstChecked(const char* row) const {
    for (const char* name : kBoxNames)
        if (CLCCheckButton* box = Box(row, name); box && box->checked)
            return box->layoutOrder;
    return 0;
}

// With 2 and 3 ticked in that order the result is "2,3,", the last comma included; nothing ticked
// gives an empty string.
std::string vqRegisterSupplementScene::CheckedValues(const char* row) const {
    std::string values;
    for (const char* name : kBoxNames)
        if (CLCCheckButton* box = Box(row, name); box && box->checked)
            values += std::to_string(box->layoutOrder) + ",";
    return values;
}

// A missing row or text control gives an empty string, not the none text.
std::string vqRegisterSupplementScene::TextOf(const char* row, const char* name) const {
    CLCBase* owner = GetRow(row);
    auto* text = dynamic_cast<CLCText*>(owner ? owner->FindByName(name) : nullptr);
    return text ? text->text : std::string();
}

// Sets the text without growing the row, unlike SetRowText, and does nothing if the control is
// missing.
void vqRegisterSupplementScene::SetText(const char* row, const char* name, const std::string& text) {
    CLCBase* owner = GetRow(row);
    if (auto* control = dynamic_cast<CLCText*>(owner ? owner->FindByName(name) : nullptr))
        control->SetText(text.c_str());
}
