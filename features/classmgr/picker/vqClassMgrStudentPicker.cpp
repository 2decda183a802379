#include "features/classmgr/picker/vqClassMgrStudentPicker.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/classmgr/records/CClassGroupInfo.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "ui/scene/vqPickerNode.h"
#include "ui/scene/vqPickerScene.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

vqClassMgrStudentPicker* vqClassMgrStudentPicker::create() {
    auto* picker = new vqClassMgrStudentPicker();
    picker->autorelease();
    return picker;
}

vqClassMgrStudentPicker::~vqClassMgrStudentPicker() {
    CC_SAFE_RELEASE(m_pGroup);
    CC_SAFE_RELEASE(m_pClass);
}

void vqClassMgrStudentPicker::SetGroupMembers(CClassMgrClassInfo* classInfo, CClassGroupInfo* group,
                                              Change change) {
    CC_SAFE_RETAIN(classInfo);
    CC_SAFE_RETAIN(group);
    CC_SAFE_RELEASE(m_pClass);
    CC_SAFE_RELEASE(m_pGroup);
    m_pClass = classInfo;
    m_pGroup = group;
    m_change = change;
}

void vqClassMgrStudentPicker::start() {
    m_pScreen = nullptr;
    m_bAskedPupils = false;
}

bool vqClassMgrStudentPicker::HasChildren(vqPickerScene*, int level, int) {
    return level < 1;
}

bool vqClassMgrStudentPicker::Offered(int pupilId) const {
    const std::vector<int>& members = m_pGroup->m_memberIds;
    const bool member = std::find(members.begin(), members.end(), pupilId) != members.end();
    return m_change == Change::Add ? !member : member;
}

void vqClassMgrStudentPicker::LoadItems(vqPickerScene* scene, int level, int, CCArray* out) {
    m_pScreen = scene;
    if (level != 0 || !m_pClass || !m_pGroup)
        return;
    if (!m_pClass->m_bPupilsLoaded) {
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
        const std::string image = "id://" + std::to_string(static_cast<unsigned>(pupil->m_nId));
        vqPickerNode* node = vqPickerNode::CreateNodeWithImage(1, pupil->m_nId, pupil->m_strName.c_str(),
                                                               image.c_str(), vqPickerObject::kPicture);
        if (!node)
            continue;
        node->SetSubtitle(pupil->m_strLoginName.c_str());
        out->addObject(node);
    }
}

void vqClassMgrStudentPicker::onPupilsLoaded(int status, int) {
    SortRecordsByName(m_pClass->m_pupils);
    if (status != vqClassMgrRecord::kStatusOk)
        GetDialogServices().ShowMsgBox("@class_mgr_members_load_failed", nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
    if (m_pScreen)
        m_pScreen->OnItemsLoaded(0, 0);
}

bool vqClassMgrStudentPicker::ValidateSelection(vqPickerScene* scene, const std::vector<int>& ids) {
    m_pScreen = scene;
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
    if (status != vqClassMgrRecord::kStatusOk) {
        GetDialogServices().ShowMsgBox("@class_mgr_group_members_fail", nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
        return;
    }
    CCDirector* director = CCDirector::sharedDirector();
    CCScene* running = director->getRunningScene();
    if (m_pScreen && running && running->getUserData() == static_cast<void*>(m_pScreen))
        director->popScene();
    m_pScreen = nullptr;
}

void vqClassMgrStudentPicker::OnSelected(vqPickerScene*, const std::vector<int>&) {
    m_pScreen = nullptr;
}

void vqClassMgrStudentPicker::ForgetNotifier(vqPickerNotifier* notifier) {
    if (notifier == m_pScreen)
        m_pScreen = nullptr;
}
