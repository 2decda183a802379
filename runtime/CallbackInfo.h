#pragma once

#include "engine/core/CCObject.h"

// The completion a request's requester asked for: (status, userData). Callers cast their own member
// function to it and the receiver casts it back.
typedef void (cocos2d::CCObject::*SEL_CallbackInfo)(int status, void* userData);

// Travels as the user value of a server request: the requester (retained), its callback and user value.
struct CallbackInfo {
    cocos2d::CCObject* target;
    SEL_CallbackInfo callback;
    void* userData;
};

// Null for a null target or when no memory is left. The receiver answers through the record, then calls
// FreeCallbackInfo.
CallbackInfo* NewCallbackInfo(cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userData);
// Calls back (status, userData) unless the record is the target's last holder; then releases the target
// and frees the record. Null does nothing.
void AnswerCallbackInfo(CallbackInfo* info, int status);
// Releases the target and frees the record without calling back.
void FreeCallbackInfo(CallbackInfo* info);
