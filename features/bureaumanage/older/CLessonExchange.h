#pragma once

#include "engine/core/ccMacros.h"
#include "ui/scene/CEasyScene.h"

namespace cocos2d {
class CCScene;
}  // namespace cocos2d
class CScheduleLessonInfo;
class CScheduleView;
class vqHttpResponse;

// The lessons of the class that one lesson can be exchanged with: the class's timetable with the lesson
// tinted and the lessons the platform offers in green. A tap on a lesson opens its teacher's page.
class CLessonExchange : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/SchoolManager/LessonExchange.json";
    static constexpr const char* kMethod = "view_enable_exchage";
    static constexpr cocos2d::ccColor3B kChosenColour = {255, 228, 196};
    static constexpr cocos2d::ccColor3B kExchangeColour = {0, 255, 0};

    CREATE_FUNC(CLessonExchange);
    static cocos2d::CCScene* scene();
    ~CLessonExchange() override;

    bool init() override;
    void onEnter() override;
    bool OnLessonEvent(int eventId, void* lesson, void* p2, void* userData);
    void OnEnableExchangeReply(int status, vqHttpResponse* response, void* userData);

    CScheduleView* GetView() const { return m_pView; }
    CScheduleLessonInfo* GetLesson() const { return m_pLesson; }
    // The look-up was answered, whatever the answer.
    bool IsAnswered() const { return m_bAnswered; }
    int GetExchangeCount() const { return m_nExchangeable; }

private:
    void OnBack(cocos2d::CCObject* sender, int type);
    bool OnNothingFoundClosed(int eventId, void* p1, void* p2, void* userData);

    CScheduleLessonInfo* m_pLesson = nullptr;  // retained
    bool m_bAnswered = false;
    CScheduleView* m_pView = nullptr;          // a child
    cocos2d::CCPoint m_mainOrigin;
    cocos2d::CCSize m_mainSize;
    bool m_bHasMain = false;
    int m_nExchangeable = 0;
};
