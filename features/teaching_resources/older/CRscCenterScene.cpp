/*
 * Runs the resource centre screen: one page per kind of resource, with a filter bar, node picker
 * and count label that the pages share. init reads the global parameters left by the opener, since
 * they decide the buttons, the title and the refresh name. The first onEnter makes sure the user's
 * masters are known and then builds the pages, at once or when the reply arrives; a later onEnter
 * applies what the viewer left behind. Pages are refreshed by clearing their loaded flag. The send
 * button leads to the editor directly or through a menu, depending on limitType.
 */
#include "features/teaching_resources/older/CRscCenterScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Layout.h"
#include "features/teaching_resources/older/CBeiKeInfo.h"
#include "features/teaching_resources/older/CRscCenterView.h"
#include "features/teaching_resources/older/vqOlderRscScreens.h"
#include "features/teaching_resources/older/vqRscCentreFilters.h"
#include "features/teaching_resources/older/vqRscMastersRequest.h"
#include "features/teaching_resources/older/vqRscPersonPage.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCSelectKPBase.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/popups/CNodeSelect.h"
#include "ui/widgets/popups/CPopNode.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

using namespace cocos2d;

namespace {

// The bits 4096 and 512 of kPageKinds together.
constexpr int kVideoPair = 0x1200;
// The sum 16 + 32 + 64 + 128 + 256 + 2048 + 4096 of kPageKinds, the same 6640 that the first entry
// of kNewKinds offers. The bits 512, 1024 and 0x20000 are left out.
constexpr int kOneKindEditors = 0x19F0;
constexpr size_t kMaxIds = 200;
const ccColor3B kCountColour = {128, 128, 128};

// The kinds are single bits, so a limit can combine several of them in one int.
const std::pair<const char*, int> kPageKinds[] = {
    {"@rsc_type_jiaoan", 16}, {"@rsc_type_kejian", 32},    {"@rsc_type_sucai", 64},  {"@rsc_type_yuxi", 128},
    {"@rsc_type_zuoye", 256}, {"@rsc_type_shijuan", 2048}, {"@rsc_type_liti", 4096}, {"@rsc_type_weike", 512},
    {"@rsc_type_luke", 1024}, {"@rsc_type_beike", 0x20000}};
// The menu in OnSendButton shows these in this order, and OnNewMenuChosen finds the kind by its
// index here.
const std::pair<const char*, int> kNewKinds[] = {
    {"@rsc_new_normal", 6640}, {"@rsc_new_weike", 512}, {"@rsc_new_luke", 1024}};

// The number travels as the pointer value itself, so a null parameter and a stored 0 both read as
// 0. Parameters that hold an address must not be read this way.
int ParamInt(const char* name) {
    return static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam(name)));
}

bool IsPupilOrParent() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user && (user->m_nUserRole == 1 || user->m_nUserRole == 2);
}

void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

// A limit of one editable kind (or of kinds that one editor makes) opens that editor without asking.
bool OpensEditorAtOnce(int limit) {
    // A limit of 48 (16 and 32) has no bit outside the mask and opens at once. 528 (16 and 512)
    // leaves 512 over, so the menu asks. 0 means no limit and asks as well.
    return limit == 512 || limit == 1024 || limit == 2048 || limit == 4096 ||
           (limit != 0 && (limit & ~kOneKindEditors) == 0);
}

}  // namespace

CCScene* CRscCenterScene::scene() {
    CRscCenterScene* screen = create();
    CCScene* scene = screen ? CCScene::create() : nullptr;
    if (scene)
        scene->addChild(screen);
    return scene;
}

CRscCenterScene::CRscCenterScene() = default;

CRscCenterScene::~CRscCenterScene() {
    // Requests name this screen as their target, so a reply must not arrive after it is gone.
    vqApp::CancelRequestsOf(this);
    // The parameter points into this object and has to go with it, but only if it is still ours:
    // another centre may have registered its own flag under the same name since.
    if (GetGlobalParam(m_refreshName) == &m_refreshFlag)
        RemoveGlobalParam(m_refreshName);
    CC_SAFE_RELEASE(m_filterBar);
    CC_SAFE_RELEASE(m_nodePicker);
    CC_SAFE_RELEASE(m_countLabel);
}

void CRscCenterScene::ReadParams() {
    vqSessionDataServices& session = GetSessionDataServices();
    isReviewer = session.GetBizModRole(kReviewModule) != 0 || session.GetFirstPowerZone(kAppId, false) == 0;
    specialSchoolId = ParamInt("special_school_id");
    specialUserId = ParamInt("special_user_id");
    specialType = ParamInt("RscSpecialType");
    limitType = ParamInt("RscLimitType");
    selectMode = GetGlobalParam("SelectRsc") != nullptr;
    // Both values must be exactly this pair; a limit with further kinds does not turn the video
    // mode on.
    showVideo = specialType == kVideoPair && limitType == kVideoPair;
    // The string is copied, so the opener's one need not outlive this call.
    if (auto* section = static_cast<std::string*>(GetGlobalParam("RscSaveSection"));
        section && !section->empty())
        m_nodeSaveKey = *section;
    // Copies at most the first 200 ids: of 250 given, the last 50 are dropped.
    if (auto* ids = static_cast<std::vector<int>*>(GetGlobalParam("RscIDList")))
        idList.assign(ids->begin(), ids->begin() + static_cast<long>(std::min(ids->size(), kMaxIds)));
}

bool CRscCenterScene::init() {
    // Must come first: the choices below rest on the ids, the reviewer state and the list it fills
    // in.
    ReadParams();
    useTabBar = false;
    tabKey = "rsccenter_default_view";
    const bool special = specialSchoolId != 0 || specialUserId != 0;
    // Creating is offered only in the general centre, and not to roles 1 and 2, to an opener that
    // set "RscRef" or for a fixed list of ids. Search is nested inside, so a reviewer loses it
    // under the same conditions.
    if (!special && !GetGlobalParam("RscRef") && !IsPupilOrParent() && idList.empty()) {
        buttonOrder.push_back(kSend);
        if (isReviewer)
            buttonOrder.push_back(kSearch);
    }
    if (specialUserId != 0)
        buttonOrder.push_back(kMore);
    // The centre of one school or user registers under a name of its own, so it does not replace
    // the flag of a general centre that is still open. Whoever changes the flag makes the next
    // onEnter refresh the pages.
    m_refreshName = special ? "ForceUpdateSelf" : "ForceUpdate";
    SetGlobalParam(m_refreshName, &m_refreshFlag);
    // The tab settings and button order are filled in before the base class sets itself up.
    if (!CMultiViewScene::init())
        return false;
    if (!special) {
        SetTitle(GetRscString("@rsc_title", ""));
        return true;
    }
    // With both ids set, the user's name wins over the school's.
    const std::string name = specialUserId != 0
                                 ? GetNameServices().GetDisplayName(specialUserId, false, true, nullptr)
                                 : GetNameServices().GetDisplayName(specialSchoolId, true, true, nullptr);
    std::string title;
    FormatRscString(&title, "@rsc_title_special", name.c_str());
    SetTitle(title.c_str());
    return true;
}

void CRscCenterScene::onEnter() {
    // The scene is entered again whenever a screen pushed over it closes; only the first time are
    // the pages built.
    if (!m_entered) {
        m_entered = true;
        CMultiViewScene::onEnter();
        if (GetSessionDataServices().EnsureResourceMasters())
            BuildPages();
        else if (!vqRscMastersRequest::Send(this, httpresponse_selector(CRscCenterScene::OnMastersReply)))
            BuildPages();
        return;
    }
    // Done before the base class enters, so that it already meets the cleared loaded flags.
    ApplyViewerOutcome();
    CMultiViewScene::onEnter();
}

// A failed reply (its message shown) builds the pages all the same, as for a user who masters no node:
// otherwise a lost connection would leave the centre empty until it is opened again.
void CRscCenterScene::OnMastersReply(int status, vqHttpResponse* response, void*) {
    vqRscMastersRequest::TakeReply(status, response);
    BuildPages();
}

void CRscCenterScene::BuildPages() {
    // A second call must not add the tabs twice.
    if (m_pagesBuilt)
        return;
    m_pagesBuilt = true;
    for (const auto& [title, kind] : kPageKinds)
        AddPage(title, kind, nullptr);
    // The headers have to exist before the pages, because CreatePage hands them on. A fixed list
    // of ids has nothing to filter and gets none.
    if (idList.empty())
        MakeHeaders();
    CreatePages(-1);
}

void CRscCenterScene::MakeHeaders() {
    const float fontSize = static_cast<float>(StdFontSize(30));
    int type = specialType;
    // The saved type is used only when the opener fixed neither a type nor a limit; without
    // settings it is 0.
    if (type == 0 && limitType == 0) {
        vqJson* settings = vqApp::GetUserSettings();
        type = settings ? settings->getChildInt("rsc", "type", 0) : 0;
    }
    m_filterBar = CLCClickList::create();
    // create returns an autoreleased object, so the scene takes its own reference here and gives
    // it back in the destructor. The same holds for the picker and the label.
    m_filterBar->retain();
    m_filterBar->Init(fontSize, mainSize.width);
    // The row's position tells vqRscCentreFilters::Text which filter it is, and the number is both
    // the starting choice and the data stored with the item. A new row has to keep this order.
    const std::pair<const char*, int> rows[] = {
        {"@rsc_type_title", type}, {"@rsc_sort", 0}, {"@rsc_share_title", 3}, {"@rsc_other_title", 1}};
    // The last row is left out in the centre of one school or user, unless a reviewer looks at it.
    const bool withListKind = isReviewer || (specialSchoolId == 0 && specialUserId == 0);
    for (int row = 0; row < (withListKind ? 4 : 3); ++row) {
        const std::string text = vqRscCentreFilters::Text(row, rows[row].second);
        m_filterBar->AddItem(GetRscString(rows[row].first, ""), text.c_str(), 1, AsData(rows[row].second));
    }
    m_nodePicker = CLCSelectKPBase::CreateForSelect(m_nodeSaveKey.c_str(), -1, fontSize);
    if (m_nodePicker) {
        m_nodePicker->retain();
        m_nodePicker->ResetAllLabel();
        m_nodePicker->SetLayoutWidth(mainSize.width);
    }
    m_countLabel = CLCText::create();
    m_countLabel->retain();
    m_countLabel->InitText(GetRscString("@rsc_all_count_def", ""), fontSize, 0, kCountColour, mainSize.width);
}

CCNode* CRscCenterScene::CreatePage(int, int, vqJson*) {
    CRscCenterView* view = CRscCenterView::create();
    if (!view)
        return nullptr;
    // The limits go in before Setup, so that it runs with the page's final values.
    view->specialSchoolId = specialSchoolId;
    view->specialUserId = specialUserId;
    view->limitType = limitType;
    view->selectMode = selectMode;
    view->showVideo = showVideo;
    view->idList = idList;
    view->setPosition(mainPosition);
    // The address of m_pages is passed, not a copy, so an early page also sees the pages added
    // after it. A page whose Setup fails never enters the list.
    if (!view->Setup(mainSize, isReviewer, m_filterBar, m_nodePicker, m_countLabel, &m_pages))
        return nullptr;
    m_pages.push_back(view);
    return view;
}

CRscCenterView* CRscCenterScene::CurrentView() const {
    // Null when there is no current page or it is of another class; callers have to check.
    return dynamic_cast<CRscCenterView*>(GetCurrentPage());
}

std::vector<CRscCenterView*> CRscCenterScene::Views() const {
    return m_pages;
}

// What the viewer left: a changed top mark, "next" or a deletion, and the refresh flag; each applied once.
void CRscCenterScene::ApplyViewerOutcome() {
    if (GetGlobalParam("RscSetTopId")) {
        // The sign is dropped because only the record matters here. The value has to be read
        // before the parameter is removed, and removing it keeps the next entry from applying it
        // again.
        const int id = std::abs(ParamInt("RscSetTopId"));
        RemoveGlobalParam("RscSetTopId");
        for (CRscCenterView* view : Views()) {
            if (CBeiKeInfo* record = view->FindRecord(id))
                record->RedrawTopMark();
        }
    }
    bool refresh = m_refreshFlag != 0;
    if (GetGlobalParam("RscGotoNext")) {
        const int next = ParamInt("RscGotoNext");
        RemoveGlobalParam("RscGotoNext");
        CBeiKeInfo* following = nullptr;
        for (CRscCenterView* view : Views()) {
            // The sign carries the meaning: 57 asks for the record after 57, while -57 removes
            // record 57 and continues with the one RemoveRecord returns. The loop goes on after a
            // hit, because a deleted record must leave the other pages too; the first hit is the
            // one opened.
            CBeiKeInfo* found = next > 0   ? view->NextRecord(next)
                                : next < 0 ? view->RemoveRecord(-next)
                                           : nullptr;
            following = following ? following : found;
        }
        if (following) {
            // Kind 0 opens the whole resource, whatever was tapped on that record before.
            following->clickedKind = 0;
            following->LoadAndOpen();
            // The next resource opens right away, so the refresh is only put off: m_refreshFlag
            // keeps its value, and a later return to this screen picks it up.
            refresh = false;
        } else if (next > 0) {
            CloseCurrentPopNode();
            GetDialogServices().ShowMsgBox(GetMsgString("@rsc_next_end", ""), nullptr, kMsgBoxOk, nullptr,
                                           nullptr);
        } else {
            // After a deletion with nothing to continue with, the pages are reloaded even if
            // nobody set the flag.
            refresh = true;
        }
    }
    if (refresh) {
        ResetPages(false);
        m_refreshFlag = 0;
    }
}

void CRscCenterScene::ResetPages(bool currentOnly) {
    for (CRscCenterView* view : Views()) {
        // This only marks the page as out of date; it sends no request itself.
        if (!currentOnly || view == CurrentView())
            view->loaded = false;
    }
}

void CRscCenterScene::OnSendButton(CCObject* sender, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    // A limit that leaves no choice of editor skips the menu.
    if (OpensEditorAtOnce(limitType)) {
        OpenEditor(limitType);
        return;
    }
    CLabelSelect* menu = CLabelSelect::create();
    for (const auto& [text, kind] : kNewKinds)
        menu->AddLabel(text, kind);
    menu->SetHandlerRetained(this, event_selector(CRscCenterScene::OnNewMenuChosen), nullptr);
    // The menu opens beside the button: the whole screen as its anchor leaves it no room to show in.
    auto* button = dynamic_cast<CCNode*>(sender);
    menu->Show(button ? button : this, ccc3(64, 64, 64), 255);
}

bool CRscCenterScene::OnNewMenuChosen(int id, void* menu, void*, void*) {
    auto* select = static_cast<CNodeSelect*>(menu);
    // The index counts the labels as OnSendButton added them. It is checked against the table,
    // since a missing menu gives -1.
    const int index = select ? select->GetSelectedIndex() : -1;
    if (id == CNodeSelect::kChosen && index >= 0 && index < static_cast<int>(std::size(kNewKinds)))
        OpenEditor(kNewKinds[index].second);
    return true;
}

// The editor reads the kinds it may make through "LimitType" while it is made; no "RscInfo": a new one.
bool CRscCenterScene::OpenEditor(int typeBits) {
    // An "RscInfo" left by an earlier viewer would make the editor take up that resource instead
    // of a new one.
    RemoveGlobalParam("RscInfo");
    // "LimitType" holds an address, unlike the numbers ParamInt reads, so the value sits in a
    // member. The parameter is needed only while the editor is made and is removed on success and
    // failure alike.
    m_newKind = typeBits;
    SetGlobalParam("LimitType", &m_newKind);
    const vqOlderRscScreens::Factory& editor = vqOlderRscScreens::Get().resourceEditor;
    cocos2d::CCLayer* screen = editor ? editor() : nullptr;
    RemoveGlobalParam("LimitType");
    CCScene* scene = screen ? CCScene::create() : nullptr;
    if (!scene) {
        TellNotReady();
        return false;
    }
    scene->addChild(screen);
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

void CRscCenterScene::OnSearchButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    // Only the page in front searches again; the others keep their lists.
    ResetPages(true);
    if (CRscCenterView* view = CurrentView()) {
        view->loaded = true;
        view->Load(true);
    }
}

void CRscCenterScene::OnMoreButton(CCObject*, int event) {
    // The person page needs a user id, and the button is added only when there is one.
    if (event != ui::TOUCH_EVENT_ENDED || specialUserId == 0)
        return;
    vqRscPersonPage::Open(specialUserId);
}
