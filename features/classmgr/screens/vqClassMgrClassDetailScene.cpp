/*
 * Shows one class: its counts, rows that lead to other screens, the head teacher's card, renaming,
 * the admit mode and leaving. Open builds the screen, gives it the class record and pushes it; the
 * first onEnter loads the teachers, then the squad count, and refreshCounts fills the texts and
 * has refreshRows place the rows and build the card. ApplyVisibility decides by the user's rights
 * what is shown. Clicks open a scene or send a form through PostForm, whose reply handler lowers
 * the waiting indicator. These steps share m_pClass, which has to be set before the screen is
 * entered.
 */
#include "features/classmgr/screens/vqClassMgrClassDetailScene.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/classmgr/records/CClassMgrSchoolInfo.h"
#include "features/classmgr/records/CClassMgrTeacherInfo.h"
#include "features/classmgr/records/vqClassMgrRecord.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "features/classmgr/vqClassMgrRights.h"
#include "features/classmgr/vqClassMgrScreens.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr const char* kBoardUri = "vqshell://vqapp?appid=1234";
constexpr float kToastSeconds = 2;

// A button missing from the layout is skipped silently. Those the screen can't do without are
// checked in bindWidgets.
void BindClick(CLCBase* parent, const char* name, CCObject* target, SEL_EventHandler handler,
               void* userData) {
    if (auto* button = FindChildAs<CLCButton>(parent, name))
        button->event.SetHandler(target, handler, userData);
}

// Stores the number in the pointer itself, so there is nothing to free. The handlers cast it back
// through intptr_t in the same way.
void* AsUserData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

// Strips spaces and tabs at both ends and keeps those inside. For two spaces, "3 B" and a tab,
// first is 2 and the last kept index 4, so 3 characters are taken: "3 B". Null or blank text gives
// an empty string, which onRenameConfirmed refuses.
std::string Trimmed(const char* text) {
    std::string value = text ? text : "";
    const size_t first = value.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return value.substr(first, value.find_last_not_of(" \t") - first + 1);
}

// A row's tap area goes with the row, for the same reason.
void ShowRow(CLCBase* row, bool shown) {
    row->setVisible(shown);
    if (CLCBase* tapArea = row->FindByName("dianji"))
        tapArea->setVisible(shown);
}

void SetShownIn(CLCBase* parent, const char* name, bool shown) {
    vqClassMgrHelper::SetChildVisible(parent, name, shown);
}

}  // namespace

vqClassMgrClassDetailScene::vqClassMgrClassDetailScene() {
    m_pSchool = CClassMgrSchoolInfo::createRetained();
}

vqClassMgrClassDetailScene::~vqClassMgrClassDetailScene() {
    CC_SAFE_RELEASE(m_pCardTemplate);
    CC_SAFE_RELEASE(m_pSchool);
    CC_SAFE_RELEASE(m_pClass);
}

vqClassMgrClassDetailScene* vqClassMgrClassDetailScene::create() {
    auto* screen = new vqClassMgrClassDetailScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool vqClassMgrClassDetailScene::Open(CClassMgrClassInfo* classInfo) {
    vqClassMgrClassDetailScene* screen = classInfo ? create() : nullptr;
    CCScene* holder = screen ? CEasyScene::SceneHolding(screen) : nullptr;
    if (!holder)
        return false;
    // Has to come before the push, because onEnter loads nothing while m_pClass is null.
    screen->SetClass(classInfo);
    CCDirector::sharedDirector()->pushScene(holder);
    return true;
}

void vqClassMgrClassDetailScene::SetClass(CClassMgrClassInfo* classInfo) {
    // Retaining before releasing keeps the record alive when the same one is set again.
    CC_SAFE_RETAIN(classInfo);
    CC_SAFE_RELEASE(m_pClass);
    m_pClass = classInfo;
}

CLCBase* vqClassMgrClassDetailScene::Named(const char* name) const {
    return rootControl ? static_cast<CLCBase*>(rootControl)->FindByName(name) : nullptr;
}

void vqClassMgrClassDetailScene::SetShown(const char* name, bool shown) {
    if (CLCBase* control = Named(name))
        ShowRow(control, shown);
}

bool vqClassMgrClassDetailScene::init() {
    // The order matters: bindWidgets searches the control tree that loading the layout creates.
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !bindWidgets()) {
        CCLog("class detail: %s lacks its widgets", kLayout);
        return false;
    }
    return true;
}

// Finds the widgets, binds their clicks and puts the screen into its starting state, with the rows
// that depend on rights hidden. False makes init fail, so create returns null and Open pushes
// nothing.
bool vqClassMgrClassDetailScene::bindWidgets() {
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pView = Named("view");
    CLCBase* statistics = Named("tongji");
    CLCBase* groups = Named("fenz");
    CLCBase* review = Named("shenhe");
    m_pAdmit = FindChildAs<CLCCheckButton>(root, "CheckBox_49");
    m_pRenamePanel = Named("tanc_xiugai");
    m_pRenameEdit = FindChildAs<CLCEdit>(m_pRenamePanel, "banm");
    CLCBase* card = Named("banzhuren");
    // StackRows and ApplyVisibility use the rows "tongji", "fenz", "shenhe" and "tuichu" without a
    // null check, so a layout lacking one of them is refused here.
    if (!m_pView || !statistics || !groups || !review || !m_pAdmit || !m_pRenameEdit || !card ||
        !FindChildAs<CLCButton>(root, "tuichu") || !FindChildAs<CLCButton>(root, "gaim"))
        return false;
    BindClick(root, "Button_back", this, event_selector(vqClassMgrClassDetailScene::onBackClicked), nullptr);
    BindClick(root, "jies", this, event_selector(vqClassMgrClassDetailScene::onDissolveClicked), nullptr);
    // Stays hidden until ApplyVisibility knows the user's rights, so the button does not show up
    // while the class is still loading.
    SetShown("jies", false);
    BindClick(Named("erweima"), "dianji", this, event_selector(vqClassMgrClassDetailScene::onQrCodeClicked),
              nullptr);
    // One handler serves the four rows; the kind in the user data tells it which one was clicked.
    const struct {
        const char* row;
        RowKind kind;
    } memberRows[] = {
        {"xues", kPupilRows}, {"laos", kTeacherRows}, {"tongji", kStatisticsRow}, {"fenz", kGroupsRow}};
    for (const auto& row : memberRows)
        BindClick(Named(row.row), "dianji", this,
                  event_selector(vqClassMgrClassDetailScene::onMemberRowClicked), AsUserData(row.kind));
    ShowRow(statistics, false);
    // The board row is a copy of the statistics row one row below it.
    m_pBoardRow = CLCBase::Clone(statistics);
    if (!m_pBoardRow)
        return false;
    BindClick(m_pBoardRow, "dianji", this, event_selector(vqClassMgrClassDetailScene::onBoardRowClicked),
              nullptr);
    vqClassMgrHelper::SetChildText(m_pBoardRow, "txt", GetMsgString("@class_mgr_divavu_mgr", ""));
    if (CLCBase* mark = m_pBoardRow->FindByName("new"))
        mark->removeFromParent();
    m_pView->addChild(m_pBoardRow);
    ShowRow(m_pBoardRow, false);
    // The height of the groups row is the step by which StackRows moves the rows.
    m_fRowHeight = groups->getContentSize().height;
    SetShownIn(statistics, "new", false);
    // The board row takes the review row's place and the review row goes one step down: with
    // review at 300 and a height of 80, board is at 300 and review at 220.
    m_pBoardRow->setPositionY(review->getPositionY());
    review->setPositionY(review->getPositionY() - m_fRowHeight);
    // onAdmitModeTouched flips the box itself, which lets it flip the box back when the request
    // fails.
    m_pAdmit->manualCheck = true;
    m_pAdmit->event.SetHandler(this, event_selector(vqClassMgrClassDetailScene::onAdmitModeTouched), nullptr);
    BindClick(root, "tuichu", this, event_selector(vqClassMgrClassDetailScene::onLeaveClicked), nullptr);
    SetShown("tuichu", false);
    review->setVisible(false);
    BindPanel(m_pRenamePanel, "qur", event_selector(vqClassMgrClassDetailScene::onRenameConfirmed));
    // These two panels are only hidden and given their cancel button here; no confirm handler is
    // bound.
    BindPanel(Named("tanc_yanz"), nullptr, nullptr);
    BindPanel(Named("tanc_jieshan"), nullptr, nullptr);
    BindClick(root, "gaim", this, event_selector(vqClassMgrClassDetailScene::onRenameClicked), nullptr);
    m_pRenameEdit->SetText("");
    // The card leaves the layout and serves as the pattern BuildCard clones for each head teacher.
    // The destructor releases it.
    m_pCardTemplate = CLCBase::TakeOut(card);
    return true;
}

void vqClassMgrClassDetailScene::BindPanel(CLCBase* panel, const char* confirm,
                                           SEL_EventHandler confirmHandler) {
    if (!panel)
        return;
    vqClassMgrHelper::ShowPanel(panel, false);
    // The panel travels as user data, so onPanelCancel can close whichever panel its button
    // belongs to.
    BindClick(panel, "quxiao", this, event_selector(vqClassMgrClassDetailScene::onPanelCancel), panel);
    if (confirm)
        BindClick(panel, confirm, this, confirmHandler, panel);
}

void vqClassMgrClassDetailScene::onEnter() {
    // Read before the base class runs its own onEnter, so nothing done there can change the
    // answer.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    CLCBase* codePanel = Named("tanc_yanz");
    // With the "tanc_yanz" panel open, coming back to the screen leaves its contents as they were.
    if (!m_pClass || (codePanel && codePanel->isVisible()))
        return;
    // Only the first entry asks the server. A later one redraws from the record, which also picks
    // up what a screen opened from here changed in that same record.
    if (first)
        ReloadTeachers();
    else
        refreshCounts();
    vqClassMgrHelper::SetChildTextString(m_pClass->m_strName, static_cast<CLCBase*>(rootControl), "banname");
    // An id beyond the int range is held as a negative number; the cast shows its unsigned form,
    // so -1 would read 4294967295.
    vqClassMgrHelper::SetChildTextString(std::to_string(static_cast<unsigned>(m_pClass->m_nZoneId)),
                                         static_cast<CLCBase*>(rootControl), "hao");
    m_pAdmit->SetChecked(m_pClass->m_nAdmitMode == CClassMgrClassInfo::kAdmitChecked);
    m_pAdmit->UpdateState();
    m_pSchool->m_nZoneId = m_pClass->m_nSchoolZoneId;
}

void vqClassMgrClassDetailScene::ReloadTeachers() {
    m_pClass->RequestTeacherList({this, classmgr_selector(vqClassMgrClassDetailScene::onTeachersLoaded), 0});
}

// The status is ignored here and in onSquadCount, so a failed load still reaches refreshCounts,
// which shows whatever counts the record holds.
void vqClassMgrClassDetailScene::onTeachersLoaded(int, int) {
    m_pClass->RequestSquadCount({this, classmgr_selector(vqClassMgrClassDetailScene::onSquadCount), 0});
}

void vqClassMgrClassDetailScene::onSquadCount(int, int) {
    refreshCounts();
}

void vqClassMgrClassDetailScene::refreshCounts() {
    std::string count;
    FormatRscString(&count, "@class_mgr_label_count", m_pClass->m_nStudentCount);
    vqClassMgrHelper::SetChildTextString(count, Named("xues"), "txt2");
    FormatRscString(&count, "@class_mgr_label_count", m_pClass->m_nTeacherCount);
    vqClassMgrHelper::SetChildTextString(count, Named("laos"), "txt2");
    refreshRows();
}

void vqClassMgrClassDetailScene::refreshRows() {
    std::string groups;
    FormatRscString(&groups, "@class_mgr_group_cnt", m_pClass->m_nGroupCount);
    vqClassMgrHelper::SetChildTextString(groups, Named("fenz"), "shuliang");
    // Runs on each refresh, ahead of the early return below, so it must leave rows that are
    // already in place where they are. The return needs a head teacher other than 0, so without
    // one the card is built anew each time.
    StackRows();
    // The card and the rules follow the head teacher, not every return to the screen.
    if (m_bCardBuilt && m_pClass->m_nHeadTeacherId != 0 && m_nCardOwner == m_pClass->m_nHeadTeacherId)
        return;
    m_nCardOwner = m_pClass->m_nHeadTeacherId;
    m_bCardBuilt = true;
    // The card comes first: ApplyVisibility shows and hides buttons on it, and
    // requestHeadTeacherPhone writes into it.
    BuildCard();
    ApplyVisibility();
    requestHeadTeacherPhone();
    SetShown("tuichu", m_pClass->m_bITeach);
}

// Makes room for the groups row when the user teaches the class and closes the gap when not. The
// distance between the statistics and groups rows tells which layout is in force, so a repeated
// call moves nothing twice; the tolerances absorb float rounding.
void vqClassMgrClassDetailScene::StackRows() {
    CLCBase* groups = Named("fenz");
    CLCBase* statistics = Named("tongji");
    CLCBase* review = Named("shenhe");
    CLCBase* leave = Named("tuichu");
    const float row = m_fRowHeight;
    if (m_pClass->m_bITeach) {
        ShowRow(groups, true);
        // Both rows at the same height means the groups row has no room yet. With both at 500 and
        // a height of 80, statistics goes to 420, board to 340 and review to 260; on the next call
        // the distance is 80 and the block is skipped.
        if (std::fabs(statistics->getPositionY() - groups->getPositionY()) <= 1.2f) {
            const float place = statistics->getPositionY();
            statistics->setPositionY(place - row);
            m_pBoardRow->setPositionY(place - 2 * row);
            review->setPositionY(place - 3 * row);
        }
        // Lowers the leave row only while it is less than one row below review: with review at
        // 260, 200 becomes 120, and the next call finds 140 and leaves it.
        if (review->getPositionY() - leave->getPositionY() < row)
            leave->setPositionY(leave->getPositionY() - row);
        return;
    }
    ShowRow(groups, false);
    // The way back: from 420 and 260, statistics returns to 500 and review to 340, and board lands
    // at 420, between them.
    if (std::fabs(statistics->getPositionY() - groups->getPositionY()) > 2) {
        statistics->setPositionY(statistics->getPositionY() + row);
        review->setPositionY(review->getPositionY() + row);
        m_pBoardRow->setPositionY(statistics->getPositionY() - row);
    }
}

void vqClassMgrClassDetailScene::BuildCard() {
    const int head = m_pClass->m_nHeadTeacherId;
    // The card of the previous head teacher goes first, otherwise two cards would lie on top of
    // each other.
    if (m_pCard)
        m_pCard->removeFromParent();
    // The parameter exists only around the Clone call, so the head teacher's id is there for
    // widgets made during it and not for any made later.
    SetGlobalParam("_UserNickName_Widget_UserID", GlobalParamInt(head));
    m_pCard = CLCBase::Clone(m_pCardTemplate);
    RemoveGlobalParam("_UserNickName_Widget_UserID");
    if (!m_pCard)
        return;
    vqClassMgrHelper::SetUserAvatar(m_pCard, "_userImage", head, "baiquan", "heiy");
    if (auto* name = FindChildAs<CLCText>(m_pCard, "_UserNickName")) {
        // Without a head teacher the name is blanked, so no text from the template remains.
        if (head != 0)
            name->SetNickName(head, false, "%s");
        else
            name->SetText("");
    }
    m_pView->addChild(m_pCard);
    m_pCard->setVisible(true);
    // The head teacher's id goes along as user data, so the click uses the person the card was
    // built for.
    BindClick(m_pCard, "tolmo", this, event_selector(vqClassMgrClassDetailScene::onChatClicked),
              AsUserData(head));
    if (auto* call = FindChildAs<CLCButton>(m_pCard, "dadianhua"))
        call->event.SetHandler(nullptr, nullptr, nullptr);
    BindClick(m_pCard, "zhuan", this, event_selector(vqClassMgrClassDetailScene::onTransferClicked), nullptr);
}

void vqClassMgrClassDetailScene::ApplyVisibility() {
    // The rows below fill these fields by position, so a new or moved field means changing each of
    // them; otherwise one right would silently take another's value.
    struct Look {
        bool dissolve, chat, transfer, rename, review, statistics, board;
    };
    const int me = vqClassMgrRights::GetLoginUserId();
    const bool pupilOrParent = vqClassMgrRights::IsPupilOrParentAccount();
    // Both a missing login and a class without a head teacher have the id 0; the test of me keeps
    // the two from matching.
    const bool head = me != 0 && m_pClass->m_nHeadTeacherId == me;
    // The first matching case wins. Pupils and parents come first, so the manage power does not
    // widen their view, and they keep the statistics and board rows as they are. A head teacher
    // who also has the manage power gets the head teacher's look, without a chat button to
    // himself. m_bIManage differs from the manage power only in lacking the transfer.
    Look look{};
    if (pupilOrParent)
        look = {false, true, false, false, false, Named("tongji")->isVisible(), m_pBoardRow->isVisible()};
    else if (head)
        look = {true, false, true, true, true, true, true};
    else if (vqClassMgrRights::HasClassManagePower())
        look = {true, true, true, true, true, true, true};
    else if (m_pClass->m_bIManage)
        look = {true, true, false, true, true, true, true};
    else
        look = {false, true, false, false, true, false, false};
    SetShown("jies", look.dissolve);
    SetShownIn(m_pCard, "tolmo", look.chat);
    SetShownIn(m_pCard, "zhuan", look.transfer);
    SetShown("gaim", look.rename);
    SetShown("shenhe", look.review);
    SetShown("tongji", look.statistics);
    ShowRow(m_pBoardRow, look.board);
    // True only for the last look, a teacher without management rights, whose statistics and board
    // rows are hidden. With statistics at 420, review at 260 and leave at 120 the rise is 160,
    // giving review 420 and leave 280. A second pass finds a rise of 0.
    if (!pupilOrParent && !head && !look.dissolve) {
        // The review row takes the statistics row's place, and the leave row follows it up.
        CLCBase* review = Named("shenhe");
        const float rise = Named("tongji")->getPositionY() - review->getPositionY();
        review->setPositionY(review->getPositionY() + rise);
        Named("tuichu")->setPositionY(Named("tuichu")->getPositionY() + rise);
    }
    // Without the rename button the name is centred in its row: a row 600 wide and a name 200 wide
    // give x = 200.
    if (!look.rename) {
        CLCBase* nameRow = Named("banm");
        CLCBase* name = Named("banname");
        if (nameRow && name)
            name->setPositionX((nameRow->getContentSize().width - name->getContentSize().width) * 0.5f);
    }
    // With no head teacher there is nobody to chat with, whatever the look allows. The transfer
    // button stays as the look set it.
    if (m_pClass->m_nHeadTeacherId == 0) {
        SetShownIn(m_pCard, "tolmo", false);
        SetShownIn(m_pCard, "dadianhua", false);
    }
    // The call button is never offered on this screen.
    SetShownIn(m_pCard, "dadianhua", false);
}

// True means the indicator is up and the handler has to lower it with HideWaiting. False means
// nothing was sent and no indicator was raised, so a caller that changed something beforehand must
// undo it.
bool vqClassMgrClassDetailScene::PostForm(const char* path, vqHttpParams& params, SEL_HttpResponse handler) {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    if (!client || !client->PostForm(path, this, handler, nullptr, true, &params))
        return false;
    vqClassMgrHelper::ShowWaiting(ccWHITE, ccBLACK);
    return true;
}

// Sent directly and not through PostForm, so no indicator is raised and onHeadTeacherProfile
// lowers none.
void vqClassMgrClassDetailScene::requestHeadTeacherPhone() {
    const int head = m_pClass->m_nHeadTeacherId;
    if (head == 0) {
        vqClassMgrHelper::SetChildText(m_pCard, "shouji", "");
        return;
    }
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    const std::string url = "/rest/userinfo/full/" + std::to_string(static_cast<unsigned>(head));
    if (client)
        client->Request(url.c_str(), this,
                        httpresponse_selector(vqClassMgrClassDetailScene::onHeadTeacherProfile), nullptr);
}

void vqClassMgrClassDetailScene::onHeadTeacherProfile(int status, vqHttpResponse* response, void*) {
    vqJson* reply = vqClassMgrRecord::GoodReply(status, response);
    // Without a good profile the dissolve and transfer buttons go too, even where ApplyVisibility
    // had shown them.
    if (!reply) {
        SetShown("jies", false);
        SetShownIn(m_pCard, "zhuan", false);
        SetShownIn(m_pCard, "dadianhua", false);
        return;
    }
    std::vector<vqJsonNode*>* profiles = reply->getArray("uig");
    // Only a list with exactly one object is used. Otherwise the phone text and m_strPhone stay as
    // they were.
    if (!profiles || profiles->size() != 1 || (*profiles)[0]->kind != vqJsonNode::kObject)
        return;
    m_strPhone = (*profiles)[0]->value.object->getString("phoneno", "");
    vqClassMgrHelper::SetChildTextString(m_strPhone, m_pCard, "shouji");
    // Nothing here dials: the call button stays hidden.
    SetShownIn(m_pCard, "dadianhua", false);
}

void vqClassMgrClassDetailScene::keyBackClicked() {
    onBackClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
}

bool vqClassMgrClassDetailScene::onBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

bool vqClassMgrClassDetailScene::onMemberRowClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    // Undoes AsUserData; the value is one of the RowKind constants bound in bindWidgets.
    const int kind = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    vqClassMgrScreens& screens = GetClassMgrScreens();
    CCScene* scene = nullptr;
    if (kind == kStatisticsRow) {
        scene = screens.CreateSignInStatisticsScene(m_pClass);
    } else if (kind == kGroupsRow) {
        // Only the class id is filled in; the other fields keep their defaults, unlike a selection
        // opened from a link.
        vqClassGroupSelection selection;
        selection.classId = m_pClass->m_nZoneId;
        scene = screens.CreateClassGroupScene(selection, m_pClass);
    } else {
        if (kind == kTeacherRows)
            m_pSchool->Clear();
        scene = screens.CreateMemberListScene(kind, m_pClass);
    }
    vqAppEntryFactories::PushOrTell(scene, GetRscString("@class_mgr_title", ""));
    return true;
}

bool vqClassMgrClassDetailScene::onQrCodeClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        vqAppEntryFactories::PushOrTell(GetClassMgrScreens().CreateShareScene(m_pClass, 0),
                                        GetRscString("@class_mgr_title", ""));
    return true;
}

bool vqClassMgrClassDetailScene::onBoardRowClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    vqHttpParams params;
    params.addUInt("schoolid", static_cast<unsigned>(vqClassMgrRights::GetSchoolZoneId()));
    params.addUInt("classid", static_cast<unsigned>(m_pClass->m_nZoneId));
    // The board opens only after the server has confirmed it for this class, so the click just
    // asks and onBoardOwnership does the rest. If the form can't be sent, nothing further happens.
    PostForm("/classshow/api/queryclassdeviceownstatus", params,
             httpresponse_selector(vqClassMgrClassDetailScene::onBoardOwnership));
    return true;
}

void vqClassMgrClassDetailScene::onBoardOwnership(int status, vqHttpResponse* response, void*) {
    vqClassMgrHelper::HideWaiting();
    // The URI runs only after a good reply. A failed transfer, a refusal and a URI that could not
    // be run all end in the same message.
    if (vqClassMgrRecord::GoodReply(status, response) && GetShellServices().RunURI(kBoardUri))
        return;
    GetDialogServices().ShowMsgBox("@class_mgr_divavu_not_support", nullptr,
                                   kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

bool vqClassMgrClassDetailScene::onRenameClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    vqClassMgrHelper::ShowPanel(m_pRenamePanel, true);
    // The edit takes m_strDisplayName, while the screen's title shows m_strName; the grade stands
    // apart in "nianji" and is not edited.
    m_pRenameEdit->SetText(m_pClass->m_strDisplayName.c_str());
    m_pRenameEdit->Focus();
    std::string grade;
    GetGradeName(&grade, m_pClass->m_nGrade);
    vqClassMgrHelper::SetChildTextString(grade, m_pRenamePanel, "nianji");
    return true;
}

bool vqClassMgrClassDetailScene::onRenameConfirmed(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    const std::string name = Trimmed(m_pRenameEdit->GetText());
    // A name of only spaces and tabs is empty after trimming; the panel stays open and nothing is
    // sent.
    if (name.empty()) {
        GetDialogServices().ShowMsgBox("@class_mgr_class_create_requre_name", nullptr,
                                       kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
        return true;
    }
    vqHttpParams params;
    params.addUInt("zone_id", static_cast<unsigned>(m_pClass->m_nZoneId));
    // The server gets either a number or a text, not both: if ParseClassNumber returns 7,
    // "class_no" is 7; if it returns 0, the trimmed name goes out as "custom_name".
    if (const uint32_t number = ParseClassNumber(name))
        params.addUInt("class_no", number);
    else
        params.add("custom_name", name.c_str());
    m_pClass->m_strDisplayName = name;
    PostForm("/platform/class/changeclassname", params,
             httpresponse_selector(vqClassMgrClassDetailScene::onRenamed));
    return true;
}

void vqClassMgrClassDetailScene::onRenamed(int status, vqHttpResponse* response, void*) {
    vqClassMgrHelper::HideWaiting();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    // On failure the panel stays open with the typed name, so the user can try again or cancel.
    if (!reply)
        return;
    GetDialogServices().ShowAutoClearToast(GetMsgString("@class_mgr_modify_success", ""), 0, kToastSeconds,
                                           ccWHITE, ccBLACK);
    // The reply's class data is read into the shared record, so other holders of it see the new
    // name as well. Without "class_info" the title is simply set from the name the record already
    // has.
    if (vqJson* info = reply->getObjectPath("data", "class_info", false))
        m_pClass->ParseJson(info);
    vqClassMgrHelper::SetChildTextString(m_pClass->m_strName, static_cast<CLCBase*>(rootControl), "banname");
    vqClassMgrHelper::ShowPanel(m_pRenamePanel, false);
}

bool vqClassMgrClassDetailScene::onPanelCancel(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    if (auto* panel = static_cast<CLCBase*>(userData))
        vqClassMgrHelper::ShowPanel(panel, false);
    return true;
}

bool vqClassMgrClassDetailScene::onAdmitModeTouched(int id, void*, void*, void*) {
    vqApiSvr* server = vqApp::GetApiSvr();
    // The client is checked before the box is touched, so without one the box does not change at
    // all.
    if (id != vqEvents::kClicked || !server || !server->GetApiSocket())
        return true;
    // The box changes at once and the new state is what gets sent. There are two ways back: below
    // when the form isn't sent, and in onAdmitModeSet when the request fails.
    m_pAdmit->SetChecked(!m_pAdmit->checked);
    m_pAdmit->UpdateState();
    vqHttpParams params;
    params.addUInt("zone_id", static_cast<unsigned>(m_pClass->m_nZoneId));
    params.addInt("admit_mode", m_pAdmit->checked ? CClassMgrClassInfo::kAdmitChecked
                                                  : CClassMgrClassInfo::kAdmitUnchecked);
    if (!PostForm("/platform/class/setadmitmode", params,
                  httpresponse_selector(vqClassMgrClassDetailScene::onAdmitModeSet))) {
        m_pAdmit->SetChecked(!m_pAdmit->checked);
        m_pAdmit->UpdateState();
    }
    return true;
}

void vqClassMgrClassDetailScene::onAdmitModeSet(int status, vqHttpResponse* response, void*) {
    vqClassMgrHelper::HideWaiting();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0)) {
        // Flips the box back to the mode before the tap. The record needs no undo, as it is
        // written only on success.
        m_pAdmit->SetChecked(!m_pAdmit->checked);
        m_pAdmit->UpdateState();
        return;
    }
    // Kept in the record, so the box shows the new mode on the next entry without a reload.
    m_pClass->m_nAdmitMode =
        m_pAdmit->checked ? CClassMgrClassInfo::kAdmitChecked : CClassMgrClassInfo::kAdmitUnchecked;
}

bool vqClassMgrClassDetailScene::onLeaveClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    const int me = vqClassMgrRights::GetLoginUserId();
    // A head teacher can't leave his own class and is told so without a request. The test of me
    // keeps a missing login from matching a class without a head teacher.
    if (me != 0 && m_pClass->m_nHeadTeacherId == me) {
        GetDialogServices().ShowMsgBox("@class_mgr_class_master_quit_class", nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
        return true;
    }
    // Nothing is sent yet; the request goes out from onLeaveConfirmed once the user agrees.
    GetDialogServices().ShowMsgBox("@class_mgr_quit_class", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(vqClassMgrClassDetailScene::onLeaveConfirmed));
    return true;
}

void vqClassMgrClassDetailScene::onLeaveConfirmed(int, int buttonId, void*, void*) {
    // Any answer other than OK, such as cancel, ends here without a request.
    if (buttonId != vqAnswers::kOk)
        return;
    vqHttpParams params;
    params.addUInt("zone_id", static_cast<unsigned>(m_pClass->m_nZoneId));
    PostForm("/platform/class/teacherexitclass", params,
             httpresponse_selector(vqClassMgrClassDetailScene::onLeft));
}

void vqClassMgrClassDetailScene::onLeft(int status, vqHttpResponse* response, void*) {
    vqClassMgrHelper::HideWaiting();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    // The session's zone list is read again because the user has just left one of its classes. On
    // failure the handler has already returned, so the screen stays open.
    GetSessionDataServices().ReadZoneList();
    CCDirector::sharedDirector()->popScene();
}

bool vqClassMgrClassDetailScene::onDissolveClicked(int id, void*, void*, void*) {
    // A false from StartDissolve is reported to the user as not available in this version; on true
    // nothing more is done here. onTransferClicked follows the same pattern.
    if (id == vqEvents::kClicked && !GetClassMgrScreens().StartDissolve(this, m_pClass))
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@class_mgr_title", ""));
    return true;
}

bool vqClassMgrClassDetailScene::onTransferClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked && !GetClassMgrScreens().StartTransfer(this, m_pClass))
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@class_mgr_title", ""));
    return true;
}

bool vqClassMgrClassDetailScene::onChatClicked(int id, void*, void*, void* userData) {
    const int user = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    // The order of the tests matters: the chat is opened only for a click with a real user id, and
    // the message appears only when opening it fails. An id of 0, from a card without a head
    // teacher, is ignored silently.
    if (id == vqEvents::kClicked && user != 0 && !GetChatServices().OpenChatWithUser(user))
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@class_mgr_chat", ""));
    return true;
}
