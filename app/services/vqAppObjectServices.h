/*
 * Gathers what the program's other layers ask of the application object into one class that
 * implements all their interfaces, so a caller sees just the interface it includes. Answers come
 * in two ways: settings and worker state are read straight from atomics, while the rest can go
 * through WithApp, which needs an attached application object. The normal order is to register the
 * services, attach the object, apply the settings document with ReadSettings, and at the end set
 * exiting, detach and retire. An interface added to the base list also belongs in the registration
 * alias at the bottom, which names the same ones.
 */
#pragma once

#include "platform/vqWebPageAppServices.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqAppLaunchServices.h"
#include "runtime/vqAppLogServices.h"
#include "runtime/vqAppWorkerServices.h"
#include "runtime/vqClientIdentityServices.h"
#include "runtime/vqResourcePlaceServices.h"
#include "runtime/vqSchoolTableServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqStorageKeyServices.h"
#include "runtime/vqUserLogoServices.h"
#include "runtime/vqVideoToolServices.h"
#include "ui/common/vqAppDispatchServices.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/drawing/vqReturnBufServices.h"
#include "ui/widgets/vqReportServices.h"

#include <atomic>
#include <map>
#include <memory>
#include <tuple>
#include <shared_mutex>

class AppDelegateBase;
class vqJson;

// The application object's services, registered by the program for its whole run. The application object
// attaches itself when it is made and detaches when it goes; HTTP workers may outlive it, so answers that
// need it give their defaults once it is detached. Settings the workers read are copied into atomics
// whenever the settings document is applied, so no worker touches the document itself.
class vqAppObjectServices : public vqAppLogServices,
                            public vqAppWorkerServices,
                            public vqAppFolderServices,
                            public vqResourcePlaceServices,
                            public vqUserLogoServices,
                            public vqStorageKeyServices,
                            public vqVideoToolServices,
                            public vqClientIdentityServices,
                            public vqApiServerServices,
                            public vqSchoolTableServices,
                            public vqAppLaunchServices,
                            public vqScreenStateServices,
                            public vqReturnBufServices,
                            public vqSettingsDocumentServices,
                            public vqAppDispatchServices,
                            public vqReportServices,
                            public vqWebPageAppServices {
public:
    // A new object is detached: m_pApp is null and the atomics hold the initial values given at
    // their declarations, so the answers read from them work before AttachApp and ReadSettings
    // have run.
    vqAppObjectServices() = default;
    ~vqAppObjectServices() override;
    // UI thread. Detaching waits for calls into the object that are under way.
    void AttachApp(AppDelegateBase& app);
    // Because it waits for calls under way, it must not be reached from inside such a call, which
    // would then be waiting for itself.
    void DetachApp();
    // Lets the services go at the end of the program; while a worker that did not stop in time still
    // holds them, they are kept alive with it instead.
    static void Retire(std::unique_ptr<vqAppObjectServices> services);

    // UI thread, after the settings document has been read or changed.
    void ReadSettings(vqJson& settings);
    // UI thread, whenever a session starts or ends.
    void SetVideoTranscodeRate(int rate) { m_nVideoTranscodeRate.store(rate); }
    // From now on workers stop waiting for work.
    void SetExiting() { m_bExiting.store(true); }
    // A snapshot: a worker may start or finish right after the load, so the number is old as soon
    // as it is returned.
    int GetLiveWorkers() const { return m_nLiveWorkers.load(); }

    // A stored value of 0 leaves the choice to the caller: with 0 stored, asking with 30 gives 30.
    int GetNetTimeout(int defaultSeconds) override;
    // This and the other one-line getters read a single atomic without taking m_appMutex, so any
    // worker may call them at any time, and they answer the same whether or not the application
    // object is attached.
    int GetMaxConnectCount() override { return m_nMaxConnect.load(); }
    bool IsLogEnabled() override { return m_bLog.load(); }
    int GetNetLogMode() override { return m_nNetLogMode.load(); }
    void AppendNetLog(const char* text, int length) override;
    bool IsNetLogKept() override;
    // Adds delta in one atomic step, so workers that start or stop together cannot lose a count:
    // from 2, two simultaneous calls with 1 give 4. Each call with 1 needs a later one with -1, or
    // GetLiveWorkers never comes back to 0.
    void CountLiveWorker(int delta) override { m_nLiveWorkers.fetch_add(delta); }
    // Turned on by SetExiting, and nothing in this class declaration turns it off again, so a
    // worker that has seen true can stop for good.
    bool IsExiting() override { return m_bExiting.load(); }
    void WriteRawLog(const char* text, int length) override;
    bool IsDownloadLogEnabled() override { return m_bDownloadLog.load(); }
    std::string GetUserTmpDir() override;
    std::string GetUserDataDir() override;
    std::string GetDownloadDir() override;
    bool LocateDownload(const std::string& reference, const std::string& folder, int sizeLevel,
                        vqDownloadPlace* place) override;
    std::string GetDefaultLogo(const std::string& type) override;
    void RequestArchiveRestore(const std::string& file) override;
    bool HasValidSts() override;
    bool CopyStorageKeys(vqStorageKeys* out) override;
    void QueueUploadNotify(const std::string& bucket, const std::string& key) override;
    void DumpOssKeyStatus(std::string* out) override;
    // Gives kDefaultVideoTranscodeRate until SetVideoTranscodeRate has stored another rate. A job
    // that needs one steady rate should read it once, as a session that starts or ends may change
    // it between two calls.
    int GetVideoTranscodeRate() override { return m_nVideoTranscodeRate.load(); }
    bool LocateUpload(const std::string& reference, const std::string& typeOverride, int sizeLevel,
                      vqUploadPlace* place) override;
    void RegisterSocket(CBSDSocket* socket) override;
    void UnregisterSocket(CBSDSocket* socket) override;

    std::string GetDeviceName() override;
    int GetDeviceKind() override;
    int GetClientType() override;
    bool GetExternalLoginServer(std::string* host, int* port, std::string* hostHeader) override;
    std::string BuildClientInfo() override;
    std::string GetOwnAppScheme() override;
    std::string GetPackageIdOfApp(const std::string& appName) override;
    bool RequestMyGps(int requestId) override;
    std::string GetLaunchText() override;
    void ClearLaunchText() override;
    // The type and id together tell whom a buffer is for. The video jobs, for instance, use types
    // 5000, 5001 and 5002 with the job's request id as the id.
    void PostReturnBuf(int type, int id, int code, int value, int length, const void* data) override;
    bool TranscodeVideo(const std::string& source, const std::string& target, int width, int height,
                        std::function<void(int code, int value)> events) override;

    float GetDpi() override;
    float GetScreenInches() override;
    // The current screen's layout scales.
    float GetScreenScaleX() override;
    float GetScreenScaleY() override;
    bool IsLayoutVariantsOff() override;
    void SetLayoutVariantsOff(bool off) override;
    vqScreenShape GetScreenShape() override;
    void ComputeDesignScales(const cocos2d::CCSize& designSize) override;
    cocos2d::CCPoint GetLayoutScales() override;
    cocos2d::CCPoint GetDesignScales() override;
    void PublishScales(const vqPublishedScales& scales) override;
    float GetDesignScale() override;
    float GetFontScale() override;
    bool IsRotatedLayout() override;
    int GetScreenType() override;
    void SetScreenType(int mode) override;

    void SetCurrentPage(int pageAppId, int64_t time, CEasyScene* screen) override;
    void RecordPageStayTime(int pageAppId, int pageSubId, const char* pageDesc, int seconds) override;
    void CancelRequestsOf(cocos2d::CCObject* target) override;
    std::string GetShareDir() override;
    void ReturnTempName(const std::string& name) override;
    std::string MakeTempName(const char* extension) override;
    bool NeedsImageShrink(int width, int height) override;
    float GetImageShrinkScale(int width, int height) override;
    int GetImageLimit() override;
    bool WaitForReturn(int type, int id, std::function<void(int code)> done) override;
    // The caller owns the returned download and destroys it by letting the pointer go, so it has
    // to be kept for as long as the download is wanted.
    std::unique_ptr<vqVideoDownload> CreateVideoDownload(vqVideoDownload::Events events) override;
    bool DupFileToDownloadDir(const std::string& srcPath, std::string* outName, int* ioSize, const char* kind,
                              bool useGivenName) override;
    void CombineAudioVideo(const std::string& video, const std::string& audio, const std::string& background,
                           const std::string& output, std::function<void(int status)> done) override;
    bool DupDataToDownloadDir(const std::string& bytes, const std::string& extension, const char* kind,
                              std::string* outName) override;
    std::string GetUserShareDir() override;
    // Hands out the document itself, which belongs to the UI thread; workers use the atomic copies
    // instead. After a change made through this pointer, ReadSettings has to run again before the
    // workers see it.
    vqJson* GetSettingsDocument() override;
    bool SaveSettingsDocument() override;
    vqJson* GetUserSettingsDocument() override;
    bool SaveUserSettingsDocument() override;
    void DropPrivateTouchDispatcher() override;
    void AddLogoListener(cocos2d::CCObject* image, SEL_vqUserLogo showLogo) override;
    void RemoveLogoListener(cocos2d::CCObject* image) override;
    bool GetServerValue(const char* key, cocos2d::CCObject* target, SEL_ServerValue answer, void* userData) override;
    bool PutServerValue(const char* key, const char* value, cocos2d::CCObject* target, SEL_ServerValue answer,
                        void* userData) override;
    bool GetAppServerValue(int appId, const char* key, cocos2d::CCObject* target, SEL_ServerValue answer,
                           void* userData) override;
    bool PutAppServerValue(int appId, const char* key, const char* value, cocos2d::CCObject* target,
                           SEL_ServerValue answer, void* userData) override;
    CVQHttpClient* GetOutsidePageClient() override;
    bool QueueVideoWatchLog(const std::string& videoId, const std::string& progress, bool first, bool final,
                            int lastSeconds) override;
    // The pointer is borrowed, not given away. Check it for null before use, as with other answers
    // that depend on the attached object.
    CVQHttpClient* GetApiClient() override;
    // UI thread: the subject table is the platform's course catalogue the session keeps.
    bool FindSubjectName(int subjectId, std::string* name) override;

    bool TakeReturnRecord(int id, vqReturnRecord* out) override;
    bool WatchReturnRecords(int type, int id, cocos2d::CCObject* owner,
                            std::function<void(const vqReturnRecord&)> take) override;
    // A watcher is found by type, id and owner together, so pass the same three values that were
    // given to WatchReturnRecords. Two owners watching the same type and id are separate entries,
    // and stopping one leaves the other.
    bool StopWatchingReturnRecords(int type, int id, cocos2d::CCObject* owner) override;
    bool OpenScannedText(const char* text) override;
    std::string GetPublicSiteAddress() override;
    int RunURIAndWait(const char* uri) override;

    bool IsOwnAppUri(const std::string& uri) override;
    bool RunPageUri(const std::string& uri) override;
    bool RunMessageUri(const std::string& uri) override;
    bool ReplyToLaunchingProgram(int code, const std::string& text) override;
    void OnWebViewClosed(int64_t browserId, int appId) override;
    void OnWindowCommand(int message, intptr_t parameter) override;
    void SetPendingRunUri(const std::string& uri, int64_t browserId, bool wait) override;
    void SetWaitResult(int code, const std::string& text) override;
    void SetInWebView(bool inWebView) override;
    bool IsUserLoggedIn() override;
    bool CanStartApps() override;
    bool StartAppById(int appId, bool preload) override;
    vqTrustedWebPlaces GetTrustedWebPlaces() override;
    vqLocalServerPlaces GetLocalServerPlaces() override;
    bool IsServerTableHost(const std::string& host, int port) override;
    bool ReportClientAction(const std::string& action, const std::string& json) override;
    bool GetPageAppStatus(int appId, vqPageAppStatus* out) override;
    bool UploadPageLogo(int userId, const std::string& picture, cocos2d::CCObject* target, SEL_PageAnswer answer,
                        void* userData) override;
    std::string GetAppCommentConfig(int appId) override;
    void QuitApp() override;

private:
    // "http://127.0.0.1" or "http://localhost", with a port or none.
    static bool IsLoopbackHttpSite(const std::string& site);
    // Runs ask(app) while the application object is attached, else answers fallback.
    template <class Ask, class Result>
    Result WithApp(Ask ask, Result fallback);
    // The form for calls without a result. It returns nothing, so the caller cannot tell whether
    // act ran. The form above deduces Result from the fallback's own type: false makes it bool and
    // 0 makes it int, so a text answer needs a std::string as fallback, not a bare literal.
    template <class Act>
    void WithApp(Act act);

    // Belongs to m_pApp: calls into the object can share the lock and run side by side, while a
    // change of the pointer needs it alone. A std::shared_mutex is not recursive, so code run by
    // WithApp must not lock it again on the same thread.
    std::shared_mutex m_appMutex;
    AppDelegateBase* m_pApp = nullptr;  // null while detached
    // The waiter standing for each watching owner, by type, id and owner; UI thread.
    std::map<std::tuple<int, int, cocos2d::CCObject*>, cocos2d::CCObject*> m_recordWatchers;
    // The settings below are separate atomics. A worker that reads two of them while ReadSettings
    // is storing may get one new and one old value, so no code may count on two changing together.
    std::atomic<int> m_nNetTimeout{0};  // 0: the caller's default
    std::atomic<int> m_nMaxConnect{5};
    std::atomic<bool> m_bLog{false};
    std::atomic<int> m_nNetLogMode{0};
    std::atomic<bool> m_bDownloadLog{false};
    std::atomic<int> m_nVideoTranscodeRate{kDefaultVideoTranscodeRate};
    // Written from worker threads through CountLiveWorker, so it has to stay atomic even though
    // GetLiveWorkers only reads it.
    std::atomic<int> m_nLiveWorkers{0};
    std::atomic<bool> m_bExiting{false};
};

// Registers the services for every interface they provide.
using vqAppObjectRegistration = vqServiceRegistrations<
    vqAppLogServices, vqAppWorkerServices, vqAppFolderServices, vqResourcePlaceServices, vqUserLogoServices,
    vqStorageKeyServices, vqVideoToolServices, vqClientIdentityServices, vqApiServerServices,
    vqSchoolTableServices, vqAppLaunchServices, vqScreenStateServices, vqReturnBufServices,
    vqSettingsDocumentServices, vqAppDispatchServices, vqReportServices, vqWebPageAppServices>;
