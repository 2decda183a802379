/*
 * Runs the form in which a teaching resource is written or changed, and sends it to the server.
 * init reads the global parameters and takes the layout apart; the first onEnter calls Build,
 * which puts the panels and the kinds' own rows into one sorted list. A later onEnter collects the
 * micro-lesson picked in a scene pushed on top. A save is a chain in which one step starts the
 * next: CheckForm, uploads, Register, Submit, OnSubmitReply. CheckForm sets m_nTypeMask, which the
 * later steps use to choose the kinds they send, and a failed step ends the chain with the form
 * still open.
 */
#include "features/teaching_resources/edit/vqNewRscEditScene.h"

#include "app/public/CNewRscInfo.h"
#include "app/public/CUploadFiles.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/teaching_resources/edit/CNewRscEditTypeBase.h"
#include "features/teaching_resources/home/vqNewRscScene.h"
#include "features/teaching_resources/home/vqRscNodeSearch.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <cstdlib>

using namespace cocos2d;

namespace {

const ccColor3B kMessageText = {255, 255, 255};
const ccColor3B kMessageGround = {3, 157, 149};
const ccColor3B kCaptionGrey = {128, 128, 128};
// Distance between the row orders of two kinds. The kind at index i starts at (i + 1) * 0x1000, so
// 512 at index 7 starts at 0x8000, and a kind must stay below 0x1000 rows of order to keep clear
// of the next. The form's own rows use 1 to 8 and therefore sort above the kinds.
constexpr int kKindBase = 0x1000;
constexpr int kPathOrder = 1;
constexpr int kScopeOrder = 2;
constexpr int kTitleOrder = 3;
constexpr int kNoteOrder = 4;
constexpr int kReviseOrder = 5;
// Codes passed to OnUploadEvent, which ignores other values.
constexpr int kUploadCancelled = 0;
constexpr int kUploadFailed = 2;
constexpr int kUploadDone = 3;

// The position of a name here is its index in m_panels, so the order must match PanelIndex.
constexpr const char* kPanelNames[] = {"Panel_90",      "Panel_90_0_1", "Panel_90_0_1_2", "Panel_90_0_1_2_0",
                                       "Panel_90_0",    "Panel_187",    "Panel_120",      "Panel_188",
                                       "Panel_121",     "Panel_123",    "Panel_145",      "Panel_145_0",
                                       "Panel_145_0_1", "Panel_155",    "Panel_123_0",    "Panel_43"};
enum PanelIndex { kPath, kTitle, kNote, kRevise, kSpare, kKindsCaption = 5, kKindsGap = 6, kTabs = 7 };
// The tab of each kind, in kind order.
constexpr const char* kTabNames[] = {"CheckBox_101_0",     "CheckBox_101_1_2", "CheckBox_101",
                                     "CheckBox_101_0_1_2", "CheckBox_101_0_1", "CheckBox_101_0_1_3",
                                     "CheckBox_109_0",     "CheckBox_101_1",   "CheckBox_109"};
// Form field for each level of the node path, indexed by level in Submit; it needs an entry for
// each of CKPPathInfo::kLevels.
constexpr const char* kPathFields[] = {"course", "book_version", "node_vol", "node_unit", "node_section"};

// An unknown type gives index 0, so it falls back to the first kind, 16, and the result is a
// usable index into m_tabs and kKindOrder.
int KindIndex(int type) {
    for (size_t i = 0; i < std::size(vqNewRscEditScene::kKindOrder); ++i) {
        if (vqNewRscEditScene::kKindOrder[i] == type)
            return static_cast<int>(i);
    }
    return 0;
}

CLCEdit* EditOf(CLCBase* panel) {
    return panel ? FindChildAs<CLCEdit>(panel, "TextField_167") : nullptr;
}

// Does nothing when the root or the named control is absent, so optional labels need no check by
// the caller.
void SetVisible(CLCBase* root, const char* name, bool visible) {
    if (CLCBase* control = root ? root->FindByName(name) : nullptr)
        control->setVisible(visible);
}

int UserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

}  // namespace

// A failed init is answered with release instead of autorelease, so the destructor runs at once
// and must cope with members that init had not set yet.
vqNewRscEditScene* vqNewRscEditScene::create() {
    auto* screen = new vqNewRscEditScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// Gives back the references taken by AddKind, TakePanels, AddScope and init. Uploads are cancelled
// before their batch is released, because its waiting box was given this object as callback
// target.
vqNewRscEditScene::~vqNewRscEditScene() {
    for (CNewRscEditTypeBase* kind : m_kinds)
        kind->release();
    for (CLCBase* panel : m_panels)
        CC_SAFE_RELEASE(panel);
    CC_SAFE_RELEASE(m_pScope);
    CC_SAFE_RELEASE(m_pRecord);
    if (m_pUploads) {
        m_pUploads->CancelAll();
        m_pUploads->release();
    }
}

bool vqNewRscEditScene::init() {
    auto* limit = static_cast<int*>(GetGlobalParam("LimitType"));
    // Checked before the layout is loaded, so a missing "LimitType" costs nothing. The value is
    // copied below and the caller's int is not kept, unlike the "ForceUpdate" pointer, whose byte
    // must stay valid until the save reply has been handled.
    if (!limit || !CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pList = FindChildAs<CLCListView>(root, "ListView_102");
    if (!m_pList || !m_pList->listView || !TakePanels()) {
        CCLog("resources: %s lacks its widgets", kLayout);
        return false;
    }
    if (auto* back = FindChildAs<CLCButton>(root, "Return"))
        back->event.SetHandler(this, event_selector(vqNewRscEditScene::OnReturnClicked), nullptr);
    if (auto* save = FindChildAs<CLCButton>(root, "Button_117"))
        save->event.SetHandler(this, event_selector(vqNewRscEditScene::OnSaveClicked), nullptr);
    m_bFindError = GetGlobalParam("RscIsFindError") != nullptr;
    m_pForceUpdate = static_cast<char*>(GetGlobalParam("ForceUpdate"));
    m_nLimitMask = *limit;
    m_nLimitKinds = CountRscKinds(m_nLimitMask);
    m_pRecord = static_cast<CNewRscInfo*>(GetGlobalParam("RscInfo"));
    CC_SAFE_RETAIN(m_pRecord);
    const float fontSize = static_cast<float>(StdFontSize(35));
    // A record brings its own node, so the search starts from those ids. Without one, the search
    // gets the name of a remembered section to start from instead.
    if (m_pRecord) {
        const CNewRscInfo& r = *m_pRecord;
        m_search = std::make_unique<vqRscNodeSearch>(
            vqRscSavedNode::Ids{r.course, r.book_version, r.node_vol, r.node_unit, r.node_section}, fontSize);
    } else {
        m_search = std::make_unique<vqRscNodeSearch>(kRememberSection, fontSize);
    }
    m_search->TakeSavedNode();
    return true;
}

// Takes the panels out of the loaded layout so that Build can add them as list rows in its own
// order. Returns false when the path label, a tab or one of the three text fields is missing,
// which lets Build use them without checking again.
bool vqNewRscEditScene::TakePanels() {
    auto* root = static_cast<CLCBase*>(rootControl);
    for (const char* name : kPanelNames)
        m_panels.push_back(CLCBase::TakeOut(root->FindByName(name)));
    m_pPathText = FindChildAs<CLCText>(m_panels[kPath], "Label_35_0");
    for (const char* name : kTabNames) {
        auto* tab = FindChildAs<CLCCheckButton>(m_panels[kTabs], name);
        if (!tab)
            return false;
        m_tabs.push_back(tab);
    }
    return m_pPathText && EditOf(m_panels[kTitle]) && EditOf(m_panels[kNote]) && EditOf(m_panels[kRevise]);
}

// Null when no kind of this type was kept, which includes one whose Init failed in AddKind.
CNewRscEditTypeBase* vqNewRscEditScene::GetKind(int type) const {
    for (CNewRscEditTypeBase* kind : m_kinds) {
        if (kind->GetType() == type)
            return kind;
    }
    return nullptr;
}

CLCCheckButton* vqNewRscEditScene::GetTab(int type) const {
    return m_tabs[static_cast<size_t>(KindIndex(type))];
}

void vqNewRscEditScene::onEnter() {
    CEasyScene::onEnter();
    // Set again on each entry, since a scene shown in between may have put its own list there.
    SetGlobalParam("curlistview", m_pList->listView);
    // Entering happens again after a pushed scene is popped. Building twice would add the rows a
    // second time and lose what was typed, so later entries just look for a picked micro-lesson.
    if (!m_bBuilt) {
        m_bBuilt = true;
        Build();
        return;
    }
    TakePickedMicroLesson();
}

// Fills the list in one pass. The type mask and share value must be taken from the record first,
// since AddScope reads m_nShareValue and the choice of the first tab depends on the mask.
void vqNewRscEditScene::Build() {
    m_nTypeMask = m_nLimitKinds == 1 ? m_nLimitMask : 0;
    if (m_pRecord) {
        m_nTypeMask = m_pRecord->template_type;
        m_nShareValue = m_pRecord->tag_open;
    }
    AddRow(m_panels[kPath], kPathOrder);
    if (auto* button = FindChildAs<CLCButton>(m_panels[kPath], "Button_24"))
        button->event.SetHandler(this, event_selector(vqNewRscEditScene::OnPathButton), nullptr);
    ShowPath();
    AddScope();
    m_pTitle = EditOf(m_panels[kTitle]);
    m_pNote = EditOf(m_panels[kNote]);
    AddRow(m_panels[kTitle], kTitleOrder);
    AddRow(m_panels[kNote], kNoteOrder);
    if (m_pRecord) {
        m_pTitle->SetText(m_pRecord->title.c_str());
        m_pNote->SetText(m_pRecord->note.c_str());
        m_pRevise = EditOf(m_panels[kRevise]);
        AddRow(m_panels[kRevise], kReviseOrder);
    }
    // The revision row takes order 5 when there is a record, so the caption, tabs and gap move
    // from 5, 6, 7 to 6, 7, 8.
    const int a = m_pRecord ? 6 : 5;
    AddRow(m_panels[kKindsCaption], a);
    SetUpTabs(16);
    AddRow(m_panels[kTabs], a + 1);
    AddRow(m_panels[kKindsGap], a + 2);
    vqJson content;
    if (m_pRecord) {
        // The full content wins when it is filled, and the plain content is the fallback. For a
        // new resource nothing is parsed, so the kinds find no object under their names and start
        // empty.
        const std::string& text =
            m_pRecord->content_full.empty() ? m_pRecord->content : m_pRecord->content_full;
        content.parse(text.c_str());
    }
    // Kinds are created in tab order, which makes m_kinds follow kKindOrder too.
    for (size_t i = 0; i < std::size(kKindOrder); ++i)
        AddKind(kKindOrder[i], kKindBase * static_cast<int>(i + 1),
                content.getObject(RscTypeName(kKindOrder[i]), false));
    // Opens the first kind in tab order that holds something. With 32 and 512 filled, the tab of
    // 32 is shown; if all are empty, 16 set above stays current.
    if (m_nTypeMask != 0) {
        for (CNewRscEditTypeBase* kind : m_kinds) {
            if (!kind->IsEmpty()) {
                SetUpTabs(kind->GetType());
                break;
            }
        }
    }
    ShowKinds();
    m_pList->listView->ScrollToBeginning(false);
}

void vqNewRscEditScene::AddRow(CLCBase* row, int order) {
    if (!row)
        return;
    // The row is only added here; its place is settled when LayoutList sorts by this order.
    row->SetLayoutOrder(order, 0, 0);
    row->setVisible(true);
    m_pList->listView->AddNode(row);
}

// Lays the list out again because a new path text can change the height of its row.
void vqNewRscEditScene::ShowPath() {
    m_pPathText->SetText(m_search->RangeText("@hw_item_answerstatus_unknown").c_str());
    LayoutList();
}

void vqNewRscEditScene::AddScope() {
    // The items are kept in step with the switches, as Submit matches the selected index against
    // this vector.
    m_scopeItems = vqRscShareScope::Offered(m_nShareValue, m_pRecord);
    m_pScope = CLCSwitchs::create();
    m_pScope->retain();
    m_pScope->InitSwitchs(true, m_pList->listView->getViewSize().width);
    m_pScope->SetCaption("@rsc_share_title", false, static_cast<float>(StdFontSize(35)), kCaptionGrey);
    for (const vqRscShareScope::Item& item : m_scopeItems)
        m_pScope->AddItem(GetRscString(item.label, ""), item.selected, item.value);
    // A published nationwide resource keeps its scope.
    m_pScope->interactive = !(m_nShareValue == vqRscShareScope::kNational && m_pRecord &&
                              m_pRecord->template_state == CNewRscInfo::kReadyState);
    AddRow(m_pScope, kScopeOrder);
}

// Makes one tab current and refreshes all of them, but does not touch the kinds' rows; ShowKinds
// must follow when the current kind changes. A value of 0 means the first kind, 16.
void vqNewRscEditScene::SetUpTabs(int current) {
    m_nCurrentKind = current != 0 ? current : 16;
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        CLCCheckButton* tab = m_tabs[i];
        const bool on = kKindOrder[i] == m_nCurrentKind;
        // The checked state is set by this method alone, so that exactly one tab is on.
        tab->manualCheck = true;
        tab->SetChecked(on);
        SetVisible(tab, "Label", on);
        SetVisible(tab, "Label_0", !on);
        // The kind's type travels as the handler's user data and is cast back in OnTabClicked.
        tab->event.SetHandler(this, event_selector(vqNewRscEditScene::OnTabClicked),
                              reinterpret_cast<void*>(static_cast<intptr_t>(kKindOrder[i])));
    }
}

bool vqNewRscEditScene::OnTabClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    const int type = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    if (type != m_nCurrentKind) {
        SetUpTabs(type);
        ShowKinds();
    } else {
        // A click on the current tab still resets the tabs, so it cannot end up unchecked, but the
        // rows need no new layout.
        SetUpTabs(type);
    }
    return true;
}

// Shows the rows of one kind and hides the others, whose contents stay in place and are still
// saved. The lookup through KindIndex turns an unknown current kind into 16, so the list is not
// left without a kind.
void vqNewRscEditScene::ShowKinds() {
    for (CNewRscEditTypeBase* kind : m_kinds)
        kind->Show(kind->GetType() == kKindOrder[KindIndex(m_nCurrentKind)]);
    LayoutList();
}

// Sorting has to come before the layout, since rows are appended as they are made. A row that a
// kind adds later, such as a picked micro-lesson, would otherwise stand below the rows of kinds
// with higher orders.
void vqNewRscEditScene::LayoutList() {
    m_pList->listView->SortCells(CompareControlOrder);
    m_pList->listView->Relayout(0);
}

// A kind that cannot be created or initialised is left out and its tab shows no rows. The retain
// matches the release in the destructor.
bool vqNewRscEditScene::AddKind(int type, int orderBase, vqJson* content) {
    CNewRscEditTypeBase* kind = CNewRscEditTypeBase::CreateForType(type);
    if (!kind || !kind->Init(m_pList->listView, type, orderBase, content))
        return false;
    // Only problem kinds can ask for a micro-lesson. The captureless lambda gets the screen back
    // through its first argument.
    if (auto* problem = dynamic_cast<CNewRscEditProblem*>(kind)) {
        problem->SetPickHandler(this, [](CCObject* editor, CNewRscEditProblem* which) {
            return static_cast<vqNewRscEditScene*>(editor)->PickMicroLesson(which);
        });
    }
    kind->retain();
    m_kinds.push_back(kind);
    return true;
}

bool vqNewRscEditScene::OnReturnClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    CCDirector::sharedDirector()->popScene();
    return true;
}

// Textbook node

bool vqNewRscEditScene::OnPathButton(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    m_search->Open([this](int result) { OnPathChosen(result); });
    return true;
}

void vqNewRscEditScene::OnPathChosen(int result) {
    if (result != CLCKPFilter::kConfirmed)
        return;
    // Only a new resource's node is remembered; the search holds no section for a modified one.
    m_search->TakeChosenNode();
    m_search->TakeSavedNode();
    ShowPath();
}

// Micro-lesson pick

bool vqNewRscEditScene::PickMicroLesson(CNewRscEditProblem* kind) {
    // An answer an earlier pick left behind is not this pick's.
    if (auto* stale = static_cast<CCObject*>(GetGlobalParam("SelectedRsc")))
        stale->release();
    for (const char* name : {"SelectedRsc", "SelectRscCanceled", "RscTypeName"})
        RemoveGlobalParam(name);
    // These parameters are set just for the creation of the home and removed right after it, even
    // when it fails, so that a home opened later for browsing does not act as a picker.
    SetGlobalParam("RscSpecialType", reinterpret_cast<void*>(intptr_t{kMicroLessonKind}));
    SetGlobalParam("RscLimitType", reinterpret_cast<void*>(intptr_t{kMicroLessonKind}));
    SetGlobalParam("SelectRsc", reinterpret_cast<void*>(intptr_t{1}));
    vqNewRscScene* home = vqNewRscScene::create();
    for (const char* name : {"RscSpecialType", "RscLimitType", "SelectRsc"})
        RemoveGlobalParam(name);
    if (!home)
        return false;
    CCScene* scene = CCScene::create();
    scene->addChild(home);
    // Remembered so that TakePickedMicroLesson knows which kind asked; it is set only once the
    // home exists, so a failed opening leaves no kind waiting.
    m_pWaitingKind = kind;
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

// The waiting kind and the parameters are cleared before anything is checked, so a cancelled pick
// leaves nothing behind for the next entry.
void vqNewRscEditScene::TakePickedMicroLesson() {
    CNewRscEditProblem* kind = m_pWaitingKind;
    m_pWaitingKind = nullptr;
    auto* picked = static_cast<CNewRscInfo*>(GetGlobalParam("SelectedRsc"));
    for (const char* name : {"SelectedRsc", "SelectRscCanceled", "RscTypeName"})
        RemoveGlobalParam(name);
    if (!picked)
        return;
    if (kind) {
        // The picked title is only a default: a title the teacher has already typed is kept.
        if (!picked->title.empty() && m_pTitle->IsEmpty())
            m_pTitle->SetText(picked->title.c_str());
        kind->AddFromResource(picked);
        LayoutList();
    }
    // "SelectedRsc" carries a reference that passes to the reader, so it is released here even
    // when no kind was waiting.
    picked->release();
}

// Save

void vqNewRscEditScene::Tell(const char* key) {
    ShowTouchClearMsg(GetMsgString(key, ""), kMessageText, kMessageGround, nullptr, nullptr);
}

// Recomputes the mask from what the kinds hold now, replacing the one Build took from the record.
// With 16 and 512 filled it becomes 528. Only the first fault is told, in the order node, no
// content, empty part, revision note.
bool vqNewRscEditScene::CheckForm() {
    m_nTypeMask = 0;
    for (CNewRscEditTypeBase* kind : m_kinds)
        m_nTypeMask |= kind->IsEmpty() ? 0 : kind->GetType();
    bool emptyPart = false;
    // A kind that is wholly empty is left out of the mask and is no fault; only a kind with some
    // content can fail for an empty part.
    for (CNewRscEditTypeBase* kind : m_kinds)
        emptyPart = emptyPart || ((m_nTypeMask & kind->GetType()) && kind->HasEmptyPart());
    const char* fault = m_search->Path().levels[0].id == -1                  ? "@test_edit_nokp"
                        : m_nTypeMask == 0                                   ? "@rsc_edit_empty"
                        : emptyPart                                          ? "@rsc_edit_content_empty"
                        : m_pRevise && m_pRevise->IsEmpty() && !m_bFindError ? "@rsc_edit_revise_empty"
                                                                             : nullptr;
    if (fault)
        Tell(fault);
    return !fault;
}

// Each save starts a fresh batch after cancelling the one before. Returning true means that the
// click was handled, not that the save succeeded.
bool vqNewRscEditScene::OnSaveClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    if (!CheckForm())
        return true;
    if (m_pUploads) {
        m_pUploads->CancelAll();
        m_pUploads->release();
    }
    m_pUploads = new CUploadFiles();
    for (CNewRscEditTypeBase* kind : m_kinds) {
        // A picked file that is gone or cannot be prepared stops the save, and the teacher hears why.
        if (!kind->AddUploads(m_pUploads)) {
            ShowTouchClearMsgBox(GetMsgString("@msg_uploadingrscfail", ""), 1, nullptr, nullptr, kMessageText,
                                 kMessageGround);
            return true;
        }
    }
    // With no file to send there would be no upload event to continue the save, so it goes on
    // directly.
    if (m_pUploads->Tasks().empty()) {
        Register();
        return true;
    }
    m_pUploads->SetWaitingBox(this, uploadbox_selector(vqNewRscEditScene::OnUploadEvent), nullptr, true);
    m_pUploads->StartAll();
    return true;
}

// Only the done code continues the save. After a cancel or a failure nothing is registered or
// sent, and the teacher can press save again.
void vqNewRscEditScene::OnUploadEvent(int code, void*) {
    vqDialogServices& dialogs = GetDialogServices();
    if (code == kUploadCancelled && m_pUploads) {
        m_pUploads->CancelAll();
    } else if (code == kUploadFailed) {
        dialogs.HideWaitingBox();
        ShowTouchClearMsgBox(GetMsgString("@msg_uploadingrscfail", ""), 1, nullptr, nullptr, kMessageText,
                             kMessageGround);
    } else if (code == kUploadDone) {
        dialogs.HideWaitingBox();
        Register();
    }
}

// Registers the documents of the filled kinds before the resource is sent. Without documents it
// goes straight to Submit; otherwise Submit waits for OnRegisterReply.
void vqNewRscEditScene::Register() {
    m_docPaths.clear();
    for (CNewRscEditTypeBase* kind : m_kinds) {
        if (m_nTypeMask & kind->GetType())
            kind->CollectDocPaths(m_docPaths);
    }
    if (m_docPaths.empty()) {
        Submit();
        return;
    }
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    std::string joined;
    // Joins the paths with commas and no trailing one: "a" and "b" become "a,b".
    for (const std::string& path : m_docPaths)
        joined += (joined.empty() ? "" : ",") + path;
    vqHttpParams form;
    form.add("res_id", joined.c_str());
    if (client->PostForm("/rest/resource/register.ashx", this,
                         httpresponse_selector(vqNewRscEditScene::OnRegisterReply), nullptr, true, &form))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void vqNewRscEditScene::OnRegisterReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    if (CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        Submit();
}

// Builds the summary and content fields. The strings are kept in members because UpdateRecord
// copies them into the record once the server has accepted them.
void vqNewRscEditScene::AddContentFields(vqHttpParams& form) {
    vqJson content;
    vqJson summary;
    for (CNewRscEditTypeBase* kind : m_kinds) {
        if (!(m_nTypeMask & kind->GetType()))
            continue;
        kind->SaveToJson(&content, RscTypeName(kind->GetType()));
        // Only one video goes into the summary. Once a kind has written it, the later kinds are no
        // longer asked, so the first video in tab order wins.
        CLCVideo* video = summary.getObject("video", false) ? nullptr : kind->GetVideoControl();
        if (video && video->SaveToJson(&summary, "video"))
            form.add("video_id", video->rsc.c_str());
    }
    // The summary is an object, empty without a video.
    m_strSummary.clear();
    if (!summary.getObject("video", false) || !summary.toString(&m_strSummary))
        m_strSummary = "{}";
    form.add("summary", m_strSummary.c_str());
    m_strNote = m_pNote->GetText();
    // The note is stored inside the content, and the key is omitted when there is no note.
    if (!m_strNote.empty())
        content.setStdString("note", m_strNote);
    m_strContent.clear();
    content.toString(&m_strContent);
    form.add("content", m_strContent.c_str());
}

// Three requests share these fields: a new resource, a modification and an auditor's correction.
// They differ in address and in how the template id is sent, as a form field for a correction and
// in the address for a modification.
void vqNewRscEditScene::Submit() {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    vqHttpParams form;
    const CKPPathInfo& path = m_search->Path();
    for (int level = 0; level < CKPPathInfo::kLevels; ++level) {
        // Levels not chosen have a negative id and are not sent, so a path ending at the book
        // version sends just the first two fields.
        if (path.levels[level].id >= 0)
            form.addInt(kPathFields[level], path.levels[level].id);
    }
    form.addInt("template_type", m_nTypeMask);
    form.addInt("template_sub_type", 0);
    m_strTitle = m_pTitle->GetText();
    form.add("title", m_strTitle.c_str());
    const int chosen = m_pScope->GetSelectedIndex();
    // Copies the switch's choice into the items first, since Submitted works out the scope value
    // from their selected flags.
    for (size_t i = 0; i < m_scopeItems.size(); ++i)
        m_scopeItems[i].selected = static_cast<int>(i) == chosen;
    m_nSentScope = vqRscShareScope::Submitted(m_scopeItems, m_nShareValue);
    form.addInt("tag_open", m_nSentScope);
    AddContentFields(form);
    std::string url = "/rest/hwtemplate/addtemplate.ashx";
    if (m_bFindError && m_pRecord) {
        form.addInt("template_id", m_pRecord->template_id);
        url = "/rest/hwtemplate/foolish/revise";
    } else if (m_pRecord) {
        const std::string revise = m_pRevise ? m_pRevise->GetText() : "";
        if (!revise.empty())
            form.add("revise_note", revise.c_str());
        form.addInt("client_ver", vqApp::GetClientVersion());
        form.addInt("node_id", m_pRecord->node_id);
        url = "/rest/hwtemplate/modifytemplate.ashx?template_id=" + std::to_string(m_pRecord->template_id);
    }
    if (client->PostForm(url.c_str(), this, httpresponse_selector(vqNewRscEditScene::OnSubmitReply), nullptr,
                         true, &form))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

// A reply that fails the check leaves the form open and the record untouched. After success the
// screen closes only when the message is dismissed, through OnSavedMessageClosed.
void vqNewRscEditScene::OnSubmitReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    if (m_pForceUpdate)
        *m_pForceUpdate = 1;
    std::string message;
    if (m_pRecord) {
        UpdateRecord(reply);
        if (m_pForceUpdate)
            *m_pForceUpdate = 0;
        CCLog("NewRscModify::RscID::%d === ModifyUserID::%d", m_pRecord->template_id, UserId());
        FormatRscMsg(message, "@rsc_modify_success");
    } else {
        CCLog("NewRscPublish === PublishUserID::%d", UserId());
        FormatRscMsg(message, "@rsc_edit_success");
    }
    ShowTouchClearMsg(message.c_str(), kMessageText, kMessageGround, this,
                      event_selector(vqNewRscEditScene::OnSavedMessageClosed));
}

// Brings the caller's record in line with what was just sent, so it shows the new state without
// being loaded again here. It relies on the strings that Submit and AddContentFields stored.
void vqNewRscEditScene::UpdateRecord(vqJson* reply) {
    CNewRscInfo& record = *m_pRecord;
    const CKPPathInfo& path = m_search->Path();
    int* levels[] = {&record.course, &record.book_version, &record.node_vol, &record.node_unit,
                     &record.node_section};
    // Writes all levels, including negative ids, so that a deeper level of the old node does not
    // survive.
    for (int level = 0; level < CKPPathInfo::kLevels; ++level)
        *levels[level] = path.levels[level].id;
    record.template_type = m_nTypeMask;
    record.template_sub_type = 0;
    record.title = m_strTitle;
    record.note = m_strNote;
    record.summary = m_strSummary;
    record.content = m_strContent;
    // Build prefers content_full over content, so the old full text would hide the new content if
    // it stayed.
    record.content_full.clear();
    ++record.cnt_revise;
    record.revise_user_id = UserId();
    // A reply whose message is no number keeps the time the record had.
    const char* msg = reply->getString("msg", "");
    char* end = nullptr;
    const long long time = std::strtoll(msg, &end, 10);
    // The whole message must be digits to count: "1700000000" is taken, while "" stops at its
    // start and "12ab" stops at the "a", and both are ignored.
    if (end && end != msg && *end == '\0')
        record.revise_time = time;
    record.NormalizeContent();
    record.reload = true;
}

bool vqNewRscEditScene::OnSavedMessageClosed(int, void*, void*, void*) {
    CCDirector::sharedDirector()->popScene();
    return true;
}

// Puts the resource's display name into the message for the key; the returned reference is the
// caller's own string.
std::string& vqNewRscEditScene::FormatRscMsg(std::string& out, const char* key) {
    FormatMsgString(&out, key, GetRscString("@rsc_show_rscname", ""));
    return out;
}
