#pragma once

#include "ui/scene/CEasyScene.h"

#include <map>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCListView;

// The carousels an editor of the portal may change: the portal's own first, then one per column of the
// portal underneath, in its order; a tap on a row opens that carousel's editor.
class vqNewsVqzoScrollImageScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewsVqzoScene/gry.json";

    // The screen in its scene, ready to push.
    static cocos2d::CCScene* scene();
    ~vqNewsVqzoScrollImageScene() override;

    bool init() override;
    void onEnter() override;
    // Leaves as the back button does.
    void keyBackClicked() override;

private:
    vqNewsVqzoScrollImageScene() = default;
    void AddRow(int columnId, const char* name);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    void OnRowTouched(cocos2d::CCNode* node, int phase);
    void CloseWithoutHome(float dt);

    CLCListView* m_pList = nullptr;
    CLCBase* m_pRowTemplate = nullptr;  // retained
    // The touch target of each row and the column it stands for (0 the portal's own carousel).
    std::map<cocos2d::CCNode*, int> m_targets;
};
