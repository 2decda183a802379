#pragma once

#include "runtime/CVQHttpClient.h"

class vqHttpResponse;

// The resource masters of the signed-in user, which both older centres need before their pages: the
// request goes out for the screen (so its replies end with it), and its reply fills the session's list.
class vqRscMastersRequest {
public:
    // False when there is no client to ask; the waiting box shows while the request is out.
    static bool Send(cocos2d::CCObject* target, SEL_HttpResponse callback);
    // The common check (its message shown on failure), then the list filled; true when the reply passed.
    static bool TakeReply(int status, vqHttpResponse* response);
};
