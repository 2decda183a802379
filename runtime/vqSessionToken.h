#pragma once

#include <mutex>
#include <string>
#include <utility>

// The login token of one session, held in one place: the session's HTTP clients read it for each request
// instead of keeping a copy, so a client that outlives its session sends nothing of it. Any thread.
class vqSessionToken {
public:
    std::string Get() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_value;
    }
    void Set(std::string value) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_value = std::move(value);
    }

private:
    mutable std::mutex m_mutex;
    std::string m_value;
};
