#pragma once

#include "platform/win/vqBrowserModule.h"
#include "platform/win/vqBrowserWindowServices.h"
#include "platform/win/vqFileDialogs.h"
#include "platform/win/vqGtkFileDialog.h"
#include "platform/win/vqLiveStreamer.h"
#include "platform/win/vqMessageBoxes.h"
#include "platform/win/vqMediaPlayback.h"
#include "platform/win/vqWheelScrollList.h"
#include "runtime/CLockObject.h"
#include "runtime/CPlatformInterface.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

class CCameraWin;
class CScanQRImageWin;
class CCaptureScreenThread;
class CCopyFromScreen;
class CTakeHomework;
class CVoiceRecordTest;
class vqDigitalPenDeviceProxy;
class vqSpeechSynthesizer;

// The folder of the running program, without a trailing separator; empty (and a log line) for a
// program in the root folder.
std::string GetModuleDir();

// The platform services on this desktop. What the system has no counterpart for keeps the interface's
// default answer.
class CPlatformInterfaceWin : public CPlatformInterface, public CLockObject {
public:
    // Seconds since 1970; tests pass their own clock.
    using Clock = std::function<int64_t()>;
    explicit CPlatformInterfaceWin(Clock now = WallClock());
    // Destroys the tool objects that exist: the screen-copy tool, the homework camera, the voice recorder,
    // the evaluation recorder, the pen and the camera window; stops the screen capture.
    ~CPlatformInterfaceWin() override;
    static Clock WallClock();

    // Whatever the real network is: callers test the bits 0x24.
    int GetNetworkType() override { return 51; }
    int GetScreenDensity() override { return 1; }
    void GetScreenSize(int* width, int* height) override;
    cocos2d::CCSize GetWorkAreaSize() override;
    // Sizes the main window and its view; a size that reaches the work area both ways fills it.
    void ResizeGLView(bool maximised, int width, int height) override;
    void MoveMainWindow(int x, int y) override;
    void BringMainWindowToFront() override;
    bool IsViewFillingWorkArea() override;
    // The position comes from the API server, through the application object.
    int RequestLocation(int flag) override;
    bool SetImeCompositionPos(int x, int y, bool skip) override;
    // There is no portable open state of an input method: opening answers true, the state is unknown.
    bool SetImeOpen(bool /*open*/) override { return true; }
    int IsImeOpen() override { return -1; }
    // The first recording makes the recorder; a new recording first ends the one running, whose own
    // callback hears event 2.
    bool StartVoiceRecord(int channels, int rate, int bits, bool mp3, int waveMode,
                          void (*callback)(void*, int, const void*, int), void* userData) override;
    bool StopVoiceRecord(std::string* result) override;
    bool CancelVoiceRecord() override;
    bool GetVoiceRecordLevel(float* time, int* level) override;
    bool PauseVoiceRecord(std::string* result) override;
    bool GetVoiceEncodeProgress(int* percent, std::string* path, float* duration) override;
    bool ResumeVoiceRecord() override;
    bool ResetVoiceRecord() override;
    bool SetVoiceRecordPosition(float seconds) override;
    // The evaluation recorder of the configuration's "company" (0: the speech library, 3: the cloud
    // engine, 4: the WebSocket scoring service); the status message {"code":0,"status":100} answers when there is none or it
    // accepted the configuration.
    void PrepareSpeechEvaluator(const std::string& configJson) override;
    bool StartSpeechEvaluation(const std::string& requestJson) override;
    bool StopSpeechEvaluation() override;
    CVoiceRecordBase* GetSpeechRecorder() override;
    // Only kind 1 (the pen library) with a block: the current pen is closed first. Kind 2 and other
    // kinds answer false and keep it.
    bool OpenDigitalPen(int kind, const void* block, int length) override;
    int QueryDigitalPen() override;
    bool CloseDigitalPen() override;
    void DigitalPenCommandD(const std::string& penSerial) override;
    void DigitalPenCommandC(const std::string& penSerial) override;
    void DigitalPenCommandB(const std::string& penSerial) override;
    void DigitalPenCommandA(const std::string& penSerial) override;
    bool SetSpeechRecorder(CVoiceRecordBase* recorder) override;
    std::string GetLaunchParam() override;
    void ClearLaunchParam() override;
    int StartScreenSnapshot(float setting, bool ownedByMainWindow) override;
    // A new camera window in place of the last one; -1 when it cannot open (no display, no camera).
    int OpenCamera() override;
    CCameraWin* CameraWindow() const { return m_pCameraWin.get(); }
    // The one QR scanner, over the main view with a box of three quarters of its width; the id is taken
    // also when it cannot open.
    int OpenQRScanner() override;
    bool CloseQRScanner() override;
    // Operation 0 opens the video window at width x height, 1 queues a frame (row width, row count,
    // stride in bytes, pixels), 2 closes it.
    void VideoFrameWindow(int operation, int unused1, int width, int height, int stride, int unused2, int unused3,
                          const void* pixels) override;
    CScanQRImageWin* QRScanner() const { return m_pScanQR.get(); }
    // The primary monitor as kind-11000 pictures every intervalMs (once for 0 or less); a capture that
    // runs is stopped first, so one thread captures at a time.
    int StartScreenCapture(int intervalMs) override;
    // The thread ends after its current picture.
    void StopScreenCapture() override;
    // The photo-checking camera on the visible web window, into an emptied "mathphoto" folder of the
    // user's temporary folder; its pictures (or its own JSON text) come back as kind 3000. Without a
    // visible web window only the id is taken.
    int TakeMathPhoto() override;

    // The servers key on these texts: they stay those of the desktop family the client belongs to.
    std::string GetDeviceModel() override { return "windows"; }
    std::string GetDeviceBrand() override { return "microsoft"; }
    std::string GetUserAgent() override { return "Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:54.0)"; }
    std::string GetOSVersion() override;
    std::string GetDiskSerial() override;
    std::string GetMacAddress() override;
    std::string GetHostIp() override;
    // The same on every installation unless the settings give others.
    std::string GetFixedDeviceId() override;
    std::string GetFixedDeviceSerial() override;
    std::string GetProgramDir() override;
    // Answers on the UI thread, through the application object.
    void FinishLaunchCheck() override;

    // Native boxes over the dimmed main window; -1 for a description that is no JSON object or without a
    // display. The id is taken even when no box could be shown.
    int ShowMessageBox(const std::string& description) override;
    int SetMessageBoxPercent(int boxId, int percent) override;
    bool CloseMessageBox(int boxId) override;
    vqMessageBoxes& MessageBoxes() { return m_messageBoxes; }
    // A promotion floating over the dimmed main window (type 0) or attached to the visible web window
    // (type 1); the id is taken only when the box is shown.
    int ShowPromoteBox(const std::string& description) override;

    // The embedded browser's windows; without the browser subsystem no window opens.
    bool NotifyBrowserApp() override { return GetBrowserWindowServices().NotifyBrowserApp(); }
    bool PreloadBrowserApp() override { return vqBrowserModule::LoadInBackground(); }
    int64_t CreateWebWindow(const std::string& url, const std::string& optionsJson) override {
        return GetBrowserWindowServices().CreateWebWindow(url, optionsJson);
    }
    bool CloseWebWindow(int64_t id) override { return GetBrowserWindowServices().CloseWebWindow(id); }
    bool ShowWebWindow(int64_t id) override { return GetBrowserWindowServices().ShowWebWindow(id); }
    bool HideWebWindow(int64_t id) override { return GetBrowserWindowServices().HideWebWindow(id); }
    int64_t GetVisibleWebWindow() override { return GetBrowserWindowServices().GetVisibleWebWindow(); }
    bool CallPageScript(int64_t id, const std::string& text) override {
        return GetBrowserWindowServices().CallPageScript(id, text);
    }
    bool AnswerWebPermission(int64_t id, int requestId, bool allow) override {
        return GetBrowserWindowServices().AnswerWebPermission(id, requestId, allow);
    }
    // The service page with the user's identity, each value encoded on its own so that none can name
    // another; a query of 1,024 encoded bytes or more opens nothing.
    bool OpenCustomerService(int userId, const std::string& serviceUrl, const std::string& logoUrl,
                             const std::string& title, const std::string& displayName,
                             const std::string& loginName) override;
    bool RestartSelf(const std::vector<std::string>& args) override;
    bool PressPresentationKey(int virtualKey) override;
    // http and https addresses only ("www." ones as http), through the desktop's opener (one argument, no
    // shell); the whole text, query and all.
    bool OpenUrlInBrowser(const std::string& url) override;
    // A web address in the browser or a document of an allowed kind with the desktop's program.
    bool ShellOpen(const std::string& path) override;
    // A picture in the picture view when there is one, other documents (and pictures without it) with the
    // desktop's program; programs and scripts never.
    bool OpenDocument(const std::string& path) override;
    bool OpenExportedPage(const std::string& folder, const std::string& page) override;
    // Runs as a web page's URI.
    bool OpenAppUri(const std::string& uri) override;
    bool LaunchCompanionApp(const std::string& uri) override;
    int GetAppVersion(const std::string& uri) override;
    // There is no Windows version to check; a broadcaster that runs already is refused with a box.
    bool StartLiveStreamer(const std::string& liveJson) override;
    bool StopLiveStreamer(int unused) override;
    bool IsLiveStreamerRunning(int unused) override;
    bool CanLiveStream() override { return true; }
    // The code and text go to the program that launched the client and waits for its result.
    void SendCopyData(const std::string& sender, const std::string& extra, intptr_t window, int code,
                      const std::string& text) override;
    // The frame's commands go to the application object.
    void OnWindowCommand(int message, intptr_t parameter) override;
    // A GTK question; No without a display.
    bool AskYesNo(const std::string& caption, const std::string& text) override;
    // An autostart desktop entry named after the value whose Exec is the command line; machine-wide ones
    // in the system's autostart folder (the first of $XDG_CONFIG_DIRS, else /etc/xdg), false when it
    // cannot be written.
    bool SetAutoStart(bool machineWide, const std::string& valueName, const std::string& commandLine) override;
    bool IsAutoStart(bool machineWide, const std::string& valueName, const std::string& commandLine) override;
    bool RemoveAutoStart(bool machineWide, const std::string& valueName) override;
    // Tests put a recording program in place of "xdg-open".
    void SetDesktopOpener(std::filesystem::path opener) { m_opener = std::move(opener); }

    // Always granted: this program may use its devices, and only allow-listed pages reach the device
    // modules (the browser refuses the web engine's own permission requests elsewhere). Lifting that
    // restriction means asking the user here.
    std::map<std::string, bool> RequestPermissions(const std::vector<std::string>& names) override;
    void CheckAuthPermission(int authName, const std::vector<std::string>& keys) override;
    void LogMessage(const char* tag, const std::string& text) override;

    // Wheel notches scroll or zoom the registered view under the cursor.
    bool OnViewMessage(int kind, int delta, int x, int y) override;
    void RegisterWheelScrollView(cocos2d::extension::CCScrollView* view, int kind) override;
    void UnregisterWheelScrollView(cocos2d::extension::CCScrollView* view) override;
    bool EnableWheelScrollView(cocos2d::extension::CCScrollView* view, bool enable) override;
    void SetWheelScrollViewCatchAll(cocos2d::extension::CCScrollView* view) override;

    // Through GTK's file chooser; without a display the pickers answer as cancelled.
    int PickImages(int maxCount, int unused) override;
    int PickVideo() override;
    int PickDocuments(int maxCount, const std::string& extensions) override;
    int PickMp3(int maxCount) override;
    int ChooseFolder() override;
    int SaveFileDialog(const std::string& extensions, const std::string& defaultName,
                       const std::string& defaultExtension) override;
    int SaveImageAs(const std::string& sourcePath, std::string* error) override;
    int SaveDocumentAs(const std::string& suggestedName, const void* bytes, int size, std::string* error,
                       std::string* path) override;
    int SaveFileAs(const std::string& sourcePath, const std::string& suggestedName, std::string* error,
                   std::string* path) override;
    bool ChooseSaveFolder(std::string* folder) override;
    bool ChooseFolderFrom(const std::string& title, const std::string& startFolder, std::string* chosen) override;
    bool SaveDialogKeepDir(const os::FileDialog::Request& description, std::string* path) override;
    bool FileDialogKeepDir(const os::FileDialog::Request& description, std::string* path) override;
    bool ShowOpenFileDialog(const char* folderKey, const std::string& extensions, std::string* path) override;
    // True while a file or folder dialog runs.
    bool IsModalDialogOpen() const { return m_dialogs.IsModalDialogOpen(); }
    const bool* GetModalDialogFlag() override { return m_dialogs.ModalDialogFlag(); }

    // Through the X11 clipboard; false and "" without a display.
    bool CopyTextToClipboard(const std::string& text) override;
    bool CopyFileToClipboard(const std::string& path) override;
    bool ShowInFileManager(const std::string& path) override;
    std::string PasteFromClipboard() override;

    // One player for the whole program.
    bool PlayMedia(cocos2d::CCNode* owner, const std::string& url, float start, float end,
                   const std::string& accompaniment, float volume) override {
        return m_media.PlayMedia(owner, url, start, end, accompaniment, volume);
    }
    bool IsMediaOwner(cocos2d::CCNode* owner) override { return m_media.IsMediaOwner(owner); }
    void SetMediaVolume(float volume) override { m_media.SetMediaVolume(volume); }
    void SetAccompanimentVolume(float volume) override { m_media.SetAccompanimentVolume(volume); }
    cocos2d::CCNode* GetMediaOwner() override { return m_media.GetMediaOwner(); }
    void UpdateMedia(float dt) override { m_media.UpdateMedia(dt); }
    bool IsMediaOpen(const char* url) override { return m_media.IsMediaOpen(url); }
    bool HasMediaError() override { return m_media.HasMediaError(); }
    bool IsMediaAtEnd() override { return m_media.IsMediaAtEnd(); }
    bool IsMediaSeeking() override { return m_media.IsMediaSeeking(); }
    bool IsMediaPlaying(const char* url) override { return m_media.IsMediaPlaying(url); }
    bool IsMediaPaused() override { return m_media.IsMediaPaused(); }
    int GetMediaPosition(bool* atStart) override { return m_media.GetMediaPosition(atStart); }
    void SeekMedia(int ms) override { m_media.SeekMedia(ms); }
    void ToggleMediaPause() override { m_media.ToggleMediaPause(); }
    void StopMedia() override { m_media.StopMedia(); }
    int GetMediaDuration(const std::string& path) override { return vqMediaPlayback::GetMediaDuration(path); }

    int64_t ResetIdleTimer() override;
    bool IsIdleLongerThan(int seconds) override;
    bool SetBusy() override;
    bool ClearBusy() override;
    bool IsBusy() override { return m_bBusy.load(); }
    // The parent program reads pages' texts aloud offline; the student program keeps the defaults.
    int speechSynthesizerInit(const std::string& json) override;
    int speechSynthesizerSetSetting(const std::string& json) override;
    int speechSynthesizerSpeek(const std::string& json) override;
    int speechSynthesizerClose(const std::string& json) override;

private:
    // Null in the student program; made on first use.
    vqSpeechSynthesizer* Synthesizer();
    static void PostMathPhotos(int requestId, const std::vector<std::string>& paths, const std::string& json);

    std::unique_ptr<CCopyFromScreen> m_pCopyFromScreen;
    std::unique_ptr<CCameraWin> m_pCameraWin;
    std::unique_ptr<CScanQRImageWin> m_pScanQR;
    CCaptureScreenThread* m_pCaptureScreen = nullptr;  // retained
    std::unique_ptr<CTakeHomework> m_pTakeHomework;
    std::unique_ptr<CVoiceRecordBase> m_pVoiceRecorder;
    std::unique_ptr<CVoiceRecordTest> m_pEvaluationRecorder;
    std::unique_ptr<vqDigitalPenDeviceProxy> m_pPenProxy;
    Clock m_now;
    int64_t m_lastInput;
    std::atomic<bool> m_bBusy{false};
    vqWheelScrollList m_wheelViews;
    std::filesystem::path m_opener = "xdg-open";
    vqLiveStreamer m_liveStreamer;
    vqGtkFileDialog m_fileDialog;
    vqFileDialogs m_dialogs{m_fileDialog};
    vqMediaPlayback m_media{*this};
    vqMessageBoxes m_messageBoxes;
    std::unique_ptr<vqSpeechSynthesizer> m_pSynthesizer;
};
