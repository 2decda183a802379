#pragma once

#include "runtime/vqDialogServices.h"

class vqHttpResponse;
class vqJson;

// The common check of a server reply, called on the UI thread with the status and response exactly as
// the request callback received them. A reply is good when the status is 200, the body is a JSON object
// and its result equals the expected value. With showError the waiting box is hidden and a failure shown
// with the standard message. The returned object belongs to the response.

// The callers pass these arguments; no check reads them.
using vqIgnoredArg = int;

// Makes sure the reply has "result": its own, else "code" copied in, else -1 written. Returns it.
int NormalizeReplyResult(vqJson* reply);

vqJson* CheckHttpResult(int status, vqHttpResponse* response, vqIgnoredArg, cocos2d::CCObject* target,
                        SEL_MsgBoxHandler callback, bool showError = true, int expectedResult = 0);
// As CheckHttpResult with result 0 expected, reporting failures as toasts.
vqJson* CheckHttpResultToast(int status, vqHttpResponse* response, vqIgnoredArg, vqIgnoredArg, vqIgnoredArg,
                             bool showError = true);
// The reply whenever it parses, also when its result is not 0 (that result's message is still shown). The
// waiting box stays up for a good reply unless hideWaitingFirst.
vqJson* ParseHttpReply(int status, vqHttpResponse* response, vqIgnoredArg, vqIgnoredArg, vqIgnoredArg,
                       bool showError = true, vqIgnoredArg = 0, bool hideWaitingFirst = false);
// For services that answer "c" = 200 on success.
vqJson* CheckHttpResultC200(int status, vqHttpResponse* response, vqIgnoredArg, vqIgnoredArg, vqIgnoredArg,
                            bool showError = true);
// The parsed reply, without a result check.
vqJson* ParseHttpJson(int status, vqHttpResponse* response, vqIgnoredArg, vqIgnoredArg, vqIgnoredArg,
                      bool showError = true);
// The message for a failed transfer: a box (always for a host time-out, which also offers the network
// button; or when toasts are not allowed or a handler is given), else a toast.
void ShowHttpError(int status, vqHttpResponse* response, cocos2d::CCObject* target,
                   SEL_MsgBoxHandler callback, bool toastAllowed);

// Transfer result the login screen writes for a host that could not be resolved, reached or shaken hands
// with in time: shown as a host time-out.
inline constexpr int kHostTimeoutResult = 100;
