/*
 * Shows one group of a class and lets the user rename it, dismiss it, or add and remove members
 * through the pupil picker. The opener creates the screen and then sets class and group before it
 * is entered. Each entry normally requests the member ids, onMembersLoaded() matches them with the
 * class's pupils, and rebuildRows() lays them out as cells. Changes are reported back through the
 * opener's refresh flag, which is raised before this screen is left.
 */
#include "features/classmgr/groups/vqClassGroupCreateScene.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/classmgr/picker/vqClassMgrStudentPicker.h"
#include "features/classmgr/records/CClassGroupInfo.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <set>

using namespace cocos2d;

namespace {

constexpr int kRenamePriority = -201;

// The number travels inside the pointer itself, so nothing is allocated or freed. A 0 arrives as
// null, which onPickClicked() relies on to tell adding from removing.
void* AsUserData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

}  // namespace

vqClassGroupCreateScene::vqClassGroupCreateScene(int classId, int teacherId)
    : m_nClassId(classId), m_nTeacherId(teacherId) {}

// Releases what the retained fields hold; any of them may still be null when create() gave up
// early. The name dialog is missing here because it is a child of the screen and is not retained
// by the field.
vqClassGroupCreateScene::~vqClassGroupCreateScene() {
    clearMembers();
    CC_SAFE_RELEASE(m_pPicker);
    CC_SAFE_RELEASE(m_pRemoveCell);
    CC_SAFE_RELEASE(m_pAddCell);
    CC_SAFE_RELEASE(m_pMemberCell);
    CC_SAFE_RELEASE(m_pRowTemplate);
    CC_SAFE_RELEASE(m_pRefreshOwner);
    CC_SAFE_RELEASE(m_pGroup);
    CC_SAFE_RELEASE(m_pClass);
}

vqClassGroupCreateScene* vqClassGroupCreateScene::create(int classId, int teacherId) {
    auto* screen = new vqClassGroupCreateScene(classId, teacherId);
    // The steps build on each other: initScreen() searches the controls that the layout load puts
    // under rootControl. On failure the release drops the only reference, which destroys the
    // half-made screen.
    if (!screen->CEasyScene::init() || !screen->LoadLayoutAsControls(kLayout) || !screen->initScreen()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqClassGroupCreateScene::scene(int classId, int teacherId) {
    vqClassGroupCreateScene* screen = create(classId, teacherId);
    return screen ? CEasyScene::SceneHolding(screen) : nullptr;
}

bool vqClassGroupCreateScene::initScreen() {
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pList = FindChildAs<CLCListView>(root, "ListView_24");
    CLCBase* row = m_pList ? m_pList->FindByName("Panel_25") : nullptr;
    CLCBase* member = row ? row->FindByName("Panel_27_0") : nullptr;
    CLCBase* add = row ? row->FindByName("Panel_27_1") : nullptr;
    CLCBase* remove = row ? row->FindByName("Panel_27") : nullptr;
    auto* rename = FindChildAs<CLCButton>(root->FindByName("Panel_25_0"), "Button_33");
    // Every widget is checked before the layout is altered, so the lines below can move, bind and
    // clone without further null tests.
    if (!member || !add || !remove || !rename || !root->FindByName("Label_32") ||
        !root->FindByName("Button_24") || !FindChildAs<CLCButton>(add, "Button_26") ||
        !FindChildAs<CLCButton>(remove, "Button_26")) {
        CCLog("class management: %s lacks its widgets", kLayout);
        return false;
    }
    if (CLCBase* spare = m_pList->FindByName("Panel_26"))
        spare->removeFromParent();
    if (CLCBase* unused = root->FindByName("Panel_34"))
        unused->removeFromParent();
    // The grid takes its measures from the layout: the row's width, and the x position and width
    // of the member cell while it still stands in its row.
    m_grid.emplace(row->getContentSize().width, member->getPositionX(), member->getContentSize().width);
    // The three cells must leave the row before the row itself becomes a template. Otherwise each
    // row cloned in makeRow() would already contain a set of them.
    m_pMemberCell = CLCBase::TakeOut(member);
    m_pAddCell = CLCBase::TakeOut(add);
    m_pRemoveCell = CLCBase::TakeOut(remove);
    m_pRowTemplate = CLCBase::TakeOut(row);
    // Both cells share one handler; the user data 0 means add and 1 means remove.
    vqClassMgrHelper::BindClick(m_pAddCell, "Button_26", this,
                                event_selector(vqClassGroupCreateScene::onPickClicked), AsUserData(0));
    vqClassMgrHelper::BindClick(m_pRemoveCell, "Button_26", this,
                                event_selector(vqClassGroupCreateScene::onPickClicked), AsUserData(1));
    rename->EnsureTouchPriority(kRenamePriority);
    rename->event.SetHandler(this, event_selector(vqClassGroupCreateScene::onRenameClicked), nullptr);
    vqClassMgrHelper::BindClick(root, "Button_back", this,
                                event_selector(vqClassGroupCreateScene::onBackClicked), nullptr);
    vqClassMgrHelper::BindClick(root, "Button_24", this,
                                event_selector(vqClassGroupCreateScene::onDismissClicked), nullptr);
    return true;
}

void vqClassGroupCreateScene::setClassRecord(CClassMgrClassInfo* classInfo) {
    CC_SAFE_RETAIN(classInfo);
    CC_SAFE_RELEASE(m_pClass);
    m_pClass = classInfo;
}

void vqClassGroupCreateScene::setGroup(CClassGroupInfo* group) {
    CC_SAFE_RETAIN(group);
    CC_SAFE_RELEASE(m_pGroup);
    m_pGroup = group;
}

// The flag is a plain pointer, usually into the owner, so the owner is retained to keep that
// memory alive as long as this screen may write to it. A null flag is allowed and makes
// markChanged() do nothing.
void vqClassGroupCreateScene::setRefreshFlag(bool* flag, CCObject* owner) {
    CC_SAFE_RETAIN(owner);
    CC_SAFE_RELEASE(m_pRefreshOwner);
    m_pRefreshOwner = owner;
    m_pRefreshFlag = flag;
}

void vqClassGroupCreateScene::markChanged() {
    if (m_pRefreshFlag)
        *m_pRefreshFlag = true;
}

// Without a class and a group there is nothing to show or request. A group just made skips the
// request on its first entry only and goes through onMembersLoaded() as if a reply had come. All
// later entries ask again, so the grid follows what was changed in the picker.
void vqClassGroupCreateScene::onEnter() {
    if (!m_pClass || !m_pGroup) {
        CEasyScene::onEnter();
        return;
    }
    if (IsFirstEnter()) {
        showName();
        if (m_bMembersAtHand) {
            onMembersLoaded(vqClassMgrRecord::kStatusOk, 0);
            CEasyScene::onEnter();
            return;
        }
    }
    requestMembers();
    CEasyScene::onEnter();
}

void vqClassGroupCreateScene::showName() {
    auto* root = static_cast<CLCBase*>(rootControl);
    const std::string name = vqClassMgrHelper::ShownText(m_pGroup->m_strName);
    vqClassMgrHelper::SetChildTextString(name, root, "wen");
    CLCBase* panel = root->FindByName("Panel_25_0");
    vqClassMgrHelper::SetChildTextString(name, panel, "Label_32");
    CLCBase* label = panel->FindByName("Label_32");
    // The button follows the end of the name, so the text has to be set before the label is
    // measured. A label at x 40 that is 120 wide puts the button at 160.
    if (CLCBase* rename = panel->FindByName("Button_33"))
        rename->setPositionX(label->getPositionX() + label->getContentSize().width);
}

void vqClassGroupCreateScene::requestMembers() {
    m_pGroup->RequestMemberList({this, classmgr_selector(vqClassGroupCreateScene::onMembersLoaded), 0});
}

// Gives back the one reference that onMembersLoaded() took for each entry. The vector must not be
// emptied in any other way, or those references would be lost.
void vqClassGroupCreateScene::clearMembers() {
    for (CClassMgrStudentInfo* pupil : m_members)
        pupil->release();
    m_members.clear();
}

// A failed list keeps the members shown before: only a list that was read shows the group as empty.
void vqClassGroupCreateScene::onMembersLoaded(int status, int) {
    if (status != vqClassMgrRecord::kStatusOk) {
        showFailure("@class_mgr_group_members_load_fail");
        // If the very first list fails, the grid is still built once, so that the add cell can be
        // reached; after that a failure leaves the grid alone.
        if (!m_bGridShown)
            rebuildRows();
        return;
    }
    clearMembers();
    // The pupil picker sorts the class's pupils and a reload replaces them: their places are read anew.
    m_pupilIndex.clear();
    for (size_t i = 0; i < m_pClass->m_pupils.size(); ++i)
        m_pupilIndex[m_pClass->m_pupils[i]->m_nId] = static_cast<int>(i);
    // The ordered set sorts the members by their place among the class's pupils and drops doubles.
    // With pupils 30, 10, 20 and member ids 20, 30, 99 it holds the places 0 and 2, so the grid
    // shows 30 and then 20. The id 99 belongs to no pupil and is left out.
    std::set<int> indices;
    for (int id : m_pGroup->m_memberIds) {
        const auto found = m_pupilIndex.find(id);
        if (found != m_pupilIndex.end())
            indices.insert(found->second);
    }
    for (int index : indices) {
        CClassMgrStudentInfo* pupil = m_pClass->m_pupils[static_cast<size_t>(index)];
        // The grid keeps its own reference, since a reload of the class may replace the pupils
        // while they are still shown here.
        pupil->retain();
        m_members.push_back(pupil);
    }
    rebuildRows();
}

// Places 0 to n - 1 hold the members, n the add cell and n + 1 the remove cell, R places to a row.
void vqClassGroupCreateScene::rebuildRows() {
    m_bGridShown = true;
    // The add and remove cells are single objects used again in each build. A cocos2d node can
    // have only one parent, so both must be out of their old row before place() adds them to a new
    // one; the references held by this screen keep them alive meanwhile.
    m_pAddCell->removeFromParent();
    m_pRemoveCell->removeFromParent();
    m_pList->listView->RemoveAllCells();
    m_gridRows.clear();
    const int count = static_cast<int>(m_members.size());
    const int perRow = m_grid->PerRow();
    // The remove cell exists only when there is somebody to remove. No members give 1 place; 5
    // members give 7, which at 4 to a row makes a full row and a second one with the fifth member,
    // the add cell and the remove cell. The loop steps by perRow, so it needs a value above 0 to
    // end.
    const int places = count > 0 ? count + 2 : count + 1;
    for (int first = 0; first < places; first += perRow) {
        CLCBase* row = makeRow();
        std::vector<int> cells;
        for (int place = first; place < first + perRow && place < places; ++place) {
            if (place < count) {
                CClassMgrStudentInfo* pupil = m_members[static_cast<size_t>(place)];
                this->place(row, makeMemberCell(pupil), place - first);
                cells.push_back(pupil->m_nId);
            } else if (place == count) {
                this->place(row, m_pAddCell, place - first);
                cells.push_back(kAddRow);
            } else {
                this->place(row, m_pRemoveCell, place - first);
                cells.push_back(kRemoveRow);
            }
        }
        m_gridRows.push_back(cells);
        m_pList->AddItem(row, -1);
    }
    m_pList->listView->Reload();
}

CLCBase* vqClassGroupCreateScene::makeRow() {
    return CLCBase::Clone(m_pRowTemplate);
}

// Works on a clone, so the template stays unfilled for the next pupil. The pupil's id, not the
// record, goes into the cell's user data.
CLCBase* vqClassGroupCreateScene::makeMemberCell(CClassMgrStudentInfo* pupil) {
    CLCBase* cell = CLCBase::Clone(m_pMemberCell);
    cell->setUserData(AsUserData(pupil->m_nId));
    vqClassMgrHelper::SetUserAvatar(cell, "Image_12", pupil->m_nId, nullptr, nullptr);
    if (auto* name = FindChildAs<CLCText>(cell, "Label_13"))
        name->SetOverflowEllipsis(true, "");
    vqClassMgrHelper::SetChildTextString(vqClassMgrHelper::ShownText(pupil->m_strName), cell, "Label_13");
    return cell;
}

// placeInRow counts from 0 in each row, so the caller subtracts the row's first place: place 5 in
// a row that starts at 4 is passed as 1.
void vqClassGroupCreateScene::place(CLCBase* row, CLCBase* cell, int placeInRow) {
    cell->setPositionX(m_grid->XAt(placeInRow));
    row->addChild(cell);
}

std::vector<std::vector<int>> vqClassGroupCreateScene::GetGridRows() const {
    return m_gridRows;
}

void vqClassGroupCreateScene::showFailure(const char* key) {
    GetDialogServices().ShowMsgBox(key, nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

void vqClassGroupCreateScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

bool vqClassGroupCreateScene::onBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        keyBackClicked();
    return true;
}

bool vqClassGroupCreateScene::onRenameClicked(int id, void*, void*, void*) {
    // While m_pNameDialog is set, further clicks open no second dialog.
    if (id != vqEvents::kClicked || m_pNameDialog || !m_pGroup)
        return true;
    m_pNameDialog =
        vqClassGroupNameDialog::create(this, "@class_mgr_group_modifygroupname", m_pGroup->m_strName);
    if (m_pNameDialog)
        addChild(m_pNameDialog, vqClassGroupNameDialog::kZOrder);
    return true;
}

void vqClassGroupCreateScene::OnGroupNameChosen(const std::string& name) {
    // The reply brings only a status, so the wanted name is kept here until onRenamed() knows that
    // it was accepted.
    m_strPendingName = name;
    m_pClass->RequestRenameSquad(m_pGroup->m_nGroupId, name,
                                 {this, classmgr_selector(vqClassGroupCreateScene::onRenamed), 0});
}

// A refused name leaves the dialog open and the group's name as it was. On success the record must
// get the new name before showName(), which reads it from there.
void vqClassGroupCreateScene::onRenamed(int status, int) {
    if (status != vqClassMgrRecord::kStatusOk) {
        GetDialogServices().ShowMsgBox(GetRscString("@class_mgr_group_modgroupname_fail", ""), nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
        return;
    }
    markChanged();
    if (m_pNameDialog) {
        m_pNameDialog->Close();
        m_pNameDialog = nullptr;
    }
    m_pGroup->m_strName = m_strPendingName;
    showName();
}

bool vqClassGroupCreateScene::onDismissClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked && m_pGroup)
        GetDialogServices().ShowMsgBox(GetRscString("@class_mgr_group_confirmdismis", ""), nullptr,
                                       kMsgBoxOk | kMsgBoxCancel, this,
                                       msgbox_selector(vqClassGroupCreateScene::onDismissConfirmed));
    return true;
}

// Only the OK button sends the request; any other answer leaves the group alone. The class takes a
// list of ids, here with a single entry.
void vqClassGroupCreateScene::onDismissConfirmed(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        m_pClass->RequestDeleteSquads({m_pGroup->m_nGroupId},
                                      {this, classmgr_selector(vqClassGroupCreateScene::onDismissed), 0});
}

void vqClassGroupCreateScene::onDismissed(int status, int) {
    if (status != vqClassMgrRecord::kStatusOk) {
        showFailure("@class_mgr_group_dismiss_fail");
        return;
    }
    // The flag is raised before the pop, so the opener finds it set when it is entered again and
    // reloads its list. A failed request returns earlier and keeps the screen open.
    markChanged();
    CCDirector::sharedDirector()->popScene();
}

bool vqClassGroupCreateScene::onPickClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    // The flag is set as soon as picking starts, because nothing here reports what the picker did
    // in the end. If nothing changes, this costs the opener just one needless reload.
    markChanged();
    CCScene* holder = vqPickerScene::scene();
    // The holder scene carries the picker screen in its user data; without it nothing is pushed.
    auto* picker = holder ? static_cast<vqPickerScene*>(holder->getUserData()) : nullptr;
    if (!picker)
        return true;
    vqClassMgrStudentPicker* source = vqClassMgrStudentPicker::create();
    // This screen keeps the picker's source alive while the pushed scene works with it. It is let
    // go when the next pick replaces it or the screen is destroyed.
    source->retain();
    CC_SAFE_RELEASE(m_pPicker);
    m_pPicker = source;
    const bool remove = userData != nullptr;
    // The source is told its class, group and direction before start(), and it is set as delegate
    // before the scene is pushed, so the picker has its data by the time it is entered.
    source->SetGroupMembers(
        m_pClass, m_pGroup,
        remove ? vqClassMgrStudentPicker::Change::Remove : vqClassMgrStudentPicker::Change::Add);
    source->start();
    picker->SetDelegate(source);
    CCDirector::sharedDirector()->pushScene(holder);
    return true;
}
