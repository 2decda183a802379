#pragma once

#include <string>

namespace cocos2d {
class CCScene;
}

// The single pages that the "action" of an app-14 request opens instead of the settings home.
class vqMySetupEntryActions {
public:
    // False for an action that names no single page (the settings home opens then). Otherwise *scene is
    // the page's new scene; an empty scene for a page that needs a signed-in user while nobody is; null,
    // after telling the user, for a page this version lacks.
    static bool SceneFor(const std::string& action, cocos2d::CCScene** scene);
};
