/*
 * Builds the person rows of the teacher pickers, refuses an empty choice with a message and fires
 * an accepted one as an event.
 */
#include "features/schoolmgr/picker/vqTeacherPickerNodes.h"

#include "engine/core/CCArray.h"
#include "features/schoolmgr/public/vqUserInfo.h"
#include "runtime/CVQEvent.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "ui/scene/vqPickerNode.h"

#include <string>

namespace vqTeacherPickerNodes {

void AddPersonNode(cocos2d::CCArray* out, int level, const vqUserInfo* person, bool ticked) {
    const std::string image = "id://" + std::to_string(static_cast<unsigned>(person->userId));
    const int flags = vqPickerObject::kPicture | (ticked ? vqPickerObject::kSelected : 0);
    // The node lies one level below the one being loaded: people of a level 1 group become level 2
    // nodes.
    vqPickerNode* node = vqPickerNode::CreateNodeWithImage(level + 1, person->userId, person->name.c_str(),
                                                           image.c_str(), flags);
    if (!node)
        return;
    node->SetSubtitle(person->loginName.c_str());
    out->addObject(node);
}

bool RefuseEmpty(const std::vector<int>& ids) {
    if (!ids.empty())
        return true;
    GetDialogServices().ShowMessageBox("@class_mgr_error_teacher_no_select",
                                       {{"@btntxt_ok", vqAnswers::kOk}});
    return false;
}

void Report(CVQEvent& event, const std::vector<int>& ids) {
    // Handlers get the address of the caller's vector, so one that needs the ids later must copy
    // them.
    event.Fire(0, const_cast<std::vector<int>*>(&ids), nullptr);
}

}  // namespace vqTeacherPickerNodes
