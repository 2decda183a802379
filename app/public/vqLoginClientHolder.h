#pragma once

#include "runtime/CVQHttpClient.h"

#include <string>

// A client of the login server of a screen's own, made on first need and let go with the holder: it signs
// accounts in without touching the application's shared clients.
class vqLoginClientHolder {
public:
    vqLoginClientHolder() = default;
    vqLoginClientHolder(const vqLoginClientHolder&) = delete;
    vqLoginClientHolder& operator=(const vqLoginClientHolder&) = delete;
    ~vqLoginClientHolder();

    // The client, made now when missing; null when none can be made.
    CVQHttpClient* Get();
    // Lets go of the client, dropping what it still has in flight, and makes a new one.
    CVQHttpClient* Replace();
    // Lets go of the client, dropping what it still has in flight.
    void Release();
    // Signs the account in with its password on the client; false when nothing was sent.
    bool SignIn(const std::string& loginName, const std::string& password, cocos2d::CCObject* target,
                SEL_HttpResponse callback);

private:
    CVQHttpClient* m_pClient = nullptr;  // retained
};
