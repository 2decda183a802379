#pragma once

#include "engine/core/ccMacros.h"
#include "ui/scene/CEasyScene.h"
#include "ui/scene/CHideNodeTool.h"

namespace cocos2d {
class CCScene;
}  // namespace cocos2d
class CScheduleView;
class CTeacherInfo;

// The older teacher page: the teacher's timetable with class names in the cells (a long press on a lesson
// offers its exchange and replacement), and entries to the teacher's notices, surveys and person page.
// Made from the teacher record in the global parameter "teacherinfo", which it holds.
class CTeacherMngView : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/SchoolManager/TeacherMngView.json";
    static constexpr const char* kTeacherParam = "teacherinfo";

    CREATE_FUNC(CTeacherMngView);
    static cocos2d::CCScene* scene();
    // Pushes the page of the teacher; nothing for a null record or a page that cannot be made.
    static void Open(CTeacherInfo* teacher);
    ~CTeacherMngView() override;

    bool init() override;
    void onEnter() override;
    void OnNoticeClicked(cocos2d::CCObject* sender, int type);
    void OnResearchClicked(cocos2d::CCObject* sender, int type);
    void OnTalkClicked(cocos2d::CCObject* sender, int type);

    CTeacherInfo* GetTeacher() const { return m_pTeacher; }
    CScheduleView* GetView() const { return m_pView; }
    bool IsSetupShown() const;

private:
    void OnBack(cocos2d::CCObject* sender, int type);

    CTeacherInfo* m_pTeacher = nullptr;  // retained
    CScheduleView* m_pView = nullptr;    // a child
    cocos2d::CCPoint m_mainOrigin;
    cocos2d::CCSize m_mainSize;
    CHideNodeTool m_setup;
};
