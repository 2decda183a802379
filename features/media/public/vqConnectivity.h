#pragma once

#include "app/public/vqApiSvr.h"
#include "engine/core/CCObject.h"

#include <functional>
#include <string>
#include <vector>

class CBackgroundTask;
class CDownloadTask;
class CUploadTask;
class CVQHttpClient;
class SimplePingWrapper;
class vqHttpResponse;

// Hears each step of the network check: (step, title, status); step 7 with an empty title and status
// says the check is done.
typedef void (cocos2d::CCObject::*SEL_ConnectivityReport)(int step, const std::string& title,
                                                          const std::string& status);

// What the check runs against; From the application unless a test gives its own.
struct vqConnectivityTargets {
    // The account server ("https://host[:port]"), whose name is resolved and whose web service is asked.
    std::string accountUrl;
    // The server the connection step pings.
    std::string pingHost;
    std::vector<vqNetCheckDomain> domains;
    std::function<bool()> networkAlive;
    SimplePingWrapper* pings = nullptr;
    // Asked at each use: the client may go with a session.
    std::function<CVQHttpClient*()> http;
    // Appends the file service's upload information (no keys) for the resource step.
    std::function<void(std::string*)> uploadInfo;

    static vqConnectivityTargets FromApp();
};

// The network check of the network-check screen: network type, a ping of the server, the account
// server's name, its web service, the resource service and, in the extended mode, every platform
// domain, one step after the other as the owner asks for the next. Every detail goes into the
// diagnosis report; the owner hears each step's start and result while anything but the check holds it.
// UI thread only.
class vqConnectivity : public cocos2d::CCObject {
public:
    enum Step { kNotStarted = 0, kNetworkType, kConnection, kDns, kWeb, kResource, kDomains, kDone };
    static constexpr float kPollSeconds = 0.2f;
    static constexpr float kStepTimeoutSeconds = 1;
    static constexpr int kEchoes = 3;
    static constexpr size_t kMaxHostBytes = 256;
    static constexpr size_t kMaxKeptBytes = 64 * 1024;
    // The resource step's transfers: 1 the packed file, 2 the packed picture.
    enum ResourceKind { kResourceFile = 1, kResourceImage = 2 };
    static constexpr int kImageLimit = 1024;

    // Null without an owner; a mode other than 1 is 0. The owner is held until Stop or the end.
    static vqConnectivity* Create(int mode, cocos2d::CCObject* owner, SEL_ConnectivityReport report,
                                  vqConnectivityTargets targets = vqConnectivityTargets::FromApp());
    ~vqConnectivity() override;

    // Starts over: the report's body emptied, no step, the domain list built in mode 1.
    void Reset(int mode);
    // Begins the check or the step after the one reported; the new step's title goes to outTitle.
    int NextStep(std::string* outTitle);
    // The owner's screen left: no more reports, requests dropped, the owner let go. A check that finds
    // itself the owner's last holder stops by itself.
    void Stop();

    // The name look-up's reply (the connect-only probe).
    void OnResolved(int status, vqHttpResponse* response, void* userData);
    // The resource step's transfer events: (state, progress, task, kind).
    bool OnUploadEvent(int state, void* progress, void* task, void* kind);
    bool OnDownloadEvent(int state, void* progress, void* task, void* kind);

    int GetStep() const { return m_nStep; }
    int GetMode() const { return m_nMode; }
    const std::vector<vqNetCheckDomain>& GetDomains() const { return m_domains; }
    // The upload status report without its key lines (key id, secret, token): the report goes to support.
    static std::string WithoutKeys(const std::string& status);
    // The status word's text for the owner ("OK" "connectivity_success", ...; others as they are).
    static std::string StatusText(const std::string& status);

private:
    vqConnectivity(cocos2d::CCObject* owner, SEL_ConnectivityReport report, vqConnectivityTargets targets);

    void Report(int step, const std::string& title, const std::string& status);
    void ReportStarted(int step);
    void Finish();
    static std::string StepTitle(int step);
    void Poll(float);
    void PollNetworkType();
    void PollPing();
    void OnDomainPinged(bool passed);
    void Ping(const std::string& host, const std::string& alias);
    void ResolveHost(const std::string& url);
    bool CheckWeb();
    void OnWebReply(int status, vqHttpResponse* response, void* userData);
    bool CheckResource();
    bool UploadResource(const std::string& name, int kind);
    void OnUploadDone(int state, int kind);
    bool DownloadResource(int kind, const std::string& reference);
    void OnDownloadDone(int state, int kind);
    void FinishResource(bool ok);
    void LogTaskText(CBackgroundTask* task);
    void DropTasks();
    void OnStepTimeout(float);
    void CheckDomain(size_t index);
    void LogKeptText(vqHttpResponse* response);
    static void LogKept(const char* text, int size);
    void CancelWork();
    CVQHttpClient* Http() const;

    cocos2d::CCObject* m_pOwner = nullptr;  // retained
    SEL_ConnectivityReport m_pReport = nullptr;
    vqConnectivityTargets m_targets;
    int m_nStep = kNotStarted;
    int m_nMode = 0;
    bool m_bStepStarted = false;
    bool m_bDoneReported = false;
    std::vector<vqNetCheckDomain> m_domains;
    size_t m_nDomainIndex = 0;
    bool m_bDomainRunning = false;
    bool m_bGroupOk = true;
    std::string m_strResolveHost;
    CUploadTask* m_pUploadTask = nullptr;        // retained
    CDownloadTask* m_pDownloadTask = nullptr;    // retained; a picture download for the packed picture
    CBackgroundTask* m_pStartingTask = nullptr;  // its events while it starts are its Start's answer
    std::string m_strUploadedRef;
    bool m_bUploading = false;
};
