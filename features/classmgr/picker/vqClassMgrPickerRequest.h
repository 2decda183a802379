#pragma once

#include "engine/core/CCObject.h"

#include <vector>

class vqHttpResponse;
class vqPickerScene;

// The request that moves the people chosen in a class-management picker into the class, and its reply:
// the success box pops the picker screen, a device check tells the user to try again once it passed,
// and any other refusal shows the platform's message with the choice intact.
class vqClassMgrPickerRequest : public cocos2d::CCObject {
public:
    static vqClassMgrPickerRequest* create();

    // Posts "users" (the ids as a JSON array) and "zone_id"; false (with a message) when nothing was sent.
    bool Send(const char* path, const std::vector<int>& users, int zoneId, int timeoutSeconds,
              vqPickerScene* screen);
    // The picker screen went: nothing is popped for it.
    void Forget(vqPickerScene* screen);

private:
    vqClassMgrPickerRequest() = default;
    void OnReply(int status, vqHttpResponse* response, void* userData);
    void OnSmsVerified(int eventId, int userValue);
    void OnSuccessAnswered(int eventId, int buttonId, void* box, void* sender);

    vqPickerScene* m_pScreen = nullptr;  // until it goes
};
