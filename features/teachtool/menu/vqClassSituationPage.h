#pragma once

#include "engine/core/CCObject.h"

class vqHttpResponse;

// The class's web page of the lesson (the teaching tools' command 3103): an authorisation code of the
// platform for the page's app, then the page's address with the code. The address is the setting
// "ClassSituationWeb"; a reply that comes after Cancel reaches nothing.
class vqClassSituationPage : public cocos2d::CCObject {
public:
    static constexpr int kPageAppId = 1289;

    // False when no request went (nobody signed in, no client).
    bool Open();
    void Cancel();
    void OnAuthCodeReply(int status, vqHttpResponse* response, void* userData);
    bool IsWaiting() const { return m_bWaiting; }

private:
    bool m_bWaiting = false;
};
