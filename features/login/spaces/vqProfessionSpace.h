#pragma once

#include "ui/scene/CEasyScene.h"

#include <map>
#include <set>
#include <vector>

namespace cocos2d {
class CCFiniteTimeAction;
}
class CGroupInfo;
class CLCBase;
class CLCListView;
class CReminderNode;

// The user's profession spaces (zones of form 330) with their owners and member counts, and the quick menu
// that creates a space, joins one by its number or scans a space's code.
class vqProfessionSpace : public CEasyScene {
public:
    static constexpr int kAppId = 1118;
    static constexpr int kSpaceForm = 330;
    static constexpr const char* kLayout = "ui/ProfessionSpace/yewukongjian.json";
    static constexpr float kMenuSeconds = 0.16f;
    static constexpr float kRefreshSeconds = 1;
    static constexpr int kReminderTag = 4721;
    // The quick menu: closed, moving, open.
    enum MenuState { kMenuOpen = -1, kMenuMoving = 0, kMenuClosed = 1 };

    CREATE_FUNC(vqProfessionSpace);
    // A new scene holding a new page as its child and user data, or null.
    static cocos2d::CCScene* scene();
    ~vqProfessionSpace() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    int GetMenuState() const { return m_nMenuState; }
    // The list's rows: the header, then one cell per space in the zone list's order.
    CLCListView* GetList() const { return m_pList; }
    // The cell of the space, or null.
    CLCBase* FindCell(int zoneId);
    const std::set<int>& GetWaitingZones() const { return m_waiting; }

private:
    struct MenuButton {
        CLCBase* button = nullptr;
        cocos2d::CCPoint position;
        float scale = 1;
    };
    enum Action : intptr_t { kBack, kAdd, kCancel, kCreate, kScan, kJoin, kChat, kFiles, kLive, kMembers };

    vqProfessionSpace() = default;
    bool TakeMenu();
    bool TakeTemplates();
    void BindButton(CLCBase* button, Action action, int zoneId = 0);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    void Act(Action action, int zoneId);
    void BuildList();
    void DropCells();
    CLCBase* MakeCell(CGroupInfo* zone);
    static void ShowMembers(CLCBase* cell, CGroupInfo* zone);
    void RefreshNow(float dt);
    void AttachRecentConversations();

    void ShowMenuPanel(bool shown);
    void OpenMenu();
    void ShowMenuButtons(float dt);
    void MenuOpened(float dt);
    void CloseMenu();
    void GrowAddButton(float dt);
    void MenuClosed(float dt);
    void Scan();
    void PushScreen(CEasyScene* screen);
    // Runs the move on the node and the next step once it took its time.
    void RunThen(cocos2d::CCNode* node, cocos2d::CCFiniteTimeAction* move, cocos2d::SEL_SCHEDULE then);

    int m_nMenuState = kMenuClosed;
    CLCBase* m_pAddPanel = nullptr;   // "jia1"
    CLCBase* m_pAddButton = nullptr;  // its "xinjian"
    float m_fAddWidth = 0, m_fAddScale = 1;
    CLCBase* m_pMenu = nullptr;  // "jia2"
    // "quxiao", "xinjian", "sao", "jiaru"
    MenuButton m_menuButtons[4];
    float m_fCancelWidth = 0;
    CLCBase* m_pHeader = nullptr;        // "beij", retained
    CLCBase* m_pCellTemplate = nullptr;  // "kj01", retained
    CLCBase* m_pNoneTemplate = nullptr;  // "kj_none", retained: the row of a user without spaces
    CLCListView* m_pList = nullptr;      // "gund"
    // Each space's cell, retained, in the list's order.
    std::vector<std::pair<int, CLCBase*>> m_cells;
    // The group rows' badges by zone (children of the retained cells).
    std::map<int, CReminderNode*> m_badges;
    std::set<int> m_waiting;
};
