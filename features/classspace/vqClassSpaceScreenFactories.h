#pragma once

#include "features/classspace/CClassSpaceFileInfo.h"

#include <functional>
#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d

// The class-space screens of the later flows (sharing to another class, the folder picker for moving,
// the permission panel, multi-select). Each factory makes a new autoreleased scene or panel, or is empty
// while that screen is not built; the screen then tells the user so.
struct vqClassSpaceScreenFactories {
    struct MoveSource {
        int zoneId = 0;
        int sourceFolder = 0;
        std::vector<int> folders;
        std::vector<std::string> rscs;
    };
    std::function<cocos2d::CCScene*(const CClassSpaceClassEntry& source, const CClassSpaceFileInfo& entry)>
        share;
    std::function<cocos2d::CCScene*(const MoveSource& source)> move;
    std::function<cocos2d::CCNode*(const CClassSpaceFileInfo& entry)> permissions;
    std::function<cocos2d::CCScene*(const CClassSpaceClassEntry& current, const CClassSpaceFileInfo& folder)>
        multiChoice;

    static vqClassSpaceScreenFactories& Get();
};

// Puts factories in place for as long as it lives (tests, and the flows that provide them).
class vqScopedClassSpaceScreens {
public:
    explicit vqScopedClassSpaceScreens(vqClassSpaceScreenFactories factories)
        : m_previous(vqClassSpaceScreenFactories::Get()) {
        vqClassSpaceScreenFactories::Get() = std::move(factories);
    }
    ~vqScopedClassSpaceScreens() { vqClassSpaceScreenFactories::Get() = std::move(m_previous); }
    vqScopedClassSpaceScreens(const vqScopedClassSpaceScreens&) = delete;
    vqScopedClassSpaceScreens& operator=(const vqScopedClassSpaceScreens&) = delete;

private:
    vqClassSpaceScreenFactories m_previous;
};
