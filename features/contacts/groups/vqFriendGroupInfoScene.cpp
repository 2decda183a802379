/*
 * Shows one zone's information page and carries out its rows, switches and member grid. init takes
 * the grid's templates out of the layout, measures them and hangs the handlers on the controls;
 * each onEnter finds the zone by id and has Refresh rebuild what is shown. Taps look the zone up
 * again and open another screen, whose changes appear when onEnter runs on the way back.
 * m_bBackgroundPick tells whether a returned picture is for the chat background or the avatar, and
 * m_bQuitting stops the page's actions while the user leaves the group.
 */
#include "features/contacts/groups/vqFriendGroupInfoScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqAvatarChooser.h"
#include "app/public/vqAvatarReduction.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqClassSpaceServices.h"
#include "app/public/vqCommentServices.h"
#include "app/public/vqContactsServices.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqLoginRoad.h"
#include "app/public/vqShellServices.h"
#include "app/public/vqWeChatBannaUseInfo.h"
#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCImage.h"
#include "engine/core/ui/Widget.h"
#include "engine/core/CCScene.h"
#include "features/contacts/groups/vqFriendGridUserCell.h"
#include "features/contacts/groups/vqFriendGroupCodeScene.h"
#include "features/contacts/groups/vqFriendGroupQRScene.h"
#include "features/contacts/groups/vqFriendGroupTextEditors.h"
#include "features/contacts/groups/vqZoneMemberIds.h"
#include "features/contacts/picker/vqFriendAidesSelectUserScene.h"
#include "features/contacts/picker/vqFriendSelectUserScene.h"
#include "features/contacts/vqContactScreens.h"
#include "features/contacts/vqPopOwnScene.h"
#include "features/contacts/vqNamedLayout.h"
#include "features/contacts/vqPersonPageId.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCScrollView.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqScrollView.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>

using namespace cocos2d;

namespace {

constexpr int kOkButton = 1000;
constexpr int kQuestionFlags = 0x2003;
constexpr int kGoneFlags = kMsgBoxOk | 0x2000 | 0x20000;
// In the order of vqFriendGridUserCell::Kind, which serves as the index into m_pTemplates: 0
// member, 1 add, 2 remove.
constexpr const char* kGridTemplates[] = {"tag_group", "_userimage_+", "_userimage_-"};
constexpr int kChooserZOrder = 200;
constexpr vqAvatarChooser::Priorities kChooserPriorities = {-10, -20};
constexpr int kConfirmedCrop = 1;
constexpr float kClipShare = 0.8f;
constexpr int kAvatarChangedTag = 1;
constexpr int kAvatarEduRole = 32;
constexpr int kAvatarMemberRole = 4;

// The page treats these two forms alike: renaming, a new introduction, the join password row and
// quitting belong to them, the muted list and the teacher switch to the others.
bool IsChatGroup(int form) {
    return form == 301 || form == 330;
}

// Gives 0 while nobody is logged in.
int OwnUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

// The members' card names are for the staff of class-like zones; a 4096 role needs a form-320 zone of the
// user below the zone (its parent zone for forms 302 and 320).
bool SeesCardNames(CGroupInfo* zone) {
    const int form = zone->m_nModeForm;
    const int role = zone->m_nEduRole;
    if (form == 320)
        return true;
    // Form 301 falls outside the ranges and ends here, so a chat group never shows the card-name
    // row.
    if (!((form >= 200 && form <= 300) || form == 302))
        return false;
    // Tested ahead of the range below, because 4096 lies within it and would otherwise pass
    // without the check on the zone.
    if (role == 4096)
        return GetSessionDataServices().IsParentOfMyKind320Zone(form == 302 ? zone->m_nParentZoneId
                                                                            : zone->m_nZoneId);
    return role >= 16 && role <= 8192;
}

CLCBase* RowNamed(CEasyScene* page, const char* name) {
    return CLCBase::AsControl(page->FindControl(name));
}

// The control's box in its parent's units, after scaling. For x = 200, width 100, scale 0.5 and
// anchor 0.5 the scaled width is 50 and the left edge 200 - 25 = 175.
CCRect BoxOf(CLCBase* control) {
    const CCSize size(control->getContentSize().width * control->getScaleX(),
                      control->getContentSize().height * control->getScaleY());
    const CCPoint& anchor = control->getAnchorPoint();
    return CCRect(control->getPositionX() - anchor.x * size.width,
                  control->getPositionY() - anchor.y * size.height, size.width, size.height);
}

}  // namespace

vqFriendGroupInfoScene* vqFriendGroupInfoScene::create() {
    auto* page = new vqFriendGroupInfoScene();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

// Gives back what the page keeps references to. The macros skip null pointers, which matters when
// init failed before the templates were taken. The chooser is closed as well as released, since
// its callback points to this page.
vqFriendGroupInfoScene::~vqFriendGroupInfoScene() {
    for (CLCBase* control : m_pTemplates)
        CC_SAFE_RELEASE(control);
    CC_SAFE_RELEASE(m_pReportBox);
    CloseAvatarChooser();
}

// The id is not checked here: onEnter looks the zone up and tells the user when there is none.
CCScene* vqFriendGroupInfoScene::SceneFor(int zoneId) {
    vqFriendGroupInfoScene* page = create();
    if (!page)
        return nullptr;
    page->m_nZoneId = zoneId;
    return SceneHolding(page);
}

bool vqFriendGroupInfoScene::init() {
    if (!CEasyScene::init())
        return false;
    const bool loaded = vqLoadNamedLayout(this, kLayout, vqLayoutAs::Controls);
    m_pPage = loaded ? dynamic_cast<CLCScrollView*>(FindControl("panel_space")) : nullptr;
    // The page cannot work without its scroll panel, and MakeGrid measures the templates, so a
    // layout lacking one of them makes create return null.
    if (!m_pPage || !TakeGridTemplates())
        return false;
    MakeGrid();
    if (CLCBase* back = RowNamed(this, "return"))
        back->event.SetHandler(this, event_selector(vqFriendGroupInfoScene::OnReturnClicked), nullptr);
    // Each tap button carries its row's index in kRows as user data, and OnRowClicked turns it
    // back into the name. A row or button that the layout lacks is passed over.
    for (size_t i = 0; i < std::size(kRows); ++i) {
        CLCBase* row = RowNamed(this, kRows[i]);
        if (auto* tap = row ? FindChildAs<CLCButton>(row, "tap") : nullptr)
            tap->event.SetHandler(this, event_selector(vqFriendGroupInfoScene::OnRowClicked),
                                  reinterpret_cast<void*>(static_cast<intptr_t>(i)));
    }
    for (size_t i = 0; i < std::size(kSwitchRows); ++i) {
        CLCBase* row = RowNamed(this, kSwitchRows[i]);
        if (auto* toggle = row ? FindChildAs<CLCCheckButton>(row, "checkbox_slide") : nullptr) {
            // OnSwitchTapped sets the check mark itself from the state it finds.
            toggle->manualCheck = true;
            toggle->event.SetHandler(this, event_selector(vqFriendGroupInfoScene::OnSwitchTapped),
                                     reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        }
    }
    return true;
}

void vqFriendGroupInfoScene::onEnter() {
    // Asked before the base class's onEnter runs, and used after it.
    const bool returning = !IsFirstEnter();
    CEasyScene::onEnter();
    // During a quit the zone may already be gone from the list, and the message below would then
    // appear on a page that is about to close.
    if (m_bQuitting)
        return;
    CGroupInfo* zone = GetSessionDataServices().FindZone(m_nZoneId);
    if (!zone) {
        // Also when the user was removed from the zone while another screen lay on top.
        GetDialogServices().ShowMsgBox("@groupinfo_no_exist", nullptr, kGoneFlags, this,
                                       msgbox_selector(vqFriendGroupInfoScene::OnGoneAnswer));
        return;
    }
    // The ids were collected for a picker that lay on top; GetPickerRequest gathers them anew for
    // the next one.
    if (returning)
        m_picked.clear();
    Refresh(zone);
    // Comes after Refresh, because the range of the offset depends on the height that StackRows
    // has just set.
    if (returning)
        RestoreOffset();
    else
        m_pPage->ScrollToTop(false);
}

// Closes the topmost layer first: the background choice, then the avatar chooser, and the page
// itself when neither is open.
void vqFriendGroupInfoScene::keyBackClicked() {
    if (m_background.Shown())
        m_background.Close();
    else if (m_pChooser)
        CloseAvatarChooser();
    else
        vqPopOwnScene(this);
}

// The group chat's settings are kept under its session key, the zone id.
std::string vqFriendGroupInfoScene::SessionKey() const {
    return std::to_string(static_cast<unsigned>(m_nZoneId));
}

// The search and the muted list work on the chat shown now: only when it is this zone's, so that a page
// opened over another chat never acts on that one.
bool vqFriendGroupInfoScene::ZonesChatShown() const {
    return GetChatServices().GetCurrentSessionKey() == SessionKey();
}

void vqFriendGroupInfoScene::SetBackground(const std::string& path) {
    vqApp::SetChatBackground(SessionKey(), path);
}

void vqFriendGroupInfoScene::OnReturnFile(const char* path, int width, int height) {
    if (!path || !*path)
        return;
    // The same callback serves both picks; row "disk_3" sets the flag and OnAvatarChoice clears it
    // before a picture is asked for.
    if (m_bBackgroundPick) {
        SetBackground(path);
        return;
    }
    // An upload that does not start is passed on as result -1, which OnAvatarUploaded treats like
    // a refused one: the logo stays as it is.
    if (!vqApp::UploadAvatar(m_nZoneId, true, path, width, height, this,
                             (SEL_vqCallBack)(&vqFriendGroupInfoScene::OnAvatarUploaded)))
        OnAvatarUploaded(-1, 0);
}

// A crop for the avatar goes up reduced; the background's is the screen's own.
bool vqFriendGroupInfoScene::SaveReturnedImage(int result, void* picture, void* p2, void* p3) {
    if (m_bBackgroundPick)
        return CEasyScene::SaveReturnedImage(result, picture, p2, p3);
    auto* image = static_cast<CCImage*>(picture);
    // A crop that was not confirmed, or one without a picture, ends here with nothing uploaded.
    if (result != kConfirmedCrop || !image)
        return true;
    return vqAvatarReduction::WithTempFile(image->pixels(),
                                           [this](const char* file) { DeliverReturnFile(file, 0, 0); });
}

// The background keeps the screen's shape, the avatar gets a square from the shorter side. On a
// landscape page of 1000 by 600 that is 800 by 480 for the background and 480 by 480 for the
// avatar.
void vqFriendGroupInfoScene::GetClipSize(CCSize* out) {
    const CCSize& size = getContentSize();
    if (m_bBackgroundPick) {
        *out = CCSize(size.width * kClipShare, size.height * kClipShare);
        return;
    }
    const float side = (vqApp::IsLandscape() ? size.height : size.width) * kClipShare;
    *out = CCSize(side, side);
}

// Has to agree with GetClipSize: 1000 by 600 gives about 1.67 for the background, and the avatar's
// square gives 1. The height test keeps a page without a size from dividing by zero.
float vqFriendGroupInfoScene::GetClipAspectRatio() {
    const CCSize& size = getContentSize();
    return m_bBackgroundPick && size.height > 0 ? size.width / size.height : 1.0f;
}

void vqFriendGroupInfoScene::OnAvatarUploaded(int result, int) {
    if (result != 0)
        return;
    // The zone id has not changed, so the image is told to load again rather than given a new id.
    if (auto* logo = dynamic_cast<CLCImage*>(FindControl("_groupImage")))
        logo->Reload();
    // The last argument sets this notice apart from the one sent after quitting, which passes 0.
    GetShellServices().SendGroupNotify(m_nZoneId, true, m_nZoneId, kAvatarChangedTag);
}

// Chat groups: the member whose role in the group is 4; other zones: the zone's educational role 32.
bool vqFriendGroupInfoScene::MayChangeAvatar(CGroupInfo* zone, bool membersLoaded) {
    if (!IsChatGroup(zone->m_nModeForm))
        return zone->m_nEduRole == kAvatarEduRole;
    // In a chat group the answer is no until the members are loaded, since the role is read from
    // the user's own member record.
    CGroupUserInfo* own = membersLoaded ? zone->FindMember(OwnUserId()) : nullptr;
    return own && own->m_nRole == kAvatarMemberRole;
}

void vqFriendGroupInfoScene::OpenAvatarChooser() {
    // At most one chooser is held: an earlier one is closed before the new one is kept.
    CloseAvatarChooser();
    m_pChooser = vqAvatarChooser::Open(this, kChooserZOrder, kChooserPriorities,
                                       [this](vqAvatarChooser::Choice choice) { OnAvatarChoice(choice); });
    CC_SAFE_RETAIN(m_pChooser);
}

// Does nothing without an open chooser, so callers need not ask. The page's reference keeps the
// chooser alive until Close has returned, also when the call comes from the chooser's own
// callback.
void vqFriendGroupInfoScene::CloseAvatarChooser() {
    if (!m_pChooser)
        return;
    m_pChooser->Close();
    CC_SAFE_RELEASE_NULL(m_pChooser);
}

void vqFriendGroupInfoScene::OnAvatarChoice(int choice) {
    CloseAvatarChooser();
    // Cleared before the camera or the file choice opens, or the picture would become the chat
    // background after an earlier background pick.
    m_bBackgroundPick = false;
    // The base class's button handlers are called directly, as if their button had just been let
    // go; another choice merely closes the chooser.
    if (choice == vqAvatarChooser::kTakePhoto)
        OnTakePhotoAltClicked(nullptr, ui::TOUCH_EVENT_ENDED);
    else if (choice == vqAvatarChooser::kPickPicture)
        OnPickFileStorageClicked(nullptr, ui::TOUCH_EVENT_ENDED);
}

// Takes the service's method as a parameter, so that the file row and the search row share the
// saved offset and the message shown when the service answers false.
void vqFriendGroupInfoScene::OpenChatPage(bool (vqChatServices::*open)(int zoneId), const char* titleKey) {
    SaveOffset();
    if (!(GetChatServices().*open)(m_nZoneId))
        vqAppEntryFactories::TellNotInThisVersion(GetRscString(titleKey, ""));
}

void vqFriendGroupInfoScene::Report() {
    constexpr int kGroupReport = 1;
    CCObject* box = GetCommentServices().ShowReportPopup(this, kGroupReport, m_nZoneId);
    // When the service hands back the box already held, nothing changes: releasing it before the
    // retain could destroy it.
    if (box == nullptr || box == m_pReportBox)
        return;
    CC_SAFE_RELEASE(m_pReportBox);
    m_pReportBox = box;
    m_pReportBox->retain();
}

bool vqFriendGroupInfoScene::OnReturnClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        vqPopOwnScene(this);
    return true;
}

void vqFriendGroupInfoScene::OnGoneAnswer(int eventId, int buttonId, void*, void*) {
    if (eventId == vqEvents::kClicked && buttonId == kOkButton)
        vqPopOwnScene(this);
}

// A row or label that is absent from the layout is passed over, here and in ShowRow.
void vqFriendGroupInfoScene::SetRowText(const char* row, const char* label, const std::string& text) {
    CLCBase* control = RowNamed(this, row);
    if (auto* shown = control ? FindChildAs<CLCText>(control, label) : nullptr)
        shown->SetText(text.c_str());
}

// Gives a row one of three states: hidden, shown as plain text, or shown with its arrow and a
// working tap. For example, shown = true with active = false leaves the text but disables the
// button and hides the arrow. IsRowActive reads the state back from these controls, so there is no
// separate record of what may be tapped.
void vqFriendGroupInfoScene::ShowRow(const char* name, bool shown, bool active) {
    CLCBase* row = RowNamed(this, name);
    if (!row)
        return;
    row->setVisible(shown);
    if (auto* tap = FindChildAs<CLCButton>(row, "tap")) {
        tap->setVisible(shown);
        tap->SetDisabled(!shown || !active);
    }
    if (CLCBase* arrow = FindChildAs<CLCBase>(row, "jump"))
        arrow->setVisible(shown && active);
}

bool vqFriendGroupInfoScene::IsRowShown(const char* name) {
    CLCBase* row = RowNamed(this, name);
    return row && row->isVisible();
}

bool vqFriendGroupInfoScene::IsRowActive(const char* name) {
    CLCBase* row = RowNamed(this, name);
    auto* tap = row ? FindChildAs<CLCButton>(row, "tap") : nullptr;
    return row && row->isVisible() && tap && !tap->IsDisabled();
}

// Hidden rows give their place to the rows below them; the page scrolls when they are more than it holds.
void vqFriendGroupInfoScene::StackRows() {
    // Collected in the order of kRows, which is therefore the order on the page from top to
    // bottom.
    std::vector<CLCBase*> shown;
    for (const char* name : kRows) {
        CLCBase* row = RowNamed(this, name);
        if (row && row->isVisible())
            shown.push_back(row);
        // The member panel is not looked up through kRows; its place is after the introduction,
        // also in zones where the introduction itself is hidden.
        if (std::string(name) == "group_introduction" && m_pMemberPanel && m_pMemberPanel->isVisible())
            shown.push_back(m_pMemberPanel);
    }
    float total = 0;
    for (CLCBase* row : shown)
        total += row->getContentSize().height * row->getScaleY();
    vqScrollView* view = m_pPage->scrollView;
    // At least as high as the view, so that a few rows start at the top edge instead of the
    // bottom.
    const CCSize content(view->getViewSize().width, std::max(view->getViewSize().height, total));
    view->setContentSize(content);
    // Runs downwards from the top edge. In a content 800 high, a first row 100 high with anchor
    // 0.5 takes 700 to 800 and is placed at y = 750; the next one starts below 700.
    float top = content.height;
    for (CLCBase* row : shown) {
        top -= row->getContentSize().height * row->getScaleY();
        row->setPositionY(top + row->getAnchorPoint().y * row->getContentSize().height * row->getScaleY());
    }
}

// Rebuilds the whole page from the zone record, without regard to what was shown before. StackRows
// has to stay last: it reads the visibility that ShowRow sets and the panel height that FillGrid
// sets.
void vqFriendGroupInfoScene::Refresh(CGroupInfo* zone) {
    const int form = zone->m_nModeForm;
    const bool chatGroup = IsChatGroup(form);
    const bool manager = zone->IsManager(GetSessionDataServices().HasGlobalLobbyPower());
    // When this is false the member count is 0, the user's own name is empty and the member panel
    // is hidden.
    const bool membersLoaded = zone->LoadMembersFromCache();
    char text[256];

    if (auto* logo = dynamic_cast<CLCImage*>(FindControl("_groupImage")))
        logo->SetUserLogo(zone->m_nZoneId, true);
    ShowRow("change_avatar", true, MayChangeAvatar(zone, membersLoaded));

    std::snprintf(text, sizeof text, GetMsgString("@msg_friend_groupnumber_string", "%d"), zone->m_nZoneId);
    SetRowText("group_name_0", "_group_number", text);
    ShowRow("group_name_0", true, false);

    // Trimmed in a copy, so the record keeps its text and a name of spaces alone is shown as
    // missing.
    std::string name = zone->m_strZoneName;
    vq_trim(&name, true, true);
    SetRowText("group_name_1", "_groupname",
               name.empty() ? GetMsgString("@msg_friend_groupname_isnull", "") : name);
    ShowRow("group_name_1", true, chatGroup);

    std::string comment = zone->m_strComment;
    vq_trim(&comment, true, true);
    SetRowText("group_introduction", "signature_all",
               comment.empty() ? GetRscString("@groupinfo_no_introduction", "") : comment);
    ShowRow("group_introduction", !zone->IsOrganisationForm(), chatGroup);

    const int members = membersLoaded ? static_cast<int>(zone->Members().size()) : 0;
    std::snprintf(text, sizeof text, GetRscString("@groupinfo_allmember", "%d"), members);
    SetRowText("all_group_members", "all_group_members_number", text);
    // Without members the row still shows its count of 0 but cannot be opened.
    ShowRow("all_group_members", true, members > 0);

    // Compares with the constant the password screen stores, so a change made there shows here on
    // return.
    SetRowText("join_validation", "Label_20",
               GetRscString(zone->m_nModeOpen == vqFriendGroupCodeScene::kOpenWithPassword
                                ? "@groupinfo_need_validation"
                                : "@groupinfo_no_validation",
                            ""));
    ShowRow("join_validation", chatGroup, manager);
    ShowRow("group_name", form != 303, true);

    CGroupUserInfo* own = membersLoaded ? zone->FindMember(OwnUserId()) : nullptr;
    SetRowText("disk_0", "_groupname", own ? own->GetDisplayName() : std::string());
    // Outside chat groups the user's own card name can be changed from role 8 upwards; with role 4
    // it is shown but not open to change.
    ShowRow("disk_0", true, chatGroup || zone->m_nEduRole > 7);
    ShowRow("disk_0_1", SeesCardNames(zone), true);
    // The row opens for a manager, and then just while this zone's chat is the one shown; the
    // names are listed either way.
    ShowMutedRow(zone, manager && ZonesChatShown());
    ShowRow("disk_2", true, ZonesChatShown());
    ShowSwitches(zone);
    ShowRow("disk", true, true);
    ShowRow("delete", chatGroup, chatGroup);
    FillGrid(zone, manager, membersLoaded);
    StackRows();
}

void vqFriendGroupInfoScene::ShowMutedRow(CGroupInfo* zone, bool manager) {
    if (IsChatGroup(zone->m_nModeForm)) {
        ShowRow("disk_0_0", false, false);
        return;
    }
    std::string names;
    // A list that cannot be built leaves the names empty, which shows the same text as a zone with
    // nobody muted.
    if (zone->BuildMutedList()) {
        for (const vqWeChatBannaUseInfo* muted : zone->MutedMembers()) {
            // Someone who was muted and has since left the zone is not listed. The remaining names
            // are joined by commas without spaces, as in "A,B".
            if (zone->FindMember(muted->m_nUserId) == nullptr)
                continue;
            names += (names.empty() ? "" : ",") + muted->m_strUserName;
        }
    }
    SetRowText("disk_0_0", "_jinyan", names.empty() ? GetRscString("@groupinfo_banlist_no", "") : names);
    CLCBase* row = RowNamed(this, "disk_0_0");
    if (auto* label = row ? FindChildAs<CLCText>(row, "_jinyan") : nullptr)
        label->SetOverflowEllipsis(true, "..");
    ShowRow("disk_0_0", true, manager);
}

// The pin and prompt settings of this zone's own chat, whichever chat was shown last.
void vqFriendGroupInfoScene::ShowSwitches(CGroupInfo* zone) {
    const std::string key = SessionKey();
    // Both arrays follow the order of kSwitchRows: 0 pins the chat, 1 is its prompt, 2 the teacher
    // information. OnSwitchTapped tests the same numbers, so a new or moved switch has to be
    // changed in all of these places.
    const bool on[] = {vqApp::GetSessionStickTime(key) != 0, vqApp::IsRingOn(key), zone->m_nTeacherOnly == 1};
    const bool shown[] = {true, true, !IsChatGroup(zone->m_nModeForm)};
    for (size_t i = 0; i < std::size(kSwitchRows); ++i) {
        ShowRow(kSwitchRows[i], shown[i], true);
        CLCBase* row = RowNamed(this, kSwitchRows[i]);
        if (auto* toggle = row ? FindChildAs<CLCCheckButton>(row, "checkbox_slide") : nullptr) {
            toggle->SetChecked(on[i]);
            toggle->UpdateState();
        }
    }
}

// Teacher information is the zone's flag alone: switching it never pins or unpins the chat.
bool vqFriendGroupInfoScene::OnSwitchTapped(int id, void*, void*, void* userData) {
    const size_t index = static_cast<size_t>(reinterpret_cast<intptr_t>(userData));
    // The index is checked against the table before use, and a row that has been hidden since the
    // last refresh does not react.
    CLCBase* row = index < std::size(kSwitchRows) ? RowNamed(this, kSwitchRows[index]) : nullptr;
    auto* toggle = row ? FindChildAs<CLCCheckButton>(row, "checkbox_slide") : nullptr;
    CGroupInfo* zone = GetSessionDataServices().FindZone(m_nZoneId);
    if (id != vqEvents::kClicked || !toggle || !zone || !row->isVisible())
        return true;
    // The new state is the opposite of the one displayed; it is shown first and then stored.
    const bool on = !toggle->checked;
    toggle->SetChecked(on);
    toggle->UpdateState();
    const std::string key = SessionKey();
    if (index == 0)
        vqApp::SetSessionStick(key, on);
    else if (index == 1)
        vqApp::SetRingOn(key, on);
    else
        zone->m_nTeacherOnly = on ? 1 : 0;
    return true;
}

// The offset is saved before the other scene covers the page, because onEnter restores it on the
// way back.
void vqFriendGroupInfoScene::Open(CCScene* scene, const char* titleKey) {
    SaveOffset();
    vqContactScreens::PushOrTell(scene, titleKey);
}

bool vqFriendGroupInfoScene::OnRowClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked || m_bQuitting)
        return true;
    const size_t index = static_cast<size_t>(reinterpret_cast<intptr_t>(userData));
    // An index outside the table becomes an empty name, which matches no branch below.
    const std::string row = index < std::size(kRows) ? kRows[index] : "";
    // Every action finds the zone again: it may have left the list since the page was built.
    CGroupInfo* zone = GetSessionDataServices().FindZone(m_nZoneId);
    // The row's state is read again at the tap, so a row shown as plain text starts no action.
    if (!zone || !IsRowActive(row.c_str()))
        return true;
    // One branch runs per row name. The muted row does its work inside its condition: when the
    // list opens, the test fails and the later names are compared without a match, so a further
    // branch for that row below it would run as well.
    if (row == "group_name_1")
        Open(vqFriendGroupRenameScene::SceneFor(m_nZoneId), "@groupinfo_rename_title");
    else if (row == "group_introduction")
        Open(vqFriendGroupReinfoScene::SceneFor(m_nZoneId), "@groupinfo_intro_title");
    else if (row == "all_group_members")
        Open(GetContactsServices().CreateGroupAllMemScene(m_nZoneId), "@groupinfo_members_title");
    else if (row == "join_validation")
        Open(vqFriendGroupCodeScene::SceneFor(m_nZoneId), "@groupinfo_validation_title");
    else if (row == "group_name")
        Open(vqFriendGroupQRScene::SceneFor(m_nZoneId), "@groupinfo_qrcode_title");
    else if (row == "disk_0_1")
        // The members page in its card-name mode takes the zone id negated.
        Open(GetContactsServices().CreateGroupAllMemScene(-m_nZoneId), "@groupinfo_cardnames_title");
    else if (row == "disk_0")
        Open(vqFriendGroupUserRenameScene::SceneFor(m_nZoneId, 0), "@groupinfo_cardname_title");
    else if (row == "disk_0_0" && !GetChatServices().OpenMutedMembers(m_nZoneId))
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@groupinfo_banlist", "Muted members"));
    else if (row == "disk")
        Open(GetClassSpaceServices().CreateClassSpaceScene(m_nZoneId), "@groupinfo_class_space");
    else if (row == "disk_1")
        OpenChatPage(&vqChatServices::OpenGroupChatFiles, "@groupinfo_chat_files");
    else if (row == "disk_2")
        OpenChatPage(&vqChatServices::OpenGroupChatSearch, "@groupinfo_chat_search");
    else if (row == "disk_3") {
        // Set before the choice opens, since the crop size and the returned file both depend on
        // it.
        m_bBackgroundPick = true;
        m_background.Open();
    } else if (row == "change_avatar")
        OpenAvatarChooser();
    else if (row == "disk_4")
        Report();
    else if (row == "delete")
        GetDialogServices().ShowMsgBox("@groupinfo_quit_yes_or_no", nullptr, kQuestionFlags, this,
                                       msgbox_selector(vqFriendGroupInfoScene::OnQuitAnswer));
    return true;
}

// Acts on the OK button alone. The test of m_bQuitting keeps a second answer from sending a second
// request.
void vqFriendGroupInfoScene::OnQuitAnswer(int eventId, int buttonId, void*, void*) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (eventId != vqEvents::kClicked || buttonId != kOkButton || m_bQuitting || !client)
        return;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    const std::string url = "/rest/chat/signout.ashx?zone_id=" + std::to_string(m_nZoneId);
    // Stays false when the request did not start, which leaves the page usable; the waiting box is
    // then hidden here, as no reply will come to do it.
    m_bQuitting = client->Request(url.c_str(), this,
                                  httpresponse_selector(vqFriendGroupInfoScene::OnQuitReply), nullptr);
    if (!m_bQuitting)
        GetDialogServices().HideWaitingBox();
}

void vqFriendGroupInfoScene::OnQuitReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr)) {
        // A refused quit brings the rows and the grid back to life. After a success the flag stays
        // set until the page is gone.
        m_bQuitting = false;
        return;
    }
    GetShellServices().SendGroupNotify(m_nZoneId, true, m_nZoneId, 0);
    // The zone list read again leaves the zone out; the page goes once it has.
    if (!GetSessionDataServices().ReadZoneListFor(
            this, static_cast<SEL_vqCallBack>(&vqFriendGroupInfoScene::OnZoneListAfterQuit)))
        OnZoneListAfterQuit(-1, 0);
}

// Also called directly when the list cannot be read. Neither argument is looked at, so the page
// closes whether or not the reading worked. The event carries the zone id as the pointer's value,
// not as an address to read from.
void vqFriendGroupInfoScene::OnZoneListAfterQuit(int, int) {
    CGlobalEvent::Fire(vqEvents::kMembersChanged, reinterpret_cast<void*>(static_cast<intptr_t>(m_nZoneId)),
                       nullptr);
    vqPopOwnScene(this);
}

// The templates stay out of the page; only their copies show in the grid.
bool vqFriendGroupInfoScene::TakeGridTemplates() {
    m_pMemberPanel = RowNamed(this, kMemberPanel);
    // Each failure here makes init fail; templates already taken out are released by the
    // destructor.
    if (!m_pMemberPanel)
        return false;
    for (size_t i = 0; i < std::size(kGridTemplates); ++i) {
        CLCBase* control = RowNamed(this, kGridTemplates[i]);
        if (!control)
            return false;
        // Measured while the control still has its own anchor. Placing it by the lower-left corner
        // with a zero anchor keeps the same box: a control 50 wide at x = 200 with anchor 0.5 ends
        // up at 175, and BoxOf gives MakeGrid that edge again.
        const CCRect box = BoxOf(control);
        m_pTemplates[i] = CLCBase::TakeOut(control);
        m_pTemplates[i]->setPosition(box.origin);
        m_pTemplates[i]->setAnchorPoint(CCPointZero);
    }
    return true;
}

// Gives the template itself, still held by the page, so a cell has to clone it before showing it.
// An unknown kind gives null, on which CreateContent returns false.
CLCBase* vqFriendGroupInfoScene::GridTemplate(int kind) const {
    return kind >= 0 && kind < static_cast<int>(std::size(m_pTemplates)) ? m_pTemplates[kind] : nullptr;
}

// The controls are laid out in screen units already.
void vqFriendGroupInfoScene::MakeGrid() {
    using Cell = vqFriendGridUserCell;
    // Cell size, gaps and margins all come from the places of the three templates in the layout,
    // so moving one there changes the grid.
    m_geometry = vqMemberGridGeometry::Measure(
        m_pMemberPanel->getContentSize(), BoxOf(m_pTemplates[Cell::kMember]), BoxOf(m_pTemplates[Cell::kAdd]),
        BoxOf(m_pTemplates[Cell::kRemove]), CCPoint(1, 1));
    // The width is noted now because FillGrid later resizes the panel to the grid's content.
    m_fPanelWidth = m_pMemberPanel->getContentSize().width;
    m_pGrid = vqFriendGridView::create();
    // The page goes on without a grid; FillGrid tests the pointer again for this case.
    if (!m_pGrid)
        return;
    m_pGrid->Init(m_pMemberPanel->getContentSize(), CGridView::kDirectionVertical, m_geometry.cell,
                  m_geometry.horizontalGap, m_geometry.verticalGap);
    m_pGrid->setAnchorPoint(CCPointZero);
    m_pGrid->setPosition(CCPointZero);
    m_pGrid->ShowCheckBoxes(false);
    m_pGrid->SetCentreContent(false);
    m_pGrid->SetMargins(m_geometry.leftMargin, m_geometry.topMargin);
    m_pGrid->SetHandler(this, event_selector(vqFriendGroupInfoScene::OnGridEvent), nullptr);
    // The panel holds the grid from here on; m_pGrid is a plain pointer to it.
    m_pMemberPanel->addChild(m_pGrid);
}

// Cells appear in the order of these calls. A null member goes with the add and remove kinds. The
// cell gets the same size as the grid was set up with, which centring and hit tests build on.
void vqFriendGroupInfoScene::AddGridCell(CGroupUserInfo* member, int kind) {
    vqFriendGridUserCell* cell = vqFriendGridUserCell::create();
    if (!cell || !cell->setCellData(this, m_geometry.cell, member, kind))
        return;
    cell->SetScrollView(m_pGrid, m_geometry.cell.height);
    m_pGrid->AddCell(cell, -1);
}

// At most four rows: the members that fit, then the add and the remove cell where the zone allows them.
void vqFriendGroupInfoScene::FillGrid(CGroupInfo* zone, bool manager, bool membersLoaded) {
    if (!m_pGrid)
        return;
    // The grid is filled from nothing at each refresh, so members who left or joined meanwhile
    // need no comparison with the old cells.
    m_pGrid->RemoveAllCells();
    m_pMemberPanel->setVisible(membersLoaded);
    if (!membersLoaded)
        return;
    const std::vector<CGroupUserInfo*>& members = zone->Members();
    // The lower bound of 0 must come before the cast: a negative cap would turn into a huge
    // unsigned number and let every member in.
    const size_t cap = static_cast<size_t>(std::max(0, m_geometry.MemberCap(m_fPanelWidth)));
    // With a cap of 10 and 12 members the first 10 positions are used; a null entry among them
    // takes up its position without giving a cell.
    for (size_t i = 0; i < std::min(cap, members.size()); ++i) {
        if (members[i])
            AddGridCell(members[i], vqFriendGridUserCell::kMember);
    }
    const int form = zone->m_nModeForm;
    // A chat group offers the add cell to everyone and the remove cell to managers; a form-320
    // zone offers both to managers and neither to others.
    const bool adds = IsChatGroup(form) || (form == 320 && manager);
    if (adds)
        AddGridCell(nullptr, vqFriendGridUserCell::kAdd);
    if (adds && manager)
        AddGridCell(nullptr, vqFriendGridUserCell::kRemove);
    // The grid shows all its rows; the page scrolls instead.
    m_pGrid->setViewSize(CCSize(m_fPanelWidth, 0));
    // The layout settles the content's height for the given width. That size then goes to the
    // grid's view and to the panel, and StackRows takes the panel's height from there.
    m_pGrid->LayoutJustified();
    const CCSize content = m_pGrid->getContentSize();
    m_pGrid->setViewSize(content);
    m_pGrid->ScrollToTop();
    m_pMemberPanel->setContentSize(content);
}

bool vqFriendGroupInfoScene::OnGridEvent(int id, void* p1, void*, void*) {
    // A void pointer cannot be cast dynamically, so it is read as a CCNode first; a node of
    // another class then gives null and the event is left unhandled.
    auto* cell = id == CGridView::kEventCellTapped
                     ? dynamic_cast<vqFriendGridUserCell*>(static_cast<CCNode*>(p1))
                     : nullptr;
    if (!cell || m_bQuitting)
        return false;
    if (cell->Kind() == vqFriendGridUserCell::kAdd) {
        OpenAddPicker();
    } else if (cell->Kind() == vqFriendGridUserCell::kRemove) {
        OpenRemovePicker();
    } else {
        // The person page does not go through Open, so the offset is saved here.
        SaveOffset();
        GetPersonInfoServices().OpenPersonInfo(vqPersonPageId(cell->UserId()));
    }
    return true;
}

// A form-320 zone's picker opens in the parents group of the same class.
void vqFriendGroupInfoScene::OpenAddPicker() {
    CGroupInfo* zone = GetSessionDataServices().FindZone(m_nZoneId);
    if (!zone)
        return;
    SaveOffset();
    // For adding, the pick mode is the zone's own id; removing uses the constant kPickRemove in
    // the same field.
    m_nPickMode = m_nZoneId;
    CGroupInfo* related = zone->m_nModeForm == 320
                              ? GetSessionDataServices().FindSubZoneByParent(zone->m_nParentZoneId)
                              : nullptr;
    // Without a related zone the picker is given 0.
    Open(vqFriendAidesSelectUserScene::SceneFor(this, related ? related->m_nZoneId : 0),
         "@groupinfo_members_title");
}

void vqFriendGroupInfoScene::OpenRemovePicker() {
    if (!GetSessionDataServices().FindZone(m_nZoneId))
        return;
    m_nPickMode = kPickRemove;
    Open(vqFriendSelectUserScene::SceneFor(this, m_nZoneId), "@groupinfo_members_title");
}

// The add picker leaves out the present members. The remove picker gets no completion record, so that it
// closes itself once the server took the removal.
vqPickerRequest* vqFriendGroupInfoScene::GetPickerRequest(int index) {
    // The page has a single request, at index 0.
    if (index != 0)
        return nullptr;
    // Kept in a field and not in a local variable, because the request is given its address and
    // the picker works on after this call has returned.
    m_picked = vqOtherMemberIds(GetSessionDataServices().FindZone(m_nZoneId));
    return m_request.Over(this, &m_picked);
}

void vqFriendGroupInfoScene::SaveOffset() {
    m_savedOffset = m_pPage->scrollView->getContentOffset();
}

// Within the content, which may have shrunk meanwhile.
void vqFriendGroupInfoScene::RestoreOffset() {
    // A coordinate of -1 marks that no offset has been saved, and the page then stays where it is.
    if (m_savedOffset.x == -1 || m_savedOffset.y == -1)
        return;
    vqScrollView* view = m_pPage->scrollView;
    // The offset runs from this value, at the top of the page, up to 0 at its end. With a view of
    // 800 and a content of 1200 it is -400, so a saved -500 from a longer page becomes -400. Where
    // the content is just as high as the view, both limits are 0.
    const float lowest = view->getViewSize().height - view->getContentSize().height;
    view->setContentOffset(CCPoint(0, std::clamp(m_savedOffset.y, std::min(lowest, 0.0f), 0.0f)), false);
}
