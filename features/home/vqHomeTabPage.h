#pragma once

#include "ui/scene/CEasyScene.h"

// The page of a home tab whose feature (chat, contacts, "me") is not in this version: the tab's title,
// a line saying so and the bar of the home tabs. Back goes to the home page's tab, as from every tab.
// UI thread only.
class vqHomeTabPage : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewHomeScene/home_tab_page.json";

    static vqHomeTabPage* create(int tab);

    bool initWithTab(int tab);
    void keyBackClicked() override;
    int GetTab() const { return m_nTab; }

    bool OnTabButton(int id, void* p1, void* p2, void* userData);

private:
    int m_nTab = 0;
};
