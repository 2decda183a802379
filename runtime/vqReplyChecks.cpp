/*
 * Turns a finished request into a parsed reply or null, with a message on failure where the caller
 * wants one. The public checks fill in a ReplyCheck and pass it to checkReply, which tests
 * transfer status, response, JSON and result in that order and stops at the first failure. Failed
 * transfers are worded by ShowHttpError, unreadable and refused replies by two helpers that choose
 * between box and toast.
 */
#include "runtime/vqReplyChecks.h"

#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "runtime/vqAppLogServices.h"
#include "runtime/vqSceneServices.h"
#include "runtime/vqTextTables.h"

#include <string>

namespace {

constexpr int kFailBox = kMsgBoxFailIcon | kMsgBoxOk;
constexpr int kHostTimeoutBox = kMsgBoxFailIcon | kMsgBoxOk | kMsgBoxNetwork;
constexpr const char* kUnknownError = "@error_unknown";

// What makes a parsed reply good.
enum class ResultRule {
    Expected,  // its normalised result equals the expected one
    C200,      // its "c" is 200
    None,      // any reply that parses
};

// How an unreadable or refused reply is reported.
enum class Notice { MsgBox, Toast };

// One reply check: the five public checks differ only in these.
struct ReplyCheck {
    // The defaults describe a check for result 0 that reports in a box without a handler; each
    // public check names only what differs.
    bool showError = true;
    ResultRule rule = ResultRule::Expected;
    int expectedResult = 0;
    Notice notice = Notice::MsgBox;
    cocos2d::CCObject* target = nullptr;
    SEL_MsgBoxHandler callback = nullptr;
    // Hide the waiting box before anything else; otherwise it goes when a failure is shown.
    bool hideWaitingFirst = false;
    // A missing response or a refused result hides the waiting box even when nothing is shown.
    bool hideWaitingOnSilentFailure = false;
    // A failed transfer is reported even when no response came with it.
    bool reportTransferWithoutResponse = true;
    // A refused reply is still handed back (after its message).
    bool returnRefused = false;
};

// Hides the waiting box once per check.
class WaitingBox {
public:
    // One path through checkReply can come here twice, at the start and again before a failure
    // message; the flag turns the second call into nothing.
    void hide() {
        if (hidden_)
            return;
        GetDialogServices().HideWaitingBox();
        hidden_ = true;
    }

private:
    bool hidden_ = false;
};

void showFailure(const char* text, const char* title, cocos2d::CCObject* target, SEL_MsgBoxHandler callback) {
    GetDialogServices().ShowMsgBox(text, title, kFailBox, target, callback);
}

void toast(const char* text) {
    GetDialogServices().ShowAutoClearToast(text, 2, 4.0f, cocos2d::ccWHITE, cocos2d::ccBLACK);
}

// A toast has no handler, so with Notice::Toast the check's target and callback go unused.
void showUnreadable(const ReplyCheck& check) {
    if (check.notice == Notice::Toast)
        toast(kUnknownError);
    else
        showFailure(kUnknownError, nullptr, check.target, check.callback);
}

// The reply's own message: a toast, or the title of a box without text.
void showRefused(const ReplyCheck& check, vqJson* reply) {
    // A reply without "msg" gives an empty message, and the toast or box is shown all the same.
    const char* message = reply->getString("msg", "");
    if (check.notice == Notice::Toast)
        toast(message);
    else
        showFailure("", message, check.target, check.callback);
}

bool accepted(const ReplyCheck& check, vqJson* reply) {
    switch (check.rule) {
        case ResultRule::Expected:
            // This has a side effect: a reply without "result" gets one written into it, also when
            // it is then refused and handed back.
            return NormalizeReplyResult(reply) == check.expectedResult;
        case ResultRule::C200:
            // A missing "c" reads as -1, so such a reply is refused.
            return reply->getInt("c", -1) == 200;
        case ResultRule::None:
            return true;
    }
    return false;
}

// Status, then JSON, then result; each failure shown as the check asks.
vqJson* checkReply(int status, vqHttpResponse* response, const ReplyCheck& check) {
    WaitingBox waiting;
    if (check.hideWaitingFirst)
        waiting.hide();
    // Tested before the status, so CheckHttpResult ends silently without a response whatever the
    // status says; the other checks go on and report a bad status.
    if (!response && !check.reportTransferWithoutResponse)
        return nullptr;
    if (status != 200) {
        if (check.showError) {
            waiting.hide();
            ShowHttpError(status, response, check.target, check.callback, true);
        }
        return nullptr;
    }
    // Status 200 without a response gives null and no message, even with showError.
    if (!response) {
        if (check.hideWaitingOnSilentFailure)
            waiting.hide();
        return nullptr;
    }
    vqJson* reply = response->getJson();
    if (!reply) {
        if (check.showError) {
            waiting.hide();
            showUnreadable(check);
        }
        return nullptr;
    }
    if (accepted(check, reply))
        return reply;
    // Matters when showError is off: a refused result then still takes the waiting box down,
    // although no message replaces it.
    if (check.hideWaitingOnSilentFailure)
        waiting.hide();
    if (check.showError) {
        waiting.hide();
        showRefused(check, reply);
    }
    // With returnRefused the caller must look at "result" itself; null then means only that no
    // readable reply arrived.
    return check.returnRefused ? reply : nullptr;
}

}  // namespace

int NormalizeReplyResult(vqJson* reply) {
    // Marks a missing field, so that a real 0 or -1 from the server is told apart from none.
    constexpr int kAbsent = -0x7fffffff;
    int result = reply->getInt("result", kAbsent);
    if (result != kAbsent)
        return result;
    result = reply->getInt("code", kAbsent);
    if (result == kAbsent)
        result = -1;
    // Written back so that later readers of "result" see the same value: a reply with only "code"
    // 0 gains result 0 and passes a check that expects 0.
    reply->setInt("result", result);
    return result;
}

void ShowHttpError(int status, vqHttpResponse* response, cocos2d::CCObject* target,
                   SEL_MsgBoxHandler callback, bool toastAllowed) {
    std::string key = "@";
    bool hostTimeout = response && response->result == kHostTimeoutResult;
    // With result 0 the HTTP status chooses the wording; a missing response, or another result
    // than kHostTimeoutResult, is worded as a time-out.
    if (response && response->result == 0) {
        key += GetSceneServices().GetNetErrorKey(status);
    } else if (hostTimeout) {
        key += "error_hosttimeout";
    } else {
        key += "error_timeout";
    }
    std::string text = key;
    // The key is looked up here only because the response's own message is added to it; otherwise
    // the dialogs get the bare "@" key.
    if (response && GetAppLogServices().IsLogEnabled()) {
        text = std::string(GetMsgString(key.c_str())) + "\r\n" + response->message;
    }
    if (hostTimeout) {
        GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kHostTimeoutBox, target, callback);
    } else if (!toastAllowed || (target && callback)) {
        // A toast cannot call back, so a handler forces a box even where toasts are allowed;
        // target and callback must both be given for that.
        showFailure(text.c_str(), nullptr, target, callback);
    } else {
        toast(text.c_str());
    }
}

// The one check that passes on a handler and an expected result. With showError the waiting box
// goes at once, so a call without a response, which ends silently, does not leave it up.
vqJson* CheckHttpResult(int status, vqHttpResponse* response, vqIgnoredArg, cocos2d::CCObject* target,
                        SEL_MsgBoxHandler callback, bool showError, int expectedResult) {
    return checkReply(status, response,
                      {.showError = showError,
                       .expectedResult = expectedResult,
                       .target = target,
                       .callback = callback,
                       .hideWaitingFirst = showError,
                       .reportTransferWithoutResponse = false});
}

// No handler is passed, so a failed transfer is a toast as well, except a host time-out, which
// keeps its box.
vqJson* CheckHttpResultToast(int status, vqHttpResponse* response, vqIgnoredArg, vqIgnoredArg, vqIgnoredArg,
                             bool showError) {
    return checkReply(status, response,
                      {.showError = showError, .notice = Notice::Toast, .hideWaitingFirst = showError});
}

// The waiting box is not tied to showError here: by default it goes only when a failure is shown,
// a result is refused, or status 200 comes without a response.
vqJson* ParseHttpReply(int status, vqHttpResponse* response, vqIgnoredArg, vqIgnoredArg, vqIgnoredArg,
                       bool showError, vqIgnoredArg, bool hideWaitingFirst) {
    return checkReply(status, response,
                      {.showError = showError,
                       .hideWaitingFirst = hideWaitingFirst,
                       .hideWaitingOnSilentFailure = true,
                       .returnRefused = true});
}

// Goes by "c" alone: the reply's "result" and "code" are neither read nor written.
vqJson* CheckHttpResultC200(int status, vqHttpResponse* response, vqIgnoredArg, vqIgnoredArg, vqIgnoredArg,
                            bool showError) {
    return checkReply(status, response,
                      {.showError = showError, .rule = ResultRule::C200, .hideWaitingFirst = showError});
}

// A reply that reports an error of its own is returned like a good one, and its message is not
// shown.
vqJson* ParseHttpJson(int status, vqHttpResponse* response, vqIgnoredArg, vqIgnoredArg, vqIgnoredArg,
                      bool showError) {
    return checkReply(status, response,
                      {.showError = showError, .rule = ResultRule::None, .hideWaitingFirst = showError});
}
