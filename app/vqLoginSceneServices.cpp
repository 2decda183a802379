/*
 * The default while no login feature is registered: it returns null and logs the reason just once,
 * even across threads.
 */
#include "app/vqLoginSceneServices.h"

#include "engine/core/CCCommon.h"

#include <atomic>

cocos2d::CCScene* vqLoginSceneServices::CreateLoginScene(vqJson*, bool, bool) {
    static std::atomic<bool> logged{false};
    if (!logged.exchange(true))
        cocos2d::CCLog("no login feature is registered: there is no login scene");
    return nullptr;
}
