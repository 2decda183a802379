#pragma once

#include "features/foreignteacher/screens/vqForeignTeacherBaseScene.h"

#include <cstdint>
#include <string>

namespace cocos2d {
class CCNode;
}
class vqHttpResponse;

// A trial lesson booked with a mobile number and the SMS code sent to it (a 60-second wait before the
// next code), paid through the payment scene when the trial has a price.
class vqForeignTeacherTryPhoneScene : public vqForeignTeacherBaseScene {
public:
    static constexpr const char* kLayout = "ui/ForeignTeacher/yuyueshiting.json";
    static constexpr int kCountdownSeconds = 60;
    static constexpr int kPageAppId = 1104;

    static vqForeignTeacherTryPhoneScene* create();
    ~vqForeignTeacherTryPhoneScene() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onLoggedIn(int status, void* userData);
    void onPageLoaded(int result, const std::string&, const std::string&, const std::string&, cocos2d::CCNode* node,
                      int);
    bool onSendCodeClicked(int id, void* p1, void* p2, void* userData);
    void onCodeSent(int status, vqHttpResponse* response, void* userData);
    void onCountdownTick(float dt);
    bool onSubmitClicked(int id, void* p1, void* p2, void* userData);
    void onTrialBooked(int status, void* userData);
    void onTriedBeforeConfirmed(int eventId, int button, void* box, void* sender);
    void onBookedConfirmed(int eventId, int button, void* box, void* sender);

    // The record the trial is ordered on; its pay_status is the payment scene's slot.
    CForeignTeacherCourseInfo* trialOrder() const { return m_order.get(); }
    int countdown() const { return m_countdown; }

private:
    vqForeignTeacherTryPhoneScene() = default;
    void refresh();
    // The trimmed phone text when it is a mobile number; empty otherwise, after telling the user.
    std::string checkedPhone();
    void startCountdown(int seconds);
    void showCountdown();
    void endCountdown();
    void goToCourseList();

    cocos2d::CCRetained<CForeignTeacherCourseInfo> m_order;
    int m_countdown = 0;
    // When a new code may be asked: the count-down goes on from there on a later entry.
    int64_t m_retryAt = 0;
    bool m_pageAsked = false;
};
