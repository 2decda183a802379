#include "platform/win/CPlatformInterfaceWin.h"
#include "platform/win/vqPresentationKeys.h"

#include "base/vqEdition.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "os/AutoStart.h"
#include "os/DeviceInfo.h"
#include "os/Process.h"
#include "os/gtk/DBusFileManager.h"
#include "os/gtk/GtkClipboard.h"
#include "os/gtk/GtkQuestionDialog.h"
#include "platform/win/CCaptureScreenThread.h"
#include "platform/win/CCopyFromScreen.h"
#include "platform/win/CTakeHomework.h"
#include "platform/win/devices/CCameraWin.h"
#include "platform/win/devices/CCloudVoiceRecord.h"
#include "platform/win/devices/CScanQRImageWin.h"
#include "platform/win/devices/CIseVoiceRecord.h"
#include "platform/win/devices/CXianshengRecord.h"
#include "platform/win/devices/CVoiceRecord.h"
#include "platform/win/devices/vqDigitalPenDeviceProxyTSD.h"
#include "platform/win/speech/vqSpeechSynthesizer.h"
#include "platform/win/vqAutoStartCommand.h"
#include "platform/win/vqClipboard.h"
#include "platform/win/vqFileManager.h"
#include "platform/win/vqCompanionLauncher.h"
#include "platform/win/vqGtkHost.h"
#include "platform/win/vqMediaToolsServices.h"
#include "platform/win/vqPermissionAnswer.h"
#include "platform/win/vqShellOpen.h"
#include "platform/win/vqVideoFrameWindow.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqAppLaunchServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqMediaLibrary.h"
#include "runtime/vqSceneServices.h"
#include "runtime/vqWebViewServices.h"
#include "ui/common/vqAppDispatchServices.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/drawing/vqReturnBufServices.h"
#include "vendor/msc/MscLibrary.h"
#include "vendor/ssound/SsoundLibrary.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The return buffer that tells the application the platform is ready.
constexpr int kBufPlatformReady = 41;
constexpr int kBufPermissionAnswer = 4000;
constexpr int kBufMathPhotos = 3000;
constexpr int kCompanySpeechLibrary = 0;
constexpr int kCompanyCloudEngine = 3;
constexpr int kCompanyScoringService = 4;
constexpr int kPenLibrary = 1;
constexpr const char* kEvaluatorReady = "{\"code\":0,\"status\":100}";
constexpr size_t kMaxServiceQuery = 1024;

// The identifiers mobile services expect, under the names the ad requests send them by. A deployment may
// set its own in the settings' "device" section; otherwise every installation answers the same.
constexpr const char* kDeviceSection = "device";
constexpr const char* kFixedDeviceId = "5a3c9e1f7b2d4068";
constexpr const char* kFixedDeviceSerial = "860427031592846";

std::string deviceSetting(const char* key, const char* builtIn) {
    vqJson* settings = GetSettingsDocumentServices().GetSettingsDocument();
    const char* value = settings ? settings->getChildString(kDeviceSection, key, "") : "";
    return *value ? value : builtIn;
}

// The vendor's application id for the speech library's login: 8 hexadecimal digits, else none.
std::string speechAppId() {
    vqJson* settings = GetSettingsDocumentServices().GetSettingsDocument();
    const std::string value = settings ? settings->getChildString("speech", "ttsappid", "") : "";
    const bool valid = value.size() == 8 && std::all_of(value.begin(), value.end(), [](unsigned char c) {
                           return std::isxdigit(c) != 0;
                       });
    return valid ? value : std::string();
}

// The desktop found no program for a document: the user hears of it with where the file is, to open it
// some other way.
void TellNotOpened(const std::string& document) {
    const std::filesystem::path file(document);
    std::string text;
    FormatMsgString(&text, "@doc_open_noprogram", file.filename().c_str(), file.parent_path().c_str());
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk, nullptr, nullptr);
}

// An opener whose documents without a program are told of on the UI thread.
vqShellOpen TellingOpener(const std::filesystem::path& opener) {
    engine::CrossThreadQueue& ui = cocos2d::CCDirector::sharedDirector()->crossThreadQueue();
    return vqShellOpen(opener, [&ui](const std::string& file) { ui.post([file] { TellNotOpened(file); }); });
}

}  // namespace

CPlatformInterfaceWin::CPlatformInterfaceWin(Clock now) : m_now(std::move(now)), m_lastInput(m_now()) {
    vendor::msc::Load();
    vendor::ssound::Load();
}

CPlatformInterfaceWin::~CPlatformInterfaceWin() {
    m_pSynthesizer.reset();
    StopScreenCapture();
    m_pCopyFromScreen.reset();
    m_pTakeHomework.reset();
    m_pVoiceRecorder.reset();
    m_pEvaluationRecorder.reset();
    m_pPenProxy.reset();
    m_pCameraWin.reset();
    m_pScanQR.reset();
}

CPlatformInterfaceWin::Clock CPlatformInterfaceWin::WallClock() {
    return [] {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
}

std::string CPlatformInterfaceWin::GetDiskSerial() {
    return os::DeviceInfo::deviceId();
}

std::string CPlatformInterfaceWin::GetFixedDeviceId() {
    return deviceSetting("androidid", kFixedDeviceId);
}

std::string CPlatformInterfaceWin::GetFixedDeviceSerial() {
    return deviceSetting("imei", kFixedDeviceSerial);
}

std::string CPlatformInterfaceWin::GetMacAddress() {
    return os::DeviceInfo::macText();
}

std::string CPlatformInterfaceWin::GetHostIp() {
    return os::DeviceInfo::hostIpv4();
}

std::string CPlatformInterfaceWin::GetOSVersion() {
    return os::Process::osVersion();
}

std::string GetModuleDir() {
    const std::string folder = os::Process::executableFolder().string();
    if (folder.empty() || folder == "/") {
        cocos2d::CCLog("this program can not run at root dir");
        return std::string();
    }
    return folder;
}

std::string CPlatformInterfaceWin::GetProgramDir() {
    return GetModuleDir();
}

void CPlatformInterfaceWin::GetScreenSize(int* width, int* height) {
    const cocos2d::CCSize size = cocos2d::CCDirector::sharedDirector()->getOpenGLView()->getScreenSize();
    if (width)
        *width = static_cast<int>(size.width);
    if (height)
        *height = static_cast<int>(size.height);
}

cocos2d::CCSize CPlatformInterfaceWin::GetWorkAreaSize() {
    return cocos2d::CCDirector::sharedDirector()->getOpenGLView()->getWorkAreaSize();
}

void CPlatformInterfaceWin::ResizeGLView(bool maximised, int width, int height) {
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    cocos2d::CCEGLView* view = director->getOpenGLView();
    if (!view)
        return;
    const cocos2d::CCSize area = view->getWorkAreaSize();
    const bool full = (area.width <= static_cast<float>(width) && area.height <= static_cast<float>(height)) ||
                      maximised;
    view->resizeWindow(width, height, full);
    director->setViewport();
    director->setProjection(director->getProjection());
}

void CPlatformInterfaceWin::MoveMainWindow(int x, int y) {
    if (cocos2d::CCEGLView* view = cocos2d::CCDirector::sharedDirector()->getOpenGLView())
        view->moveWindow(x, y);
}

void CPlatformInterfaceWin::BringMainWindowToFront() {
    if (cocos2d::CCEGLView* view = cocos2d::CCDirector::sharedDirector()->getOpenGLView())
        view->bringWindowToFront();
}

bool CPlatformInterfaceWin::IsViewFillingWorkArea() {
    cocos2d::CCEGLView* view = cocos2d::CCDirector::sharedDirector()->getOpenGLView();
    return view && view->getFrameSize() == view->getWorkAreaSize();
}

int CPlatformInterfaceWin::RequestLocation(int /*flag*/) {
    const int id = TakeRequestId();
    GetApiServerServices().RequestMyGps(id);
    return id;
}

// The composition window sits at the point; the engine counts y from the bottom, the window from the top.
bool CPlatformInterfaceWin::SetImeCompositionPos(int x, int y, bool skip) {
    if (skip)
        return true;
    cocos2d::CCEGLView* view = cocos2d::CCDirector::sharedDirector()->getOpenGLView();
    if (!view)
        return false;
    view->setTextInputRect(x, static_cast<int>(view->getFrameSize().height) - y, 0, 0);
    return true;
}

bool CPlatformInterfaceWin::StartVoiceRecord(int channels, int rate, int bits, bool mp3, int waveMode,
                                             void (*callback)(void*, int, const void*, int), void* userData) {
    if (!m_pVoiceRecorder) {
        auto recorder = std::make_unique<CVoiceRecord>();
        if (!recorder->Init())
            return false;
        m_pVoiceRecorder = std::move(recorder);
    }
    // The running recording ends under its own callback before the new owner's is installed.
    m_pVoiceRecorder->Abort();
    m_pVoiceRecorder->SetCallback(callback, userData);
    return m_pVoiceRecorder->Start(channels, rate, bits, mp3, waveMode != 0);
}

bool CPlatformInterfaceWin::StopVoiceRecord(std::string* result) {
    return m_pVoiceRecorder && m_pVoiceRecorder->Stop(result);
}

bool CPlatformInterfaceWin::CancelVoiceRecord() {
    return m_pVoiceRecorder && m_pVoiceRecorder->Cancel();
}

bool CPlatformInterfaceWin::GetVoiceRecordLevel(float* time, int* level) {
    return m_pVoiceRecorder && m_pVoiceRecorder->GetLevel(time, level);
}

bool CPlatformInterfaceWin::PauseVoiceRecord(std::string* result) {
    return m_pVoiceRecorder && m_pVoiceRecorder->Pause(result);
}

bool CPlatformInterfaceWin::GetVoiceEncodeProgress(int* percent, std::string* path, float* duration) {
    return m_pVoiceRecorder && m_pVoiceRecorder->GetEncodeProgress(percent, path, duration);
}

bool CPlatformInterfaceWin::ResumeVoiceRecord() {
    return m_pVoiceRecorder && m_pVoiceRecorder->Resume();
}

bool CPlatformInterfaceWin::ResetVoiceRecord() {
    return m_pVoiceRecorder && m_pVoiceRecorder->Reset();
}

bool CPlatformInterfaceWin::SetVoiceRecordPosition(float seconds) {
    return m_pVoiceRecorder && m_pVoiceRecorder->SetPosition(seconds);
}

void CPlatformInterfaceWin::PrepareSpeechEvaluator(const std::string& configJson) {
    vqJson config;
    const int company = config.parse(configJson.c_str()) ? config.getInt("company", -1) : -1;
    m_pEvaluationRecorder.reset();
    if (company == kCompanySpeechLibrary)
        m_pEvaluationRecorder = std::make_unique<CIseVoiceRecord>();
    else if (company == kCompanyCloudEngine)
        m_pEvaluationRecorder = std::make_unique<CXianshengRecord>();
    else if (company == kCompanyScoringService)
        m_pEvaluationRecorder = std::make_unique<CCloudVoiceRecord>();
    if (m_pEvaluationRecorder && !m_pEvaluationRecorder->Init(config)) {
        m_pEvaluationRecorder.reset();
        return;
    }
    CVoiceRecordTest::PostEvaluationMessage(kEvaluatorReady);
}

bool CPlatformInterfaceWin::StartSpeechEvaluation(const std::string& requestJson) {
    vqJson request;
    if (!m_pEvaluationRecorder || !request.parse(requestJson.c_str()) || !m_pEvaluationRecorder->SetParams(request))
        return false;
    return m_pEvaluationRecorder->StartEvaluation(1, 16000, 16, true);
}

bool CPlatformInterfaceWin::StopSpeechEvaluation() {
    if (m_pEvaluationRecorder)
        m_pEvaluationRecorder->StopEvaluation(false);
    return false;
}

bool CPlatformInterfaceWin::OpenDigitalPen(int kind, const void* block, int length) {
    if (kind != kPenLibrary || !block || length == 0)
        return false;
    m_pPenProxy.reset();
    m_pPenProxy = std::make_unique<vqDigitalPenDeviceProxyTSD>();
    return m_pPenProxy->Open(block, length);
}

int CPlatformInterfaceWin::QueryDigitalPen() {
    return m_pPenProxy ? m_pPenProxy->Query() : -1;
}

bool CPlatformInterfaceWin::CloseDigitalPen() {
    return m_pPenProxy && m_pPenProxy->Close();
}

void CPlatformInterfaceWin::DigitalPenCommandD(const std::string& penSerial) {
    if (m_pPenProxy)
        m_pPenProxy->CommandD(penSerial);
}

void CPlatformInterfaceWin::DigitalPenCommandC(const std::string& penSerial) {
    if (m_pPenProxy)
        m_pPenProxy->CommandC(penSerial);
}

void CPlatformInterfaceWin::DigitalPenCommandB(const std::string& penSerial) {
    if (m_pPenProxy)
        m_pPenProxy->CommandB(penSerial);
}

void CPlatformInterfaceWin::DigitalPenCommandA(const std::string& penSerial) {
    if (m_pPenProxy)
        m_pPenProxy->CommandA(penSerial);
}

CVoiceRecordBase* CPlatformInterfaceWin::GetSpeechRecorder() {
    return m_pVoiceRecorder.get();
}

bool CPlatformInterfaceWin::SetSpeechRecorder(CVoiceRecordBase* recorder) {
    if (recorder != m_pVoiceRecorder.get())
        m_pVoiceRecorder.reset(recorder);
    return true;
}

std::string CPlatformInterfaceWin::GetLaunchParam() {
    return GetAppLaunchServices().GetLaunchText();
}

void CPlatformInterfaceWin::ClearLaunchParam() {
    GetAppLaunchServices().ClearLaunchText();
}

int CPlatformInterfaceWin::StartScreenSnapshot(float setting, bool ownedByMainWindow) {
    m_pCopyFromScreen = GetMediaToolsServices().CreateCopyFromScreen();
    if (!m_pCopyFromScreen)
        return -1;
    m_pCopyFromScreen->SetSetting(setting);
    cocos2d::CCEGLView* view = cocos2d::CCDirector::sharedDirector()->getOpenGLView();
    void* owner = ownedByMainWindow && view ? view->getNativeWindow() : nullptr;
    if (!m_pCopyFromScreen->Start(GetNextRequestId(), owner))
        return -1;
    return TakeRequestId();
}

int CPlatformInterfaceWin::OpenCamera() {
    m_pCameraWin.reset();
    m_pCameraWin = std::make_unique<CCameraWin>(std::make_unique<CaptureVideo>(CCameraWin::ConfiguredInput()));
    if (!m_pCameraWin->Open(GetNextRequestId()))
        return -1;
    return TakeRequestId();
}

int CPlatformInterfaceWin::OpenQRScanner() {
    m_pScanQR.reset();
    m_pScanQR = std::make_unique<CScanQRImageWin>(
        [input = CCameraWin::ConfiguredInput()] {
            vqInitMediaLibrary();
            return os::makeCamera(input);
        },
        m_fileDialog);
    cocos2d::CCEGLView* view = cocos2d::CCDirector::sharedDirector()->getOpenGLView();
    const cocos2d::CCSize client = view ? view->getFrameSize() : cocos2d::CCSize();
    const int width = static_cast<int>(client.width), height = static_cast<int>(client.height);
    if (!m_pScanQR->Open(GetNextRequestId(), width, height, width * 3 / 4, width * 3 / 4))
        m_pScanQR.reset();
    return TakeRequestId();
}

bool CPlatformInterfaceWin::CloseQRScanner() {
    return m_pScanQR && m_pScanQR->Back();
}

void CPlatformInterfaceWin::VideoFrameWindow(int operation, int, int width, int height, int stride, int, int,
                                             const void* pixels) {
    vqVideoFrameWindow& window = vqVideoFrameWindow::Shared();
    if (operation == 0)
        window.Open(width, height);
    else if (operation == 1)
        window.Feed(width, height, stride, pixels);
    else if (operation == 2)
        window.Close();
}

int CPlatformInterfaceWin::StartScreenCapture(int intervalMs) {
    StopScreenCapture();
    m_pCaptureScreen = CCaptureScreenThread::create(intervalMs);
    m_pCaptureScreen->retain();
    m_pCaptureScreen->Start(false);
    return 0;
}

// A thread still in its round is let go by the engine once it ends.
void CPlatformInterfaceWin::StopScreenCapture() {
    if (!m_pCaptureScreen)
        return;
    m_pCaptureScreen->Stop();
    m_pCaptureScreen->release();
    m_pCaptureScreen = nullptr;
}

int CPlatformInterfaceWin::TakeMathPhoto() {
    const std::string tmp = GetAppFolderServices().GetUserTmpDir();
    const int64_t page = GetVisibleWebWindow();
    const unsigned long host = page ? GetBrowserWindowServices().GetWebWindowHost(page) : 0;
    // Without a temporary folder there is nothing that may be emptied.
    if (tmp.empty())
        return TakeRequestId();
    const std::filesystem::path folder = std::filesystem::path(tmp) / "mathphoto";
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);
    if (host == 0)
        return TakeRequestId();
    m_pTakeHomework.reset();
    m_pTakeHomework = GetMediaToolsServices().CreateTakeHomework();
    if (m_pTakeHomework) {
        m_pTakeHomework->SetOutputFolder(folder.string());
        m_pTakeHomework->Open(reinterpret_cast<void*>(static_cast<uintptr_t>(host)), GetNextRequestId(),
                              &CPlatformInterfaceWin::PostMathPhotos);
    }
    return TakeRequestId();
}

// The camera's own JSON text as it stands, else the array of the picture paths.
void CPlatformInterfaceWin::PostMathPhotos(int requestId, const std::vector<std::string>& paths,
                                           const std::string& json) {
    std::string payload = json;
    if (payload.empty()) {
        std::vector<const char*> texts;
        for (const std::string& path : paths)
            texts.push_back(path.c_str());
        vqJson images;
        images.addStringVector("images", &texts);
        images.toString(&payload);
        payload = payload.size() > 11 ? payload.substr(10, payload.size() - 11) : "[]";
    }
    GetReturnBufServices().PostReturnBuf(kBufMathPhotos, requestId, 0, 0,
                                         static_cast<int>(payload.size()) + 1, payload.c_str());
}

void CPlatformInterfaceWin::FinishLaunchCheck() {
    GetReturnBufServices().PostReturnBuf(kBufPlatformReady, 0, 0, 0, 0, nullptr);
}

int CPlatformInterfaceWin::ShowMessageBox(const std::string& description) {
    const int id = TakeRequestId();
    return m_messageBoxes.Show(id, description) ? id : -1;
}

int CPlatformInterfaceWin::ShowPromoteBox(const std::string& description) {
    return m_messageBoxes.ShowPromote(GetNextRequestId(), description) ? TakeRequestId() : -1;
}

int CPlatformInterfaceWin::SetMessageBoxPercent(int boxId, int percent) {
    m_messageBoxes.SetPercent(boxId, percent);
    return boxId;
}

bool CPlatformInterfaceWin::CloseMessageBox(int boxId) {
    m_messageBoxes.Close(boxId);
    return true;
}

bool CPlatformInterfaceWin::OpenCustomerService(int userId, const std::string& serviceUrl, const std::string& logoUrl,
                                                const std::string& title, const std::string& displayName,
                                                const std::string& loginName) {
    const std::string query = "&u=" + std::to_string(userId) + "&m=" + vq_url_encode_component(loginName) +
                              "&n=" + vq_url_encode_component(displayName) + "&l=" + vq_url_encode_component(logoUrl);
    if (query.size() >= kMaxServiceQuery)
        return false;
    vqWebPageRequest request;
    request.url = serviceUrl + "?" + query;
    request.title = title;
    GetWebViewServices().OpenWebPage(request);
    return true;
}

bool CPlatformInterfaceWin::PressPresentationKey(int virtualKey) {
    return vqPresentationKeys::Press(virtualKey);
}

bool CPlatformInterfaceWin::RestartSelf(const std::vector<std::string>& args) {
    std::string error;
    const pid_t pid = os::Process::restartSelf(args, &error);
    if (pid > 0) {
        // The new copy runs on its own (the teaching tools stay open beside this client): nothing waits for
        // it, so its end is reaped here, or it would stay a zombie while this process runs.
        os::Process::reapWhenEnded(pid);
        return true;
    }
    cocos2d::CCLog("restart failed: %s", error.c_str());
    return false;
}

bool CPlatformInterfaceWin::OpenUrlInBrowser(const std::string& url) {
    return vqShellOpen(m_opener).OpenWebAddress(url);
}

bool CPlatformInterfaceWin::ShellOpen(const std::string& path) {
    return vqShellOpen(m_opener).Open(path);
}

bool CPlatformInterfaceWin::OpenDocument(const std::string& path) {
    const std::string document = vqShellOpen::DocumentPathOf(path);
    if (!document.empty() && vqShellOpen::IsPicture(document) && GetSceneServices().ShowPicture(document.c_str()))
        return true;
    return TellingOpener(m_opener).OpenDocument(path);
}

bool CPlatformInterfaceWin::OpenExportedPage(const std::string& folder, const std::string& page) {
    return TellingOpener(m_opener).OpenExportedPage(folder, page);
}

bool CPlatformInterfaceWin::OpenAppUri(const std::string& uri) {
    return !uri.empty() && GetAppDispatchServices().RunPageUri(uri);
}

bool CPlatformInterfaceWin::StartLiveStreamer(const std::string& liveJson) {
    switch (m_liveStreamer.Start(liveJson)) {
        case vqLiveStreamer::Outcome::Started:
            return true;
        case vqLiveStreamer::Outcome::AlreadyRunning:
            GetDialogServices().ShowMsgBox("推流程序当前正在运行，请稍后重试", "Quillan", kMsgBoxOk, nullptr, nullptr);
            return false;
        case vqLiveStreamer::Outcome::NotInstalled:
        case vqLiveStreamer::Outcome::Failed:
            break;
    }
    return false;
}

bool CPlatformInterfaceWin::StopLiveStreamer(int) {
    m_liveStreamer.Stop();
    return true;
}

bool CPlatformInterfaceWin::IsLiveStreamerRunning(int) {
    return m_liveStreamer.IsRunning();
}

void CPlatformInterfaceWin::SendCopyData(const std::string&, const std::string&, intptr_t, int code,
                                         const std::string& text) {
    GetAppLaunchServices().ReplyToLaunchingProgram(code, text);
}

void CPlatformInterfaceWin::OnWindowCommand(int message, intptr_t parameter) {
    GetAppLaunchServices().OnWindowCommand(message, parameter);
}

bool CPlatformInterfaceWin::AskYesNo(const std::string& caption, const std::string& text) {
    return vqGtkHost::Ensure() && os::GtkQuestionDialog::ask(caption, text);
}

bool CPlatformInterfaceWin::SetAutoStart(bool machineWide, const std::string& valueName,
                                         const std::string& commandLine) {
    vqAutoStartCommand command;
    std::string error;
    if (vqAutoStartCommand::Parse(commandLine, &command) &&
        os::AutoStart(vqAutoStartCommand::Folder(machineWide)).enable(valueName, command.program, command.args, &error))
        return true;
    cocos2d::CCLog("autostart entry not written: %s", error.c_str());
    return false;
}

bool CPlatformInterfaceWin::IsAutoStart(bool machineWide, const std::string& valueName,
                                        const std::string& commandLine) {
    vqAutoStartCommand command;
    return vqAutoStartCommand::Parse(commandLine, &command) &&
           os::AutoStart(vqAutoStartCommand::Folder(machineWide)).isEnabled(valueName, command.program, command.args);
}

bool CPlatformInterfaceWin::RemoveAutoStart(bool machineWide, const std::string& valueName) {
    std::string error;
    return os::AutoStart(vqAutoStartCommand::Folder(machineWide)).disable(valueName, &error);
}

bool CPlatformInterfaceWin::LaunchCompanionApp(const std::string& uri) {
    return vqCompanionLauncher().Launch(uri);
}

int CPlatformInterfaceWin::GetAppVersion(const std::string& uri) {
    return vqCompanionLauncher().InstalledVersion(uri);
}

std::map<std::string, bool> CPlatformInterfaceWin::RequestPermissions(const std::vector<std::string>& names) {
    std::map<std::string, bool> granted;
    for (const std::string& name : names)
        granted[name] = true;
    return granted;
}

void CPlatformInterfaceWin::CheckAuthPermission(int authName, const std::vector<std::string>& keys) {
    const std::string answer = BuildPermissionAnswer(authName, keys);
    GetReturnBufServices().PostReturnBuf(kBufPermissionAnswer, authName, 0, 0,
                                         static_cast<int>(answer.size()), answer.data());
}

void CPlatformInterfaceWin::LogMessage(const char* tag, const std::string& text) {
    cocos2d::CCLog("%s: %s", tag, text.c_str());
}

int64_t CPlatformInterfaceWin::ResetIdleTimer() {
    m_lastInput = m_now();
    return m_lastInput;
}

bool CPlatformInterfaceWin::IsIdleLongerThan(int seconds) {
    return m_now() - m_lastInput > seconds;
}

bool CPlatformInterfaceWin::SetBusy() {
    m_bBusy = true;
    return true;
}

bool CPlatformInterfaceWin::ClearBusy() {
    m_bBusy = false;
    return true;
}

bool CPlatformInterfaceWin::OnViewMessage(int kind, int delta, int x, int y) {
    // A key notice carries the key message as delta and the key code as x.
    if (kind == cocos2d::CCEGLView::kKeyNotice)
        return m_wheelViews.OnKey(delta, x);
    if (kind < 0)
        return false;
    const cocos2d::CCPoint point = cocos2d::CCDirector::sharedDirector()->convertToGL(
        cocos2d::CCPoint(static_cast<float>(x), static_cast<float>(y)));
    return m_wheelViews.OnWheel((kind & cocos2d::CCEGLView::kModifierControl) != 0, delta, point);
}

void CPlatformInterfaceWin::RegisterWheelScrollView(cocos2d::extension::CCScrollView* view, int kind) {
    m_wheelViews.Register(view, kind);
}

void CPlatformInterfaceWin::UnregisterWheelScrollView(cocos2d::extension::CCScrollView* view) {
    m_wheelViews.Unregister(view);
}

bool CPlatformInterfaceWin::EnableWheelScrollView(cocos2d::extension::CCScrollView* view, bool enable) {
    return m_wheelViews.Enable(view, enable);
}

void CPlatformInterfaceWin::SetWheelScrollViewCatchAll(cocos2d::extension::CCScrollView* view) {
    m_wheelViews.SetCatchAll(view);
}

int CPlatformInterfaceWin::PickImages(int maxCount, int /*unused*/) {
    return m_dialogs.PickImages(TakeRequestId(), maxCount);
}

int CPlatformInterfaceWin::PickVideo() {
    return m_dialogs.PickVideo(TakeRequestId());
}

int CPlatformInterfaceWin::PickDocuments(int maxCount, const std::string& extensions) {
    return m_dialogs.PickDocuments(TakeRequestId(), maxCount, extensions);
}

int CPlatformInterfaceWin::PickMp3(int maxCount) {
    return m_dialogs.PickMp3(TakeRequestId(), maxCount);
}

int CPlatformInterfaceWin::ChooseFolder() {
    return m_dialogs.ChooseFolder(TakeRequestId());
}

int CPlatformInterfaceWin::SaveFileDialog(const std::string& extensions, const std::string& defaultName,
                                          const std::string& defaultExtension) {
    return m_dialogs.SaveFileDialog(TakeRequestId(), extensions, defaultName, defaultExtension);
}

int CPlatformInterfaceWin::SaveImageAs(const std::string& sourcePath, std::string* error) {
    return m_dialogs.SaveImageAs(sourcePath, error);
}

int CPlatformInterfaceWin::SaveDocumentAs(const std::string& suggestedName, const void* bytes, int size,
                                          std::string* error, std::string* path) {
    return m_dialogs.SaveDocumentAs(suggestedName, bytes, size, error, path);
}

int CPlatformInterfaceWin::SaveFileAs(const std::string& sourcePath, const std::string& suggestedName,
                                      std::string* error, std::string* path) {
    return m_dialogs.SaveFileAs(sourcePath, suggestedName, error, path);
}

bool CPlatformInterfaceWin::ChooseSaveFolder(std::string* folder) {
    return m_dialogs.ChooseSaveFolder(folder);
}

bool CPlatformInterfaceWin::ChooseFolderFrom(const std::string& title, const std::string& startFolder,
                                             std::string* chosen) {
    return m_dialogs.ChooseFolderFrom(title, startFolder, chosen);
}

bool CPlatformInterfaceWin::SaveDialogKeepDir(const os::FileDialog::Request& description, std::string* path) {
    return m_dialogs.SaveDialogKeepDir(description, path);
}

bool CPlatformInterfaceWin::FileDialogKeepDir(const os::FileDialog::Request& description, std::string* path) {
    return m_dialogs.FileDialogKeepDir(description, path);
}

bool CPlatformInterfaceWin::ShowOpenFileDialog(const char* folderKey, const std::string& extensions,
                                               std::string* path) {
    const std::optional<std::vector<std::string>> chosen =
        m_dialogs.OpenFiles(1, folderKey, extensions, false);
    if (!chosen || chosen->empty())
        return false;
    *path = chosen->front();
    return true;
}

bool CPlatformInterfaceWin::CopyTextToClipboard(const std::string& text) {
    if (text.empty() || !vqGtkHost::Ensure())
        return false;
    os::GtkClipboard system;
    return vqClipboard(system).CopyText(text);
}

bool CPlatformInterfaceWin::CopyFileToClipboard(const std::string& path) {
    if (!vqGtkHost::Ensure())
        return false;
    os::GtkClipboard system;
    return vqClipboard(system).CopyFile(path);
}

bool CPlatformInterfaceWin::ShowInFileManager(const std::string& path) {
    os::DBusFileManager fileManager;
    return vqFileManager(fileManager, m_opener).ShowInFileManager(path);
}

std::string CPlatformInterfaceWin::PasteFromClipboard() {
    if (!vqGtkHost::Ensure())
        return std::string();
    os::GtkClipboard system;
    return vqClipboard(system).Paste();
}

vqSpeechSynthesizer* CPlatformInterfaceWin::Synthesizer() {
    if (!vqEdition::IsParent())
        return nullptr;
    if (!m_pSynthesizer) {
        vqSpeechSynthesizer::Setup setup{vendor::msc::Load(), speechAppId(),
                                         [this] { return TakeRequestId(); }};
        m_pSynthesizer = std::make_unique<vqSpeechSynthesizer>(std::move(setup), *this);
    }
    return m_pSynthesizer.get();
}

int CPlatformInterfaceWin::speechSynthesizerInit(const std::string& json) {
    vqSpeechSynthesizer* synthesizer = Synthesizer();
    return synthesizer ? synthesizer->Init(json) : CPlatformInterface::speechSynthesizerInit(json);
}

int CPlatformInterfaceWin::speechSynthesizerSetSetting(const std::string& json) {
    vqSpeechSynthesizer* synthesizer = Synthesizer();
    return synthesizer ? synthesizer->SetSetting(json)
                       : CPlatformInterface::speechSynthesizerSetSetting(json);
}

int CPlatformInterfaceWin::speechSynthesizerSpeek(const std::string& json) {
    vqSpeechSynthesizer* synthesizer = Synthesizer();
    return synthesizer ? synthesizer->Speek(json) : CPlatformInterface::speechSynthesizerSpeek(json);
}

int CPlatformInterfaceWin::speechSynthesizerClose(const std::string& json) {
    vqSpeechSynthesizer* synthesizer = Synthesizer();
    return synthesizer ? synthesizer->Close(json) : CPlatformInterface::speechSynthesizerClose(json);
}
