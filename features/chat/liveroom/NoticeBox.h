#pragma once

#include <string>

// One pending notice for the caller: posted, handed out once, then gone.
class NoticeBox {
public:
    void Post(const std::string& utf8);
    // The posted notice once (true); afterwards nothing.
    bool Take(const char** text, int* length);

private:
    enum State { kEmpty, kPosted, kDelivered };
    std::string m_text;
    State m_state = kEmpty;
};
