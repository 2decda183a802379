#pragma once

#include "runtime/CVQHttpClient.h"

class vqHttpParams;

// A form posted on the API client to a screen while the waiting box shows: the screens of registration and
// personal information send so. userValue comes back as the reply's user data.
bool vqPostWaiting(cocos2d::CCObject* target, const char* path, vqHttpParams* form, SEL_HttpResponse callback,
                   int userValue);
// The user data of a reply as the value given.
int vqWaitingUserValue(void* userData);
