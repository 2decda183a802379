/*
 * Runs HTTP requests on worker threads and brings their answers back to the UI thread. The builder
 * methods make a request through NewRequest and wrap it in a record. That record then moves from a
 * waiting queue to m_running (TakeNext), on to m_done (Finish) and out again in DeliverReplies.
 * The client's own lock guards these lists, and it is dropped during transfers, callbacks and the
 * freeing of replies, so slow or re-entrant work does not block other threads. After the callback,
 * Retire sends the request and response back for a worker to free, while the target is released on
 * the UI thread.
 */
#include "runtime/CVQHttpClient.h"

#include "base/vqClock.h"
#include "base/vqFrameBudget.h"
#include "base/vqHttpConnect.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpRequest.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "runtime/vqAppLogServices.h"
#include "runtime/vqAppWorkerServices.h"
#include "runtime/vqNetDiagnosisServices.h"
#include "runtime/vqSessionToken.h"
#include "runtime/vqWebViewServices.h"
#include "runtime/vqIds.h"
#include "runtime/vqTraceRedaction.h"

#include <curl/curl.h>

#include <algorithm>
#include <new>

using cocos2d::CCObject;

namespace {

// Probe sets this on its request in place of the connection's general timeout.
constexpr int kProbeTimeout = 5;

bool given(const char* text) {
    return text && *text;
}

// "enablenetlog": 0 traces headers and data, 2 headers only, anything else nothing.
int traceFlagsOf(int netLogMode) {
    if (netLogMode == 0)
        return 3;
    if (netLogMode == 2)
        return 1;
    return 0;
}

// Receives trace text during a transfer. The user pointer is the calling worker's own string, so
// no lock is needed, and the text is taken by length rather than up to a terminator.
void collectTrace(const char* text, int length, void* user) {
    static_cast<std::string*>(user)->append(text, static_cast<size_t>(length));
}

// Rewrites the buffer with its secrets masked. The text is copied out before reset because data
// points at the buffer's own contents; an empty buffer is left as it is.
void redactBuffer(vqByteBuffer& buffer) {
    int size = 0;
    const char* data = buffer.peek(&size);
    if (size <= 0)
        return;
    std::string text(data, static_cast<size_t>(size));
    vqRedactSecrets(&text);
    buffer.reset();
    buffer.append(text.data(), static_cast<int>(text.size()));
}

// A null target matches every record, including those that have no target themselves.
bool sameCallback(const CVQHttpClient::vqCBINFO* record, CCObject* target) {
    return target == nullptr || record->target == target;
}

}  // namespace

// Each member may already have been handed on. DeliverReplies clears dropUserData once the
// callback takes the user data, Retire takes out request and response, and CancelRequestsOf clears
// the target of a running record. What is still set here belongs to the record and is freed
// exactly once.
CVQHttpClient::vqCBINFO::~vqCBINFO() {
    if (dropUserData)
        dropUserData(userData);
    if (target)
        target->release();
    delete request;
    delete response;
}

CVQHttpClient::vqLoginParam::~vqLoginParam() {
    if (target)
        target->release();
}

CVQHttpClient::CVQHttpClient() : m_pDeliveryClock(vq_now_microseconds) {}

// The new client is autoreleased, so a caller that wants to keep it must retain it. Returns null
// when memory runs out.
CVQHttpClient* CVQHttpClient::create() {
    auto* client = new (std::nothrow) CVQHttpClient();
    if (client)
        client->autorelease();
    return client;
}

CVQHttpClient::~CVQHttpClient() {
    // Nothing schedules a client that is being destroyed (the scheduler would hold it): only the workers
    // still need stopping.
    {
        // The flag is set under the lock, so a worker cannot test it, find it false and fall
        // asleep after the wake-up has passed.
        CAutoLock lock(*this);
        m_bStopped = true;
        m_wake.notify_all();
    }
    // Joining comes before the lists are freed, because a worker may still be using its record and
    // the queues until it returns.
    WaitForWorkers();
    for (auto& queue : m_queues) {
        for (vqCBINFO* record : queue)
            delete record;
    }
    for (vqCBINFO* record : m_running)
        delete record;
    for (vqCBINFO* record : m_done)
        delete record;
    // With the workers gone, nobody else is left to free the replies already delivered.
    FreeRetired();
    if (m_pResolverTarget)
        m_pResolverTarget->release();
}

// A null host is stored as empty text. An empty connectAddress means that ResolveServer gives out
// the host itself. With a threadCount of 0 requests are accepted but stay in their queues.
bool CVQHttpClient::Start(const char* host, const char* connectAddress, int port, int threadCount) {
    m_strHost = host ? host : "";
    m_strConnectAddress = given(connectAddress) ? connectAddress : "";
    m_nPort = port;
    m_pDirector = cocos2d::CCDirector::sharedDirector();
    // Interval 0 means once per frame; the final true starts the selector paused, and Finish has
    // it resumed when a reply is ready.
    m_pDirector->getScheduler()->scheduleSelector(schedule_selector(CVQHttpClient::DeliverReplies), this, 0,
                                                  true);
    for (int i = 0; i < threadCount; ++i) {
        {
            // Counted here rather than in the thread, so GetLiveWorkers includes a worker that has
            // not begun to run yet.
            CAutoLock lock(*this);
            ++m_nLiveWorkers;
        }
        // Counted before the thread runs, so the answers it holds are never let go under it.
        vqAppWorkerServices* workers = &GetAppWorkerServices();
        vqAppLogServices* log = &GetAppLogServices();
        workers->CountLiveWorker(1);
        m_workers.emplace_back([this, workers, log] { WorkerMain(*workers, *log); });
    }
    return true;
}

void CVQHttpClient::Stop() {
    // The exchange lets only the first call unschedule, so Stop may be repeated. A client that was
    // never started has no director and just gets the flag.
    if (!m_bStopped.exchange(true) && m_pDirector) {
        m_pDirector->getScheduler()->unscheduleSelector(schedule_selector(CVQHttpClient::DeliverReplies),
                                                        this);
    }
    // The flag was set without the lock. Taking it now waits for a worker that is between testing
    // the flag and going to sleep, so the wake-up reaches that worker too.
    CAutoLock lock(*this);
    m_wake.notify_all();
}

// Pausing keeps workers from taking new requests; a transfer under way goes on, its reply is still
// delivered, and delivered replies are still freed.
void CVQHttpClient::SetPaused(bool paused) {
    m_bPaused = paused;
    CAutoLock lock(*this);
    m_wake.notify_all();
}

// Blocks until every worker has left its loop, which needs the client stopped or the application
// exiting. Do not call it with the client's lock held: the workers need that lock to leave.
void CVQHttpClient::WaitForWorkers() {
    for (std::thread& worker : m_workers) {
        if (worker.joinable())
            worker.join();
    }
    m_workers.clear();
}

int CVQHttpClient::GetLiveWorkers() {
    CAutoLock lock(*this);
    return m_nLiveWorkers;
}

bool CVQHttpClient::IsTransferring() {
    CAutoLock lock(*this);
    return !m_running.empty();
}

// A value of the client's own replaces a shared session token, and UseSessionToken does the
// reverse, so at most one source is set. The stamp is in microseconds with millisecond steps: 1500
// ms is stored as 1500000.
void CVQHttpClient::SetSessionCookie(const char* value) {
    CAutoLock lock(*this);
    m_strToken = value ? value : "";
    m_pSessionToken.reset();
    m_nTokenStamp = GetTimeMs() * 1000;
}

void CVQHttpClient::UseSessionToken(std::shared_ptr<const vqSessionToken> token) {
    CAutoLock lock(*this);
    m_strToken.clear();
    m_pSessionToken = std::move(token);
    m_nTokenStamp = GetTimeMs() * 1000;
}

// Returns a copy made under the lock, so a worker can use it while the UI thread sets another
// token.
std::string CVQHttpClient::GetSessionCookie() {
    CAutoLock lock(*this);
    return m_pSessionToken ? m_pSessionToken->Get() : m_strToken;
}

int64_t CVQHttpClient::GetTokenStamp() {
    CAutoLock lock(*this);
    return m_nTokenStamp;
}

// The new target is retained before the old one is released, so passing the same target again
// cannot destroy it in between. Without a target the resolver is cleared too, because
// ResolveServer tests only m_pResolver before calling through the target.
void CVQHttpClient::SetServerResolver(CCObject* target, SEL_ResolveServer resolver) {
    if (target)
        target->retain();
    if (m_pResolverTarget)
        m_pResolverTarget->release();
    m_pResolverTarget = target;
    m_pResolver = target ? resolver : nullptr;
}

const char* CVQHttpClient::ResolveServer(const char* url, const char** outHostHeader, int* outPort) {
    *outHostHeader = "";
    // When this client holds the last reference, the resolver's real owners are gone. It is
    // dropped here and the stored server is used from now on.
    if (m_pResolverTarget && m_pResolverTarget->isSingleReference())
        SetServerResolver(nullptr, nullptr);
    if (m_pResolver) {
        *outPort = 0;
        // A resolver that answers null gives an empty host and port 0, not the stored server.
        // NewRequest then sets no host, and EnqueueOwned fills in the stored server only if the
        // URL brought no host either.
        const char* host = (m_pResolverTarget->*m_pResolver)(url, outHostHeader, outPort);
        if (host)
            return host;
        *outPort = 0;
        *outHostHeader = "";
        return "";
    }
    *outPort = m_nPort;
    // With a separate connect address the connection goes there, while the Host header still names
    // m_strHost. The returned pointers refer to member strings and hold until Start changes them.
    if (!m_strConnectAddress.empty()) {
        *outHostHeader = m_strHost.c_str();
        return m_strConnectAddress.c_str();
    }
    return m_strHost.c_str();
}

vqHttpRequest* CVQHttpClient::NewRequest(const char* url) {
    auto* request = new (std::nothrow) vqHttpRequest();
    if (!request)
        return nullptr;
    const char* hostHeader = "";
    int port = 0;
    const char* host = ResolveServer(url, &hostHeader, &port);
    // The host has to be set before setUrl, which may replace it.
    if (given(host)) {
        request->setHost(host, port);
        request->setHostHeader(hostHeader);
    }
    // An absolute URL overrides host and port; a relative one becomes the path.
    request->setUrl(url);
    return request;
}

// The request may be null; EnqueueOwned then returns false. User data passed this way is not freed
// by the client.
bool CVQHttpClient::Enqueue(vqHttpRequest* request, CCObject* target, SEL_HttpResponse callback,
                            void* userData, int queue, bool trace) {
    if (request)
        request->trace = trace;
    return EnqueueOwned(request, target, callback, userData, nullptr, queue);
}

// Takes over the request on every path, and the user data too when dropUserData is given. A caller
// that gets false must therefore free neither.
bool CVQHttpClient::EnqueueOwned(vqHttpRequest* request, CCObject* target, SEL_HttpResponse callback,
                                 void* userData, void (*dropUserData)(void*), int queue) {
    if (!request) {
        if (dropUserData)
            dropUserData(userData);
        return false;
    }
    // Still empty when the resolver named no host and the URL was relative: the stored server is
    // used, chosen as in ResolveServer.
    if (request->host.empty()) {
        if (!m_strConnectAddress.empty()) {
            request->setHost(m_strConnectAddress.c_str(), m_nPort);
            request->setHostHeader(m_strHost.c_str());
        } else {
            request->setHost(m_strHost.c_str(), m_nPort);
        }
    }
    request->traceReceivedData = true;
    auto* record = new (std::nothrow) vqCBINFO();
    if (!record) {
        delete request;
        if (dropUserData)
            dropUserData(userData);
        return false;
    }
    record->request = request;
    record->target = target;
    record->callback = callback;
    record->userData = userData;
    record->dropUserData = dropUserData;
    // This reference lasts as long as the record, unless CancelRequestsOf takes it over during the
    // transfer.
    if (target)
        target->retain();
    // An unknown queue number, such as -1 or 7, falls back to the normal queue instead of indexing
    // outside the array.
    if (queue < kQueueNormal || queue > kQueueSerial)
        queue = kQueueNormal;
    CAutoLock lock(*this);
    // Once the lock is released a worker may take the record at any moment, so request and record
    // must not be touched after this point.
    m_queues[queue].push_back(record);
    // One record needs one worker; waking them all would have every other one go back to sleep.
    m_wake.notify_one();
    return true;
}

void CVQHttpClient::CancelRequestsOf(CCObject* target) {
    std::vector<vqCBINFO*> dropped;
    std::vector<CCObject*> released;
    {
        CAutoLock lock(*this);
        auto drop = [&](std::deque<vqCBINFO*>& list) {
            // Walks from the back so that erasing does not move entries still to be visited: in a
            // list of three, erasing index 1 shifts only index 2, which was already checked.
            for (size_t i = list.size(); i-- > 0;) {
                if (!sameCallback(list[i], target))
                    continue;
                dropped.push_back(list[i]);
                list.erase(list.begin() + static_cast<long>(i));
            }
        };
        for (auto& queue : m_queues)
            drop(queue);
        drop(m_done);
        // A request in transfer completes, but nobody is answered.
        for (vqCBINFO* record : m_running) {
            // The worker is still using the record, so it stays in m_running and only loses its
            // target. Its reply later passes through DeliverReplies without a callback, and owned
            // user data is dropped when the record is deleted.
            if (!sameCallback(record, target) || !record->target)
                continue;
            released.push_back(record->target);
            record->target = nullptr;
            record->callback = nullptr;
        }
    }
    // Outside the lock: releasing a target may run its destructor.
    for (vqCBINFO* record : dropped)
        delete record;
    for (CCObject* object : released)
        object->release();
}

// Call with the lock held. Serial requests do not count while one is in transfer, so workers sleep
// instead of spinning on a queue they may not serve.
bool CVQHttpClient::HasWork() const {
    if (!m_queues[kQueueUrgent].empty() || !m_queues[kQueueNormal].empty())
        return true;
    return !m_bSerialBusy && !m_queues[kQueueSerial].empty();
}

// Taking the two pointers out leaves nulls behind, so deleting the record does not free them. Call
// it without the lock, since deleting the record may run the target's destructor.
void CVQHttpClient::Retire(vqCBINFO* record) {
    std::pair<vqHttpRequest*, vqHttpResponse*> reply(std::exchange(record->request, nullptr),
                                                     std::exchange(record->response, nullptr));
    // The rest of the record (target, user data) belongs to the UI thread.
    delete record;
    CAutoLock lock(*this);
    m_retired.push_back(reply);
}

void CVQHttpClient::FreeRetired() {
    std::vector<std::pair<vqHttpRequest*, vqHttpResponse*>> retired;
    {
        CAutoLock lock(*this);
        // The swap keeps the lock short: the slow deletes run outside it, and two workers cannot
        // free the same reply.
        retired.swap(m_retired);
    }
    for (auto& [request, response] : retired) {
        delete request;
        delete response;
    }
}

// Sleeps until there is something to do, then returns a record now listed in m_running, or null
// when the worker should end.
CVQHttpClient::vqCBINFO* CVQHttpClient::TakeNext(bool* servedSerial) {
    CAutoLock guard(*this);
    for (;;) {
        m_wake.wait(*this, [this] {
            return m_bStopped || GetAppWorkerServices().IsExiting() || !m_retired.empty() ||
                   (!m_bPaused && HasWork());
        });
        if (m_retired.empty())
            break;
        // The guard unlocks when it leaves scope, so the lock must be taken again after freeing.
        // The loop then waits anew, because the queues may have changed meanwhile.
        unlock();
        FreeRetired();
        lock();
    }
    // Requests still waiting are left in their queues for CancelRequestsOf or the destructor.
    if (m_bStopped || GetAppWorkerServices().IsExiting())
        return nullptr;
    // HasWork was true under this same lock, so if neither branch below applies, the normal queue
    // has an entry. With one request in each queue, the first worker takes the urgent one, the
    // second the serial one and a third the normal one.
    std::deque<vqCBINFO*>* queue = &m_queues[kQueueNormal];
    *servedSerial = false;
    if (!m_queues[kQueueUrgent].empty()) {
        queue = &m_queues[kQueueUrgent];
    } else if (!m_bSerialBusy && !m_queues[kQueueSerial].empty()) {
        queue = &m_queues[kQueueSerial];
        m_bSerialBusy = true;
        *servedSerial = true;
    }
    vqCBINFO* record = queue->front();
    queue->pop_front();
    // Moved under the same lock as the pop, so CancelRequestsOf finds the record in one list or
    // another.
    m_running.push_back(record);
    return record;
}

// Runs without the lock, as the transfer may take long. The token is read anew for each request,
// so a change applies from the next request on.
void CVQHttpClient::Perform(vqHttpConnect& connection, vqCBINFO* record) {
    vqHttpRequest* request = record->request;
    request->keepAlive = m_bKeepAlive;
    std::string token = GetSessionCookie();
    if (!token.empty() && request->sessionCookie)
        request->addCookie("sc1", token.c_str());
    // When the request could not be sent there is no response, and the callback gets a libcurl
    // error code with null.
    if (!connection.sendReq(request)) {
        record->status = CURLE_FAILED_INIT;
        return;
    }
    // A transfer error wins over the HTTP status: result 28 (a libcurl timeout) is reported as 28,
    // while result 0 with HTTP 404 is reported as 404.
    record->status = connection.result != 0 ? connection.result : connection.status;
    record->response = connection.takeResponse();
    // The body is dropped when the caller did not ask for it; the status still reaches the
    // callback.
    if (record->response && !request->wantResponse) {
        delete record->response;
        record->response = nullptr;
    }
    if (record->response) {
        // Masked here because a callback such as the probe handler may read the trace.
        redactBuffer(record->response->trace);
        // Parsed here, off the UI thread; the callback gets the tree already built.
        record->response->getJson();
    }
}

// Moves the record from m_running to m_done in one locked step. Afterwards the UI thread may
// deliver and delete it, so the worker must not use it again.
void CVQHttpClient::Finish(vqCBINFO* record, bool servedSerial) {
    CAutoLock lock(*this);
    m_running.erase(std::find(m_running.begin(), m_running.end(), record));
    m_done.push_back(record);
    if (servedSerial) {
        m_bSerialBusy = false;
        // Requests left in the serial queue did not count as work until now, so the sleeping
        // workers have to look again.
        m_wake.notify_all();
    }
    // The scheduler belongs to the UI thread: the delivery selector is resumed there.
    if (!m_bStopped)
        m_pDirector->postResumeTarget(this);
}

// The body of one worker thread. Its connection lives across requests, so that it can be reused,
// and is not shared with other workers.
void CVQHttpClient::WorkerMain(vqAppWorkerServices& workers, vqAppLogServices& log) {
    vqHttpConnect connection;
    // Read once when the thread starts, so SetDefaultTimeout must be called before Start to reach
    // this worker.
    connection.timeout = log.GetNetTimeout(m_nDefaultTimeout);
    connection.maxCachedConnections = log.GetMaxConnectCount();
    // A stopped client's callbacks are gone: its transfer ends at once instead of running to its end.
    connection.abortFlag = &m_bStopped;
    std::string trace;
    connection.traceUser = &trace;
    bool logging = false;

    bool servedSerial = false;
    while (vqCBINFO* record = TakeNext(&servedSerial)) {
        bool logOn = log.IsLogEnabled();
        // The connection's trace settings are touched only when logging was switched on or off
        // since the last request.
        if (logOn != logging) {
            logging = logOn;
            connection.setTraceEnabled(logOn);
            connection.setTraceFlags(logOn ? traceFlagsOf(log.GetNetLogMode()) : 0);
        }
        // Traces are made only for a log that keeps them.
        connection.traceCallback = log.IsNetLogKept() ? collectTrace : nullptr;
        Perform(connection, record);
        if (!trace.empty()) {
            // Secrets are masked before the text reaches the log. Clearing the string afterwards
            // keeps one request's trace out of the next one's.
            vqRedactSecrets(&trace);
            log.AppendNetLog(trace.data(), static_cast<int>(trace.size()));
            trace.clear();
        }
        Finish(record, servedSerial);
    }

    connection.close();
    {
        CAutoLock lock(*this);
        --m_nLiveWorkers;
    }
    // This comes last: the count is what keeps the services in place for this thread, so they must
    // not be used after it.
    workers.CountLiveWorker(-1);
}

void CVQHttpClient::DeliverReplies(float) {
    // The budget is checked between replies, not during one, so a single long callback can still
    // exceed it.
    vqFrameBudget budget(kDeliveryBudgetMicros, m_pDeliveryClock);
    lock();
    // A burst of replies is spread over frames so that no frame stalls; the order stays as received.
    while (!m_done.empty() && budget.Allows()) {
        vqCBINFO* record = m_done.front();
        // The record leaves the list before the lock is dropped, so a callback that calls
        // CancelRequestsOf cannot delete the record being delivered. With the lock free, the
        // callback may also queue new requests.
        m_done.pop_front();
        unlock();
        // A target whose only holder is this record has gone away: nobody wants the answer.
        if (record->target && record->callback && !record->target->isSingleReference()) {
            record->dropUserData = nullptr;  // the callback owns the user data now
            (record->target->*record->callback)(record->status, record->response, record->userData);
        }
        Retire(record);
        lock();
    }
    // Checked under the lock that Finish holds while it adds a reply and posts the resume. A reply
    // arriving later therefore posts its resume after this pause and is not left waiting.
    if (m_done.empty())
        m_pDirector->getScheduler()->pauseTarget(this);
    // One worker frees the frame's replies together.
    if (!m_retired.empty())
        m_wake.notify_one();
    unlock();
}

// The unnamed int is ignored. A timeout of 0 or less leaves the request's own setting alone.
bool CVQHttpClient::Request(const char* url, CCObject* target, SEL_HttpResponse callback, void* userData,
                            vqJson* jsonForm, bool wantResponse, int, int timeout, bool trace) {
    vqHttpRequest* request = NewRequest(url);
    if (!request)
        return false;
    if (jsonForm) {
        request->method = vqHttpRequest::POST;
        request->addFormJson("json", jsonForm);
    }
    request->wantResponse = wantResponse;
    if (timeout > 0)
        request->timeout = timeout;
    return Enqueue(request, target, callback, userData, kQueueNormal, trace);
}

bool CVQHttpClient::RequestJsonBody(const char* url, CCObject* target, SEL_HttpResponse callback,
                                    void* userData, bool wantResponse, vqJson* body) {
    vqHttpRequest* request = NewRequest(url);
    if (!request)
        return false;
    if (body) {
        request->method = vqHttpRequest::POST;
        request->setJsonBody(body);
    }
    request->wantResponse = wantResponse;
    return Enqueue(request, target, callback, userData, kQueueNormal, false);
}

bool CVQHttpClient::RequestOwned(const char* url, CCObject* target, SEL_HttpResponse callback, void* userData,
                                 void (*dropUserData)(void*), vqJson* jsonBody) {
    vqHttpRequest* request = NewRequest(url);
    if (request && jsonBody) {
        request->method = vqHttpRequest::POST;
        request->setJsonBody(jsonBody);
    }
    // A null request is passed on deliberately: EnqueueOwned then frees the user data and returns
    // false.
    return EnqueueOwned(request, target, callback, userData, dropUserData, kQueueNormal);
}

// The method is POST even without params. Returns null when no request can be made, which
// PostFormOwned passes on so that the user data is dropped.
vqHttpRequest* CVQHttpClient::NewFormRequest(const char* url, vqHttpParams* params) {
    vqHttpRequest* request = NewRequest(url);
    if (!request)
        return nullptr;
    request->method = vqHttpRequest::POST;
    if (params)
        request->addFormParams(params);
    return request;
}

bool CVQHttpClient::PostForm(const char* url, CCObject* target, SEL_HttpResponse callback, void* userData,
                             bool wantResponse, vqHttpParams* params, int, int timeout, bool trace) {
    vqHttpRequest* request = NewFormRequest(url, params);
    if (!request)
        return false;
    request->wantResponse = wantResponse;
    if (timeout > 0)
        request->timeout = timeout;
    return Enqueue(request, target, callback, userData, kQueueNormal, trace);
}

bool CVQHttpClient::PostFormOwned(const char* url, CCObject* target, SEL_HttpResponse callback,
                                  void* userData, void (*dropUserData)(void*), vqHttpParams* params) {
    return EnqueueOwned(NewFormRequest(url, params), target, callback, userData, dropUserData, kQueueNormal);
}

bool CVQHttpClient::CallRpc(const char* url, const char* method, vqJson* params, CCObject* target,
                            SEL_HttpResponse callback, void* userData, int, int timeout) {
    // For method "a.b" and params {"x":1} this builds {"m":"a.b","rid":"...","v":{"x":1}}. A null
    // method gives an empty "m", and missing params give "v":{}.
    std::string envelope = std::string("{\"m\":\"") + (method ? method : "") + "\",\"rid\":\"" +
                           MakeTimeHexString() + "\",\"v\":";
    if (!params || !params->appendText(&envelope))
        envelope += "{}";
    envelope += "}";
    vqHttpParams form;
    // This is the first of the two encodings; PostForm adds the second. An opening brace becomes
    // %7B here and %257B in the body sent.
    form.add("args", vq_url_encode(envelope, true).c_str());
    return PostForm(url, target, callback, userData, true, &form, 0, timeout, false);
}

bool CVQHttpClient::Probe(const char* url, CCObject* target) {
    vqHttpRequest* request = NewRequest(url);
    if (!request)
        return false;
    request->method = vqHttpRequest::CONNECT_ONLY;
    request->timeout = kProbeTimeout;
    // The handler reads the trace from the response, so Perform must not discard it.
    request->wantResponse = true;
    return Enqueue(request, target, GetNetDiagnosisServices().GetProbeHandler(), nullptr, kQueueNormal, true);
}

bool CVQHttpClient::RequestWithHeaders(const char* url, CCObject* target, void* userData,
                                       const char* headerLine, const void* body, int bodySize) {
    vqHttpRequest* request = NewRequest(url);
    if (!request)
        return false;
    if (headerLine)
        request->setHeaderLine(headerLine, -1);
    // The request becomes a POST only with a non-null body of positive size; otherwise its method
    // is left as NewRequest made it.
    if (body && bodySize > 0) {
        request->method = vqHttpRequest::POST;
        request->setRawBody(body, bodySize);
    }
    return Enqueue(request, target, GetWebViewServices().GetSpeechRecognitionHandler(), userData,
                   kQueueNormal, false);
}
