#pragma once

#include <functional>

namespace cocos2d {
class CCScene;
}

// The screens of a user's works in other features that the person page opens. Each makes a new scene
// (autoreleased) for the user, or answers null while its feature is not built; the features that build them
// fill these in.
struct vqPersonWorksScreens {
    std::function<cocos2d::CCScene*(int userId)> momentsPage;
    std::function<cocos2d::CCScene*(int userId)> schoolNewsPage;
    std::function<cocos2d::CCScene*()> blogList;
    // The first-design campaign home and the second-design campaign app.
    std::function<cocos2d::CCScene*()> campaigns;
    std::function<cocos2d::CCScene*()> campaignApp;
    std::function<cocos2d::CCScene*()> talentShow;
    std::function<cocos2d::CCScene*()> teachingResources;

    static vqPersonWorksScreens& Get();
};

// Replaces the works screens for its scope (tests record what would be opened).
class vqScopedPersonWorksScreens {
public:
    explicit vqScopedPersonWorksScreens(vqPersonWorksScreens screens);
    ~vqScopedPersonWorksScreens();
    vqScopedPersonWorksScreens(const vqScopedPersonWorksScreens&) = delete;
    vqScopedPersonWorksScreens& operator=(const vqScopedPersonWorksScreens&) = delete;

private:
    vqPersonWorksScreens m_previous;
};
