#pragma once

#include "features/timetable/screen/vqScheduleEntryList.h"
#include "ui/scene/CEasyScene.h"

#include <memory>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCText;
class CListView;
class vqScheduleEntryMenu;
class vqScheduleShowView;
class vqScheduleTeacherRoles;

// The timetable app's screen: works out the timetables the signed-in user may open, shows the chosen one
// in the week grid, switches between them through the title's drop-down list, and between the class
// timetables and a teacher's own week through the two switch buttons.
class vqScheduleScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewScheduleScene/home.json";
    static constexpr int kAppId = 1002;
    static constexpr int kGridOrder = 50;

    static vqScheduleScene* create();
    // A new scene holding the screen; null when the screen cannot be made.
    static cocos2d::CCScene* scene();
    ~vqScheduleScene() override;

    bool init() override;
    void onEnter() override;

    // n: a row value of the list (with the own week first, 0 is the own week and n entry n - 1).
    void ChooseEntry(int n);
    void ShowCurrent();
    void OpenList();

    vqScheduleShowView* Grid() const { return m_grid; }
    vqScheduleEntryMenu* Menu() const { return m_menu.get(); }
    const vqScheduleEntryList& Entries() const { return m_entries; }
    int currentEntry = -1;
    bool listHasChoices = false;

    void OnTeacherRoles(int status, void* userData);
    bool OnSwitchClicked(int id, void* p1, void* p2, void* userData);
    void OnTitleTouch(cocos2d::CCNode* node, int phase);

private:
    vqScheduleScene();
    bool PlaceGrid(CLCBase* root);
    void BuildEntries();
    void ShowOwnWeek();
    void ShowSwitches(bool own, bool classes);
    bool OwnWeekFirst() const;

    vqScheduleEntryList m_entries;
    vqScheduleTeacherRoles* m_roles = nullptr;
    vqScheduleShowView* m_grid = nullptr;  // a child of m_gridList
    CListView* m_gridList = nullptr;
    std::unique_ptr<vqScheduleEntryMenu> m_menu;
    CLCText* m_title = nullptr;
    CLCBase* m_arrow = nullptr;
    CLCBase* m_ownButton = nullptr;
    CLCBase* m_classesButton = nullptr;
    CLCText* m_ownLabel = nullptr;
};
