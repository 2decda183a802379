#pragma once

#include "engine/core/CCObject.h"

#include <string>

class vqImClientObject;
class vqIMCmdInfo;

// The chat of the signed-in user as one object: it owns the IM client and steps it once a frame on the UI
// thread. The application makes it when a session opens and stops it when the session ends.
class vqImServiceObject : public cocos2d::CCObject {
public:
    ~vqImServiceObject() override;

    // Makes the client, listens to it and schedules the update; false when it could not start.
    bool start(const std::string& host, int port);
    // Unschedules the update and lets the client go; the client's hold on the service ends with it.
    void stop();
    void update(float dt) override;

    vqImClientObject* client() const { return m_client; }

private:
    void onImCmd(vqIMCmdInfo* cmd);

    vqImClientObject* m_client = nullptr;
};
