/*
 * Answers what other subsystems ask of the application: folders, settings, screen measures,
 * clients, uploads, return buffers and the handling of URIs. Calls that need the application
 * object go through WithApp, which holds m_appMutex shared while it uses m_pApp and gives a
 * fallback when none is attached; AttachApp and DetachApp take the mutex exclusively. A few
 * settings are copied into atomics by ReadSettings and can be read without that lock. Other calls
 * pass straight to the session, shell, storage and video job services. At exit, Retire decides
 * whether this object may be destroyed.
 */
#include "app/services/vqAppObjectServices.h"

#include "app/downloads/vqAppVideoDownload.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "app/services/vqVideoJobServices.h"

#include "app/AppDelegateBase.h"
#include "app/public/CResourceRef.h"
#include "app/public/vqApiSvr.h"
#include "app/start/vqAppScreenState.h"
#include "app/start/vqCommandLine.h"
#include "app/public/CReturnBuf.h"
#include "app/public/AppLaunchDelegate.h"
#include "app/public/CAppInfo.h"
#include "app/uploads/vqAvatarPicture.h"
#include "app/public/vqDownloadDirCopies.h"
#include "app/uploads/vqSessionStorage.h"
#include "base/vqBase64.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "platform/win/vqBrowserProfile.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqUrlKinds.h"
#include "ui/common/vqSessionUserServices.h"
#include "os/DeviceInfo.h"
#include "os/UserFolders.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <strings.h>
#include <utility>
#include <vector>

namespace {

// A picture picked here is copied into the store of files ("imfile") and known by its bare name, which reads
// as a picture: until a copy stands where that name leads, the picked copy is the one to show and upload.
std::string pickedCopyOf(const std::string& reference, const CResourceRef& ref) {
    // Only a bare name goes on: "a.png" can have a picked copy, but a reference with a colon names
    // its type itself and "/tmp/a.png" already says where the file is.
    if (ref.GetType() != "image" || reference.find(':') != std::string::npos || vq_is_absolute_path(reference.c_str()))
        return std::string();
    const std::string copy = CResourceRef("imfile", reference.c_str()).GetLocalPath();
    return vq_file_exists(copy.c_str()) ? copy : std::string();
}

bool isFullUrl(const std::string& text) {
    return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
}

// References that name a server kind from 2 to 14 are fetched from that server's download entry; a full
// URL names its own host.
bool LocateResource(AppDelegateBase& app, const std::string& reference, const std::string& folder, int sizeLevel,
                    vqDownloadPlace* place) {
    CResourceRef ref(reference.c_str(), CResourceRef::Origin::Outside);
    // An empty reference leaves place as it was.
    if (ref.IsEmpty())
        return false;
    // Set before GetCachePath is asked below, so that the path can follow the caller's folder.
    ref.SetCacheFolder(folder.c_str());
    place->type = ref.GetType();
    place->localPath = ref.GetCachePath(sizeLevel);
    std::string remote = ref.GetRemotePath(sizeLevel, nullptr);
    place->url.clear();
    place->remotePath = remote;
    if (isFullUrl(remote)) {
        place->url = remote;
        size_t path = remote.find('/', remote.find("//") + 2);
        place->remotePath = path == std::string::npos ? "/" : remote.substr(path);
        return true;
    }
    int kind = ref.GetServerKind();
    // GetServer counts from 0 where the references count from 2: kind 2 asks for 0, the API
    // server, and kind 4 for 2, the file server. Kinds 5 and 8 become 3 and 6, which have no
    // server, so the URL stays empty.
    const vqHostPort* server = kind >= 2 && kind <= 14 ? app.GetServerEntries().GetServer(kind - 2, false) : nullptr;
    if (server && !server->host.empty()) {
        std::string host = server->host;
        AppDelegateBase::vqApiSvr::DefaultToHttps(&host);
        if (server->port != 80 && server->port > 0)
            host.append(":").append(std::to_string(server->port));
        place->url = host + remote;
    }
    // True also when no server was found: the local and remote paths are filled then, and the
    // caller has to check url itself.
    return true;
}

}  // namespace

// Result is deduced from the fallback alone and the answer is converted to it. The fallback
// therefore needs the full type: 0.0f for a float answer, since a plain 0 would cut it to an int,
// and a cast for a null pointer.
template <class Ask, class Result>
Result vqAppObjectServices::WithApp(Ask ask, Result fallback) {
    // The shared lock lasts through the whole of ask, so the application object cannot be detached
    // in the middle of it, while other threads may ask at the same time. The function passed in
    // must not attach or detach, because that would wait for the lock held here.
    std::shared_lock<std::shared_mutex> lock(m_appMutex);
    return m_pApp ? ask(*m_pApp) : fallback;
}

// The form for calls without an answer: with no application object attached the action is silently
// left out.
template <class Act>
void vqAppObjectServices::WithApp(Act act) {
    std::shared_lock<std::shared_mutex> lock(m_appMutex);
    if (m_pApp)
        act(*m_pApp);
}

void vqAppObjectServices::AttachApp(AppDelegateBase& app) {
    // Waits until every running WithApp call has ended, then shuts new ones out until the pointer
    // is set.
    std::unique_lock<std::shared_mutex> lock(m_appMutex);
    m_pApp = &app;
    // Cleared so that an application object attached after an earlier exit gets working services
    // again.
    m_bExiting.store(false);
}

// Takes ownership. Without live workers the services are destroyed on return; with some still
// running they are kept until the process ends, since a worker may yet call into them.
void vqAppObjectServices::Retire(std::unique_ptr<vqAppObjectServices> services) {
    if (!services || services->GetLiveWorkers() == 0)
        return;
    cocos2d::CCLog("%d HTTP workers still running at exit", services->GetLiveWorkers());
    // The list is created on the heap and never deleted, so the destructors run at process exit do
    // not reach the services inside it.
    static auto& kept = *new std::vector<std::unique_ptr<vqAppObjectServices>>();
    kept.push_back(std::move(services));
}

// The settings copies were the application object's: without it the defaults answer again.
void vqAppObjectServices::DetachApp() {
    {
        // Once this block is done no WithApp call is using the old object and later ones get their
        // fallback, so its owner may go on to destroy it.
        std::unique_lock<std::shared_mutex> lock(m_appMutex);
        m_pApp = nullptr;
    }
    // These match what ReadSettings takes for missing entries. A time-out of 0 makes GetNetTimeout
    // return the caller's own default.
    m_nNetTimeout.store(0);
    m_nMaxConnect.store(5);
    m_bLog.store(false);
    m_nNetLogMode.store(0);
    m_bDownloadLog.store(false);
    m_nVideoTranscodeRate.store(kDefaultVideoTranscodeRate);
}

void vqAppObjectServices::ReadSettings(vqJson& settings) {
    m_nNetTimeout.store(settings.getChildInt("net", "timeout", 0));
    m_nMaxConnect.store(settings.getChildInt("net", "maxconnectcount", 5));
    m_bLog.store(settings.getInt("enablelog", 0) != 0);
    m_nNetLogMode.store(settings.getInt("enablenetlog", 0));
    m_bDownloadLog.store(settings.getInt("enabledownloadlog", 0) != 0);
}

int vqAppObjectServices::GetNetTimeout(int defaultSeconds) {
    // Loaded once, so the test and the result see the same number even if ReadSettings runs in
    // between. With a default of 15, a stored 0 gives 15 and a stored 30 gives 30.
    int seconds = m_nNetTimeout.load();
    return seconds > 0 ? seconds : defaultSeconds;
}

void vqAppObjectServices::AppendNetLog(const char* text, int length) {
    WithApp([&](AppDelegateBase& app) { app.GetLogs().WriteNetLog(text, length); });
}

bool vqAppObjectServices::IsNetLogKept() {
    return WithApp([](AppDelegateBase& app) { return app.GetLogs().IsFileLogOn(); }, false);
}

void vqAppObjectServices::WriteRawLog(const char* text, int length) {
    WithApp([&](AppDelegateBase& app) { app.GetLogs().WriteRawLog(text, length); });
}

std::string vqAppObjectServices::GetUserTmpDir() {
    return WithApp([](AppDelegateBase& app) { return app.GetUserTmpDir(); }, std::string());
}

std::string vqAppObjectServices::GetUserDataDir() {
    return WithApp([](AppDelegateBase& app) { return app.GetUserDataDir(); }, std::string());
}

std::string vqAppObjectServices::GetDownloadDir() {
    return WithApp([](AppDelegateBase& app) { return app.GetDownloadDir(); }, std::string());
}

bool vqAppObjectServices::LocateDownload(const std::string& reference, const std::string& folder, int sizeLevel,
                                         vqDownloadPlace* place) {
    return WithApp([&](AppDelegateBase& app) { return LocateResource(app, reference, folder, sizeLevel, place); },
                   false);
}

std::string vqAppObjectServices::GetDefaultLogo(const std::string& type) {
    return WithApp(
        [&](AppDelegateBase& app) {
            // The answer is the picture's bytes, not a name or a path; a type other than these two
            // gives an empty string.
            if (type == "userlogo")
                return app.GetDefaultUserLogo().bytes;
            return type == "grouplogo" ? app.GetDefaultGroupLogo().bytes : std::string();
        },
        std::string());
}

bool vqAppObjectServices::HasValidSts() {
    return vqSessionStorage::HasValidSts();
}

bool vqAppObjectServices::CopyStorageKeys(vqStorageKeys* out) {
    return vqSessionStorage::CopyKeys(out);
}

void vqAppObjectServices::QueueUploadNotify(const std::string& bucket, const std::string& key) {
    vqSessionStorage::QueueUploadNotify(bucket, key);
}

void vqAppObjectServices::DumpOssKeyStatus(std::string* out) {
    GetSessionDataServices().DumpOssKeyStatus(out);
}

bool vqAppObjectServices::LocateUpload(const std::string& reference, const std::string& typeOverride,
                                       int sizeLevel, vqUploadPlace* place) {
    // Works without the application object, as everything needed comes from the reference and the
    // file system.
    CResourceRef ref(reference.c_str());
    if (ref.IsEmpty())
        return false;
    place->localPath = ref.GetLocalPath();
    // A picked copy is looked for only when the reference's own local path has no file, so a file
    // standing there always wins.
    const std::string picked = vq_file_exists(place->localPath.c_str()) ? std::string() : pickedCopyOf(reference, ref);
    if (!picked.empty())
        place->localPath = picked;
    // The override keeps the id and changes the type. It comes after localPath was taken: the file
    // to send is still the one the given reference names, while bucket, key and cache path follow
    // the new type.
    if (!typeOverride.empty() && typeOverride != ref.GetType())
        ref = CResourceRef(typeOverride.c_str(), ref.GetId().c_str());
    place->type = ref.GetType();
    place->bucket = ref.GetStorageLocation(&place->key, sizeLevel);
    place->cachePath = ref.GetCachePath(sizeLevel);
    // Only size level 0 may show the picked copy in place of a missing cache file; other levels
    // keep the path of their own size.
    if (sizeLevel == 0 && !picked.empty() && !vq_file_exists(place->cachePath.c_str()))
        place->cachePath = picked;
    return true;
}

// The request clients belong to the UI thread.
void vqAppObjectServices::RequestArchiveRestore(const std::string& file) {
    std::string path = "/rest/ossfile/Restore.ashx?file=" + vq_url_encode(file.c_str(), true);
    // The task runs later, so it carries the finished path by value and looks for the application
    // object only then. If that is gone, or has no API client, the request is dropped without
    // notice.
    cocos2d::CCDirector::sharedDirector()->runOnUIThread([this, path] {
        WithApp([&](AppDelegateBase& app) {
            if (CVQHttpClient* client = app.GetApiSvr()->GetApiSocket())
                client->Request(path.c_str(), nullptr, nullptr, nullptr);
        });
    });
}

void vqAppObjectServices::RegisterSocket(CBSDSocket* socket) {
    WithApp([socket](AppDelegateBase& app) { app.GetSockets().Register(socket); });
}

void vqAppObjectServices::UnregisterSocket(CBSDSocket* socket) {
    WithApp([socket](AppDelegateBase& app) { app.GetSockets().Unregister(socket); });
}

std::string vqAppObjectServices::GetDeviceName() {
    return WithApp([](AppDelegateBase& app) { return app.GetDeviceName(); }, std::string());
}

int vqAppObjectServices::GetDeviceKind() {
    return WithApp([](AppDelegateBase& app) { return app.GetDeviceKind(); }, 0);
}

int vqAppObjectServices::GetClientType() {
    return WithApp([](AppDelegateBase& app) { return app.GetClientType(); }, 0);
}

bool vqAppObjectServices::GetExternalLoginServer(std::string* host, int* port, std::string* hostHeader) {
    // The entry is copied out under the lock, so the checks below do not depend on the application
    // object any longer. Without one, the empty host leads to false and the outputs stay
    // untouched.
    vqHostPort entry =
        WithApp([](AppDelegateBase& app) { return app.GetServerEntries().Get(vqServerEntries::k3tpLoginServer); },
                vqHostPort());
    if (entry.host.empty() || entry.port <= 0)
        return false;
    *host = entry.host;
    *port = entry.port;
    // Emptied so that a header left from an earlier use of the same string does not stay with this
    // server.
    hostHeader->clear();
    return true;
}

float vqAppObjectServices::GetDpi() {
    // Having no application object and a window that reports no DPI both end in 0, and both take
    // the general answer.
    int dpi = WithApp([](AppDelegateBase& app) { return app.GetWindowShape().GetDPI(); }, 0);
    return dpi > 0 ? static_cast<float>(dpi) : vqScreenStateServices::GetDpi();
}

float vqAppObjectServices::GetScreenInches() {
    return WithApp([](AppDelegateBase& app) { return app.GetWindowShape().GetScreenInches(); }, 0.0f);
}

std::string vqAppObjectServices::BuildClientInfo() {
    // The result is a small JSON object with the local address and the client version, encoded as
    // base64; it is empty when writing or encoding fails.
    vqJson info;
    info.setStdString("localip", os::DeviceInfo::hostIpv4());
    info.setInt("appver", WithApp([](AppDelegateBase& app) { return app.GetClientVersion(); }, 0));
    std::string text;
    if (!info.toString(&text))
        return std::string();
    // Goes in as the number of bytes to encode and comes back as the length of the encoded text.
    int size = static_cast<int>(text.size());
    char* encoded = vq_base64_encode(reinterpret_cast<const unsigned char*>(text.data()), &size);
    if (!encoded)
        return std::string();
    std::string result(encoded, static_cast<size_t>(size));
    // The encoder's buffer belongs to the caller, so it is freed here once its text has been
    // copied.
    std::free(encoded);
    return result;
}

// Without a name for the lobby app the generic shell scheme stands.
std::string vqAppObjectServices::GetOwnAppScheme() {
    return WithApp(
        [](AppDelegateBase& app) {
            const char* name = app.GetAppNameById(11);
            return std::string(name && *name ? name : "vqshell");
        },
        std::string("vqshell"));
}

std::string vqAppObjectServices::GetPackageIdOfApp(const std::string& appName) {
    return WithApp([&appName](AppDelegateBase& app) { return app.GetPackageIdOfApp(appName.c_str()); },
                   std::string());
}

bool vqAppObjectServices::RequestMyGps(int requestId) {
    return WithApp([requestId](AppDelegateBase& app) { return app.GetBuiltInReturnBufs().RequestMyGps(requestId); }, false);
}

std::string vqAppObjectServices::GetLaunchText() {
    return vqGetLaunchText();
}

void vqAppObjectServices::ClearLaunchText() {
    vqClearLaunchText();
}

void vqAppObjectServices::PostReturnBuf(int type, int id, int code, int value, int length, const void* data) {
    // Without an application object the buffer is dropped, and somebody waiting for it is not
    // told.
    WithApp([&](AppDelegateBase& app) {
        app.GetReturnBufs().PostReturnBuf(type, id, code, value, length, data);
    });
}

// Upload workers ask from their own thread; the video jobs' slots live on the UI thread.
bool vqAppObjectServices::TranscodeVideo(const std::string& source, const std::string& target, int width,
                                         int height, std::function<void(int code, int value)> events) {
    // The texts and the callback are captured by value, because the caller's references may be
    // gone when the UI thread gets to the job.
    cocos2d::CCDirector::sharedDirector()->runOnUIThread([source, target, width, height, events] {
        GetVideoJobServices().TranscodeVideo(source, width, height, target, events);
    });
    // Says only that the job was handed over; how it goes is reported through events.
    return true;
}

float vqAppObjectServices::GetScreenScaleX() {
    return GetLayoutScales().x;
}

float vqAppObjectServices::GetScreenScaleY() {
    return GetLayoutScales().y;
}

bool vqAppObjectServices::IsLayoutVariantsOff() {
    return WithApp([](AppDelegateBase& app) { return app.GetScreenState().IsLayoutVariantsOff(); }, false);
}

void vqAppObjectServices::SetLayoutVariantsOff(bool off) {
    WithApp([&](AppDelegateBase& app) { app.GetScreenState().SetLayoutVariantsOff(off); });
}

// The fallback is named with its class: a plain GetScreenShape() would call this method again
// without end. As an argument it is worked out on each call, also when the application object
// answers. The scale getters below follow the same pattern.
vqScreenShape vqAppObjectServices::GetScreenShape() {
    return WithApp([](AppDelegateBase& app) { return app.GetScreenState().GetScreenShape(); },
                   vqScreenStateServices::GetScreenShape());
}

void vqAppObjectServices::ComputeDesignScales(const cocos2d::CCSize& designSize) {
    WithApp([&](AppDelegateBase& app) { app.GetScreenState().ComputeDesignScales(designSize); });
}

cocos2d::CCPoint vqAppObjectServices::GetLayoutScales() {
    return WithApp([](AppDelegateBase& app) { return app.GetScreenState().GetLayoutScales(); },
                   vqScreenStateServices::GetLayoutScales());
}

cocos2d::CCPoint vqAppObjectServices::GetDesignScales() {
    return WithApp([](AppDelegateBase& app) { return app.GetScreenState().GetDesignScales(); },
                   vqScreenStateServices::GetDesignScales());
}

void vqAppObjectServices::PublishScales(const vqPublishedScales& scales) {
    WithApp([&](AppDelegateBase& app) { app.GetScreenState().PublishScales(scales); });
}

float vqAppObjectServices::GetDesignScale() {
    return WithApp([](AppDelegateBase& app) { return app.GetScreenState().GetDesignScale(); },
                   vqScreenStateServices::GetDesignScale());
}

float vqAppObjectServices::GetFontScale() {
    return WithApp([](AppDelegateBase& app) { return app.GetScreenState().GetFontScale(); },
                   vqScreenStateServices::GetFontScale());
}

bool vqAppObjectServices::IsRotatedLayout() {
    return WithApp(
        [](AppDelegateBase& app) {
            // A quarter turn either way swaps width and height; at 0 and 180 degrees the layout
            // keeps its sides.
            const int angle = app.GetWindowShape().GetRotateAngle();
            return angle == 90 || angle == 270;
        },
        false);
}

// The screen type is the window's ratio kind, which picks the resource folders.
int vqAppObjectServices::GetScreenType() {
    return WithApp([](AppDelegateBase& app) { return app.GetWindowShape().GetScreenRatioKind(); }, 0);
}

void vqAppObjectServices::SetScreenType(int mode) {
    WithApp([&](AppDelegateBase& app) { app.GetWindowShape().SetScreenRatioKind(mode); });
}

void vqAppObjectServices::SetCurrentPage(int pageAppId, int64_t time, CEasyScene* screen) {
    WithApp([&](AppDelegateBase& app) { app.GetScreenState().SetCurrentPage(pageAppId, time, screen); });
}

void vqAppObjectServices::RecordPageStayTime(int pageAppId, int pageSubId, const char* pageDesc, int seconds) {
    WithApp([&](AppDelegateBase& app) {
        app.GetClientReports().RecordPageStayTime(pageAppId, pageSubId, pageDesc, seconds);
    });
}

void vqAppObjectServices::CancelRequestsOf(cocos2d::CCObject* target) {
    // A null target would drop every caller's requests; at exit the clients are gone for good.
    if (!target || IsExiting())
        return;
    // Only clients that exist: a screen closing after a logout must not start a new one.
    WithApp([&](AppDelegateBase& app) { app.CancelRequestsOf(target); });
}

std::string vqAppObjectServices::GetShareDir() {
    return WithApp([](AppDelegateBase& app) { return app.GetShareDir(); }, std::string());
}

std::string vqAppObjectServices::GetUserShareDir() {
    return WithApp([](AppDelegateBase& app) { return app.GetUserShareDir(); }, std::string());
}

void vqAppObjectServices::ReturnTempName(const std::string& name) {
    WithApp([&](AppDelegateBase& app) { app.ReleaseTempFileName(name); });
}

std::string vqAppObjectServices::MakeTempName(const char* extension) {
    // An empty result means that there was no application object to give out a name, so callers
    // must check it before they build a path from it.
    return WithApp([&](AppDelegateBase& app) { return app.MakeTempFileName(extension); }, std::string());
}

bool vqAppObjectServices::NeedsImageShrink(int width, int height) {
    return WithApp([&](AppDelegateBase& app) { return app.NeedsImageShrink(width, height); }, false);
}

float vqAppObjectServices::GetImageShrinkScale(int width, int height) {
    // The fallback of 1 leaves a picture at its size and agrees with the false that
    // NeedsImageShrink gives in the same case.
    return WithApp([&](AppDelegateBase& app) { return app.GetImageShrinkScale(width, height); }, 1.0f);
}

namespace {

// Hands a waited-for return buffer's code to a function; the waiter list holds it until then.
class vqReturnWaiter : public cocos2d::CCObject {
public:
    explicit vqReturnWaiter(std::function<void(int)> done) : m_done(std::move(done)) {}
    void OnReturn(int code, int, CReturnBuf*) {
        if (m_done)
            m_done(code);
    }

private:
    std::function<void(int)> m_done;
};

}  // namespace

bool vqAppObjectServices::WaitForReturn(int type, int id, std::function<void(int code)> done) {
    return WithApp(
        [&](AppDelegateBase& app) {
            auto* waiter = new vqReturnWaiter(std::move(done));
            // Hands the creating reference to the pool. The waiter list keeps the waiter alive
            // with its own reference; if the wait is refused, the pool's release destroys it.
            waiter->autorelease();
            return app.GetReturnBufs().WaitForReturnBuf(
                type, id, waiter, static_cast<SEL_ReturnBuf>(&vqReturnWaiter::OnReturn));
        },
        false);
}

int vqAppObjectServices::GetImageLimit() {
    return WithApp([](AppDelegateBase& app) { return app.GetImageLimit(); }, 1920);
}

std::unique_ptr<vqVideoDownload> vqAppObjectServices::CreateVideoDownload(vqVideoDownload::Events events) {
    return std::make_unique<vqAppVideoDownload>(std::move(events));
}

bool vqAppObjectServices::DupFileToDownloadDir(const std::string& srcPath, std::string* outName, int* ioSize,
                                               const char* kind, bool useGivenName) {
    // The free function counts in 64 bits, so the caller's int is widened on the way in and
    // narrowed on the way out. On failure the caller's size stays as it was.
    int64_t size = ioSize ? *ioSize : 0;
    // The leading colons pick the free function; without them the name would mean this method.
    if (!::DupFileToDownloadDir(srcPath, outName, &size, kind, useGivenName))
        return false;
    if (ioSize)
        *ioSize = static_cast<int>(size);
    return true;
}

void vqAppObjectServices::CombineAudioVideo(const std::string& video, const std::string& audio,
                                            const std::string& background, const std::string& output,
                                            std::function<void(int status)> done) {
    // The job wants the audio before the video, the reverse of this method's own order.
    GetVideoJobServices().MixAudioIntoVideo(audio, video, background, output, [done](int code, int) {
        // Progress reports are not passed on.
        if (code != 1)
            done(code == 0 ? 0 : 2);
    });
}

bool vqAppObjectServices::DupDataToDownloadDir(const std::string& bytes, const std::string& extension,
                                               const char* kind, std::string* outName) {
    return ::DupFileDataToDownloadDir(bytes.data(), static_cast<int64_t>(bytes.size()), extension, outName, kind,
                                      false);
}

// The document is lent, not copied: a caller must not delete it or hold on to it after the
// application object is gone. Null without an application object.
vqJson* vqAppObjectServices::GetSettingsDocument() {
    return WithApp([](AppDelegateBase& app) { return app.GetShareSettings(); }, static_cast<vqJson*>(nullptr));
}

bool vqAppObjectServices::SaveSettingsDocument() {
    return WithApp([](AppDelegateBase& app) { return app.SaveShareSettings(); }, false);
}

vqJson* vqAppObjectServices::GetUserSettingsDocument() {
    return WithApp([](AppDelegateBase& app) { return app.GetUserSettings(); }, static_cast<vqJson*>(nullptr));
}

bool vqAppObjectServices::SaveUserSettingsDocument() {
    return WithApp([](AppDelegateBase& app) { return app.SaveUserSettings(); }, false);
}

void vqAppObjectServices::DropPrivateTouchDispatcher() {
    WithApp([](AppDelegateBase& app) { app.DropPrivateTouchDispatcher(); });
}

void vqAppObjectServices::AddLogoListener(cocos2d::CCObject* image, SEL_vqUserLogo showLogo) {
    WithApp([=](AppDelegateBase& app) { app.GetLogoNotices().AddLogoListener(image, showLogo); });
}

void vqAppObjectServices::RemoveLogoListener(cocos2d::CCObject* image) {
    WithApp([=](AppDelegateBase& app) { app.GetLogoNotices().RemoveLogoListener(image); });
}

bool vqAppObjectServices::GetServerValue(const char* key, cocos2d::CCObject* target, SEL_ServerValue answer,
                                         void* userData) {
    // False means that there is no application object and the answer will never be called. Once
    // the store has the request, failures arrive through the callback as -1, possibly before this
    // call has returned.
    return WithApp([&](AppDelegateBase& app) { return app.GetKeyValueStore().GetServerValue(key, target, answer, userData); }, false);
}

bool vqAppObjectServices::PutServerValue(const char* key, const char* value, cocos2d::CCObject* target,
                                         SEL_ServerValue answer, void* userData) {
    return WithApp([&](AppDelegateBase& app) { return app.GetKeyValueStore().PutServerValue(key, value, target, answer, userData, false); },
                   false);
}

bool vqAppObjectServices::GetAppServerValue(int appId, const char* key, cocos2d::CCObject* target,
                                            SEL_ServerValue answer, void* userData) {
    // Unlike GetServerValue, this read succeeds only if the reply names the same key and its value
    // is not empty.
    return WithApp(
        [&](AppDelegateBase& app) { return app.GetKeyValueStore().GetKeyedValue(key, appId, target, answer, userData); },
        false);
}

bool vqAppObjectServices::PutAppServerValue(int appId, const char* key, const char* value,
                                            cocos2d::CCObject* target, SEL_ServerValue answer,
                                            void* userData) {
    return WithApp(
        [&](AppDelegateBase& app) {
            // The false leaves out the waiting box, and appId replaces the store's own app in the
            // request.
            return app.GetKeyValueStore().PutServerValue(key, value, target, answer, userData, false, appId);
        },
        false);
}

CVQHttpClient* vqAppObjectServices::GetOutsidePageClient() {
    return WithApp([](AppDelegateBase& app) { return app.GetApiSvr()->GetOutsidePageSocket(); },
                   static_cast<CVQHttpClient*>(nullptr));
}

bool vqAppObjectServices::QueueVideoWatchLog(const std::string& videoId, const std::string& progress, bool first,
                                             bool final, int lastSeconds) {
    return GetSessionDataServices().ReportWatchVideo(videoId, progress, first ? 1 : 0, final, lastSeconds, 0);
}

CVQHttpClient* vqAppObjectServices::GetApiClient() {
    return WithApp([](AppDelegateBase& app) { return app.GetApiSvr()->GetApiSocket(); },
                   static_cast<CVQHttpClient*>(nullptr));
}

// The first course with the id wins; name is left alone when there is none.
bool vqAppObjectServices::FindSubjectName(int subjectId, std::string* name) {
    for (const vqSessionUserServices::Course& course : GetSessionUserServices().GetCoursesOfStage(0)) {
        if (course.id == subjectId) {
            *name = course.name;
            return true;
        }
    }
    return false;
}

bool vqAppObjectServices::IsOwnAppUri(const std::string& uri) {
    return WithApp([&](AppDelegateBase& app) { return app.IsOwnAppURI(uri.c_str()); }, false);
}

bool vqAppObjectServices::TakeReturnRecord(int id, vqReturnRecord* out) {
    // Taking removes the buffer from the list, so a second call with the same id finds it only if
    // another one has been posted.
    CReturnBuf* buf = WithApp([id](AppDelegateBase& app) { return app.GetReturnBufs().TakeReturnBuf(id); },
                              static_cast<CReturnBuf*>(nullptr));
    // With a null out the buffer is still used up, and the result tells just whether there was
    // one.
    if (!buf || !out)
        return buf != nullptr;
    out->type = buf->m_nType;
    out->id = buf->m_nId;
    out->code = buf->m_nCode;
    out->value = buf->m_nValue;
    out->hasData = buf->m_pData && buf->m_nLength > 0;
    // Copied by its length, not up to a zero byte, so binary data comes through whole.
    out->data = out->hasData ? std::string(buf->m_pData, static_cast<size_t>(buf->m_nLength)) : std::string();
    return true;
}

namespace {

// Stands for an owner watching return buffers: hands each on as a record, holding the owner.
class vqReturnRecordWatcher : public cocos2d::CCObject {
public:
    vqReturnRecordWatcher(cocos2d::CCObject* owner, std::function<void(const vqReturnRecord&)> take)
        : m_pOwner(owner), m_take(std::move(take)) {
        // The owner cannot be destroyed while it watches. It therefore has to call
        // StopWatchingReturnRecords at some earlier moment, as its own destructor would never be
        // reached.
        m_pOwner->retain();
    }
    ~vqReturnRecordWatcher() override { m_pOwner->release(); }
    void OnReturn(int, int, CReturnBuf* buf) {
        // The record is a copy of the buffer's numbers and bytes, so the receiver may keep it
        // after the buffer is gone.
        vqReturnRecord record;
        record.type = buf->m_nType;
        record.id = buf->m_nId;
        record.code = buf->m_nCode;
        record.value = buf->m_nValue;
        record.hasData = buf->m_pData != nullptr;
        if (buf->m_pData && buf->m_nLength > 0)
            record.data.assign(buf->m_pData, static_cast<size_t>(buf->m_nLength));
        // The owner may stop watching while it takes the record.
        std::function<void(const vqReturnRecord&)> take = m_take;
        // Nothing of the watcher is touched after this call: if the owner stopped watching inside
        // it, the last reference may be gone and the watcher with it.
        take(record);
    }

private:
    cocos2d::CCObject* m_pOwner;
    std::function<void(const vqReturnRecord&)> m_take;
};

}  // namespace

vqAppObjectServices::~vqAppObjectServices() {
    // Gives back the reference the map holds on each watcher, and with the watcher's end its hold
    // on the owner.
    for (const auto& [key, watcher] : m_recordWatchers)
        watcher->release();
}

bool vqAppObjectServices::WatchReturnRecords(int type, int id, cocos2d::CCObject* owner,
                                             std::function<void(const vqReturnRecord&)> take) {
    const auto key = std::make_tuple(type, id, owner);
    // Checked before a watcher is made, since its constructor retains the owner. A second watch
    // for the same type, id and owner is refused, and the first one goes on with its own function.
    if (!owner || !take || m_recordWatchers.count(key))
        return false;
    // The reference from new passes to the map when the wait is accepted and is released below
    // when it is not, so a refused watch does not keep its owner alive.
    auto* watcher = new vqReturnRecordWatcher(owner, std::move(take));
    const bool watching = WithApp(
        [&](AppDelegateBase& app) {
            return app.GetReturnBufs().WaitForReturnBuf(
                type, id, watcher, static_cast<SEL_ReturnBuf>(&vqReturnRecordWatcher::OnReturn));
        },
        false);
    if (watching) {
        m_recordWatchers[key] = watcher;
    } else {
        watcher->release();
    }
    return watching;
}

bool vqAppObjectServices::StopWatchingReturnRecords(int type, int id, cocos2d::CCObject* owner) {
    const auto found = m_recordWatchers.find(std::make_tuple(type, id, owner));
    if (found == m_recordWatchers.end())
        return false;
    // Copied out because erasing makes the iterator invalid.
    cocos2d::CCObject* watcher = found->second;
    // Erased before the watcher is released: the release may destroy the owner, and if that calls
    // in here again it must find the entry gone, not release the watcher twice.
    m_recordWatchers.erase(found);
    WithApp([&](AppDelegateBase& app) { app.GetReturnBufs().CancelWaitForReturnBuf(type, id, watcher); });
    watcher->release();
    // True also without an application object, as the watch has ended here in either case.
    return true;
}

bool vqAppObjectServices::OpenScannedText(const char* text) {
    return WithApp([text](AppDelegateBase& app) { return app.OpenURL(text, vqUriOrigin::Scanner); }, false);
}

// The public site is reached over https, whatever the settings say; plain http only on this machine's
// loopback address, where a platform on this computer (the demo) serves it.
std::string vqAppObjectServices::GetPublicSiteAddress() {
    constexpr const char* kDefaultSite = "https://www." VQ_SERVER_DOMAIN;
    constexpr const char* kHttps = "https://";
    vqJson* settings = GetSettingsDocument();
    std::string site = settings ? settings->getChildString("setting", "PublicServer", kDefaultSite) : kDefaultSite;
    while (!site.empty() && site.back() == '/')
        site.pop_back();
    const bool https = site.size() > std::strlen(kHttps) && strncasecmp(site.c_str(), kHttps, std::strlen(kHttps)) == 0;
    if ((!https && !IsLoopbackHttpSite(site)) || site.find_first_of("/?#@", site.find("://") + 3) != std::string::npos) {
        cocos2d::CCLog("app: the public site is not an https address");
        // An empty text tells the caller that there is no usable site; the built-in one does not
        // step in for a wrong setting.
        return std::string();
    }
    return site;
}

bool vqAppObjectServices::IsLoopbackHttpSite(const std::string& site) {
    for (const char* loopback : {"http://127.0.0.1", "http://localhost"}) {
        const size_t length = std::strlen(loopback);
        if (site.compare(0, length, loopback) == 0 &&
            (site.size() == length || (site[length] == ':' && site.size() > length + 1 &&
                                       site.find_first_not_of("0123456789", length + 1) == std::string::npos)))
            return true;
    }
    return false;
}

int vqAppObjectServices::RunURIAndWait(const char* uri) {
    return WithApp([uri](AppDelegateBase& app) { return app.GetStartUris().RunURIAndWait(uri); }, -1);
}

// An app URI from a page waits as the pending start URI, so it meets every check a URI from outside meets.
bool vqAppObjectServices::RunPageUri(const std::string& uri) {
    if (IsOwnAppUri(uri)) {
        // No browser id and no waiting: the page gets no result from this start, and true says
        // only that the URI was set as pending.
        SetPendingRunUri(uri, 0, false);
        return true;
    }
    return GetShellServices().RunURIFrom(uri.c_str(), vqUriOrigin::WebPage);
}

bool vqAppObjectServices::RunMessageUri(const std::string& uri) {
    return GetShellServices().RunURIFrom(uri.c_str(), vqUriOrigin::Message);
}

void vqAppObjectServices::OnWindowCommand(int message, intptr_t parameter) {
    WithApp([&](AppDelegateBase& app) { app.OnWindowCommand(message, parameter); });
}

void vqAppObjectServices::OnWebViewClosed(int64_t browserId, int appId) {
    WithApp([&](AppDelegateBase& app) { app.GetLaunchQuestions().OnAppWindowClosed(browserId, appId); });
}

bool vqAppObjectServices::ReplyToLaunchingProgram(int code, const std::string& text) {
    return WithApp(
        [&](AppDelegateBase& app) { return app.GetStartUris().ReplyToLaunchingProgram(code, text); }, false);
}

void vqAppObjectServices::SetPendingRunUri(const std::string& uri, int64_t browserId, bool wait) {
    WithApp([&](AppDelegateBase& app) {
        // The browser id goes along only when its page waits for the outcome; otherwise 0 is
        // passed.
        app.GetStartUris().SetStartUri(uri, vqUriSource::WebPage, wait ? browserId : 0);
    });
}

void vqAppObjectServices::SetWaitResult(int code, const std::string& text) {
    WithApp([&](AppDelegateBase& app) { app.GetStartUris().SetWaitResult(code, text.c_str()); });
}

void vqAppObjectServices::SetInWebView(bool inWebView) {
    WithApp([&](AppDelegateBase& app) { app.SetInWebView(inWebView); });
}

bool vqAppObjectServices::IsUserLoggedIn() {
    return WithApp([](AppDelegateBase& app) { return app.IsLoggedIn(); }, false);
}

bool vqAppObjectServices::CanStartApps() {
    return WithApp([](AppDelegateBase& app) { return app.GetLaunchQuestions().CanStartApps(); }, false);
}

bool vqAppObjectServices::StartAppById(int appId, bool preload) {
    return GetShellServices().StartAppById(appId, preload);
}

namespace {

// The hosts and ports of the server table's entries (a port the table leaves out is the scheme's).
std::vector<std::pair<std::string, int>> serverTableHosts(AppDelegateBase& app) {
    // Takes the application object as a parameter because its callers are already inside WithApp;
    // asking the services for it again would lock m_appMutex a second time on the same thread.
    std::vector<vqNetCheckDomain> domains;
    if (vqApiSvr* table = app.GetApiSvr())
        table->CollectAppDomains(&domains, "");
    std::vector<std::pair<std::string, int>> hosts;
    for (const vqNetCheckDomain& domain : domains) {
        std::string host, path, query;
        int port = 0;
        bool secure = false;
        // An address that cannot be parsed, or has no host, is left out and the rest still count.
        if (vq_parse_url(domain.url.c_str(), &host, &port, &secure, &path, &query) && !host.empty())
            hosts.emplace_back(host, port);
    }
    return hosts;
}

}  // namespace

// The platform's servers are trusted over https only, also when the table names them without a scheme;
// the settings may add web-app origins ("WebAppOrigins" of section "setting").
vqTrustedWebPlaces vqAppObjectServices::GetTrustedWebPlaces() {
    vqTrustedWebPlaces places;
    WithApp([&](AppDelegateBase& app) {
        for (const auto& [host, port] : serverTableHosts(app))
            places.origins.push_back("https://" + host + (port > 0 && port != 80 && port != 443
                                                              ? ":" + std::to_string(port)
                                                              : std::string()));
        vqJson* settings = app.GetShareSettings();
        std::vector<const char*> listed;
        if (settings && settings->getObject("setting", false))
            settings->getObject("setting", false)->getStringVector("WebAppOrigins", &listed);
        // The listed texts are plain pointers, so they are copied into strings here, while the
        // lock still keeps the application object in place.
        for (const char* origin : listed)
            places.origins.emplace_back(origin);
    });
    return places;
}

// The platform's own servers and the table's entries.
bool vqAppObjectServices::IsServerTableHost(const std::string& host, int port) {
    return WithApp(
        [&](AppDelegateBase& app) {
            std::vector<std::pair<std::string, int>> hosts = serverTableHosts(app);
            for (int entry = 0; entry < vqServerEntries::kServerEntryCount; ++entry) {
                // An entry keeps the scheme it was written with in front of its host.
                const vqHostPort& server = app.GetServerEntries().Get(static_cast<vqServerEntries::ServerEntry>(entry));
                const size_t scheme = server.host.find("://");
                const bool secure = strncasecmp(server.host.c_str(), "https://", 8) == 0;
                hosts.emplace_back(scheme == std::string::npos ? server.host : server.host.substr(scheme + 3),
                                   server.port > 0 ? server.port : (secure ? 443 : 80));
            }
            // Host names compare without regard to case, but the port has to be equal: a known
            // host at another port is not a match.
            for (const auto& [listedHost, listedPort] : hosts)
                if (!listedHost.empty() && strcasecmp(listedHost.c_str(), host.c_str()) == 0 && listedPort == port)
                    return true;
            return false;
        },
        false);
}

// The local web-app server reads the user's download, data and temporary folders; the browser profile
// (its cookie store holds the platform session) and the logs stay out of reach even inside them.
vqLocalServerPlaces vqAppObjectServices::GetLocalServerPlaces() {
    vqLocalServerPlaces places;
    // Asked before WithApp below, not inside it: GetTrustedWebPlaces takes the lock itself, and
    // one thread must not lock a shared mutex twice.
    places.allowedOrigins = GetTrustedWebPlaces().origins;
    WithApp([&](AppDelegateBase& app) {
        places.rootDir = app.GetRootDir();
        // A folder without a name is skipped, so the list of roots never has an empty entry.
        for (const std::string& folder : {app.GetDownloadDir(), app.GetUserDataDir(), app.GetUserTmpDir()})
            if (!folder.empty())
                places.localRoots.push_back(folder);
        const std::string profile = vqBrowserProfileFolder();
        // The "_screen" folder lies beside the profile and not in it, so it needs an entry of its
        // own.
        places.deniedPaths = {profile, profile + "_screen", os::UserFolders::configRoot().string()};
        std::unique_ptr<vqJson> info(new vqJson());
        info->setString("bundle", app.GetAppIdentifier());
        info->setString("scheme", app.GetAppShortName());
        info->setInt("version", app.GetClientVersion());
        info->setStdString("devicename", app.GetDeviceName());
        info->setInt("devicetype", app.GetDeviceKind());
        // The launch delegate is optional; without it the three names are missing from the text
        // instead of being empty.
        if (AppLaunchDelegate* launch = app.GetLaunchDelegate()) {
            info->setString("appname", launch->GetShortName());
            info->setString("wndclassname", launch->GetWindowClassName());
            info->setString("appwndname", launch->GetWindowTitle());
        }
        info->toString(&places.appInfo);
    });
    return places;
}

bool vqAppObjectServices::ReportClientAction(const std::string& action, const std::string& json) {
    vqJson data;
    // Text that is not JSON is refused before the application object is asked, so nothing is
    // reported for it.
    if (!data.parse(json.c_str()))
        return false;
    return WithApp(
        [&](AppDelegateBase& app) {
            return app.GetClientReports().ReportClientAction(action.c_str(), &data);
        },
        false);
}

// Apps this client opens itself are installed with it; web addresses and "open://" targets are never
// installed; any other URI names a program whose installed version the platform knows.
bool vqAppObjectServices::GetPageAppStatus(int appId, vqPageAppStatus* out) {
    // An unknown app returns false with out unchanged. For a known one a branch below sets only
    // the fields that concern it, so the caller should pass a fresh status.
    CAppInfo* record = GetShellServices().FindAppInfo(appId);
    if (!record)
        return false;
    const std::string& uri = record->GetRawLaunchURI();
    out->name = record->m_strName;
    out->type = record->m_nAppType;
    // Tested before the URI, so an app of the shell counts as installed even when it is launched
    // through a web address.
    if (record->m_bInShell) {
        out->installed = true;
        out->localVersion = record->m_nVersion;
        out->webKind = record->m_nReactWeb != 0 ? 2 : 0;
    } else if (IsWebUrl(uri.c_str())) {
        out->webKind = 1;
    } else if (uri.rfind("open://", 0) != 0) {
        // A negative answer is raised to 0, and version 0 counts as not installed: -1 gives
        // version 0 and false, 12 gives version 12 and true.
        out->localVersion = std::max(0, GetPlatformInterface().GetAppVersion(uri));
        out->installed = out->localVersion > 0;
    }
    return true;
}

// Only a picture file is uploaded: a page may not publish another file as somebody's picture.
bool vqAppObjectServices::UploadPageLogo(int userId, const std::string& picture, cocos2d::CCObject* target,
                                         SEL_PageAnswer answer, void* userData) {
    std::string bytes;
    // The bytes serve this check alone; the upload below gets the path and not what was read here.
    if (vqAvatarPicture::ReadFile(picture, &bytes) == vqAvatarPicture::kUnreadable)
        return false;
    return WithApp(
        [&](AppDelegateBase& app) {
            return app.GetLogoNotices().UploadAvatarFromJs(userId, picture.c_str(), target, answer, userData);
        },
        false);
}

std::string vqAppObjectServices::GetAppCommentConfig(int appId) {
    std::string text;
    // An app without a comment configuration gives an empty text.
    if (vqJson* config = GetSessionDataServices().GetCommentConfig(appId))
        config->toString(&text);
    return text;
}

void vqAppObjectServices::QuitApp() {
    WithApp([](AppDelegateBase& app) { app.QuitApp(); });
}
