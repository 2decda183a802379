#pragma once

#include "ui/scene/CEasyScene.h"

#include <map>
#include <string>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCEdit;
class vqFriendSearchFriendListView;

// The contact search: filters the user's own friends and zones while the user types, without asking the
// server. A friend opens the person page, a zone its chat.
class vqFriendSearchFriendScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/FriendList/search.json";

    static vqFriendSearchFriendScene* create();
    // A new scene holding a new screen; null on failure.
    static cocos2d::CCScene* scene();
    ~vqFriendSearchFriendScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    bool OnSearchTextEvent(int id, void* sender, void*, void*);
    void OnReturnClicked(cocos2d::CCObject* sender, int type);
    // The template of a row kind of the list; null when the layout has none.
    cocos2d::ui::Widget* TemplateOf(int rowKind) const;

    // What tests read.
    vqFriendSearchFriendListView* GetList() const { return m_pList; }
    CLCEdit* GetSearchBox() const { return m_pSearch; }

private:
    vqFriendSearchFriendScene() = default;
    bool TakeTemplates();
    bool SetUpSearchPanel();

    std::map<int, cocos2d::ui::Widget*> m_templates;  // retained, out of the layout
    cocos2d::ui::Widget* m_pSpace = nullptr;
    CLCEdit* m_pSearch = nullptr;
    vqFriendSearchFriendListView* m_pList = nullptr;
    std::string m_strSearch;
};
