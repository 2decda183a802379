#pragma once

#include <memory>

namespace os {
class SingleInstance;
}

// The channel through which a launcher of another process of the program hands a class test to the
// running teaching-tool menu: a Unix-domain socket in the user's private runtime folder (peer uid
// checked), owned by the menu while its bars exist, that accepts only the class-test request.
class vqTeachToolHandOver {
public:
    static constexpr int kClassTestRequest = 1224;

    vqTeachToolHandOver();
    ~vqTeachToolHandOver();
    vqTeachToolHandOver(const vqTeachToolHandOver&) = delete;
    vqTeachToolHandOver& operator=(const vqTeachToolHandOver&) = delete;

    // True when a menu of another process took the request.
    static bool AskRunningMenuForClassTest();

    // The menu's side: false when another process's menu owns the channel.
    bool Open();
    // Without blocking: how many class-test requests arrived; anything else is turned away.
    int TakeClassTestRequests();
    bool IsOpen() const { return m_owner != nullptr; }

private:
    std::unique_ptr<os::SingleInstance> m_owner;
};
