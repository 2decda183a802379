#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vqtest {

// The test's handle on the scripted fake browser library (tests/browser/fake), which the real loader
// loads as the browser library. Its "pages" post message texts from a thread of their own, ask the
// client about navigations and record every page-function call.
class FakeBrowserControl {
public:
    // The browser the client created last; 0 before any.
    virtual int64_t LastBrowserId() = 0;
    virtual std::string Url(int64_t id) = 0;
    virtual bool Visible(int64_t id) = 0;
    virtual bool Closed(int64_t id) = 0;
    // "<function> <text>" per call, in order.
    virtual std::vector<std::string> PageCalls(int64_t id) = 0;
    virtual std::string ProfileFolder() = 0;
    virtual int Steps() = 0;
    // The page posts the texts, stamped with origin, from another thread; returns once all are posted.
    virtual void PostFromThread(int64_t id, const std::string& origin, const std::vector<std::string>& texts) = 0;
    // Asks the client about a navigation of the top frame; when allowed the page commits and paints.
    virtual int32_t Navigate(int64_t id, const std::string& url) = 0;
    virtual void Notify(int64_t id, int code) = 0;
    // The page asks for the camera, microphone or screen ("camera,microphone"): the client's answer now
    // (1 allow, 0 refuse, 2 later); later answers are recorded as "<request id> allowed|refused".
    virtual int32_t AskPermission(int64_t id, const std::string& kinds, int requestId) = 0;
    virtual std::vector<std::string> PermissionAnswers(int64_t id) = 0;

protected:
    ~FakeBrowserControl() = default;
};

}  // namespace vqtest
