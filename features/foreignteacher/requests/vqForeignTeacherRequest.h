#pragma once

#include "runtime/CVQHttpClient.h"
#include "engine/core/CCRetained.h"
#include "runtime/CallbackInfo.h"

#include <array>

#include <cstdint>
#include <string>

class vqHttpResponse;
class vqJson;

// How every "/ftoto/" request is built, sent, checked and answered. Each query value is encoded on its
// own (form mode: a date-time's space as "+", commas as %2C, ":" kept; "&" and "=" encoded too, so no
// value adds a parameter), texts the user typed strictly (a space as %20).
namespace vqForeignTeacherRequest {

void AppendQueryParam(std::string& query, const char* name, const std::string& value);
void AppendQueryInt64(std::string& query, const char* name, int64_t value);
void AppendQueryInt(std::string& query, const char* name, int value);
// The local time as "yyyy-mm-dd hh:mm:ss".
void AppendQueryDateTime(std::string& query, const char* name, int64_t time);
// A text the user typed, strictly encoded.
void AppendQueryTypedText(std::string& query, const char* name, const std::string& text);

// What a reply hands back to its requester: the caller's answer (may be null) and what the request
// carried. Freed by Finish or, for a request never delivered, by the HTTP client.
struct Answer {
    CallbackInfo* info = nullptr;
    bool showWaiting = false;
    bool later = false;
    void* list = nullptr;
    int64_t time = 0;
    // The page asked, and which load of a list the request belongs to (a reply of an older load is
    // dropped).
    int page = 0;
    int round = 0;
    // Records the reply needs, kept until the answer goes.
    std::array<cocos2d::CCRetained<cocos2d::CCObject>, 2> held;
};

// A new answer for (target, callback, userValue); info stays null without a target.
Answer* NewAnswer(cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userValue);
// Whether the requester is still held by someone besides its answer: only then may a reply write into
// what the requester owns.
bool RequesterAlive(const Answer* answer);
// Hides the waiting box when the request showed it, calls the requester back (unless it has gone) and
// frees the answer.
void Finish(Answer* answer, int status);
// Answers at once, without a request.
void AnswerNow(cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userValue, int status);

enum class Method { kGet, kPostEmptyForm, kJsonBody };

// Sends "path?query" on the API server's client with the record as its target. False, with the answer
// freed unanswered, when nothing could be sent (no client). Shows the waiting box when the answer asks
// for it.
bool Send(Method method, const std::string& path, const std::string& query, cocos2d::CCObject* record,
          SEL_HttpResponse handler, Answer* answer, vqJson* body = nullptr);

// The reply's object when the service accepted it ("code" 1000, or without a code "result" 0); null
// otherwise, after showing the service's error text when showError is set.
vqJson* CheckForeignTeacherResult(int status, vqHttpResponse* response, bool showError);
// The "data" object of an accepted reply whose "result" is 0 or absent; null otherwise (after the check's
// message when showError is set).
vqJson* AcceptedData(int status, vqHttpResponse* response, bool showError);

}  // namespace vqForeignTeacherRequest
