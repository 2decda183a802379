#pragma once

#include "features/classroom/keypad/CCTDeviceControllerImpl.h"
#include "features/classroom/keypad/CCTKeypadPlaces.h"

#include <memory>
#include <vector>

// The controller's hold on the receiver found: probes the families in order, keeps the first that
// answers and reports opening, starting and stopping through the controller's states.
class CCTDeviceControllerProxy : public CCTDeviceController {
public:
    CCTDeviceControllerProxy(CCTControllerThread& owner, std::vector<CCTKeypadFamily> families);

    void Execute(vqJson& command) override;
    void Close() override;
    bool Open() override;
    bool Start() override;
    bool Poll(CCTControllerMsg& out) override;
    bool Stop() override;
    bool PairKeypad() override;
    void GetCapacity(CCTDeviceCapacity& out) override;
    void Heartbeat() override;
    void AfterOpen() override;
    int FindUserByKeypad(const std::string& keypadId) override;

    bool HasDriver() const { return m_driver != nullptr; }

private:
    std::unique_ptr<CCTDeviceControllerImpl> ProbeFamilies();
    // Start or stop with the states and messages they report.
    bool RunReported(bool (CCTDeviceController::*operation)(), int doneState, int doneCode, int failCode);

    CCTControllerThread& m_owner;
    std::vector<CCTKeypadFamily> m_families;
    std::unique_ptr<CCTDeviceControllerImpl> m_driver;
};
