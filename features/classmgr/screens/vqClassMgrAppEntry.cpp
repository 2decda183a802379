// The entry of app 1121: the link's keys choose the home, the join-request audit, the class creation or
// the class-group selection.
#include "app/public/vqAppEntry.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/screens/vqClassMgrScene.h"
#include "features/classmgr/vqClassMgrRights.h"
#include "features/classmgr/vqClassMgrScreens.h"
#include "runtime/CURI.h"
#include "runtime/vqDialogServices.h"

#include <cstdlib>
#include <string>

using namespace cocos2d;

namespace {

// The preselected ids of a group selection are refused past this length.
constexpr size_t kMaxIdsLength = 4096;

// A whole decimal number; 0 for anything else.
int NumberParam(CURI* params, const char* name) {
    const char* text = params->GetParam(name, "");
    // The text counts only if strtol stops at its end: "12" gives 12, "12a" gives 0 and "-5" gives
    // -5. A number too long for strtol comes back as the limit of long, which the range test turns
    // into 0.
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return *text && *end == '\0' && value >= -1000000000L && value <= 1000000000L ? static_cast<int>(value)
                                                                                  : 0;
}

// Only pupils and parents without the manage power are refused. A refusal shows its message box
// here, so callers just return null and add no message of their own.
bool MayManageClasses() {
    if (!vqClassMgrRights::IsPupilOrParentAccount() || vqClassMgrRights::HasClassManagePower())
        return true;
    GetDialogServices().ShowMsgBox("@class_mgr_no_permission", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                   nullptr, nullptr);
    return false;
}

CCScene* HomeScene() {
    vqClassMgrScene* home = vqClassMgrScene::create();
    return home ? CEasyScene::SceneHolding(home) : nullptr;
}

CCScene* GroupSelectionScene(CURI* params) {
    vqClassGroupSelection selection;
    selection.mode = NumberParam(params, "classgroup");
    selection.classId = NumberParam(params, "classid");
    selection.teacherId = NumberParam(params, "teacherid");
    // -1 stands for a missing or empty "mode", since NumberParam gives 0 both for "0" and for text
    // that is no number: "2" gives 2, "abc" gives 0.
    selection.preselection = *params->GetParam("mode", "") ? NumberParam(params, "mode") : -1;
    const std::string empty = params->GetParam("emptygroupselect", "");
    // Anything but an empty text or "0" switches this on, even "false".
    selection.emptyGroupSelect = !empty.empty() && empty != "0";
    selection.ids = params->GetParam("ids", "");
    // 4096 bytes still pass and 4097 do not. The check runs before the record is created, so the
    // early return has nothing to release.
    if (selection.ids.size() > kMaxIdsLength)
        return nullptr;
    // Carries only the two ids. The reference made here is released below, so a scene that keeps
    // the record needs its own.
    CClassMgrClassInfo* classInfo = CClassMgrClassInfo::createRetained();
    classInfo->m_nGroupTeacherId = selection.teacherId;
    classInfo->m_nZoneId = selection.classId;
    CCScene* scene = GetClassMgrScreens().CreateClassGroupScene(selection, classInfo);
    classInfo->release();
    return scene;
}

}  // namespace

CCScene* vqClassMgrScene::sceneFromApp(CURI* params) {
    // A start without a link opens the home with no rights check, as does a link with none of the
    // keys tested below.
    if (!params)
        return HomeScene();
    // Only the presence of these keys is tested here. They go before "classgroup", and "audit"
    // wins when both are present.
    const bool audit = params->HasParam("audit");
    const bool newClass = params->HasParam("newclass");
    if (audit || newClass) {
        if (!MayManageClasses())
            return nullptr;
        return audit ? GetClassMgrScreens().CreateAuditScene()
                     : GetClassMgrScreens().CreateClassCreationScene();
    }
    if (params->HasParam("classgroup"))
        // Group management is no more open to pupils and parents than the audit is.
        return MayManageClasses() ? GroupSelectionScene(params) : nullptr;
    return HomeScene();
}

CCScene* vqClassMgrScene::sceneForEntry(const vqAppEntry& entry) {
    return sceneFromApp(entry.params);
}
