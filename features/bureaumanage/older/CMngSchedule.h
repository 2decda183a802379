#pragma once

#include "engine/core/ccMacros.h"
#include "ui/scene/CCommonScene.h"

class CScheduleView;

// One class's (or one teacher's) timetable of the older design with its editor behind "setup". Made from
// the record in the global parameter "schedule_param", which it copies.
class CMngSchedule : public CCommonScene {
public:
    CREATE_FUNC(CMngSchedule);

    bool init() override;
    void onEnter() override;
    void OnSetupButton(cocos2d::CCObject* sender, int event) override;
    void OnSetupClicked(cocos2d::CCObject* sender, int event);

    CScheduleView* GetView() const { return m_pView; }
    int GetClassId() const { return m_nClassId; }
    int GetTeacherId() const { return m_nTeacherId; }

private:
    int m_nClassId = 0;
    int m_nTeacherId = 0;
    bool m_bShowClassName = false;
    bool m_bShowTeacherName = false;
    CScheduleView* m_pView = nullptr;  // a child
};
