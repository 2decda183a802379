#include "features/schoolmgr/centre/vqPopToSchoolManagerHome.h"

#include "features/schoolmgr/helpers/vqPopToPage.h"
#include "features/schoolmgr/home/vqSchoolManagerScene.h"

void PopToSchoolManagerHome() {
    PopToPageWhere(
        [](cocos2d::CCObject* page) { return dynamic_cast<vqSchoolManagerScene*>(page) != nullptr; });
}
