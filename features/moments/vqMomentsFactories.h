#pragma once

#include <functional>

namespace cocos2d {
class CCScene;
}

// The moments screens that come later (the person page, the notification list, the publish screen), made
// through slots their registration fills; an empty slot makes nothing and the user is told so.
struct vqMomentsFactories {
    // The timeline of one user.
    std::function<cocos2d::CCScene*(int userId)> personPage;
    // The notices of likes, comments and replies; count new ones shown first.
    std::function<cocos2d::CCScene*(int count)> notificationList;
    // The publish screen writes 1 into refresh after a post went out.
    std::function<cocos2d::CCScene*(char* refresh)> publishScreen;

    static vqMomentsFactories& Get();
};
