/*
 * Drives a connectivity check as a state machine over m_nStep: network type, ping, name resolution
 * with a ping, web request, a resource round trip and a list of domains. NextStep starts the work
 * of the current step; the scheduled Poll, an HTTP reply or a transfer event ends it, moves
 * m_nStep on and reports to the owner, and a further NextStep call starts the step after it. Mode
 * 0 ends after the web reply, mode 1 goes on to resources and domains. A report may stop the
 * check, so handlers that go on after one look at their state again.
 */
#include "features/media/public/vqConnectivity.h"

#include "app/public/CResourceRef.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScheduler.h"
#include "features/media/public/ConnectivityLog.h"
#include "features/media/public/SimplePingWrapper.h"
#include "os/net/NetworkInterfaces.h"
#include "runtime/CDownloadImageTask.h"
#include "runtime/CUploadTask.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqTraceRedaction.h"
#include "runtime/vqTextTables.h"

#include <cstdint>
#include <optional>
#include <utility>

using namespace cocos2d;

namespace {

constexpr const char* kInitial = "INITIAL";
constexpr const char* kOk = "OK";
constexpr const char* kFail = "FAIL";
constexpr const char* kResourceBin = "resource.bin";
constexpr const char* kResourceJpg = "resource.jpg";
constexpr const char* kPackedFolder = "diagnosis/";
// The full size and the three reduced copies a picture may have in the cache.
constexpr int kPictureCacheLevels = 4;

struct StepTexts {
    const char* startTitle;
    const char* reportTitle;
    const char* firstLine;
};

const StepTexts& TextsOf(int step) {
    // Indexed by step number, so the rows must stay in the order of the steps. The domain row has
    // no report title because its reports carry the name of the domain entry.
    static const StepTexts texts[] = {
        {"", "", ""},
        {"@connectivity_nic", "@connectivity_nic_task", "\r\nStart to get network type..."},
        {"@connectivity_connection", "@connectivity_connection_task",
         "\r\nStart to check network connection..."},
        {"@connectivity_dns", "@connectivity_dns_task", "\r\nStart to check DNS resolve..."},
        {"@connectivity_web", "@connectivity_web_task", "\r\nStart to check web service..."},
        {"@connectivity_resource", "@connectivity_resource_task", "\r\nStart to check resource service..."},
        {"@connectivity_domain", "", "\r\nStart to check domain list..."},
        {"", "", "Check connectivity done."},
    };
    // A step outside the table gets the empty first row.
    return texts[step >= 0 && step <= vqConnectivity::kDone ? step : 0];
}

// The host name of an address: no scheme, port or path.
std::string HostOf(const std::string& url) {
    const size_t scheme = url.find("://");
    const std::string rest = scheme == std::string::npos ? url : url.substr(scheme + 3);
    return rest.substr(0, rest.find_first_of(":/?#"));
}

// A ping run passed when it ended without an error and at least one echo came back.
bool PingPassed(const std::string& result) {
    vqJson json;
    // The defaults of -1 and 0 make a result that lacks either key count as failed.
    return json.parse(result.c_str()) && json.getInt("state", -1) == 0 && json.getInt("recv", 0) >= 1;
}

// The packed copy of a resource file; empty when the package lacks it.
std::string PackedPathOf(const std::string& name) {
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    const std::string path =
        files ? files->fullPathForFilename((kPackedFolder + name).c_str()) : std::string();
    return !path.empty() && files->isFileExist(path) ? path : std::string();
}

// The server address of a reference for the report; the reference itself when no server is known.
std::string AddressOf(const std::string& reference) {
    const std::string url = CResourceRef(reference.c_str()).GetRemoteUrl();
    return url.empty() ? reference : url;
}

// Other states are progress events, which the transfer handlers pass over.
bool IsEndState(int state) {
    return state == CBackgroundTask::kDone || state == CBackgroundTask::kFailed ||
           state == CBackgroundTask::kNotAvailableYet;
}

int KindOf(void* userData) {
    // Reverses the cast made at SetHandler: the kind travels as a number inside the user data
    // pointer, which points at nothing.
    return static_cast<int>(reinterpret_cast<intptr_t>(userData));
}

// Lets go of a transfer: no more events, cancelled, and released at the frame's end, since the drop may
// come from inside the task's own event.
template <typename Task>
void DropTask(Task*& task) {
    if (!task)
        return;
    // The handler goes first, so an event raised by Cancel finds nobody to call. The autorelease
    // gives back the retain taken when the task was stored.
    task->ClearHandler();
    task->Cancel();
    task->autorelease();
    task = nullptr;
}

}  // namespace

vqConnectivityTargets vqConnectivityTargets::FromApp() {
    vqConnectivityTargets targets;
    targets.domains = vqApp::GetNetCheckDomains();
    // The identity server leads the domain list.
    if (!targets.domains.empty())
        targets.accountUrl = targets.domains.front().url;
    targets.pingHost = vqApp::GetApiServerEntry().host;
    targets.networkAlive = os::net::HasLiveNetwork;
    targets.pings = &GetSimplePingWrapper();
    // Looked up again at each use, so the check keeps no pointer to the client; the result may be
    // null.
    targets.http = [] {
        vqApiSvr* servers = vqApp::GetApiSvr();
        return servers ? servers->GetApiSocket() : nullptr;
    };
    targets.uploadInfo = [](std::string* out) {
        std::string status;
        GetSessionDataServices().DumpOssKeyStatus(&status);
        out->append(vqConnectivity::WithoutKeys(status));
    };
    return targets;
}

// Gives null without an owner or a report method. The check comes back autoreleased, so a caller
// that wants to keep it must retain it.
vqConnectivity* vqConnectivity::Create(int mode, CCObject* owner, SEL_ConnectivityReport report,
                                       vqConnectivityTargets targets) {
    if (!owner || !report)
        return nullptr;
    auto* check = new vqConnectivity(owner, report, std::move(targets));
    check->autorelease();
    check->Reset(mode);
    return check;
}

vqConnectivity::vqConnectivity(CCObject* owner, SEL_ConnectivityReport report, vqConnectivityTargets targets)
    : m_pOwner(owner), m_pReport(report), m_targets(std::move(targets)) {
    // Held until Stop. Report relies on this reference when it reads the owner's retain count.
    m_pOwner->retain();
    // The header was written when the log was first used; each check only starts a new body.
    GetConnectivityLog().ClearBody();
}

vqConnectivity::~vqConnectivity() {
    Stop();
}

void vqConnectivity::Stop() {
    CancelWork();
    if (m_pOwner) {
        m_pOwner->release();
        // Cleared so that a second Stop, such as the destructor's after one made by Report, does
        // not release the owner twice.
        m_pOwner = nullptr;
    }
}

CVQHttpClient* vqConnectivity::Http() const {
    return m_targets.http ? m_targets.http() : nullptr;
}

void vqConnectivity::CancelWork() {
    // Removes the poll and any pending step timeout together, so neither fires into a stopped or
    // restarted check.
    CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
    if (CVQHttpClient* http = Http())
        http->CancelRequestsOf(this);
    DropTasks();
}

// A transfer left running would report into the next run.
void vqConnectivity::DropTasks() {
    DropTask(m_pUploadTask);
    DropTask(m_pDownloadTask);
    // The starting mark and the flag go with the tasks: with m_bUploading false, OnUploadDone and
    // OnDownloadDone return at once.
    m_pStartingTask = nullptr;
    m_bUploading = false;
}

// Brings the check back to its first step from any point. Running work is cancelled before the
// fields are cleared, so no old timer or transfer touches the new run. Any mode other than 1
// counts as 0.
void vqConnectivity::Reset(int mode) {
    CancelWork();
    GetConnectivityLog().ClearBody();
    m_nStep = kNotStarted;
    m_nMode = mode == 1 ? 1 : 0;
    m_bStepStarted = false;
    m_bDoneReported = false;
    m_nDomainIndex = 0;
    m_bDomainRunning = false;
    m_strResolveHost.clear();
    if (m_nMode == 1 && m_domains.empty())
        m_domains = m_targets.domains;
}

std::string vqConnectivity::WithoutKeys(const std::string& status) {
    static const std::string kKeyLine = "fileUpload:\tACCESS_";
    std::string kept;
    for (size_t at = 0; at < status.size();) {
        // Walks the text line by line, each with its own line break; a last line without one ends
        // at the text's end. Of three lines whose middle one starts with the key prefix, the first
        // and third remain unchanged.
        const size_t end = status.find('\n', at);
        const size_t next = end == std::string::npos ? status.size() : end + 1;
        if (status.compare(at, kKeyLine.size(), kKeyLine) != 0)
            kept.append(status, at, next - at);
        at = next;
    }
    return kept;
}

std::string vqConnectivity::StatusText(const std::string& status) {
    struct Word {
        const char* word;
        const char* key;
    } const words[] = {{kOk, "@connectivity_success"},
                       {kFail, "@connectivity_fail"},
                       {"Unknown", "@connectivity_unknown"},
                       {"LAN", "@connectivity_nic_local"}};
    // The English word doubles as the fallback text. A status outside the table, such as INITIAL,
    // passes through as it is.
    for (const Word& word : words)
        if (status == word.word)
            return GetRscString(word.key, word.word);
    return status;
}

std::string vqConnectivity::StepTitle(int step) {
    const char* key = TextsOf(step).reportTitle;
    return *key ? GetRscString(key, "") : "";
}

void vqConnectivity::Report(int step, const std::string& title, const std::string& status) {
    if (!m_pOwner || !m_pReport)
        return;
    // Only the check still holding the owner means its screen is gone.
    if (m_pOwner->retainCount() <= 1) {
        Stop();
        return;
    }
    // The owner may let go of the check inside its report method; this reference keeps the object
    // alive until the call has returned.
    retain();
    (m_pOwner->*m_pReport)(step, title, StatusText(status));
    release();
}

// Sends the INITIAL report once per step, whichever comes first, the poll or the step's own reply.
// NextStep clears the flag for the following step.
void vqConnectivity::ReportStarted(int step) {
    if (m_bStepStarted)
        return;
    m_bStepStarted = true;
    Report(step, StepTitle(step), kInitial);
}

void vqConnectivity::Finish() {
    m_nStep = kDone;
    // Both Poll and OnWebReply can end up here, so the poll is removed first and the flag below
    // lets the final report out once per run. Reset clears that flag.
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(schedule_selector(vqConnectivity::Poll),
                                                                     this);
    if (m_bDoneReported)
        return;
    m_bDoneReported = true;
    Report(kDone, "", "");
}

// Starts the work of the current step and returns without waiting for it. The return value is the
// step now under way, or kDone when the domain list is empty.
int vqConnectivity::NextStep(std::string* outTitle) {
    if (m_nStep == kNotStarted)
        m_nStep = kNetworkType;
    m_bStepStarted = false;
    const StepTexts& texts = TextsOf(m_nStep);
    LogConnectivity(texts.firstLine);
    if (outTitle)
        *outTitle = *texts.startTitle ? GetRscString(texts.startTitle, "") : "";
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    switch (m_nStep) {
        case kNetworkType:
            // Scheduled here once for the whole check; it keeps ticking through the later steps
            // until Finish or CancelWork removes it.
            scheduler->scheduleSelector(schedule_selector(vqConnectivity::Poll), this, kPollSeconds, false);
            break;
        case kConnection:
            // Without a live network the host is empty, so the ping run fails at once as "Host not
            // found" and the step ends through the usual poll.
            Ping(m_targets.networkAlive && m_targets.networkAlive() ? m_targets.pingHost : "", "");
            break;
        case kDns:
            ResolveHost(m_targets.accountUrl);
            break;
        case kWeb:
            // No reply will come for a request that was not sent, so a one-shot timer (repeat 0)
            // ends the step in its place; otherwise the check would stay here.
            if (!CheckWeb())
                scheduler->scheduleSelector(schedule_selector(vqConnectivity::OnStepTimeout), this,
                                            kStepTimeoutSeconds, 0, kStepTimeoutSeconds, false);
            break;
        case kResource:
            if (!CheckResource())
                scheduler->scheduleSelector(schedule_selector(vqConnectivity::OnStepTimeout), this,
                                            kStepTimeoutSeconds, 0, kStepTimeoutSeconds, false);
            break;
        case kDomains:
            // The domains run on by themselves from one ping to the next, so another NextStep call
            // must not start the list again.
            if (m_bDomainRunning)
                break;
            if (m_domains.empty()) {
                // Finish is left to the next Poll, which sees kDone.
                m_nStep = kDone;
                break;
            }
            m_bDomainRunning = true;
            CheckDomain(0);
            break;
        default:
            break;
    }
    return m_nStep;
}

void vqConnectivity::Poll(float) {
    if (m_nStep == kDone) {
        Finish();
        return;
    }
    // Domains are left out because CheckDomain sends an INITIAL report for each group itself. For
    // the web and resource steps this start report is all that Poll does; their own callbacks end
    // them.
    if (m_nStep != kDomains)
        ReportStarted(m_nStep);
    if (m_nStep == kNetworkType)
        PollNetworkType();
    else if (m_nStep == kConnection || m_nStep == kDns || m_nStep == kDomains)
        PollPing();
}

void vqConnectivity::PollNetworkType() {
    const bool alive = m_targets.networkAlive && m_targets.networkAlive();
    const std::string status = alive ? "LAN" : "Unknown";
    LogConnectivity("Network Type: " + status);
    // Moved on before the report, so a NextStep call made from inside the report starts the
    // following step and not this one again.
    m_nStep = kConnection;
    Report(kNetworkType, StepTitle(kNetworkType), status);
}

void vqConnectivity::PollPing() {
    // Polled, so the main thread does not wait for the echoes. Any state but ready means trying
    // again at the next tick.
    if (!m_targets.pings || m_targets.pings->GetState() != SimplePingWrapper::kReady)
        return;
    std::optional<std::string> result = m_targets.pings->TakeResult();
    if (!result)
        return;
    const bool passed = PingPassed(*result);
    if (m_nStep == kDomains) {
        OnDomainPinged(passed);
        return;
    }
    // The number is kept before the step moves on, because the report is about the step just
    // finished.
    const int finished = m_nStep++;
    Report(finished, StepTitle(finished), passed ? kOk : kFail);
}

// Books one domain's ping and goes on to the next. Neighbours of the same kind form a group with
// one verdict: a single failed ping fails the whole group.
void vqConnectivity::OnDomainPinged(bool passed) {
    if (!passed)
        m_bGroupOk = false;
    const size_t finished = m_nDomainIndex++;
    // With kinds 1, 1, 2 the first ping reports nothing, the second closes group 1, and the third
    // closes group 2 because the list ends.
    const bool lastOfGroup =
        m_nDomainIndex >= m_domains.size() || m_domains[m_nDomainIndex].kind != m_domains[finished].kind;
    const vqNetCheckDomain entry = m_domains[finished];
    if (m_nDomainIndex >= m_domains.size()) {
        m_nStep = kDone;
        m_bDomainRunning = false;
        // Zero doubles as the end mark: the index was raised above, so the check at the bottom
        // sees zero after the last domain, or after a Reset made during the report, and starts no
        // further ping.
        m_nDomainIndex = 0;
    }
    if (lastOfGroup)
        Report(kDomains, entry.name, m_bGroupOk ? kOk : kFail);
    if (m_nDomainIndex > 0)
        CheckDomain(m_nDomainIndex);
}

void vqConnectivity::CheckDomain(size_t index) {
    if (index >= m_domains.size())
        return;
    const vqNetCheckDomain& entry = m_domains[index];
    // The first entry of a group opens it: the verdict starts as good and the group's name is
    // announced.
    if (index == 0 || m_domains[index - 1].kind != entry.kind) {
        m_bGroupOk = true;
        Report(kDomains, entry.name, kInitial);
    }
    LogConnectivity("\r\nChecking domain " + HostOf(entry.url) + "...");
    ResolveHost(entry.url);
}

void vqConnectivity::Ping(const std::string& host, const std::string& alias) {
    if (m_targets.pings)
        m_targets.pings->Ping(kEchoes, host, alias);
}

void vqConnectivity::ResolveHost(const std::string& url) {
    std::string host = HostOf(url);
    if (host.size() > kMaxHostBytes)
        host.resize(kMaxHostBytes);
    // Stored before the probe starts, since OnResolved takes the name from here. If the probe is
    // refused, the host is pinged by name and the ping run does the look-up itself.
    m_strResolveHost = host;
    CVQHttpClient* http = Http();
    if (!http || !http->Probe(url.c_str(), this)) {
        m_strResolveHost.clear();
        Ping(host, "");
    }
}

void vqConnectivity::LogKeptText(vqHttpResponse* response) {
    int size = 0;
    // Without a response the text stays null and the size 0, which LogKept passes over.
    const char* text = response ? response->trace.getData(&size) : nullptr;
    LogKept(text, size);
}

// What a request or transfer kept goes into the report with its secrets masked and cut to a size support
// can read (a reply's trace may hold a whole body).
void vqConnectivity::LogKept(const char* text, int size) {
    if (!text || size <= 0)
        return;
    // Built with its length, because the kept bytes may contain zeros or lack a terminator.
    std::string kept(text, static_cast<size_t>(size));
    // Masked before the cut: cutting first could leave part of a secret that the masking no longer
    // recognises.
    vqRedactSecrets(&kept);
    if (kept.size() > kMaxKeptBytes) {
        kept.resize(kMaxKeptBytes);
        kept += "\r\n...";
    }
    LogConnectivity(kept);
}

void vqConnectivity::OnResolved(int status, vqHttpResponse* response, void*) {
    LogKeptText(response);
    // A 200 without a server address is not enough, since the address is what gets pinged next.
    const bool resolved = status == 200 && response && !response->serverIp.empty();
    LogConnectivity("Internal resolve domain " + m_strResolveHost + (resolved ? " success!" : " fail!"));
    const std::string host = m_strResolveHost;
    m_strResolveHost.clear();
    if (resolved)
        Ping(response->serverIp, host);
    else
        Ping(host, "");
}

bool vqConnectivity::CheckWeb() {
    CVQHttpClient* http = Http();
    // False when there is no client, no account address or no request under way; NextStep then
    // arms the timeout.
    return http && !m_targets.accountUrl.empty() &&
           http->Request((m_targets.accountUrl + "/monitor.aspx").c_str(), this,
                         httpresponse_selector(vqConnectivity::OnWebReply), nullptr);
}

void vqConnectivity::OnWebReply(int status, vqHttpResponse* response, void*) {
    // The reply can arrive before the first poll tick; this keeps the INITIAL report ahead of the
    // result.
    ReportStarted(kWeb);
    LogKeptText(response);
    const bool ok = status == 200;
    LogConnectivity(std::string("Check web service finish, status: ") + (ok ? kOk : kFail));
    m_nStep = m_nMode == 1 ? kResource : kDone;
    Report(kWeb, StepTitle(kWeb), ok ? kOk : kFail);
    // Read again after the report, as the owner may have restarted the check in it.
    if (m_nStep == kDone)
        Finish();
}

// The packed file goes up and comes back, then the packed picture; false when neither upload starts.
bool vqConnectivity::CheckResource() {
    m_bUploading = true;
    // The picture is tried here just when the file's upload cannot start. Normally the order is
    // file up, file down, picture up, picture down, with OnDownloadDone making the turn to the
    // picture.
    if (UploadResource(kResourceBin, kResourceFile) || UploadResource(kResourceJpg, kResourceImage))
        return true;
    m_bUploading = false;
    return false;
}

bool vqConnectivity::UploadResource(const std::string& name, int kind) {
    const CResourceRef reference(name.c_str());
    const std::string copy = reference.GetLocalPath();
    const std::string packed = PackedPathOf(name);
    vq_make_parent_dirs(copy.c_str());
    // The packed file is copied to the reference's local path before the task is set up; a missing
    // package file or a failed copy ends the attempt.
    if (packed.empty() || copy.empty() || !vq_copy_file(packed.c_str(), copy.c_str())) {
        LogConnectivity("Duplicate resouce to temp directory fail");
        return false;
    }
    DropTask(m_pUploadTask);
    CUploadTask* task = CUploadTask::create();
    if (!task || !task->Init(name.c_str(), 0, 0, "", 0, 0, 0)) {
        LogConnectivity("Initialize resourse upload task fail");
        return false;
    }
    if (kind == kResourceImage)
        task->uploadType = CUploadTask::kPicture;
    task->SetKeepData(true);
    // The check's own reference to the task, given back by DropTask.
    task->retain();
    m_pUploadTask = task;
    // Kept for OnUploadDone, which downloads this same reference.
    m_strUploadedRef = reference.ToString();
    task->SetHandler(this, event_selector(vqConnectivity::OnUploadEvent),
                     reinterpret_cast<void*>(intptr_t{kind}));
    LogConnectivity("Upload file: " + name);
    // Events raised from inside Start are ignored while this mark is set, and the return value
    // tells the outcome. Handled there, they could begin the download or drop this task while it
    // is still starting.
    m_pStartingTask = task;
    const bool started = task->Start();
    m_pStartingTask = nullptr;
    if (!started)
        DropTask(m_pUploadTask);
    return started;
}

bool vqConnectivity::OnUploadEvent(int state, void*, void* task, void* kind) {
    // An event of a task that has since been replaced does not match the member and is passed
    // over.
    if (task == m_pUploadTask && task != m_pStartingTask)
        OnUploadDone(state, KindOf(kind));
    return true;
}

bool vqConnectivity::OnDownloadEvent(int state, void*, void* task, void* kind) {
    if (task == m_pDownloadTask && task != m_pStartingTask)
        OnDownloadDone(state, KindOf(kind));
    return true;
}

void vqConnectivity::LogTaskText(CBackgroundTask* task) {
    int size = 0;
    const char* text = task ? task->GetData(&size) : nullptr;
    LogKept(text, size);
}

void vqConnectivity::OnUploadDone(int state, int kind) {
    // False once the step has finished or its tasks were dropped, so a late event changes nothing.
    if (!m_bUploading)
        return;
    ReportStarted(kResource);
    // The report may have stopped the check.
    if (!m_bUploading || !IsEndState(state))
        return;
    std::string info = "Upload Resource Network Information:\r\n";
    if (m_targets.uploadInfo)
        m_targets.uploadInfo(&info);
    LogConnectivity(info);
    LogTaskText(m_pUploadTask);
    LogConnectivity(std::string("Upload file resource") + (kind == kResourceFile ? ".bin" : ".jpg") +
                    (state == CBackgroundTask::kDone ? " success!" : " failed!"));
    // What the server holds is fetched back even when this upload failed.
    if (!DownloadResource(kind, m_strUploadedRef))
        FinishResource(false);
}

bool vqConnectivity::DownloadResource(int kind, const std::string& reference) {
    const CResourceRef cached(reference.c_str());
    // The cached copies go first, so the download cannot be met from the local cache and has to
    // fetch from the server. A picture has levels 0 to 3, a plain file just level 0.
    for (int level = 0; level < (kind == kResourceImage ? kPictureCacheLevels : 1); ++level)
        vq_remove(cached.GetCachePath(level).c_str());
    DropTask(m_pDownloadTask);
    CDownloadTask* task = nullptr;
    if (kind == kResourceImage) {
        CDownloadImageTask* image = CDownloadImageTask::create();
        if (image && image->InitImage(reference.c_str(), kImageLimit, kImageLimit, 0, 0))
            task = image;
    } else if (CDownloadTask* file = CDownloadTask::create(); file && file->Init(reference.c_str())) {
        task = file;
    }
    if (!task) {
        LogConnectivity("Initialize resource download task fail");
        return false;
    }
    task->SetKeepData(true);
    task->retain();
    m_pDownloadTask = task;
    task->SetHandler(this, event_selector(vqConnectivity::OnDownloadEvent),
                     reinterpret_cast<void*>(intptr_t{kind}));
    LogConnectivity("Download file: " + AddressOf(reference));
    m_pStartingTask = task;
    const bool started = task->Start();
    m_pStartingTask = nullptr;
    // A download that cannot start ends here, as failed or as already present.
    if (!started)
        OnDownloadDone(task->GetState(), kind);
    // True even when the start failed, because OnDownloadDone has dealt with it; false would make
    // OnUploadDone finish the step a second time.
    return true;
}

void vqConnectivity::OnDownloadDone(int state, int kind) {
    if (!m_bUploading)
        return;
    ReportStarted(kResource);
    // The report may have stopped the check.
    if (!m_bUploading || !IsEndState(state))
        return;
    LogTaskText(m_pDownloadTask);
    // The other two end states, failed and not available yet, both count as failure.
    const bool ok = state == CBackgroundTask::kDone;
    LogConnectivity("Download file " + AddressOf(m_strUploadedRef) + (ok ? " success!" : " failed!"));
    // The file's outcome goes into the log and the picture follows either way; the verdict
    // reported for the step is that of the picture's download.
    if (kind == kResourceFile) {
        if (!UploadResource(kResourceJpg, kResourceImage))
            FinishResource(false);
        return;
    }
    FinishResource(ok);
}

void vqConnectivity::FinishResource(bool ok) {
    // Cleared before the report, so events still on their way from the transfers are ignored from
    // here on.
    m_bUploading = false;
    m_nStep = kDomains;
    Report(kResource, StepTitle(kResource), ok ? kOk : kFail);
}

void vqConnectivity::OnStepTimeout(float) {
    // Serves both the web and the resource step: the timer is set when their work could not start,
    // so m_nStep still names the step that failed.
    const int finished = m_nStep++;
    ReportStarted(finished);
    Report(finished, StepTitle(finished), kFail);
}
