/*
 * Offers the picker screen the school's teachers minus those already in the class, and sends the
 * chosen ids to be added. This takes two lists, the school's and the class's, which start requests
 * together and which report to the same callback. loadItems hands out nothing until both are in,
 * and the screen is told once when that is so. validateSelection checks the size of the choice and
 * passes it to m_pRequest.
 */
#include "features/classmgr/picker/vqClassMgrTeacherPicker.h"

#include "engine/core/CCArray.h"
#include "engine/core/ccMacros.h"
#include "features/classmgr/picker/vqClassMgrPickerRequest.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/records/CClassMgrSchoolInfo.h"
#include "features/classmgr/records/CClassMgrTeacherInfo.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqPickerNode.h"
#include "ui/scene/vqPickerScene.h"

#include <string>

using namespace cocos2d;

namespace {

void ShowOkBox(const char* text) {
    GetDialogServices().ShowMessageBox(text, {{"@btntxt_ok", vqAnswers::kOk}});
}

}  // namespace

vqClassMgrTeacherPicker::vqClassMgrTeacherPicker()
    : m_pSchool(CClassMgrSchoolInfo::createRetained()), m_pRequest(vqClassMgrPickerRequest::create()) {
    // This reference matches the release in the destructor; the school record comes from
    // createRetained with its reference already taken.
    m_pRequest->retain();
}

vqClassMgrTeacherPicker* vqClassMgrTeacherPicker::create() {
    auto* picker = new vqClassMgrTeacherPicker();
    picker->autorelease();
    return picker;
}

vqClassMgrTeacherPicker::~vqClassMgrTeacherPicker() {
    CC_SAFE_RELEASE(m_pRequest);
    CC_SAFE_RELEASE(m_pClass);
    CC_SAFE_RELEASE(m_pSchool);
}

void vqClassMgrTeacherPicker::start(CClassMgrClassInfo* classInfo) {
    // Retained before the old class is released, so starting again with the same record cannot
    // destroy it in between.
    CC_SAFE_RETAIN(classInfo);
    CC_SAFE_RELEASE(m_pClass);
    m_pClass = classInfo;
    m_pScreen = nullptr;
    m_bTold = false;
    // With no class nothing is requested, Loaded stays false, and validateSelection turns any
    // choice down.
    if (!m_pClass)
        return;
    m_pSchool->m_nZoneId = m_pClass->m_nSchoolZoneId;
    // Both requests carry the same callback and value, so onListLoaded cannot tell which list came
    // and goes by the loaded flags of the records.
    const vqClassMgrCaller caller{this, classmgr_selector(vqClassMgrTeacherPicker::onListLoaded), 0};
    m_pSchool->RequestTeacherList(caller);
    m_pClass->RequestTeacherList(caller);
}

// The class is tested first because its flag is read through the pointer. One list alone is not
// enough, as teachers already in the class would then be offered.
bool vqClassMgrTeacherPicker::Loaded() const {
    return m_pClass && m_pSchool->m_bTeachersLoaded && m_pClass->m_bTeachersLoaded;
}

void vqClassMgrTeacherPicker::onListLoaded(int status, int) {
    if (status != vqClassMgrRecord::kStatusOk)
        GetDialogServices().ShowMsgBox("@class_mgr_members_load_failed", nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
    // Only the school's list is sorted: it sets the order on the screen, while the class's list is
    // merely searched.
    if (m_pSchool->m_bTeachersLoaded)
        SortRecordsByName(m_pSchool->m_teachers);
    // The first reply usually finds one flag missing and reports nothing; the second completes the
    // pair. With no screen yet, m_bTold stays false, and loadItems can hand out the list directly
    // once both are in. m_bTold stops a second report if both flags were already set at the first
    // reply.
    if (m_pScreen && !m_bTold && Loaded()) {
        m_bTold = true;
        m_pScreen->OnItemsLoaded(0, 0);
    }
}

bool vqClassMgrTeacherPicker::hasChildren(vqPickerScene*, int level, int) {
    return level < 1;
}

// Reads m_pClass without a test, so it may be called only once Loaded has returned true.
bool vqClassMgrTeacherPicker::InClass(int teacherId) const {
    for (CClassMgrTeacherInfo* teacher : m_pClass->m_teachers) {
        if (teacher->m_nId == teacherId)
            return true;
    }
    return false;
}

void vqClassMgrTeacherPicker::loadItems(vqPickerScene* scene, int level, int, CCArray* out) {
    m_pScreen = scene;
    if (!Loaded())
        return;
    for (CClassMgrTeacherInfo* teacher : m_pSchool->m_teachers) {
        if (InClass(teacher->m_nId))
            continue;
        const std::string image = "id://" + std::to_string(static_cast<unsigned>(teacher->m_nId));
        // The teacher id is the node id, so the chosen ids go into the request as they are. From
        // level 0 the nodes are made for level 1, where hasChildren ends the tree.
        vqPickerNode* node = vqPickerNode::CreateNodeWithImage(
            level + 1, teacher->m_nId, teacher->m_strName.c_str(), image.c_str(), vqPickerObject::kPicture);
        if (!node)
            continue;
        node->SetSubtitle(teacher->m_strLoginName.c_str());
        out->addObject(node);
    }
}

// Returns false on each path, since the request has merely been sent when this returns and its
// result is still open.
bool vqClassMgrTeacherPicker::validateSelection(vqPickerScene* scene, const std::vector<int>& ids) {
    m_pScreen = scene;
    if (!m_pClass)
        return false;
    // Twenty teachers pass, 21 are refused with the limit in the text, and nothing is sent.
    if (ids.size() > static_cast<size_t>(kMaxTeachers)) {
        std::string text;
        FormatRscString(&text, "@class_mgr_error_teacher_over_max", kMaxTeachers);
        ShowOkBox(text.c_str());
        return false;
    }
    if (ids.empty()) {
        ShowOkBox("@class_mgr_error_teacher_no_select");
        return false;
    }
    m_pRequest->Send("/platform/class/addteacher", ids, m_pClass->m_nZoneId, 0, scene);
    return false;
}

void vqClassMgrTeacherPicker::onSelected(vqPickerScene*, const std::vector<int>&) {
    m_pScreen = nullptr;
}

void vqClassMgrTeacherPicker::ForgetNotifier(vqPickerNotifier* notifier) {
    if (notifier == m_pScreen)
        m_pScreen = nullptr;
    // The request got the screen in Send and holds it apart from m_pScreen, so it is told
    // whichever notifier goes.
    m_pRequest->Forget(static_cast<vqPickerScene*>(notifier));
}
