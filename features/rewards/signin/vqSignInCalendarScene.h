#pragma once

#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <vector>

namespace cocos2d {
class CCNode;
class CCScene;
}
class vqCalendarNode;
class vqHttpResponse;

// The month calendar of one pupil's signs: in the current month today, the signed days and the missed days
// that can still be signed afterwards for coins; in earlier months the signed days.
class vqSignInCalendarScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/RedFlower/calendar.json";
    static constexpr int kDefaultCost = 3;
    enum DayState { kRetroactive = 0, kSigned = 1, kToday = 2, kUnknown = 3 };

    CREATE_FUNC(vqSignInCalendarScene);
    // The calendar of the pupil (0: only the numbers and today) in a new scene, or null.
    static cocos2d::CCScene* scene(int pupil);
    ~vqSignInCalendarScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    void SetPupil(int pupil) { m_nPupil = pupil; }
    void ShowMonth(int year, int month);
    // A tap on the day of the shown month, as the user makes it.
    void OnDayMarkTouched(int day);
    void SignRetroactive(int day);

    int shownYear() const { return m_nYear; }
    int shownMonth() const { return m_nMonth; }
    int cost() const { return m_nCost; }
    // The state of the day (1 to the month's length) of the shown month.
    int dayState(int day) const;
    bool signPending() const { return m_nPendingDay > 0; }
    vqCalendarNode* calendar() const { return m_pCalendar; }

    void OnSupplementDays(int status, vqHttpResponse* response, void* userData);
    void OnSignedDays(int status, vqHttpResponse* response, void* userData);
    void OnSignReply(int status, vqHttpResponse* response, void* userData);
    void OnConfirmAnswer(int eventId, int buttonId, void* box, void* sender);

private:
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool OnCalendarEvent(int id, void* p1, void* p2, void* userData);
    void BuildDays();
    void LoadMonthState();
    void DrawDays();
    bool isShownMonth(void* userData) const;
    void* monthTag() const;

    int m_nPupil = 0;
    int m_nYear = 0;
    int m_nMonth = 0;
    int m_nCost = kDefaultCost;
    // The day asked to be signed, and the one whose sign is on its way (0: none).
    int m_nConfirmDay = 0;
    int m_nPendingDay = 0;
    bool m_bEntered = false;
    std::vector<int> m_states;
    vqCalendarNode* m_pCalendar = nullptr;
    cocos2d::CCNode* m_pMarks = nullptr;
};
