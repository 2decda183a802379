/*
 * Forwards the controller's calls to the one receiver driver it holds, and answers with false, 0
 * or nothing done when there is none. Open looks for a driver if none is held; the other calls use
 * that driver until Close or a failed Open drops it. Open, Start and Stop also report their
 * outcome to the controller thread as a state with a code.
 */
#include "features/classroom/keypad/CCTDeviceControllerProxy.h"

#include "features/classroom/keypad/CCTControllerThread.h"
#include "features/classroom/keypad/CCTDeviceCapacity.h"

CCTDeviceControllerProxy::CCTDeviceControllerProxy(CCTControllerThread& owner,
                                                   std::vector<CCTKeypadFamily> families)
    : m_owner(owner), m_families(std::move(families)) {}

std::unique_ptr<CCTDeviceControllerImpl> CCTDeviceControllerProxy::ProbeFamilies() {
    // The order of the families decides which receiver wins. A driver that fails its probe is
    // destroyed before the next one is made, so two of them do not exist at once here.
    for (const CCTKeypadFamily& family : m_families) {
        std::unique_ptr<CCTDeviceControllerImpl> driver = family(m_owner);
        if (driver && driver->Probe())
            return driver;
    }
    return nullptr;
}

void CCTDeviceControllerProxy::Execute(vqJson& command) {
    if (m_driver)
        m_driver->Execute(command);
}

void CCTDeviceControllerProxy::Close() {
    if (!m_driver)
        return;
    m_driver->Close();
    m_driver.reset();
}

bool CCTDeviceControllerProxy::Open() {
    if (!m_driver) {
        m_driver = ProbeFamilies();
        if (!m_driver) {
            m_owner.SetState(CCTControllerThread::kClosed, 2001);
            return false;
        }
    }
    m_owner.SetState(CCTControllerThread::kOpening, 2002);
    if (m_driver->Open())
        return true;
    // Dropping the driver makes the next Open probe again, so a different receiver can be found.
    m_driver.reset();
    m_owner.SetState(CCTControllerThread::kClosed, 2003);
    return false;
}

bool CCTDeviceControllerProxy::RunReported(bool (CCTDeviceController::*operation)(), int doneState,
                                           int doneCode, int failCode) {
    if (!m_driver) {
        m_owner.SetState(CCTControllerThread::kClosed, failCode);
        return false;
    }
    // The pointer names a method of the base class, but the call is virtual and reaches the
    // driver's own Start or Stop.
    if (((*m_driver).*operation)()) {
        m_owner.SetState(doneState, doneCode);
        return true;
    }
    // A receiver that would not start or stop is closed.
    m_owner.SetState(CCTControllerThread::kStartStopFailed, failCode);
    m_owner.SetState(CCTControllerThread::kClosed, failCode);
    return false;
}

bool CCTDeviceControllerProxy::Start() {
    return RunReported(&CCTDeviceController::Start, CCTControllerThread::kCollecting, 2009, 2008);
}

bool CCTDeviceControllerProxy::Stop() {
    // Success and failure share code 2010; the state tells them apart.
    return RunReported(&CCTDeviceController::Stop, CCTControllerThread::kStopped, 2010, 2010);
}

bool CCTDeviceControllerProxy::Poll(CCTControllerMsg& out) {
    return m_driver && m_driver->Poll(out);
}

bool CCTDeviceControllerProxy::PairKeypad() {
    return m_driver && m_driver->PairKeypad();
}

void CCTDeviceControllerProxy::GetCapacity(CCTDeviceCapacity& out) {
    if (m_driver)
        m_driver->GetCapacity(out);
}

void CCTDeviceControllerProxy::Heartbeat() {
    if (m_driver)
        m_driver->Heartbeat();
}

void CCTDeviceControllerProxy::AfterOpen() {
    if (m_driver)
        m_driver->AfterOpen();
}

int CCTDeviceControllerProxy::FindUserByKeypad(const std::string& keypadId) {
    return m_driver ? m_driver->FindUserByKeypad(keypadId) : 0;
}
