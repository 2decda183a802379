#pragma once

#include "features/login/teacher/CSelectionLayout.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}

// Hears the area chosen on a list screen: level 1 province, 2 city, 3 county.
class CSelectionSceneDelegate {
public:
    virtual ~CSelectionSceneDelegate() = default;
    virtual void OnAreaSelected(int level, const std::string* name, int id) = 0;
};

// One alphabetical list of provinces, cities or counties, pushed by a region screen.
class CSelectionScene : public CEasyScene, public CSelectLayoutDelegate {
public:
    // The layout and the widget that gives the list its place.
    static CSelectionScene* create(const char* layout, const char* areaWidget);
    void SetTarget(CSelectionSceneDelegate* target, int level) {
        m_pTarget = target;
        m_nLevel = level;
    }
    void SetTitle(const char* text);
    CSelectionLayout* GetLayout() const { return m_pLayout; }
    void OnItemSelected(int id, const std::string* name, cocos2d::CCNode* cell) override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

private:
    CSelectionScene() = default;
    bool initScreen(const char* layout, const char* areaWidget);
    bool OnReturnButton(int id, void* p1, void* p2, void* userData);

    CSelectionSceneDelegate* m_pTarget = nullptr;
    int m_nLevel = 0;
    CSelectionLayout* m_pLayout = nullptr;  // a child
};

// Puts a selection list where the screen's layout keeps the named widget, which goes; null when the
// widget or the list's templates are missing.
CSelectionLayout* PlaceSelectionLayout(CEasyScene* screen, const char* areaWidget,
                                       CSelectLayoutDelegate* delegate);
