/*
 * Starts and stops the listen thread of the phone relay and passes its results to one listener.
 * Results arrive at a small event object, which turns the id of a result into a listener call. The
 * link holds one reference to a running thread, so a non-null thread pointer means the link runs;
 * sending and class changes go straight to that thread.
 */
#include "features/classroom/vqClassroomLink.h"

#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "features/classroom/relay/CCTListenThread.h"
#include "features/classroom/relay/vqPhoneMessage.h"
#include "features/classroom/relay/vqPhoneScreenFlag.h"

// Receives the listen thread's results on the UI thread and hands them to the listener.
class vqPhoneLinkEvents : public cocos2d::CCObject {
public:
    vqPhoneLinkListener* listener = nullptr;

    bool OnThreadResult(int id, void* data, void* /*sender*/, void* /*userData*/) {
        if (!listener)
            return false;
        auto* phone = static_cast<vqPhoneMessage*>(data);
        switch (id) {
            case CCTListenThread::kPhoneConnected:
                listener->OnPhoneConnected(phone->clientId);
                return true;
            case CCTListenThread::kPhoneMessage:
                listener->OnPhoneCommand(*phone->message, phone->payload);
                return true;
            case CCTListenThread::kCloseScreen:
                listener->OnPhoneScreenClose();
                return true;
            default:
                return false;
        }
    }
};

vqClassroomLink::vqClassroomLink() : m_pEvents(new vqPhoneLinkEvents) {}

vqClassroomLink::~vqClassroomLink() {
    StopPhoneLink();
    m_pEvents->release();
}

bool vqClassroomLink::StartPhoneLink(const vqPhoneLinkSetup& setup, vqPhoneLinkListener* listener) {
    StopPhoneLink();
    // The old link is already down here, so a refused setup leaves no link running.
    if (setup.host.empty() || setup.port <= 0 || setup.userId == 0)
        return false;
    vqRelayLogin login{setup.host,    setup.port,        setup.userId,
                       setup.classId, setup.screenWidth, setup.screenHeight};
    CCTListenThread* thread = CCTListenThread::create(login);
    // Pause and handler are set before the thread starts, so the first result already finds them.
    // The link takes its own reference after a successful start; a failed start leaves the pointer
    // null.
    thread->SetPause(m_pause);
    thread->SetHandler(m_pEvents, event_selector(vqPhoneLinkEvents::OnThreadResult), nullptr);
    if (!thread->Start(false))
        return false;
    thread->retain();
    m_pThread = thread;
    m_pEvents->listener = listener;
    return true;
}

void vqClassroomLink::StopPhoneLink() {
    // The listener goes first, so a result delivered during the stop is refused by the event
    // object. The thread is dropped last, after its handler and stored results are gone.
    m_pEvents->listener = nullptr;
    if (!m_pThread)
        return;
    m_pThread->ClearHandler();
    m_pThread->Stop();
    m_pThread->ClearResults();
    m_pThread->release();
    m_pThread = nullptr;
}

bool vqClassroomLink::SendToPhone(int code, vqJson& message) {
    return m_pThread && m_pThread->PostMessage(code, message);
}

void vqClassroomLink::SetPhoneLinkClass(int classId) {
    if (m_pThread)
        m_pThread->SetClassId(classId);
}

void vqClassroomLink::SetPhoneScreenShowing(bool on) {
    vqPhoneScreenFlag::Set(on);
}
