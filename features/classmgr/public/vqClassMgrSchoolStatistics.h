#pragma once

namespace cocos2d {
class CCScene;
}

// The sign-in statistics of the current school, which the school management opens.
namespace vqClassMgrSchoolStatistics {

// A new scene (autoreleased); null while class management cannot make it.
cocos2d::CCScene* CreateScene();

}  // namespace vqClassMgrSchoolStatistics
