#pragma once

#include "engine/core/CCObject.h"

#include <utility>
#include <vector>

// Shows a user's picture (isGroup false) or a group's logo on a picture control.
typedef void (cocos2d::CCObject::*SEL_vqUserLogo)(int id, bool isGroup);
#define userlogo_selector(_SELECTOR) (SEL_vqUserLogo)(&_SELECTOR)

// The picture controls that show the signed-in user's own picture, told again whenever that picture
// changed. The list never keeps a control alive: a control leaves it before it goes. UI thread.
class vqLogoListeners {
public:
    vqLogoListeners() = default;
    vqLogoListeners(const vqLogoListeners&) = delete;
    vqLogoListeners& operator=(const vqLogoListeners&) = delete;

    // A control listed already keeps its place and takes the new selector.
    void Add(cocos2d::CCObject* image, SEL_vqUserLogo showLogo);
    void Remove(cocos2d::CCObject* image);
    // Each listed control shows the user's picture again.
    void ShowUserLogo(int userId);
    size_t GetCount() const { return m_images.size(); }

private:
    bool IsListed(cocos2d::CCObject* image) const;

    std::vector<std::pair<cocos2d::CCObject*, SEL_vqUserLogo>> m_images;
};
