#pragma once

#include "app/public/vqClassroomServices.h"
#include "features/classroom/relay/CCTListenThread.h"

class vqPhoneLinkEvents;

// The one relay link of the process: the current listen thread, whose phone results it hands to the
// teaching tools' listener on the UI thread.
class vqClassroomLink : public vqClassroomServices {
public:
    vqClassroomLink();
    ~vqClassroomLink() override;
    vqClassroomLink(const vqClassroomLink&) = delete;
    vqClassroomLink& operator=(const vqClassroomLink&) = delete;

    bool StartPhoneLink(const vqPhoneLinkSetup& setup, vqPhoneLinkListener* listener) override;
    void StopPhoneLink() override;
    bool IsPhoneLinkRunning() override { return m_pThread != nullptr; }
    bool SendToPhone(int code, vqJson& message) override;
    void SetPhoneLinkClass(int classId) override;
    void SetPhoneScreenShowing(bool on) override;

    // The waits of the links started from now on (tests pace them).
    void SetPause(vqRelayPause pause) { m_pause = std::move(pause); }
    // The running listen thread; null when none.
    CCTListenThread* GetListenThread() const { return m_pThread; }

private:
    vqPhoneLinkEvents* m_pEvents;
    CCTListenThread* m_pThread = nullptr;
    vqRelayPause m_pause;
};
