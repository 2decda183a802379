/*
 * Runs the user picker from creation to the handing over of the choice. A factory stores the
 * opener or the preset user, and the first onEnter derives the mode from them and builds list,
 * search bar, tag panel and result panel. The chosen ids live in m_pSearch; the check boxes are a
 * separate mark per row, set through MarkRows. Confirming branches by mode: label modes hand the
 * ids straight to the opener, the others send a request whose callback, set in init, ends in
 * Complete. Since building can stop early, m_pSearch may be null, and entry points test for it.
 */
#include "features/contacts/picker/vqFriendSelectUserScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqSpaceCodeDialog.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/Widget.h"
#include "features/contacts/labels/vqFriendSelectLabelUserScene.h"
#include "features/contacts/picker/vqFriendLabelTagPanel.h"
#include "features/contacts/picker/vqFriendSearchListView.h"
#include "features/contacts/picker/vqLabelPickRecord.h"
#include "features/contacts/picker/vqPickMode.h"
#include "features/contacts/picker/vqPickerRequest.h"
#include "features/contacts/picker/vqSelectUserSearchPanel.h"
#include "features/contacts/picker/vqZoneChangeRequest.h"
#include "features/contacts/vqContactScreens.h"
#include "features/contacts/vqFriendListView.h"
#include "features/contacts/vqFriendObject.h"
#include "features/contacts/vqFriendPanelItem.h"
#include "features/contacts/vqFriendQuickBar.h"
#include "features/contacts/vqNamedLayout.h"
#include "features/contacts/vqPopOwnScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqNodeGeometry.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqTextUtilities.h"
#include "ui/widgets/base/CLCBaseLayer.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <cstdio>
#include <utility>

using namespace cocos2d;

namespace {

// In cocos2d a lower priority number is offered touches first, so the quick bar at -100 comes
// before the list at -10.
constexpr int kListPriority = -10;
constexpr int kBarPriority = -100;
constexpr int kOkButton = 1000;
constexpr float kTagsCloseSeconds = 0.4f;
// The two roles that StartGroupCreation turns away.
constexpr int kPupilRole = 1;
constexpr int kParentRole = 2;
// The kind of a chat screen's pick: a new group.
constexpr int kNewGroupKind = 2;

}  // namespace

// If init fails the screen is deleted directly, since it has not yet entered the autorelease pool.
vqFriendSelectUserScene* vqFriendSelectUserScene::create() {
    auto* screen = new vqFriendSelectUserScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// The fields are set after create(), so init cannot use them; ReadOpener takes them up on the
// first enter. The opener is kept as a plain pointer and must outlive the picker.
CCScene* vqFriendSelectUserScene::SceneFor(CEasyScene* opener, int zoneId) {
    vqFriendSelectUserScene* picker = create();
    CCScene* scene = picker ? SceneHolding(picker) : nullptr;
    if (!scene)
        return nullptr;
    picker->m_pOpener = opener;
    picker->m_nZoneId = zoneId;
    scene->setUserData(opener);
    return scene;
}

CCScene* vqFriendSelectUserScene::SceneForNewGroup(int presetUserId, std::function<void(int)> onCreated) {
    vqFriendSelectUserScene* picker = create();
    CCScene* scene = picker ? SceneHolding(picker) : nullptr;
    if (!scene)
        return nullptr;
    // There is no opener to ask here, so ReadOpener keeps this kind: 2 falls to the default of
    // vqPickMode::FromKind and gives kNewGroup.
    picker->m_nKind = kNewGroupKind;
    picker->m_nPresetUser = presetUserId;
    picker->m_onCreated = std::move(onCreated);
    return scene;
}

vqFriendSelectUserScene::~vqFriendSelectUserScene() {
    // The request's callback captures this, so it is detached before the picker gives up its
    // reference. The pointer is still null when init failed before making the request.
    if (m_pRequest)
        m_pRequest->Detach();
    CC_SAFE_RELEASE(m_pRequest);
}

bool vqFriendSelectUserScene::init() {
    // The order counts: the layout has to be loaded before its templates are kept and its buttons
    // are looked up.
    if (!CEasyScene::init() || !vqLoadNamedLayout(this, kLayout, vqLayoutAs::Widgets) || !KeepTemplates()) {
        CCLog("user picker: cannot load %s", kLayout);
        return false;
    }
    m_pConfirm = vqFindWidget(TopMenu(), kConfirmName);
    auto* confirm = dynamic_cast<ui::Button*>(m_pConfirm);
    auto* back = dynamic_cast<ui::Button*>(vqFindWidget(TopMenu(), "return"));
    if (!confirm || !back) {
        CCLog("user picker: no confirm or back button");
        return false;
    }
    m_pRequest = vqZoneChangeRequest::create(
        [this](int zoneId) {
            // For a new group the zone was 0 until now, as ReadOpener cleared it; the new id is
            // stored first because Complete reads it from the member.
            m_nZoneId = zoneId;
            Complete();
        },
        nullptr);
    m_pRequest->retain();
    // The bare title is kept so that each count is added to it and not to the last title: "Add(3)"
    // becomes "Add(4)", not "Add(3)(4)". A null title would not be valid for a std::string.
    m_strTitle = confirm->getTitleText() ? confirm->getTitleText() : "";
    confirm->addTouchEventListener(this, toucheventselector(vqFriendSelectUserScene::OnConfirm));
    back->addTouchEventListener(this, toucheventselector(vqFriendSelectUserScene::OnBackTapped));
    return true;
}

void vqFriendSelectUserScene::onEnter() {
    // Every later enter is a return from a screen pushed over this one, so nothing is built again
    // and only the view and a saved choice are restored.
    if (IsFirstEnter())
        FirstEnter();
    else
        RestoreSelection();
    CEasyScene::onEnter();
}

void vqFriendSelectUserScene::FirstEnter() {
    ReadOpener();
    // Without its zone the picker builds nothing and waits for the answer to the message, which
    // closes it. m_pSearch stays null meanwhile, so confirming does nothing.
    if (vqPickMode::ChangesZone(m_nMode) && !GetSessionDataServices().FindZone(m_nZoneId)) {
        GetDialogServices().ShowMsgBox(GetMsgString("@groupinfo_no_exist", ""), nullptr, 1, this,
                                       msgbox_selector(vqFriendSelectUserScene::OnMissingZoneAnswered));
        return;
    }
    if (vqPickMode::Removes(m_nMode)) {
        if (auto* title = dynamic_cast<ui::Label*>(vqFindWidget(TopMenu(), "top_z")))
            title->setText(GetRscString("@search_member_title", ""));
    }
    if (!MakeList())
        return;
    m_pSearch = vqSelectUserSearchPanel::create(this, TemplateOf(vqFriendObject::kNewFriendsOne), m_nMode);
    if (!m_pSearch)
        return;
    rootControl->addChild(m_pSearch, 10);
    CCPoint origin;
    CCSize size;
    GetNodeScreenRect(vqFindWidget(layoutRoot, "panel_space"), &origin, &size);
    m_pTags = vqFriendLabelTagPanel::create(this, origin, size);
    // The tags at depth 0 lie over the list at -1, which lies over the white background at -10. A
    // missing panel is allowed for: SwitchSearchState then shows the list instead.
    if (m_pTags)
        addChild(m_pTags, 0);
    m_pResults = vqFriendSearchListView::Build(this, origin, size);
    Fill();
    Preselect();
    // Must follow Preselect: the preset users are the starting point, not a change, and
    // HandIdsToOpener passes on a label's members only when Changed() is true.
    m_pSearch->ClearChanged();
    m_pSearch->BuildDecorations();
}

void vqFriendSelectUserScene::ReadOpener() {
    if (m_pOpener)
        m_nKind = m_pOpener->GetPickerKind();
    m_nMode = vqPickMode::FromKind(m_nKind);
    // Outside the zone modes a zone given to SceneFor is dropped, so a saved pick record carries 0
    // there.
    if (!vqPickMode::ChangesZone(m_nMode))
        m_nZoneId = 0;
}

bool vqFriendSelectUserScene::MakeList() {
    if (CLCBaseLayer* background = CLCBaseLayer::create()) {
        background->setColor(ccc3(255, 255, 255));
        background->setOpacity(255);
        background->setContentSize(CCDirector::sharedDirector()->getVisibleSize());
        addChild(background, -10);
    }
    vqFriendListView* list = vqFriendListView::create();
    CCPoint origin;
    CCSize size;
    GetNodeScreenRect(vqFindWidget(layoutRoot, "panel_space"), &origin, &size);
    if (!list)
        return false;
    list->SetDelegate(this);
    list->measureAll = true;
    if (!list->initWithScene(origin, size, this))
        return false;
    list->setTouchPriority(kListPriority);
    addChild(list, -1);
    SetList(list);
    // The bar is optional: the list works without it, and SwitchSearchState checks for it.
    if (vqFriendQuickBar* bar = vqFriendQuickBar::create()) {
        bar->EnsureTouchPriority(kBarPriority);
        addChild(bar);
        SetQuickBar(bar);
    }
    return true;
}

// The second argument of ReloadZone tells adding (0) from removing (1). The group and label modes
// list the user's own contacts instead.
void vqFriendSelectUserScene::Fill() {
    if (m_nMode == vqPickMode::kMembersPageAdd || m_nMode == vqPickMode::kGroupPageAdd)
        List()->ReloadZone(m_nZoneId, 0);
    else if (vqPickMode::Removes(m_nMode))
        List()->ReloadZone(m_nZoneId, 1);
    else
        List()->ReloadStarAndLetters();
}

void vqFriendSelectUserScene::ShowSearch(const std::string& text) {
    if (!List() || !m_pSearch)
        return;
    SwitchSearchState(text.empty() ? kShowTags : kShowResults);
    // The state is tested and not the text, because the switch falls back to the list when there
    // is no result panel; m_pResults is therefore not null here.
    if (m_nSearchState == kShowResults)
        m_pResults->Search(text);
}

void vqFriendSelectUserScene::SwitchSearchState(int state) {
    const bool tagsAllowed =
        !vqPickMode::Removes(m_nMode) && m_pTags && !GetSessionDataServices().GetFriendLabels().empty();
    // A view that cannot be shown becomes the list, so one of the three is always selected. The
    // labels are asked for on each switch, so a label made or deleted since then counts.
    if ((state == kShowTags && !tagsAllowed) || (state == kShowResults && !m_pResults))
        state = kShowList;
    m_nSearchState = state;
    if (m_pTags) {
        m_pTags->setVisible(state == kShowTags);
        if (state == kShowTags)
            m_pTags->Refresh();
    }
    if (m_pResults)
        m_pResults->SetVisible(state == kShowResults);
    if (List())
        List()->setVisible(state == kShowList);
    if (QuickBar())
        QuickBar()->setVisible(state == kShowList);
}

void vqFriendSelectUserScene::OnSearchFocus() {
    // A return still pending from an earlier blur would otherwise take the tags away while the
    // field is being edited again.
    unschedule(schedule_selector(vqFriendSelectUserScene::ReturnToList));
    SwitchSearchState(kShowTags);
}

// A tag tapped meanwhile opens its label before the tags go.
void vqFriendSelectUserScene::OnSearchBlur() {
    // Results stay up after editing ends; only the tags are timed to go.
    if (m_nSearchState == kShowTags)
        scheduleOnce(schedule_selector(vqFriendSelectUserScene::ReturnToList), kTagsCloseSeconds);
}

void vqFriendSelectUserScene::ReturnToList(float) {
    // The state may have changed during the delay: if a text was typed, the results are showing
    // and must stay.
    if (m_nSearchState == kShowTags)
        SwitchSearchState(kShowList);
}

void vqFriendSelectUserScene::SaveSelection(int labelId) {
    if (!m_pPickRecord)
        m_pPickRecord = std::make_unique<vqLabelPickRecord>();
    // The ids are copied, so edits to the record leave the choice in m_pSearch alone until
    // RestoreSelection merges them.
    m_pPickRecord->labelId = labelId;
    m_pPickRecord->zoneId = m_nZoneId;
    m_pPickRecord->userIds = m_pSearch ? m_pSearch->Chosen() : std::vector<int>();
}

void vqFriendSelectUserScene::OpenLabelMembers(int labelId) {
    SaveSelection(labelId);
    // The label screen works on this record through a raw pointer, so the record has to stay in
    // place until the picker is entered again.
    vqContactScreens::PushOrTell(vqFriendSelectLabelUserScene::SceneFor(m_pPickRecord.get()),
                                 "@contacts_labels");
}

// Ids the label member picker took out stay chosen here; a user chosen twice is kept once.
void vqFriendSelectUserScene::RestoreSelection() {
    unschedule(schedule_selector(vqFriendSelectUserScene::ReturnToList));
    SwitchSearchState(kShowList);
    // Moving the record out makes it count once; a later enter without a new save only resets the
    // view.
    std::unique_ptr<vqLabelPickRecord> record = std::move(m_pPickRecord);
    if (!record || !m_pSearch)
        return;
    // Each id is added without a relayout, and the search bar is built once afterwards.
    for (int id : record->userIds)
        if (id != 0)
            m_pSearch->AddChosen(id, false);
    if (!record->userIds.empty())
        m_pSearch->BuildDecorations();
}

// The opener's user, or the members of the label whose members are picked, start chosen.
void vqFriendSelectUserScene::Preselect() {
    if (m_nPresetUser > 0)
        m_pSearch->AddChosen(m_nPresetUser, true);
    // Cleared after use, so the preset is applied once.
    m_nPresetUser = 0;
    vqPickerRequest* preset =
        m_pOpener && m_nMode == vqPickMode::kLabelMembers ? m_pOpener->GetPickerRequest(0) : nullptr;
    if (!preset || !preset->userIds)
        return;
    // No relayout per id: FirstEnter calls BuildDecorations after this.
    for (int id : *preset->userIds)
        m_pSearch->AddChosen(id, false);
}

namespace {

// Nodes without a "Choice" box, and null nodes, are left as they are, so callers need not sort
// them out.
void ShowMark(CCNode* node, bool marked) {
    auto* row = dynamic_cast<vqFriendPanelItem*>(node);
    auto* box =
        row && row->content ? dynamic_cast<CLCCheckButton*>(row->content->FindByName("Choice")) : nullptr;
    if (!box)
        return;
    box->SetChecked(marked);
    box->UpdateState();
}

}  // namespace

CCNode* vqFriendSelectUserScene::CreateCellNode(vqListViewCellNodeData* data) {
    CCNode* node = vqFriendListBaseScene::CreateCellNode(data);
    // The box is set from the record's mark, so a row whose node is made later still shows the
    // right state.
    if (vqFriendObject* record = RecordOf(data))
        ShowMark(node, record->mark != 0);
    return node;
}

// Rows on screen keep their nodes: their boxes are set here.
void vqFriendSelectUserScene::MarkRows(int userId, bool marked) {
    vqFriendListView* list = List();
    if (!list)
        return;
    // The mark goes into the records first, for rows that get their node later through
    // CreateCellNode; the loop below handles the nodes that exist now.
    list->SetRowMark(userId, marked);
    if (m_pResults)
        m_pResults->MarkRows(userId, marked);
    for (int i = 0; i < list->GetCellCount(); ++i) {
        vqFriendObject* record = list->RecordAt(i);
        // The kind is checked because a row of another kind may carry the same number as id. The
        // loop runs on after a match, so a user listed in several rows is updated in all of them.
        if (record && record->id == userId && vqFriendObject::IsFriendRow(record->kind))
            ShowMark(list->GetNodeAt(i), marked);
    }
}

// The check mark decides, not the choice: a zone's present member starts marked but is not chosen.
void vqFriendSelectUserScene::OnFriendClicked(vqFriendObject* row) {
    if (!row || row->id <= 0 || !m_pSearch)
        return;
    SetChosen(row->id, row->mark == 0, true);
}

void vqFriendSelectUserScene::SetChosen(int userId, bool on, bool relayout) {
    if (userId == 0 || !m_pSearch)
        return;
    if (on)
        m_pSearch->AddChosen(userId, relayout);
    else
        m_pSearch->RemoveChosen(userId, relayout);
}

bool vqFriendSelectUserScene::IsChosen(int userId) const {
    return m_pSearch && m_pSearch->IsChosen(userId);
}

void vqFriendSelectUserScene::UpdateConfirmTitle() {
    auto* confirm = dynamic_cast<ui::Button*>(m_pConfirm);
    const size_t count = m_pSearch ? m_pSearch->Chosen().size() : 0;
    if (!confirm)
        return;
    // A title "Add" with 3 chosen gives "Add(3)"; with none it stays "Add". A longer text is cut
    // at 255 bytes.
    char title[256];
    std::snprintf(title, sizeof title, "%s(%zu)", m_strTitle.c_str(), count);
    confirm->setTitleText(count == 0 ? m_strTitle : std::string(title));
}

vqSpaceCodeDialog* vqFriendSelectUserScene::CodeDialog() const {
    return m_dialog.Open();
}

void vqFriendSelectUserScene::OnConfirm(CCObject*, int type) {
    // The listener is called for every touch phase, and only the end of a touch confirms. While a
    // request is out, confirming is ignored.
    if (type != ui::TOUCH_EVENT_ENDED || !m_pSearch || m_pRequest->Busy())
        return;
    ConfirmByMode();
}

void vqFriendSelectUserScene::ConfirmByMode() {
    const bool none = m_pSearch->Chosen().empty();
    if (m_nMode == vqPickMode::kNewGroup) {
        // A new group passes here twice: first without a code, which opens the dialog, then from
        // OnCodeEntered with one, which sends the request. An empty choice is not refused in this
        // mode.
        if (m_strCode.empty())
            StartGroupCreation();
        else
            PostBuild();
    } else if (none) {
        Tell("@create_emptylabel_error");
    } else if (m_nMode == vqPickMode::kNewLabel || m_nMode == vqPickMode::kLabelMembers) {
        HandIdsToOpener();
    } else {
        PostMembers();
    }
}

void vqFriendSelectUserScene::Tell(const char* msgKey) {
    GetDialogServices().CloseCurrentPopup();
    GetDialogServices().ShowMsgBox(GetMsgString(msgKey, ""), nullptr, 1, nullptr, nullptr);
}

void vqFriendSelectUserScene::StartGroupCreation() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (user && (user->m_nUserRole == kPupilRole || user->m_nUserRole == kParentRole)) {
        Tell("@create_group_only_teacher");
        return;
    }
    // Over the search bar, which lies with the screen's controls above the layout.
    m_dialog.Show(rootControl, layoutScaleX, layoutScaleY,
                  [this](const std::string& code) { OnCodeEntered(code); });
}

// While a build is out a second confirm is dropped with its code, so no second group is made.
void vqFriendSelectUserScene::OnCodeEntered(const std::string& code) {
    if (m_pRequest->Busy())
        return;
    m_strCode = code;
    ConfirmByMode();
}

// The label screens take the choice through their record's list of ids.
void vqFriendSelectUserScene::HandIdsToOpener() {
    vqPickerRequest* request = m_pOpener ? m_pOpener->GetPickerRequest(m_nKind) : nullptr;
    const bool changed = m_pSearch->Changed();
    // A new label takes the ids even when nothing changed. The list is filled before the callback
    // runs, since the callback may read it.
    if (request && request->userIds && (changed || m_nMode == vqPickMode::kNewLabel))
        *request->userIds = m_pSearch->Chosen();
    // True means the opener has taken over and the picker must not pop; false, or no call at all,
    // leads to Close.
    if (request && request->callback && (changed || m_nMode == vqPickMode::kNewLabel) &&
        request->callback(m_pOpener, 0))
        return;
    Close();
}

// The code is good for one request: it is cleared as the request goes.
void vqFriendSelectUserScene::PostBuild() {
    const std::string code = std::move(m_strCode);
    // A moved-from string has no guaranteed content, and ConfirmByMode tests m_strCode for
    // emptiness, so it is cleared explicitly.
    m_strCode.clear();
    m_pRequest->Build(code, m_pSearch->Chosen());
}

void vqFriendSelectUserScene::PostMembers() {
    if (vqPickMode::Removes(m_nMode))
        m_pRequest->Remove(m_nZoneId, m_pSearch->Chosen());
    else
        m_pRequest->Add(m_nZoneId, m_pSearch->Chosen());
}

void vqFriendSelectUserScene::Complete() {
    vqPickerRequest* request = m_pOpener ? m_pOpener->GetPickerRequest(m_nKind) : nullptr;
    if (request && request->callback) {
        if (request->userIds)
            *request->userIds = m_pSearch->Chosen();
        request->callback(m_pOpener, m_nZoneId);
        return;
    }
    // The chat screens open the new group once the picker is gone.
    std::function<void(int)> created = m_onCreated;
    // Function and zone are copied to locals, so the call after Close does not depend on the
    // picker's members.
    const int zoneId = m_nZoneId;
    Close();
    if (created)
        created(zoneId);
}

void vqFriendSelectUserScene::Close() {
    // The members page modes pop two scenes, the picker and the one below it; the others pop just
    // the picker.
    if (m_nMode == vqPickMode::kMembersPageAdd || m_nMode == vqPickMode::kMembersPageRemove)
        CCDirector::sharedDirector()->popScene();
    CCDirector::sharedDirector()->popScene();
}

void vqFriendSelectUserScene::OnBackTapped(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        vqPopOwnScene(this);
}

void vqFriendSelectUserScene::keyBackClicked() {
    // Leaves directly, without Close or the opener's callback, so no ids are handed over.
    vqPopOwnScene(this);
}

void vqFriendSelectUserScene::OnMissingZoneAnswered(int, int buttonId, void*, void*) {
    if (buttonId == kOkButton)
        vqPopOwnScene(this);
}
