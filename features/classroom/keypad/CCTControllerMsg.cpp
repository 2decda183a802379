/*
 * Writes a controller message's fields into the caller's JSON object, where an m_nParam of 0
 * leaves no key.
 */
#include "features/classroom/keypad/CCTControllerMsg.h"

#include "base/vqJson.h"

void CCTControllerMsg::WriteJson(vqJson* out) const {
    out->setInt("msg_type", m_nMsgCode);
    out->setInt("type", m_nType);
    out->setStdString("keypad_id", m_strKeypadId);
    out->setInt("user_id", m_nUserId);
    out->setStdString("data", m_strData);
    if (m_nParam != 0)
        out->setInt("param", m_nParam);
}
