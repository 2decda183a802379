#include "features/chat/liveroom/NoticeBox.h"

#include "features/chat/liveroom/LiveRoomCodePage.h"

void NoticeBox::Post(const std::string& utf8) {
    m_text = LiveRoomCutUtf8(utf8, 1023);
    m_state = kPosted;
}

bool NoticeBox::Take(const char** text, int* length) {
    if (m_state == kPosted) {
        m_state = kDelivered;
        *text = m_text.c_str();
        *length = static_cast<int>(m_text.size());
        return true;
    }
    // The text stays readable until the next poll has handed nothing out.
    m_state = kEmpty;
    return false;
}
