/*
 * Gets the teachers' statistics scene through the screens interface, without naming the screen
 * class.
 */
#include "features/classmgr/public/vqClassMgrSchoolStatistics.h"

#include "features/classmgr/vqClassMgrScreens.h"

namespace vqClassMgrSchoolStatistics {

cocos2d::CCScene* CreateScene() {
    return GetClassMgrScreens().CreateTeacherSignInStatisticsScene();
}

}  // namespace vqClassMgrSchoolStatistics
