/*
 * Supplies the picker screen with pupils and turns the confirmed choice into a platform request.
 * Everything splits on m_change. For a group the list has one level and node ids are pupil ids,
 * while for a move there are three levels and a node id is a place in m_items that ItemOf
 * resolves. loadItems hands out what the records hold or asks for what they lack, and the reply
 * callbacks then report to m_pScreen through OnItemsLoaded. The class and the kind of change have
 * to be set before start, which reads both.
 */
#include "features/classmgr/picker/vqClassMgrStudentPicker.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/classmgr/picker/vqClassMgrPickerRequest.h"
#include "features/classmgr/records/CClassGroupInfo.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/records/CClassMgrSchoolInfo.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqPickerNode.h"
#include "ui/scene/vqPickerScene.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kMoveTimeoutSeconds = 60;
// At most this many names are collected for the confirmation. The threshold of 4 in AskToMove
// belongs to this value, so the two have to change together.
constexpr size_t kNamesInQuestion = 3;

vqPickerNode* PupilNode(int level, int nodeId, CClassMgrStudentInfo* pupil) {
    const std::string image = "id://" + std::to_string(static_cast<unsigned>(pupil->m_nId));
    vqPickerNode* node = vqPickerNode::CreateNodeWithImage(level, nodeId, pupil->m_strName.c_str(),
                                                           image.c_str(), vqPickerObject::kPicture);
    // The node may be null; it is passed on as null and the callers leave it out of their list.
    if (node)
        node->SetSubtitle(pupil->m_strLoginName.c_str());
    return node;
}

}  // namespace

vqClassMgrStudentPicker::vqClassMgrStudentPicker()
    : m_pSchool(CClassMgrSchoolInfo::createRetained()), m_pMove(vqClassMgrPickerRequest::create()) {
    // create gives no reference to keep, unlike createRetained for the school record, so one is
    // taken here. The destructor gives both back.
    m_pMove->retain();
}

vqClassMgrStudentPicker* vqClassMgrStudentPicker::create() {
    auto* picker = new vqClassMgrStudentPicker();
    // The pool now owns the creation reference, so a caller that wants the picker beyond the
    // current pool has to retain it.
    picker->autorelease();
    return picker;
}

vqClassMgrStudentPicker::~vqClassMgrStudentPicker() {
    CC_SAFE_RELEASE(m_pMove);
    CC_SAFE_RELEASE(m_pSchool);
    CC_SAFE_RELEASE(m_pGroup);
    CC_SAFE_RELEASE(m_pClass);
}

void vqClassMgrStudentPicker::SetGroupMembers(CClassMgrClassInfo* classInfo, CClassGroupInfo* group,
                                              Change change) {
    // Both new records are retained before the old ones are released. If the same record is set
    // again and this picker holds its last reference, releasing first would destroy it. Null is
    // allowed for either record.
    CC_SAFE_RETAIN(classInfo);
    CC_SAFE_RETAIN(group);
    CC_SAFE_RELEASE(m_pClass);
    CC_SAFE_RELEASE(m_pGroup);
    m_pClass = classInfo;
    m_pGroup = group;
    m_change = change;
}

void vqClassMgrStudentPicker::SetTargetClass(CClassMgrClassInfo* classInfo) {
    // Passing null also lets go of a group kept from an earlier use; the moving path does not read
    // m_pGroup.
    SetGroupMembers(classInfo, nullptr, Change::IntoClass);
}

void vqClassMgrStudentPicker::start() {
    m_pScreen = nullptr;
    m_bAskedPupils = false;
    // Node ids start again at 1 after this, so ids handed out before no longer stand for the same
    // nodes.
    m_items.clear();
    m_askedClasses.clear();
    // For a group nothing is requested here; loadItems asks for the pupils when the screen first
    // wants them.
    if (m_change != Change::IntoClass || !m_pClass)
        return;
    m_pSchool->m_nZoneId = m_pClass->m_nSchoolZoneId;
    m_pSchool->RequestClassList({this, classmgr_selector(vqClassMgrStudentPicker::onSchoolClassesLoaded), 0},
                                0);
}

bool vqClassMgrStudentPicker::hasChildren(vqPickerScene*, int level, int) {
    // Moving, levels 0, 1 and 2 open into grades, classes and pupils, and a pupil at level 3 is a
    // leaf. For a group only level 0 opens, straight into pupils.
    return level < (m_change == Change::IntoClass ? 3 : 1);
}

// With members 5 and 8, Add offers pupil 7 but not 5, and Remove offers 5 but not 7. The group
// must be set, which loadItems checks before it calls this.
bool vqClassMgrStudentPicker::Offered(int pupilId) const {
    const std::vector<int>& members = m_pGroup->m_memberIds;
    const bool member = std::find(members.begin(), members.end(), pupilId) != members.end();
    return m_change == Change::Add ? !member : member;
}

void vqClassMgrStudentPicker::loadItems(vqPickerScene* scene, int level, int id, CCArray* out) {
    // Kept because lists arrive later, and their callbacks need a screen to report to.
    m_pScreen = scene;
    if (m_change == Change::IntoClass) {
        // This points into m_items, which AddItem may reallocate. The loaders therefore take the
        // grade or class out of the item before they add their first entry, and must go on doing
        // so.
        const Item* item = ItemOf(id);
        if (level == 0)
            LoadGrades(out);
        else if (level == 1 && item)
            LoadClasses(*item, out);
        else if (level == 2 && item)
            LoadPupils(id, *item, out);
        return;
    }
    if (level != 0 || !m_pClass || !m_pGroup)
        return;
    if (!m_pClass->m_bPupilsLoaded) {
        // The flag stays set until the next start, whatever the reply was, so repeated loads of
        // level 0 send one request.
        if (!m_bAskedPupils) {
            m_bAskedPupils = true;
            m_pClass->RequestStudentList(
                {this, classmgr_selector(vqClassMgrStudentPicker::onPupilsLoaded), 0});
        }
        return;
    }
    for (CClassMgrStudentInfo* pupil : m_pClass->m_pupils) {
        if (!Offered(pupil->m_nId))
            continue;
        // The pupil id serves as node id, so the ids that validateSelection receives can go into
        // the group request unchanged.
        if (vqPickerNode* node = PupilNode(1, pupil->m_nId, pupil))
            out->addObject(node);
    }
}

void vqClassMgrStudentPicker::onPupilsLoaded(int status, int) {
    // Sorted before the screen is told, since loadItems hands the pupils out in the order of this
    // list.
    SortRecordsByName(m_pClass->m_pupils);
    if (status != vqClassMgrRecord::kStatusOk)
        GetDialogServices().ShowMsgBox("@class_mgr_members_load_failed", nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
    // The screen is told after a failure too. It is null here if the screen went while the request
    // was on its way.
    if (m_pScreen)
        m_pScreen->OnItemsLoaded(0, 0);
}

// Each path returns false because the outcome is not known yet: a group change is settled in
// onChangeSent, and a move first needs its pupils collected and the user's confirmation.
bool vqClassMgrStudentPicker::validateSelection(vqPickerScene* scene, const std::vector<int>& ids) {
    m_pScreen = scene;
    if (m_change == Change::IntoClass) {
        // Copied into a member because the collection may have to stop for missing pupil lists and
        // start again from a later reply. An empty choice is answered in AskToMove.
        m_chosen = ids;
        CollectMoved();
        return false;
    }
    if (ids.empty()) {
        GetDialogServices().ShowMessageBox("@class_mgr_error_student_no_select",
                                           {{"@btntxt_ok", vqAnswers::kOk}});
        return false;
    }
    const vqClassMgrCaller caller{this, classmgr_selector(vqClassMgrStudentPicker::onChangeSent), 0};
    if (m_change == Change::Add)
        m_pClass->RequestAddSquadMembers(m_pGroup->m_nGroupId, ids, caller);
    else
        m_pClass->RequestRemoveSquadMembers(m_pGroup->m_nGroupId, ids, caller);
    return false;
}

void vqClassMgrStudentPicker::onChangeSent(int status, int) {
    // On a refusal m_pScreen is kept, so the open screen can send its choice again.
    if (status != vqClassMgrRecord::kStatusOk) {
        GetDialogServices().ShowMsgBox("@class_mgr_group_members_fail", nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
        return;
    }
    CCDirector* director = CCDirector::sharedDirector();
    CCScene* running = director->getRunningScene();
    // The scene is popped only if it is still the picker's own. Another scene may have come on top
    // while the request ran, and popScene would remove that one instead.
    if (m_pScreen && running && running->getUserData() == static_cast<void*>(m_pScreen))
        director->popScene();
    m_pScreen = nullptr;
}

void vqClassMgrStudentPicker::onSelected(vqPickerScene*, const std::vector<int>&) {
    m_pScreen = nullptr;
}

void vqClassMgrStudentPicker::ForgetNotifier(vqPickerNotifier* notifier) {
    if (notifier == m_pScreen)
        m_pScreen = nullptr;
    // Called whether or not the notifier is m_pScreen, because the move request was given its own
    // screen pointer in Send and has to drop it separately.
    m_pMove->Forget(static_cast<vqPickerScene*>(notifier));
}

// --- Moving pupils of other classes into this one ----------------------------------------------------

bool vqClassMgrStudentPicker::IsTarget(const CClassMgrClassInfo* classInfo) const {
    // Compared by zone id and not by pointer, because the school's list can hold a different
    // record for the same class. Without a target or a class the answer is false.
    return classInfo && m_pClass && classInfo->m_nZoneId == m_pClass->m_nZoneId;
}

const vqClassMgrStudentPicker::Item* vqClassMgrStudentPicker::ItemOf(int nodeId) const {
    // With five items, ids 1 to 5 resolve, while 0 and 6 give null. Id 0 therefore can stand for
    // no node. The pointer holds until m_items next grows or is cleared.
    return nodeId >= 1 && static_cast<size_t>(nodeId) <= m_items.size() ? &m_items[nodeId - 1] : nullptr;
}

// The size after the push is the id, so the first item gets 1. Loading a level again appends new
// items and leaves ids already handed out valid.
int vqClassMgrStudentPicker::AddItem(const Item& item) {
    m_items.push_back(item);
    return static_cast<int>(m_items.size());
}

void vqClassMgrStudentPicker::onSchoolClassesLoaded(int status, int) {
    if (status != vqClassMgrRecord::kStatusOk)
        GetDialogServices().ShowMsgBox("@class_mgr_members_load_failed", nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
    if (m_pScreen)
        m_pScreen->OnItemsLoaded(0, 0);
}

// A grade that holds only this class has nobody to move.
void vqClassMgrStudentPicker::LoadGrades(CCArray* out) {
    // Until the classes are there the level stays empty; onSchoolClassesLoaded tells the screen
    // when the reply has come.
    if (!m_pSchool->m_bClassesLoaded)
        return;
    for (CClassMgrGradeInfo* grade : m_pSchool->m_grades) {
        bool holdsTarget = false;
        for (CClassMgrClassInfo* classInfo : grade->m_classes)
            holdsTarget = holdsTarget || IsTarget(classInfo);
        // The grade of the target class needs a second class to be offered. A grade without the
        // target is listed whatever its number of classes.
        if (holdsTarget && grade->m_classes.size() < 2)
            continue;
        Item item;
        item.grade = grade;
        // The item is stored before the node is made. If no node comes back the entry stays behind
        // unused, which keeps the later ids in step with their places.
        if (vqPickerNode* node = vqPickerNode::CreateNode(1, AddItem(item), grade->m_strName.c_str(), 0))
            out->addObject(node);
    }
}

void vqClassMgrStudentPicker::LoadClasses(const Item& grade, CCArray* out) {
    if (!grade.grade)
        return;
    // The loop takes the class list from the item once, before AddItem can move m_items, and the
    // reference is not read again after that.
    for (CClassMgrClassInfo* classInfo : grade.grade->m_classes) {
        if (IsTarget(classInfo))
            continue;
        std::string count;
        FormatRscString(&count, "@class_mgr_class_info2", classInfo->m_nStudentCount);
        Item item;
        item.classInfo = classInfo;
        const std::string text = classInfo->m_strName + count;
        if (vqPickerNode* node = vqPickerNode::CreateNode(2, AddItem(item), text.c_str(), 0))
            out->addObject(node);
    }
}

void vqClassMgrStudentPicker::LoadPupils(int nodeId, const Item& item, CCArray* out) {
    // Copied out first, as the item reference may dangle once AddItem has run below.
    CClassMgrClassInfo* classInfo = item.classInfo;
    if (!classInfo)
        return;
    if (!classInfo->m_bPupilsLoaded) {
        // The node id goes along so that the reply can name the node whose children have arrived.
        AskForPupils(classInfo, nodeId);
        return;
    }
    for (CClassMgrStudentInfo* pupil : classInfo->m_pupils) {
        // The id and name are copied, so CollectMoved can take a chosen pupil without going back
        // to the pupil's record.
        Item entry;
        entry.pupilId = pupil->m_nId;
        entry.pupilName = pupil->m_strName;
        if (vqPickerNode* node = PupilNode(3, AddItem(entry), pupil))
            out->addObject(node);
    }
}

// Each class is asked once for its pupils while its list is on its way.
void vqClassMgrStudentPicker::AskForPupils(CClassMgrClassInfo* classInfo, int nodeId) {
    if (std::find(m_askedClasses.begin(), m_askedClasses.end(), classInfo) != m_askedClasses.end())
        return;
    m_askedClasses.push_back(classInfo);
    // The node id comes back as the second argument of onMovedPupilsLoaded. CollectMoved passes 0,
    // as no node of the screen is waiting then.
    classInfo->RequestStudentList(
        {this, classmgr_selector(vqClassMgrStudentPicker::onMovedPupilsLoaded), nodeId});
}

void vqClassMgrStudentPicker::onMovedPupilsLoaded(int status, int nodeId) {
    const Item* item = ItemOf(nodeId);
    // The reply tells a node id, possibly 0, but not the class, so all asked classes are checked
    // for a list that has arrived. Each is sorted as it leaves m_askedClasses, which happens
    // before the screen or the collection reads it.
    for (auto at = m_askedClasses.begin(); at != m_askedClasses.end();) {
        if ((*at)->m_bPupilsLoaded) {
            SortRecordsByName((*at)->m_pupils);
            at = m_askedClasses.erase(at);
        } else {
            ++at;
        }
    }
    if (status != vqClassMgrRecord::kStatusOk)
        GetDialogServices().ShowMsgBox("@class_mgr_members_load_failed", nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
    // Id 0 gives no item and reports nothing. The other tests make sure that the id still stands
    // for a class node, since start may have emptied and refilled m_items meanwhile.
    if (m_pScreen && item && item->classInfo && !item->grade)
        m_pScreen->OnItemsLoaded(2, nodeId);
    // A choice waiting for this class's pupils goes on.
    if (!m_chosen.empty())
        CollectMoved();
}

// A grade node gives its classes without the target, a class node gives itself, and a pupil node
// gives an empty list because its pupil is taken directly.
std::vector<CClassMgrClassInfo*> vqClassMgrStudentPicker::ClassesOf(const Item& item) const {
    std::vector<CClassMgrClassInfo*> classes;
    if (item.classInfo)
        classes.push_back(item.classInfo);
    if (!item.grade)
        return classes;
    for (CClassMgrClassInfo* classInfo : item.grade->m_classes) {
        if (!IsTarget(classInfo))
            classes.push_back(classInfo);
    }
    return classes;
}

// Every chosen pupil once, at its first place: a pupil reached through its grade and its class is moved
// once. A class whose pupils are not read yet is asked for them, and the collection goes on when they come.
void vqClassMgrStudentPicker::CollectMoved() {
    // Both lists are built afresh on each run, so a run that ends waiting leaves nothing half
    // collected behind.
    std::vector<int> pupils;
    std::vector<std::string> names;
    bool waiting = false;
    const auto take = [&](int id, const std::string& name) {
        // If a grade with pupils 11 and 12 is chosen and then pupil 12 as well, the result is 11,
        // 12, and neither the count nor the names include 12 twice.
        if (std::find(pupils.begin(), pupils.end(), id) != pupils.end())
            return;
        pupils.push_back(id);
        if (names.size() < kNamesInQuestion)
            names.push_back(name);
    };
    for (int nodeId : m_chosen) {
        const Item* item = ItemOf(nodeId);
        if (!item)
            continue;
        if (item->pupilId != 0)
            take(item->pupilId, item->pupilName);
        for (CClassMgrClassInfo* classInfo : ClassesOf(*item)) {
            if (!classInfo->m_bPupilsLoaded) {
                // The loop goes on after a missing list, so one pass asks for all the lists the
                // choice needs. AskForPupils ignores classes that were asked already.
                waiting = true;
                AskForPupils(classInfo, 0);
                continue;
            }
            for (CClassMgrStudentInfo* pupil : classInfo->m_pupils)
                take(pupil->m_nId, pupil->m_strName);
        }
    }
    // m_chosen is left filled; that is how onMovedPupilsLoaded knows to run the collection again.
    if (waiting)
        return;
    // Emptied before the question is shown, otherwise the next pupil list to arrive would start
    // the collection and the question again.
    m_chosen.clear();
    AskToMove(pupils, names);
}

void vqClassMgrStudentPicker::AskToMove(const std::vector<int>& pupils,
                                        const std::vector<std::string>& names) {
    vqDialogServices& dialogs = GetDialogServices();
    std::string text;
    // Exactly 100 pupils pass and 101 are refused. The limit counts pupils after duplicates are
    // dropped, not chosen nodes, so one chosen grade can exceed it.
    if (pupils.size() > kMaxMoved) {
        FormatRscString(&text, "@class_mgr_error_student_over_max", static_cast<int>(kMaxMoved));
        dialogs.ShowMessageBox(text.c_str(), {{"@btntxt_ok", vqAnswers::kOk}});
        return;
    }
    // Reached with an empty choice, and also when the chosen grades or classes hold no pupils.
    if (pupils.empty()) {
        dialogs.ShowMsgBox("@class_mgr_error_student_no_select", nullptr, kMsgBoxOk | kMsgBoxFailIcon,
                           nullptr, nullptr);
        return;
    }
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : GetRscString("@text_mark_caesura", "")) + name;
    // Up to three pupils are all named, so the text needs no number. With five, the first three
    // names are joined and the total of 5 is given.
    if (pupils.size() < 4)
        FormatRscString(&text, "@class_mgr_change_student_confirm_1", joined.c_str());
    else
        FormatRscString(&text, "@class_mgr_change_student_confirm_2", joined.c_str(),
                        static_cast<int>(pupils.size()));
    // The answer arrives in a later callback, so the ids wait here; what is sent is exactly what
    // the question was about.
    m_moving = pupils;
    dialogs.ShowMessageBoxFor(text.c_str(),
                              {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}}, this,
                              msgbox_selector(vqClassMgrStudentPicker::OnMoveAnswered));
}

void vqClassMgrStudentPicker::OnMoveAnswered(int, int buttonId, void*, void*) {
    // The pupils go to the zone id of the target class. m_pScreen may be null by now if the screen
    // went while the box was open.
    if (buttonId == vqAnswers::kOk && m_pClass && !m_moving.empty())
        m_pMove->Send("/platform/class/changestudentclass", m_moving, m_pClass->m_nZoneId,
                      kMoveTimeoutSeconds, m_pScreen);
    // Emptied after either answer, so a list that was sent or declined cannot be sent by a later
    // one.
    m_moving.clear();
}
