#pragma once

// The base of the chat message records: six header values and the message's data, which it owns.
class CChatRec {
public:
    CChatRec() = default;
    virtual ~CChatRec();
    CChatRec(const CChatRec&) = delete;
    CChatRec& operator=(const CChatRec&) = delete;

    int m_header[6] = {};
    int m_dataLength = 0;
    // From malloc; freed with the record.
    void* m_data = nullptr;
};
