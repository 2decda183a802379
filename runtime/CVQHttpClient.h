#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CLockObject.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class vqAppLogServices;
class vqAppWorkerServices;
class vqSessionToken;

class vqHttpConnect;
class vqHttpParams;
class vqHttpRequest;
class vqHttpResponse;
class vqJson;

namespace cocos2d {
class CCDirector;
}

// A request's answer on the UI thread: (status, response, userData). status is the HTTP status, or the
// transfer's libcurl result when it failed; response is null when none was wanted. Both the response and
// the request are deleted right after the call.
typedef void (cocos2d::CCObject::*SEL_HttpResponse)(int status, vqHttpResponse* response, void* userData);
#define httpresponse_selector(_SELECTOR) (SEL_HttpResponse)(&_SELECTOR)

// The queued HTTP client of one server. Requests wait in three queues: the urgent queue is always served
// first, then the serial queue (one request at a time across all workers), then the normal queue. Each
// worker thread owns one connection. Finished requests go back to the UI thread, where the delivery
// selector calls each callback, unless the request's record holds the last reference to its target. A reply's
// JSON is parsed on the worker that received it; the UI thread only calls back, for at most the delivery
// budget per frame, and leaves the rest, in order, to the next frames; a worker frees the delivered reply.
//
// Owner's shut-down: CancelRequestsOf(nullptr), Stop(), WaitForWorkers(), then release.
class CVQHttpClient : public cocos2d::CCObject, public CLockObject {
public:
    enum Queue { kQueueNormal = 0, kQueueUrgent = 1, kQueueSerial = 2 };

    // (url, outHostHeader, outPort) -> host, or null for none.
    typedef const char* (cocos2d::CCObject::*SEL_ResolveServer)(const char* url, const char** outHostHeader,
                                                                int* outPort);

    // One queued request. Deleting it releases the target and deletes the request and response, and the
    // user data too when the record owns it (dropUserData set) and the callback never took it over.
    struct vqCBINFO {
        vqHttpRequest* request = nullptr;
        vqHttpResponse* response = nullptr;
        int status = 0;
        cocos2d::CCObject* target = nullptr;
        SEL_HttpResponse callback = nullptr;
        void* userData = nullptr;
        void (*dropUserData)(void*) = nullptr;
        ~vqCBINFO();
    };

    // What a login request carries to its reply (and, for an external account that still needs completing,
    // to the supplement screen, which then owns it). Deleting it releases the caller's target.
    struct vqLoginParam {
        cocos2d::CCObject* target = nullptr;
        SEL_HttpResponse callback = nullptr;
        void* userValue = nullptr;  // the record's own external account id text
        std::string loginName;
        std::string password;
        std::string userToken;
        std::string spare1;
        std::string spare2;
        std::string authCode;
        int appId = 0;
        int appVersion = 0;
        int tag = 0;
        std::string externalId;
        std::string realName;
        int userType = 0;
        int userRole = 0;
        int provinceId = 0;
        int cityId = 0;
        int countyId = 0;
        int schoolId = 0;
        int noSchool = 0;
        CVQHttpClient* client = nullptr;
        ~vqLoginParam();
    };

    static CVQHttpClient* create();
    ~CVQHttpClient() override;

    // Life cycle (UI thread). Start stores the server and starts threadCount workers; the delivery selector
    // is scheduled paused and runs only while replies wait.
    bool Start(const char* host, const char* connectAddress, int port, int threadCount);
    void Stop();
    void SetPaused(bool paused);
    // Joins every worker; call after Stop.
    void WaitForWorkers();
    int GetLiveWorkers();
    // True while a worker is in a transfer. After Stop, false means every worker is leaving or has left, so
    // WaitForWorkers returns at once.
    bool IsTransferring();
    void SetDefaultTimeout(int seconds) { m_nDefaultTimeout = seconds; }
    void SetKeepAlive(bool keepAlive) { m_bKeepAlive = keepAlive; }
    // The login token, sent as the cookie "sc1" with every request while not empty: a value of the
    // client's own, or the session's token, read for each request (null: none).
    void SetSessionCookie(const char* value);
    void UseSessionToken(std::shared_ptr<const vqSessionToken> token);
    std::string GetSessionCookie();
    int64_t GetTokenStamp();
    // The resolver target is retained; null removes the resolver.
    void SetServerResolver(cocos2d::CCObject* target, SEL_ResolveServer resolver);
    const char* ResolveServer(const char* url, const char** outHostHeader, int* outPort);

    // Queues a request made by the caller (who may mark it hide-data first). The client owns it from here.
    bool Enqueue(vqHttpRequest* request, cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData,
                 int queue, bool trace);
    // Drops the target's (every target's, for null) waiting and undelivered requests; a request in transfer
    // completes without a callback.
    void CancelRequestsOf(cocos2d::CCObject* target);

    // Builders. False only when no request can be made. Parameters the servers' conventions ignore are kept
    // in place so that calls read the same everywhere.
    // GET; with jsonForm a POST whose one form field "json" holds the object's text.
    bool Request(const char* url, cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData,
                 vqJson* jsonForm = nullptr, bool wantResponse = true, int = 0, int timeout = 0,
                 bool trace = false);
    // GET; with body a POST of the object as a JSON body.
    bool RequestJsonBody(const char* url, cocos2d::CCObject* target, SEL_HttpResponse callback,
                         void* userData, bool wantResponse = true, vqJson* body = nullptr);
    // POST of the pairs as an url-encoded form, each value encoded on its own.
    bool PostForm(const char* url, cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData,
                  bool wantResponse = true, vqHttpParams* params = nullptr, int = 0, int timeout = 0,
                  bool trace = false);
    // PostForm for user data that only the callback frees: when the request is cancelled, is still on its
    // way when the client goes, or cannot be made, dropUserData frees it instead (on the UI thread).
    bool PostFormOwned(const char* url, cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData,
                       void (*dropUserData)(void*), vqHttpParams* params);
    // A GET (a POST of the object as a JSON body when jsonBody is given) for user data that only the
    // callback frees, as PostFormOwned.
    bool RequestOwned(const char* url, cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData,
                      void (*dropUserData)(void*), vqJson* jsonBody = nullptr);
    // A remote call: the one form field "args" holds the envelope {"m","rid","v"}, encoded twice (the
    // servers decode twice).
    bool CallRpc(const char* url, const char* method, vqJson* params, cocos2d::CCObject* target,
                 SEL_HttpResponse callback, void* userData, int = 0, int timeout = 0);
    // A connect-only probe answered to the network diagnosis handler, which reads the response's trace.
    bool Probe(const char* url, cocos2d::CCObject* target);
    // A request with extra header lines (and a raw body: POST) answered to the speech-recognition handler.
    bool RequestWithHeaders(const char* url, cocos2d::CCObject* target, void* userData,
                            const char* headerLine, const void* body, int bodySize);
    // Logs in with the first credential given: qrCode, smsCode, authCode, password (sent as its MD5) or
    // userToken. With an external account id the external-account server is asked instead. False when no
    // credential is given or the device has no name (the user is then told).
    bool Login(const char* loginName, const char* authCode, const char* smsCode, const char* qrCode,
               const char* password, const char* externalId, const char* userToken, int appId, int appVersion,
               cocos2d::CCObject* target, SEL_HttpResponse callback, int, int tag, const char* captchaCode,
               const char* captchaKey);

    // Completes a login of an external account the server asked a phone for (10198): the record's account
    // on the external-account server with the phone and its SMS code. The reply goes to target.
    bool BindExternalLogin(const vqLoginParam& record, const char* phone, const char* code,
                           cocos2d::CCObject* target, SEL_HttpResponse callback);
    // Hands the login's reply to its caller when someone else still holds the caller, then deletes the
    // record.
    static void AnswerLoginCaller(vqLoginParam* record, int status, vqHttpResponse* response);

    // Reply handlers of the login requests.
    void OnLoginReply(int status, vqHttpResponse* response, void* userData);
    void OnExternalLoginReply(int status, vqHttpResponse* response, void* userData);
    // The delivery selector (UI thread).
    void DeliverReplies(float dt);
    // UI-thread time per frame for callbacks; at least one reply is delivered in every frame that has one.
    static constexpr int64_t kDeliveryBudgetMicros = 2000;
    // Where the delivery budget reads the time (microseconds, monotonic); tests pass their own.
    void SetDeliveryClock(int64_t (*microseconds)()) { m_pDeliveryClock = microseconds; }

    // A request to this client's server for the caller to adjust (hide-data, headers) and then Enqueue.
    vqHttpRequest* NewRequest(const char* url);

private:
    CVQHttpClient();
    void WorkerMain(vqAppWorkerServices& workers, vqAppLogServices& log);
    vqCBINFO* TakeNext(bool* servedSerial);
    void Perform(vqHttpConnect& connection, vqCBINFO* record);
    void Finish(vqCBINFO* record, bool servedSerial);
    bool HasWork() const;
    // Hands a delivered reply to the workers to free (woken once a frame), so that a large tree is not torn
    // down on the UI thread.
    void Retire(vqCBINFO* record);
    void FreeRetired();
    // Enqueue for user data the record owns until its callback takes it: a request that is cancelled, or
    // still waiting when the client goes, frees it with dropUserData.
    vqHttpRequest* NewFormRequest(const char* url, vqHttpParams* params);
    bool EnqueueOwned(vqHttpRequest* request, cocos2d::CCObject* target, SEL_HttpResponse callback,
                      void* userData, void (*dropUserData)(void*), int queue);

    cocos2d::CCObject* m_pResolverTarget = nullptr;
    SEL_ResolveServer m_pResolver = nullptr;
    std::string m_strHost;
    std::string m_strConnectAddress;
    int m_nPort = 0;
    std::atomic<bool> m_bKeepAlive{true};
    std::atomic<bool> m_bStopped{false};
    bool m_bSerialBusy = false;
    int m_nDefaultTimeout = 30;
    int m_nLiveWorkers = 0;
    std::atomic<bool> m_bPaused{false};
    std::deque<vqCBINFO*> m_queues[3];
    std::vector<vqCBINFO*> m_running;
    std::deque<vqCBINFO*> m_done;
    std::vector<std::pair<vqHttpRequest*, vqHttpResponse*>> m_retired;
    std::string m_strToken;
    std::shared_ptr<const vqSessionToken> m_pSessionToken;
    int64_t m_nTokenStamp = 0;
    int64_t (*m_pDeliveryClock)();

    cocos2d::CCDirector* m_pDirector = nullptr;
    std::condition_variable_any m_wake;
    std::vector<std::thread> m_workers;
};
