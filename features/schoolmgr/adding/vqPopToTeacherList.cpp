#include "features/schoolmgr/adding/vqPopToTeacherList.h"

#include "features/schoolmgr/helpers/vqPopToPage.h"
#include "features/schoolmgr/teachers/vqSchoolTeacherMngScene.h"

void PopToTeacherList() {
    PopToPageWhere([](cocos2d::CCObject* page) { return dynamic_cast<vqSchoolTeacherMngScene*>(page) != nullptr; });
}
