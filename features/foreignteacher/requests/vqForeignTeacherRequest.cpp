/*
 * Builds the queries of the foreign-teacher requests, sends them and judges their replies. An
 * Answer made by NewAnswer passes to Send, which hands it to the HTTP client together with
 * dropAnswer; the reply handler gets it back as userData and ends it with Finish. Finish may call
 * the requester back, dropAnswer frees without a call. CheckForeignTeacherResult and AcceptedData
 * give a handler the reply only when the service accepted it.
 */
#include "features/foreignteacher/requests/vqForeignTeacherRequest.h"

#include "app/public/vqAppClients.h"
#include "base/vqDateTime.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/foreignteacher/requests/vqForeignTeacherErrorTexts.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"

namespace vqForeignTeacherRequest {
namespace {

constexpr int kMessageFlags = 0x401;

// Takes a value that is encoded already or needs no encoding. The "&" goes only between
// parameters, so two calls give "a=1&b=2".
void appendRaw(std::string& query, const char* name, const std::string& encodedValue) {
    if (!query.empty()) {
        query += '&';
    }
    query += name;
    query += '=';
    query += encodedValue;
}

// An answer whose reply never came (its record went, or the client did): the waiting box it put up goes.
void dropAnswer(void* answer) {
    auto* own = static_cast<Answer*>(answer);
    if (own->showWaiting) {
        vqClassMgrWaiting::Hide();
    }
    FreeCallbackInfo(own->info);
    delete own;
}

void showMessage(const std::string& text) {
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMessageFlags, nullptr, nullptr);
}

}  // namespace

void AppendQueryParam(std::string& query, const char* name, const std::string& value) {
    appendRaw(query, name, vq_url_encode_component(value));
}

void AppendQueryInt64(std::string& query, const char* name, int64_t value) {
    appendRaw(query, name, std::to_string(value));
}

void AppendQueryInt(std::string& query, const char* name, int value) { appendRaw(query, name, std::to_string(value)); }

void AppendQueryDateTime(std::string& query, const char* name, int64_t time) {
    char text[kVqDateTextSize];
    vq_format_date_time(text, &time, true);
    AppendQueryParam(query, name, text);
}

void AppendQueryTypedText(std::string& query, const char* name, const std::string& text) {
    appendRaw(query, name, vq_url_encode(text, true));
}

Answer* NewAnswer(cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userValue) {
    auto* answer = new Answer();
    answer->info = target ? NewCallbackInfo(target, callback, userValue) : nullptr;
    return answer;
}

bool RequesterAlive(const Answer* answer) {
    // The answer's info holds a reference to the target itself, so a single remaining one means
    // that everyone else has let go.
    return answer != nullptr && answer->info != nullptr && answer->info->target != nullptr &&
           !answer->info->target->isSingleReference();
}

void Finish(Answer* answer, int status) {
    if (answer == nullptr) {
        return;
    }
    if (answer->showWaiting) {
        vqClassMgrWaiting::Hide();
    }
    // AnswerCallbackInfo takes the info over. Without a callback it must be freed here, since
    // deleting the answer leaves it.
    if (answer->info != nullptr && answer->info->callback != nullptr) {
        AnswerCallbackInfo(answer->info, status);
    } else {
        FreeCallbackInfo(answer->info);
    }
    delete answer;
}

void AnswerNow(cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userValue, int status) {
    if (target != nullptr && callback != nullptr) {
        (target->*callback)(status, userValue);
    }
}

bool Send(Method method, const std::string& path, const std::string& query, cocos2d::CCObject* record,
          SEL_HttpResponse handler, Answer* answer, vqJson* body) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (client == nullptr) {
        // This answer has put up no box yet, so dropAnswer must not hide one that another request
        // may be showing.
        answer->showWaiting = false;
        dropAnswer(answer);
        return false;
    }
    // The path brings its own "?": "/ftoto/teacher?" and "teacher_id=7" give
    // "/ftoto/teacher?teacher_id=7".
    const std::string url = query.empty() ? path : path + query;
    // The answer counts as showing the box only once it is up (a request never queued hides nothing).
    const bool showWaiting = answer->showWaiting;
    answer->showWaiting = false;
    bool sent = false;
    if (method == Method::kPostEmptyForm) {
        sent = client->PostFormOwned(url.c_str(), record, handler, answer, dropAnswer, nullptr);
    } else {
        sent = client->RequestOwned(url.c_str(), record, handler, answer, dropAnswer,
                                    method == Method::kJsonBody ? body : nullptr);
    }
    // A request that was not sent has had its answer freed, so the answer is touched again only
    // when sent is true.
    if (sent && showWaiting) {
        vqClassMgrWaiting::Show();
        answer->showWaiting = true;
    }
    return sent;
}

vqJson* CheckForeignTeacherResult(int status, vqHttpResponse* response, bool showError) {
    // Comes first so that the waiting box goes whatever the reply turns out to be; a silent check
    // leaves it alone.
    if (showError && GetDialogServices().IsWaitingBoxShown()) {
        GetDialogServices().HideWaitingBox();
    }
    if (response == nullptr) {
        return nullptr;
    }
    if (status != 200) {
        if (showError) {
            ShowHttpError(status, response, nullptr, nullptr, true);
        }
        return nullptr;
    }
    vqJson* reply = response->getJson();
    if (reply == nullptr) {
        if (showError) {
            showMessage("@error_unknown");
        }
        return nullptr;
    }
    int code = reply->getInt("code", -1);
    bool good = false;
    // Here -1 means that the reply has no "code", and "result" decides: {"code": 1000} and
    // {"result": 0} are accepted, {"code": 0} is not. With neither member the code stays -1, and
    // the text of -1 is looked up.
    if (code == -1) {
        code = reply->getInt("result", -1);
        good = code == 0;
    } else {
        good = code == 1000;
    }
    if (good) {
        return reply;
    }
    if (showError) {
        showMessage(vqForeignTeacherErrorTexts::Shared().TextFor(code));
    }
    return nullptr;
}

vqJson* AcceptedData(int status, vqHttpResponse* response, bool showError) {
    vqJson* reply = CheckForeignTeacherResult(status, response, showError);
    // A reply accepted for its code 1000 may still carry a "result" other than 0, which the check
    // does not look at in that case.
    return reply != nullptr && reply->getInt("result", 0) == 0 ? reply->getObject("data", false) : nullptr;
}

}  // namespace vqForeignTeacherRequest
