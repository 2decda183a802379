#pragma once

#include "features/classroom/keypad/CCTDeviceController.h"

#include <string>

class CCTControllerThread;

// The base of the receiver drivers: the commands every family takes and the pairing and question
// settings they set. A driver is entered only from its controller thread and its own callbacks.
class CCTDeviceControllerImpl : public CCTDeviceController {
public:
    explicit CCTDeviceControllerImpl(CCTControllerThread& owner) : m_owner(owner) {}

    // "set-keyboard-id", "set-question-type", "set-white-list" and "set-rush-mode".
    void Execute(vqJson& command) override;
    // True when this family's receiver is there.
    virtual bool Probe() = 0;

    int GetQuestionType() const { return m_nQuestionType; }
    int GetBlankCount() const { return m_nBlankCount; }
    int GetOptionCount() const { return m_nOptionCount; }
    bool IsWhiteListOn() const { return m_bWhiteList; }
    int GetPairUserId() const { return m_nPairUserId; }
    const std::string& GetPairKeypadId() const { return m_strPairKeypadId; }

    static constexpr int kRushQuestion = -1;

protected:
    void SetQuestionType(int type) { m_nQuestionType = type; }

    CCTControllerThread& m_owner;

private:
    int m_nPairUserId = 0;
    std::string m_strPairKeypadId;
    int m_nQuestionType = 0;
    int m_nBlankCount = 0;
    int m_nOptionCount = 0;
    bool m_bWhiteList = true;
};
