#pragma once

#include "ui/scene/CEasyScene.h"
#include "ui/scene/CHideNodeTool.h"

#include <vector>

class CScheduleInfo;
class CScheduleView;

// The timetable app's screen in its older design: every timetable the user may look at (the teacher's own,
// the user's classes', the classes of the user's children), one of them in the grid, the last one chosen
// remembered, and the "setup" menu to switch between them or edit the current one.
class CScheduleScene : public CEasyScene {
public:
    static constexpr int kAppId = 1002;
    static constexpr const char* kLayout = "ui/ScheduleScene/ScheduleScene.json";
    // While another load of the school data runs, it is asked for again this often, at most this long.
    static constexpr float kSchoolRetrySeconds = 0.5f;
    static constexpr float kSchoolWaitSeconds = 30;
    // Menu texts are cut to this many characters.
    static constexpr size_t kMenuTextChars = 40;

    static CScheduleScene* create();
    static cocos2d::CCScene* scene();
    ~CScheduleScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    bool BuildScheduleList();
    bool AddSchedule(int classId, int teacherId, int userId, bool editable);
    CScheduleInfo* GetCurrentSchedule();
    void SelectSchedule(int index);
    void EditCurrentSchedule();
    void OnSetupClicked(cocos2d::CCObject* sender, int type);
    void OnBackTouched(cocos2d::CCObject* sender, int type);
    bool OnMenuPicked(int id, void* p1, void* p2, void* userData);
    void OnSchoolDataLoaded(int result, int userData);

    const std::vector<CScheduleInfo*>& Schedules() const { return schedules; }
    CScheduleView* GetView() const { return view; }
    bool HasSetupButton() const;

private:
    void EnsureSchoolData();
    void RetrySchoolData(float dt);
    void ShowCurrentSchedule();
    void ShowClosingMessage(const char* key);
    bool OnClosingMessage(int id, void* p1, void* p2, void* userData);

    std::vector<CScheduleInfo*> schedules;  // retained
    int currentIndex = -1;
    CHideNodeTool setupTool;
    CScheduleView* view = nullptr;  // a child
    float schoolWaited = 0;
};
