/*
 * Turns the shared commands into stored pairing and question settings, which the drivers read back
 * through the getters when they start or pair; nothing is sent to a receiver here.
 */
#include "features/classroom/keypad/CCTDeviceControllerImpl.h"

#include "base/vqJson.h"
#include "features/classroom/keypad/CCTDeviceCapacity.h"

#include <algorithm>
#include <cstring>

void CCTDeviceControllerImpl::Execute(vqJson& command) {
    const char* cmd = command.getString("cmd", "");
    vqJson* params = command.getObject("params", false);
    if (std::strcmp(cmd, "set-keyboard-id") == 0 && params) {
        m_nPairUserId = params->getInt("user_id", 0);
        m_strPairKeypadId = params->getString("keypad_id", "");
    } else if (std::strcmp(cmd, "set-question-type") == 0 && params) {
        m_nQuestionType = params->getInt("qtype", 0);
        if (m_nQuestionType == 1 || m_nQuestionType == 100) {
            m_nBlankCount = params->getInt("blank_count", 1);
        } else {
            CCTDeviceCapacity capacity;
            GetCapacity(capacity);
            // The driver's own limit bounds the options: asking for 10 where the capacity says 6
            // stores 6.
            m_nOptionCount = std::min(params->getInt("option_count", 100), capacity.max_option_count);
        }
    } else if (std::strcmp(cmd, "set-white-list") == 0) {
        // Without params the list is switched off.
        m_bWhiteList = params ? params->getBool("enable", false) : false;
    } else if (std::strcmp(cmd, "set-rush-mode") == 0) {
        m_nQuestionType = kRushQuestion;
    }
}
