#include "runtime/vqReplyChecks.h"

#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "runtime/vqAppServices.h"
#include "runtime/vqSceneServices.h"
#include "runtime/vqTextTables.h"

#include <string>

namespace {

constexpr int kFailBox = kMsgBoxFailIcon | kMsgBoxOk;
constexpr int kHostTimeoutBox = kMsgBoxFailIcon | kMsgBoxOk | kMsgBoxNetwork;
constexpr const char* kUnknownError = "@error_unknown";

void hideWaitingBox() {
    GetDialogServices().HideWaitingBox();
}

// Hides the waiting box once per check.
class WaitingBox {
public:
    void hide() {
        if (hidden_)
            return;
        hideWaitingBox();
        hidden_ = true;
    }

private:
    bool hidden_ = false;
};

void showFailure(const char* text, const char* title, cocos2d::CCObject* target, SEL_MsgBoxHandler callback) {
    GetDialogServices().ShowMsgBox(text, title, kFailBox, target, callback);
}

void showReplyMessage(vqJson* reply, cocos2d::CCObject* target, SEL_MsgBoxHandler callback) {
    showFailure("", reply->getString("msg", ""), target, callback);
}

void toast(const char* text) {
    GetDialogServices().ShowAutoClearToast(text, 2, 4.0f, cocos2d::ccWHITE, cocos2d::ccBLACK);
}

// The prologue of the checks without a handler: the waiting box goes and a failed transfer is shown (as a
// toast where it can be). True when the transfer failed.
bool failedTransfer(int status, vqHttpResponse* response, bool showError) {
    if (showError)
        hideWaitingBox();
    if (status == 200)
        return false;
    if (showError)
        ShowHttpError(status, response, nullptr, nullptr, true);
    return true;
}

}  // namespace

int NormalizeReplyResult(vqJson* reply) {
    constexpr int kAbsent = -0x7fffffff;
    int result = reply->getInt("result", kAbsent);
    if (result != kAbsent)
        return result;
    result = reply->getInt("code", kAbsent);
    if (result == kAbsent)
        result = -1;
    reply->setInt("result", result);
    return result;
}

void ShowHttpError(int status, vqHttpResponse* response, cocos2d::CCObject* target,
                   SEL_MsgBoxHandler callback, bool toastAllowed) {
    std::string key = "@";
    bool hostTimeout = response && response->result == kHostTimeoutResult;
    if (response && response->result == 0) {
        key += GetSceneServices().GetNetErrorKey(status);
    } else if (hostTimeout) {
        key += "error_hosttimeout";
    } else {
        key += "error_timeout";
    }
    std::string text = key;
    if (response && GetAppServices().IsLogEnabled()) {
        text = std::string(GetMsgString(key.c_str())) + "\r\n" + response->message;
    }
    if (hostTimeout) {
        GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kHostTimeoutBox, target, callback);
    } else if (!toastAllowed || (target && callback)) {
        showFailure(text.c_str(), nullptr, target, callback);
    } else {
        toast(text.c_str());
    }
}

vqJson* CheckHttpResult(int status, vqHttpResponse* response, int, cocos2d::CCObject* target,
                        SEL_MsgBoxHandler callback, bool showError, int expectedResult) {
    if (showError)
        hideWaitingBox();
    if (!response)
        return nullptr;
    if (status != 200) {
        if (showError)
            ShowHttpError(status, response, target, callback, true);
        return nullptr;
    }
    vqJson* reply = response->getJson();
    if (!reply) {
        if (showError)
            showFailure(kUnknownError, nullptr, target, callback);
        return nullptr;
    }
    if (NormalizeReplyResult(reply) == expectedResult)
        return reply;
    if (showError)
        showReplyMessage(reply, target, callback);
    return nullptr;
}

vqJson* CheckHttpResultToast(int status, vqHttpResponse* response, int, int, int, bool showError) {
    if (failedTransfer(status, response, showError))
        return nullptr;
    if (!response)
        return nullptr;
    vqJson* reply = response->getJson();
    if (!reply) {
        if (showError)
            toast(kUnknownError);
        return nullptr;
    }
    if (NormalizeReplyResult(reply) == 0)
        return reply;
    if (showError)
        toast(reply->getString("msg", ""));
    return nullptr;
}

vqJson* ParseHttpReply(int status, vqHttpResponse* response, int, int, int, bool showError, int,
                       bool hideWaitingFirst) {
    WaitingBox waiting;
    if (hideWaitingFirst)
        waiting.hide();
    if (status != 200) {
        if (showError) {
            waiting.hide();
            ShowHttpError(status, response, nullptr, nullptr, true);
        }
        return nullptr;
    }
    if (!response) {
        waiting.hide();
        return nullptr;
    }
    vqJson* reply = response->getJson();
    if (!reply) {
        if (showError) {
            waiting.hide();
            showFailure(kUnknownError, nullptr, nullptr, nullptr);
        }
        return nullptr;
    }
    if (NormalizeReplyResult(reply) != 0) {
        waiting.hide();
        if (showError)
            showReplyMessage(reply, nullptr, nullptr);
    }
    return reply;
}

vqJson* CheckHttpResultC200(int status, vqHttpResponse* response, int, int, int, bool showError) {
    if (failedTransfer(status, response, showError))
        return nullptr;
    vqJson* reply = response ? response->getJson() : nullptr;
    if (!reply) {
        if (showError && response)
            showFailure(kUnknownError, nullptr, nullptr, nullptr);
        return nullptr;
    }
    if (reply->getInt("c", -1) == 200)
        return reply;
    if (showError)
        showReplyMessage(reply, nullptr, nullptr);
    return nullptr;
}

vqJson* ParseHttpJson(int status, vqHttpResponse* response, int, int, int, bool showError) {
    if (failedTransfer(status, response, showError))
        return nullptr;
    if (!response)
        return nullptr;
    vqJson* reply = response->getJson();
    if (!reply && showError)
        showFailure(kUnknownError, nullptr, nullptr, nullptr);
    return reply;
}
