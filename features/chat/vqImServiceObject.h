#pragma once

#include "engine/core/CCObject.h"

#include <memory>
#include <string>

class vqImClientObject;
class vqIMCmdInfo;

// The chat of the signed-in user as one object: it owns the IM client and steps it on the UI thread when
// the client's socket has something (the socket wakes the run loop) and once a second for its clock (pings,
// the watchdog, the reconnect delay), so a signed-in client at rest keeps no frame coming. The application
// makes it when a session opens and stops it when the session ends.
class vqImServiceObject : public cocos2d::CCObject {
public:
    static constexpr float kStepSeconds = 1.0f;

    ~vqImServiceObject() override;

    // Makes the client, listens to it and schedules its steps; false when it could not start.
    bool start(const std::string& host, int port);
    // Unschedules the steps and lets the client go; the client's hold on the service ends with it.
    void stop();
    void step(float dt);

    vqImClientObject* client() const { return m_client; }

private:
    void onImCmd(vqIMCmdInfo* cmd);

    vqImClientObject* m_client = nullptr;
    // Held while started: a wake posted from the socket's thread finds the service through it, or nothing.
    std::shared_ptr<vqImServiceObject*> m_self;
};
