/*
 * Answers requests for class-management screens with plain scenes, so that a test can see which
 * screen was asked for. An override that keeps an argument stores it first, then passes a short
 * name to made(), which appends it to `asked` and returns a new scene, or null once `makes` is
 * cleared. The names pile up in call order for the life of the object, while the stored arguments
 * hold just the latest request.
 */
#pragma once

#include "engine/core/CCScene.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/vqClassMgrScreens.h"

#include <string>
#include <vector>

namespace vqtest {

// Stands in for the later class-management screens: records each screen asked for (and with what) and
// makes a plain scene for it while `makes` is set.
class RecordingClassMgrScreens : public vqClassMgrScreens {
public:
    cocos2d::CCScene* CreateAuditScene() override { return made("audit"); }
    cocos2d::CCScene* CreateClassCreationScene() override { return made("newclass"); }
    cocos2d::CCScene* CreateClassGroupScene(const vqClassGroupSelection& given,
                                            CClassMgrClassInfo* classInfo) override {
        selection = given;
        // A null class gives -1, which a test can tell from the 0 that stands before any request.
        groupTeacher = classInfo ? classInfo->m_nGroupTeacherId : -1;
        return made("classgroup");
    }
    cocos2d::CCScene* CreateGradeClassListScene(CClassMgrGradeInfo*) override { return made("grade"); }
    cocos2d::CCScene* CreateMemberListScene(int kind, CClassMgrClassInfo*) override {
        return made("members" + std::to_string(kind));
    }
    cocos2d::CCScene* CreateSignInStatisticsScene(CClassMgrClassInfo*) override { return made("statistics"); }
    cocos2d::CCScene* CreateShareScene(CClassMgrClassInfo*, int) override { return made("share"); }
    cocos2d::CCScene* CreateAddMembersScene(int kind, CClassMgrClassInfo* classInfo) override {
        addMembersClass = classInfo ? classInfo->m_nZoneId : 0;
        return made("add" + std::to_string(kind));
    }

    std::vector<std::string> asked;
    vqClassGroupSelection selection;
    int groupTeacher = 0;
    int addMembersClass = 0;
    bool makes = true;

private:
    cocos2d::CCScene* made(const std::string& what) {
        // The request is recorded even when no scene is made for it.
        asked.push_back(what);
        return makes ? cocos2d::CCScene::create() : nullptr;
    }
};

}  // namespace vqtest
