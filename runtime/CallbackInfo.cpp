#include "runtime/CallbackInfo.h"

#include <cstdlib>

CallbackInfo* NewCallbackInfo(cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userData) {
    if (!target)
        return nullptr;
    auto* info = static_cast<CallbackInfo*>(std::malloc(sizeof(CallbackInfo)));
    if (!info)
        return nullptr;
    target->retain();
    info->target = target;
    info->callback = callback;
    info->userData = userData;
    return info;
}

void AnswerCallbackInfo(CallbackInfo* info, int status) {
    if (!info)
        return;
    if (info->callback && !info->target->isSingleReference()) {
        (info->target->*info->callback)(status, info->userData);
    }
    FreeCallbackInfo(info);
}

void FreeCallbackInfo(CallbackInfo* info) {
    if (!info)
        return;
    info->target->release();
    std::free(info);
}
