#include "features/login/vqWaitingRequest.h"

#include "app/public/vqApiSvr.h"
#include "runtime/vqDialogServices.h"

#include <cstdint>

bool vqPostWaiting(cocos2d::CCObject* target, const char* path, vqHttpParams* form, SEL_HttpResponse callback,
                   int userValue) {
    CVQHttpClient* client = GetRunningApiClient();
    void* userData = reinterpret_cast<void*>(static_cast<intptr_t>(userValue));
    if (!client || !client->PostForm(path, target, callback, userData, true, form))
        return false;
    GetDialogServices().ShowWaitingBoxOnRunningScene("", cocos2d::ccc3(255, 255, 255),
                                                     cocos2d::ccc3(0, 0, 0));
    return true;
}

int vqWaitingUserValue(void* userData) {
    return static_cast<int>(reinterpret_cast<intptr_t>(userData));
}
