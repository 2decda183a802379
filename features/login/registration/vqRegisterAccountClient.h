#pragma once

#include <string>

class CVQHttpClient;

// A client of the API server of its own that acts as a newly made account: it carries that account's
// session value as its cookie, so that the shared API client and its user stay untouched. Let go with it.
class vqRegisterAccountClient {
public:
    vqRegisterAccountClient() = default;
    vqRegisterAccountClient(const vqRegisterAccountClient&) = delete;
    vqRegisterAccountClient& operator=(const vqRegisterAccountClient&) = delete;
    ~vqRegisterAccountClient() { Close(); }

    // A new client with the session value in place of one held before; null when none can be made.
    CVQHttpClient* Open(const std::string& sessionValue);
    CVQHttpClient* Get() const { return m_pClient; }
    const std::string& GetSessionValue() const { return m_strSession; }
    void Close();

private:
    CVQHttpClient* m_pClient = nullptr;  // retained
    std::string m_strSession;
};
