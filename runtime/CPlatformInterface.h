#pragma once

#include "engine/core/CCGeometry.h"
#include "os/FileDialog.h"
#include "runtime/vqJumpList.h"
#include "runtime/vqServiceSlot.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
namespace extension {
class CCScrollView;
}
}  // namespace cocos2d
class CVoiceRecordBase;

// What a page shares: the target's flag and kind, the address, texts and a local picture.
struct vqPageShare {
    int appFlag = 0;
    int type = 0;
    std::string url;
    std::string title;
    std::string desc;
    std::string imagePath;
};

// The platform services: every part of the client reaches the host system through this one object. The
// operations keep the order in which every host declares them, the spare ones included, so that hosts
// and callers agree on one table. The platform layer registers its implementation at start-up. A default
// body is the answer of a host without that facility; callers treat false, 0, -1, "" or "{}" as "not
// available". Operations are called on the UI thread; asynchronous ones take a request id
// (TakeRequestId) and answer later through a return buffer carrying it.
class CPlatformInterface {
public:
    static constexpr const char* kServiceName = "CPlatformInterface";
    virtual ~CPlatformInterface() = default;

    // Leaves for the system when nobody waits for the client's result; the desktop stays.
    virtual bool ExitToSystem() { return false; }
    // Callers test the bits 0x24.
    virtual int GetNetworkType() { return 0; }
    virtual bool IsMobileNetwork() { return false; }
    virtual bool IsIpv6Network() { return false; }
    // Starts the companion program a URI names; false when it is not a known, installed program.
    virtual bool LaunchCompanionApp(const std::string& /*uri*/) { return false; }
    virtual bool StartLiveStreamer(const std::string& /*liveJson*/) { return false; }
    virtual bool StopLiveStreamer(int /*unused*/) { return false; }
    virtual bool IsLiveStreamerRunning(int /*unused*/) { return false; }
    virtual bool CanLiveStream() { return false; }
    // The version of a companion program; -1 when it is not installed.
    virtual int GetAppVersion(const std::string& /*uri*/) { return -1; }
    virtual int SpareIntQuery(int /*value*/) { return -1; }
    // Opens a web address in the user's browser; false when it was not opened.
    virtual bool OpenUrlInBrowser(const std::string& /*url*/) { return false; }
    virtual bool InstallDownloadedPackage(const std::string& /*installerPath*/) { return false; }
    virtual bool ShellOpen(const std::string& /*path*/) { return false; }
    // The folder of the running program.
    virtual std::string GetProgramDir() { return std::string(); }
    // Null: callers use the program's own picture picker.
    virtual void* GetSystemPickedImages() { return nullptr; }
    virtual std::string GetResourcePath(int /*kind*/, int /*index*/) { return std::string(); }
    // A stable id of this computer; empty when there is none.
    virtual std::string GetDiskSerial() { return std::string(); }
    virtual std::string GetDeviceId() { return std::string(); }
    // The hardware address the servers know this computer by, "XX-XX-...".
    virtual std::string GetMacAddress() { return std::string(); }
    virtual std::string GetOSVersion() { return std::string(); }
    virtual std::string GetDeviceModel() { return std::string(); }
    virtual std::string GetDeviceBrand() { return std::string(); }
    // A null output is skipped.
    virtual void GetScreenSize(int* width, int* height) {
        if (width)
            *width = 0;
        if (height)
            *height = 0;
    }
    virtual int GetScreenDensity() { return 0; }
    virtual std::string GetUserAgent() { return std::string(); }
    // The address the servers see this computer under; empty when it has none.
    virtual std::string GetHostIp() { return std::string(); }
    virtual std::string GetNavigatorProviders() { return std::string(); }
    virtual bool NavigateToPosition(int /*provider*/, double /*longitude*/, double /*latitude*/) {
        return false;
    }
    virtual std::string GetDeviceInfoText() { return std::string(); }
    virtual bool SetClassBoardInfo(const std::string& /*json*/) { return false; }
    virtual int GetCarrierCode() { return 0; }
    virtual bool WillPictureArrive(int /*pictureId*/) { return false; }
    virtual bool OnThumbnailVisit(int /*value*/) { return true; }
    virtual int OpenCamera() { return 0; }
    virtual int StartScreenCapture(int /*intervalMs*/) { return 0; }
    virtual void StopScreenCapture() {}
    virtual int TakePhotoEx(int /*a*/, int /*b*/) { return -1; }
    virtual int OpenQRScanner() { return 0; }
    // The back key for an open QR scanner, a window of its own above the screens: it closes as its own
    // back text does. False when no scanner is open, so the screens get the key.
    virtual bool CloseQRScanner() { return false; }
    virtual int TakeMathPhoto() { return 0; }
    virtual int OpenFileChooser(int /*a*/, int /*b*/) { return 0; }
    virtual int PickImages(int /*maxCount*/, int /*unused*/) { return 0; }
    virtual int PickVideo() { return 0; }
    virtual int SaveImageAs(const std::string& /*sourcePath*/, std::string* /*error*/) { return 0; }
    virtual int SaveVideoToAlbum(const std::string& /*path*/) { return 0; }
    // The position comes back as a return buffer of kind 32 with the returned id.
    virtual int RequestLocation(int /*flag*/) { return 0; }
    virtual void ClearPickState() {}
    virtual bool SetScreenOrientation(int /*angle*/) { return true; }
    virtual int PickDocuments(int /*maxCount*/, const std::string& /*extensions*/) { return 0; }
    virtual int PickMp3(int /*maxCount*/) { return 0; }
    virtual int SaveDocumentAs(const std::string& /*suggestedName*/, const void* /*bytes*/, int /*size*/,
                               std::string* /*error*/, std::string* /*path*/) {
        return 0;
    }
    virtual int SaveFileAs(const std::string& /*sourcePath*/, const std::string& /*suggestedName*/,
                           std::string* /*error*/, std::string* /*path*/) {
        return 0;
    }
    // Asks the user for a folder to save into; false when the user cancels.
    virtual bool ChooseSaveFolder(std::string* /*folder*/) { return false; }
    // Opens a document with the desktop's program for it.
    virtual bool OpenDocument(const std::string& /*path*/) { return false; }
    // Opens a page an export has just written: only a regular, non-executable ".html" file directly inside
    // the folder the user chose, never through a symbolic link.
    virtual bool OpenExportedPage(const std::string& /*folder*/, const std::string& /*page*/) { return false; }
    virtual bool StartVoiceRecord(int /*channels*/, int /*rate*/, int /*bits*/, bool /*mp3*/,
                                  int /*waveMode*/, void (* /*callback*/)(void*, int, const void*, int),
                                  void* /*userData*/) {
        return false;
    }
    virtual bool StopVoiceRecord(std::string* /*result*/) { return false; }
    virtual bool CancelVoiceRecord() { return false; }
    // Seconds from the start of the recording, and 0..10000 (-1 when no new level is waiting).
    virtual bool GetVoiceRecordLevel(float* /*time*/, int* /*level*/) { return false; }
    virtual bool PauseVoiceRecord(std::string* /*result*/) { return false; }
    // Duration in seconds of the recording being converted.
    virtual bool GetVoiceEncodeProgress(int* /*percent*/, std::string* /*path*/, float* /*duration*/) {
        return false;
    }
    virtual bool ResumeVoiceRecord() { return false; }
    virtual bool ResetVoiceRecord() { return false; }
    virtual bool SetVoiceRecordPosition(float /*seconds*/) { return false; }
    virtual bool SpareTrueA(int /*value*/) { return true; }
    virtual int SpareIntA() { return -1; }
    // Marks the user active now; answers now, in seconds since 1970 (0 where the host keeps no time).
    virtual int64_t ResetIdleTimer() { return 0; }
    // True when the user gave no input for longer than `seconds`.
    virtual bool IsIdleLongerThan(int /*seconds*/) { return false; }
    virtual void PrepareSpeechEvaluator(const std::string& /*configJson*/) {}
    virtual void SendSystemBroadcast(const std::string& /*action*/, const std::string& /*extra*/) {}
    virtual void AddBroadcastReceiver(const std::string& /*action*/) {}
    virtual void RemoveBroadcastReceiver(const std::string& /*action*/) {}
    virtual bool StartSpeechEvaluation(const std::string& /*requestJson*/) { return false; }
    virtual bool StopSpeechEvaluation() { return false; }
    // Start and end in seconds; the accompaniment is a resource reference, empty for none.
    virtual bool PlayMedia(cocos2d::CCNode* /*owner*/, const std::string& /*url*/, float /*start*/,
                           float /*end*/, const std::string& /*accompaniment*/, float /*volume*/) {
        return false;
    }
    virtual bool IsMediaOwner(cocos2d::CCNode* /*owner*/) { return false; }
    virtual void SetMediaVolume(float /*volume*/) {}
    virtual void SetAccompanimentVolume(float /*volume*/) {}
    virtual cocos2d::CCNode* GetMediaOwner() { return nullptr; }
    virtual void UpdateMedia(float /*dt*/) {}
    virtual bool IsMediaOpen(const char* /*url*/) { return false; }
    virtual bool HasMediaError() { return false; }
    virtual bool IsMediaAtEnd() { return false; }
    virtual bool IsMediaSeeking() { return false; }
    virtual bool IsMediaPlaying(const char* /*url*/) { return false; }
    virtual bool IsMediaPaused() { return false; }
    virtual int GetMediaPosition(bool* /*atStart*/) { return 0; }
    virtual void SeekMedia(int /*ms*/) {}
    virtual void ToggleMediaPause() {}
    virtual void StopMedia() {}
    virtual int GetMediaDuration(const std::string& /*path*/) { return 0; }
    // y counted from the bottom, as the engine counts; with skip the input method is left alone.
    virtual bool SetImeCompositionPos(int /*x*/, int /*y*/, bool /*skip*/) { return false; }
    virtual bool SpareTrueB(int /*value*/) { return true; }
    // The offset of the engine's view inside its window, which callers subtract from node positions.
    virtual const cocos2d::CCPoint* GetViewOrigin() { return &m_viewOrigin; }
    virtual void SetViewOrigin(const cocos2d::CCPoint& origin) { m_viewOrigin = origin; }
    virtual bool CanVibrate() { return false; }
    // A metered or limited network; a desktop's network never is.
    virtual bool IsNetworkLimited() { return false; }
    virtual int Vibrate() { return 0; }
    virtual bool CopyTextToClipboard(const std::string& /*text*/) { return false; }
    virtual std::string PasteFromClipboard() { return std::string(); }
    virtual bool SpareFalseA(int /*a*/, int /*b*/) { return false; }
    virtual bool FreePlatformObject(void* /*object*/) { return false; }
    virtual void OnLoginUserChanged() {}
    virtual bool OpenCustomerService(int /*userId*/, const std::string& /*serviceUrl*/,
                                     const std::string& /*logoUrl*/, const std::string& /*title*/,
                                     const std::string& /*displayName*/, const std::string& /*loginName*/) {
        return false;
    }
    virtual void SetStatusBarColor(int /*argb*/, int /*unused*/, bool /*flag*/) {}
    // Leaves the outputs as they are where there is no status bar.
    virtual void GetStatusBarColor(int* /*top*/, int* /*bottom*/, bool* /*lightText*/) {}
    // The busy pointer while a batch of transfers runs.
    virtual bool SetBusy() { return false; }
    virtual bool ClearBusy() { return false; }
    virtual CVoiceRecordBase* GetSpeechRecorder() { return nullptr; }
    // Takes the recorder over; false when the host keeps no recorder (the caller still owns it then).
    virtual bool SetSpeechRecorder(CVoiceRecordBase* /*recorder*/) { return false; }
    // The launch text the program was started with, until it is cleared.
    virtual std::string GetLaunchParam() { return std::string(); }
    virtual void ClearLaunchParam() {}
    // Launch options stored by the platform; none on the desktop.
    virtual std::string GetLaunchOptions() { return std::string(); }
    virtual void SendCopyData(const std::string& /*sender*/, const std::string& /*extra*/,
                              intptr_t /*window*/, int /*code*/, const std::string& /*text*/) {}
    virtual void OnWindowCommand(int /*message*/, intptr_t /*parameter*/) {}
    virtual void VideoFrameWindow(int /*operation*/, int /*unused1*/, int /*width*/, int /*height*/,
                                  int /*stride*/, int /*unused2*/, int /*unused3*/, const void* /*pixels*/) {}
    virtual void SpareVoidA(int /*a*/, int /*b*/, int /*c*/, int /*d*/) {}
    virtual int SpareZeroA(int /*a*/, int /*b*/, int /*c*/) { return 0; }
    virtual int StartVideoChat(int, int, int, int, int, int) { return 0; }
    virtual int JoinVideoChat(int, int, int, int, int, int) { return 0; }
    virtual int CloseWebViewSelf(int, int) { return 0; }
    virtual int LeaveVideoChat(int, int, int, int, int, int) { return 0; }
    virtual int SpareZeroB(int, int, int, int, int, int, int, int) { return 0; }
    virtual bool ShowNativeAd(int, int, int, int, int, int, int, int) { return false; }
    virtual bool CloseNativeAd(int /*adId*/) { return false; }
    virtual bool SpareFalseB(int, int) { return false; }
    virtual bool SpareFalseC(int, int, int, int, int) { return false; }
    virtual int LoadSdkAd(int, int, int) { return 0; }
    virtual bool ReleaseSdkAd(int /*adId*/) { return false; }
    virtual bool ShowSdkAdView(int, int, int, int, int, int) { return false; }
    virtual bool ShowSdkAdViewEx(int, int, int, int, int) { return false; }
    virtual bool ShowAdBanner(int, int) { return false; }
    // Windows of the system laid over the engine's window (web, video, buttons), in top-down window
    // coordinates. A host that cannot make them answers an empty id; the controls then draw themselves.
    virtual std::string CreateNativeView(const std::string& /*parentViewId*/, int /*kind*/, int /*x*/,
                                         int /*y*/, int /*width*/, int /*height*/) {
        return std::string();
    }
    virtual void SetNativeViewRect(const std::string& /*viewId*/, int /*x*/, int /*y*/, int /*width*/,
                                   int /*height*/) {}
    // Gives a native button view its look (a JSON description); false when the host has no such views.
    virtual bool SetNativeViewButton(const std::string& /*viewId*/, const std::string& /*description*/) {
        return false;
    }
    virtual void ReleaseNativeView(const std::string& /*viewId*/) {}
    // 0 hides the view.
    virtual void SetNativeViewOpacity(const std::string& /*viewId*/, int /*alpha*/) {}
    virtual bool OpenStorePage(const std::string& /*installAddress*/) { return false; }
    virtual void ReportStatEvent(const std::string& /*event*/, const std::string& /*json*/, int /*value*/) {}
    virtual int GetConnectionType() { return 0; }
    virtual bool OpenAppUri(const std::string& /*uri*/) { return false; }
    // One diagnostic line, written as "tag: text".
    virtual void LogMessage(const char* /*tag*/, const std::string& /*text*/) {}
    virtual void SpareVoidB(int /*value*/) {}
    // Told once per process when the launch advert is on.
    virtual void OnAppFirstShown() {}
    virtual bool SetImeOpen(bool /*open*/) { return false; }
    // 1 open, 0 closed, -1 unknown.
    virtual int IsImeOpen() { return -1; }
    // A native message box described by JSON ({"msg", "bPercent", "btns": [{"id", "text"}]}); its id, -1
    // when it cannot be shown. A pressed button comes back as a return buffer of type 22 with the box id
    // and {"btnid": id}.
    virtual int ShowMessageBox(const std::string& /*description*/) { return -1; }
    virtual int SetMessageBoxPercent(int boxId, int /*percent*/) { return boxId; }
    virtual bool CloseMessageBox(int /*boxId*/) { return true; }
    // Request ids start at 1 and only grow.
    virtual int GetNextRequestId() { return m_nextRequestId; }
    virtual void SetNextRequestId(int id) { m_nextRequestId = id; }
    virtual int TakeRequestId() { return m_nextRequestId++; }
    virtual int64_t CreateWebWindow(const std::string& /*url*/, const std::string& /*optionsJson*/) {
        return 0;
    }
    virtual bool CloseWebWindow(int64_t /*windowId*/) { return false; }
    virtual bool ShowWebWindow(int64_t /*windowId*/) { return false; }
    virtual bool HideWebWindow(int64_t /*windowId*/) { return false; }
    virtual int64_t GetVisibleWebWindow() { return 0; }
    virtual bool CallPageScript(int64_t /*windowId*/, const std::string& /*text*/) { return false; }
    // The user's decision on a page's wish for the camera, microphone or screen that waited for it.
    virtual bool AnswerWebPermission(int64_t /*windowId*/, int /*requestId*/, bool /*allow*/) { return false; }
    // Loads the browser library and hands it the bridge; false without one.
    virtual bool NotifyBrowserApp() { return false; }
    // Starts reading the browser library's files on a worker, once; true when that has ended or there is
    // nothing to read, after which NotifyBrowserApp keeps no frame waiting.
    virtual bool PreloadBrowserApp() { return true; }
    virtual int SpareZeroC(int /*value*/) { return 0; }
    virtual int ShowPromoteBox(const std::string& /*json*/) { return -1; }
    virtual int SpareIntB(int, int) { return -1; }
    virtual int SpareIntC(int, int, int, int, int, int) { return -1; }
    // Pages' and features' permission questions. The answers to CheckAuthPermission come back as a
    // return buffer of type 4000 whose id is the authorisation name.
    virtual std::map<std::string, bool> RequestPermissions(const std::vector<std::string>& /*names*/) {
        return {};
    }
    virtual void CheckAuthPermission(int /*authName*/, const std::vector<std::string>& /*keys*/) {}
    virtual void CheckAuthPermissionKey(int authName, const std::string& key) {
        CheckAuthPermission(authName, {key});
    }
    virtual void SpareVoidC() {}
    virtual void OpenPermissionSettings(int /*value*/) {}
    // The platform answers "ready" with a return buffer of kind 41 and request id 0.
    virtual void FinishLaunchCheck() {}
    virtual bool IsLocationServiceOn() { return true; }
    virtual void OpenLocationSettings() {}
    virtual bool SpareTrueC() { return true; }
    virtual void SpareVoidD() {}
    virtual bool SpareTrueD() { return true; }
    virtual void SpareVoidE() {}
    virtual int SpareZeroD(const std::string& /*text*/) { return 0; }
    virtual int StartStorePurchase(const std::string& /*productId*/) { return 0; }
    virtual int SpareIntD(int, const std::string&, const std::string&) { return -1; }
    virtual void SpareVoidF(int /*value*/) {}
    virtual void EnterVideoChatRoom(const std::string& /*room*/, const std::string& /*target*/) {}
    virtual void LeaveVideoChatRoom(const std::string& /*room*/) {}
    virtual void HandleVideoChatUri() {}
    virtual int GetBoardAudioVolume(int /*kind*/) { return 100; }
    virtual int GetBoardMaxAudioVolume(int /*kind*/) { return 0; }
    virtual void SetBoardAudioVolume(int /*kind*/, int /*value*/) {}
    virtual void SpareVoidG(int, int, int) {}
    virtual void ShutdownClassBoard(bool /*reboot*/) {}
    virtual void SpareVoidH(int /*value*/) {}
    virtual void PlayBeeSound() {}
    virtual std::string GetWifiInfo() { return "{}"; }
    virtual int ShopLogin() { return 0; }
    virtual int ShopLogout() { return 0; }
    virtual int ShopOpenTrade(const std::string& /*parameters*/) { return 0; }
    virtual void SpareVoidI(int, int, const std::string&, int, int) {}
    virtual int SetBoardFaceUse() { return 0; }
    virtual void OpenFaceRecognise(int /*value*/) {}
    virtual void CloseFaceRecognise() {}
    virtual int SpareZeroE(int /*value*/) { return 0; }
    virtual int SpareZeroF(int /*value*/) { return 0; }
    virtual int SpareZeroG() { return 0; }
    // The page's opening block for the pen library of that kind.
    virtual bool OpenDigitalPen(int /*kind*/, const void* /*block*/, int /*length*/) { return false; }
    // -1 without a pen.
    virtual int QueryDigitalPen() { return -1; }
    virtual bool CloseDigitalPen() { return false; }
    virtual void DigitalPenCommandD(const std::string& /*penSerial*/) {}
    virtual void DigitalPenCommandC(const std::string& /*penSerial*/) {}
    virtual void DigitalPenCommandB(const std::string& /*penSerial*/) {}
    virtual void DigitalPenCommandA(const std::string& /*penSerial*/) {}
    virtual void DigitalPenExtraA() {}
    virtual void DigitalPenExtraB() {}
    virtual void DigitalPenExtraC(const std::string& /*deviceAddress*/) {}
    virtual void DigitalPenExtraD(const std::string& /*deviceAddress*/) {}
    virtual void SpareVoidJ(int, int) {}
    virtual std::string SpareTextA(int /*value*/) { return std::string(); }
    virtual void SpareVoidK(int /*value*/) {}
    virtual void SpareVoidL(int /*value*/) {}
    virtual void SpareVoidM() {}
    virtual void SpareVoidN(int /*value*/) {}
    virtual void SpareVoidO(int, int, int, int) {}
    virtual void SpareVoidP(int /*value*/) {}
    virtual void SetAppFlag(unsigned char /*flag*/) {}
    // Offline reading aloud for pages. Each takes a JSON text and answers a request id whose outcome
    // ({"code", "msg"}) comes later as a return buffer of kind 4400, -1 when it failed at once, or 0 where
    // the host reads nothing aloud.
    virtual int speechSynthesizerInit(const std::string& /*json*/) { return 0; }
    virtual int speechSynthesizerSetSetting(const std::string& /*json*/) { return 0; }
    virtual int speechSynthesizerSpeek(const std::string& /*json*/) { return 0; }
    virtual int speechSynthesizerClose(const std::string& /*json*/) { return 0; }

    // The desktop host's own operations, after the shared table.
    // The device identifier and serial that ad requests carry, the same on every installation.
    virtual std::string GetFixedDeviceId() { return std::string(); }
    virtual std::string GetFixedDeviceSerial() { return std::string(); }
    // Opens the screen-copy tool; its request id, -1 when the tool cannot be opened.
    virtual int StartScreenSnapshot(float /*setting*/, bool /*ownedByMainWindow*/) { return -1; }
    virtual int ChooseFolder() { return 0; }
    // Asks for a folder, starting in startFolder ("" for the system's choice); false when cancelled.
    virtual bool ChooseFolderFrom(const std::string& /*title*/, const std::string& /*startFolder*/,
                                  std::string* /*chosen*/) {
        return false;
    }
    // Shows the file selected in the desktop's file manager.
    virtual bool ShowInFileManager(const std::string& /*path*/) { return false; }
    // Offers the file on the clipboard for pasting in the file manager.
    virtual bool CopyFileToClipboard(const std::string& /*path*/) { return false; }
    virtual int SaveFileDialog(const std::string& /*extensions*/, const std::string& /*defaultName*/,
                               const std::string& /*defaultExtension*/) {
        return 0;
    }
    virtual bool SetAutoStart(bool /*machineWide*/, const std::string& /*valueName*/,
                              const std::string& /*commandLine*/) {
        return false;
    }
    virtual bool IsAutoStart(bool /*machineWide*/, const std::string& /*valueName*/,
                             const std::string& /*commandLine*/) {
        return false;
    }
    virtual bool RemoveAutoStart(bool /*machineWide*/, const std::string& /*valueName*/) { return false; }
    // Reads the JSON task list and replaces the launcher's user tasks with it.
    virtual bool SetJumpListTasks(const char* jsonText) { return ::SetJumpListTasks(jsonText); }

    // Facilities of this desktop build that the shared table has no place for.
    // A modal question with Yes and No (No the default); false for No and where nothing can ask.
    virtual bool AskYesNo(const std::string& /*caption*/, const std::string& /*text*/) { return false; }
    // The mouse position in the client area of the engine's window, Y counted from the top.
    virtual cocos2d::CCPoint GetCursorClientPosition() { return cocos2d::CCPoint(0, 0); }
    // True while a system file or folder dialog runs; the flag lives as long as this object.
    virtual const bool* GetModalDialogFlag() { return nullptr; }
    // A save dialog as the caller describes it (the desktop tools fill in their own); the working folder
    // is the same afterwards. False when cancelled or no dialog could be shown.
    virtual bool SaveDialogKeepDir(const os::FileDialog::Request& /*description*/, std::string* /*path*/) {
        return false;
    }
    // The same for an open or a save dialog, as the request's kind says.
    virtual bool FileDialogKeepDir(const os::FileDialog::Request& /*description*/, std::string* /*path*/) {
        return false;
    }
    // The open dialog for one file of the extensions (".jpg;.png"), starting in the folder remembered under
    // folderKey and remembering the chosen one; false when cancelled or no dialog could be shown.
    virtual bool ShowOpenFileDialog(const char* /*folderKey*/, const std::string& /*extensions*/,
                                    std::string* /*path*/) {
        return false;
    }
    // Shares to the three social targets: 1 shared, 0 not (as on every desktop, which has none of them).
    virtual int ShareToQQ(const vqPageShare& /*share*/) { return 0; }
    virtual int ShareToWeChat(const vqPageShare& /*share*/) { return 0; }
    virtual int ShareToWeibo(const vqPageShare& /*share*/) { return 0; }
    // Shares a picture (a local path) with a title and a description to the messenger, destination 0 a
    // chat and 1 the moments; the platform may write an answer text. 1 shared, 0 not (as on every desktop),
    // -2 not offered, other negatives not installed.
    virtual int ShareToMessenger(int /*destination*/, int /*kind*/, std::string* /*answer*/, const char* /*title*/,
                                 const char* /*description*/, const char* /*picturePath*/) {
        return 0;
    }
    // The desktop's work area (the screen less its task bars).
    virtual cocos2d::CCSize GetWorkAreaSize() { return cocos2d::CCSize(); }
    virtual void ResizeGLView(bool /*maximised*/, int /*width*/, int /*height*/) {}
    // Moves the main window's top left to the screen point, its size kept, inside the work area.
    virtual void MoveMainWindow(int /*x*/, int /*y*/) {}
    // True when the engine's view is exactly as large as the work area.
    virtual bool IsViewFillingWorkArea() { return false; }
    virtual void SetMainWindowTopMost(bool /*topMost*/) {}
    // Shows the main window when hidden, restores it when minimised and makes it the foreground window.
    virtual void BringMainWindowToFront() {}
    virtual void SetScreenSaver(int /*mode*/) {}
    // Asked when the user closes the main window; true lets it close.
    virtual bool ShowShellConfirm() { return true; }
    // The tray: a balloon (title, text; tip becomes the tray icon's tip) and hiding the main window in it.
    // False where the desktop has no tray.
    virtual bool ShowTrayBalloon(const std::string& /*title*/, const std::string& /*text*/,
                                 const std::string& /*tip*/) {
        return false;
    }
    virtual bool HideMainWindowToTray() { return false; }
    // Starts this program again with `args`; false when it could not be started.
    virtual bool RestartSelf(const std::vector<std::string>& /*args*/) { return false; }
    // A touch device that reports more than two touch points at once.
    virtual bool HasManyTouchPoints() { return false; }
    // Presses and releases a key of a presentation remote, named by its Windows virtual-key code (arrows,
    // Page Up and Down, Home, End, F5, Escape, Space, volume); false for any other key.
    virtual bool PressPresentationKey(int /*virtualKey*/) { return false; }
    // Replaces the launcher's user tasks; false when the list cannot be replaced.
    virtual bool ReplaceJumpListTasks(const std::vector<vqJumpListTask>& /*tasks*/) { return false; }
    // The storage permission is always granted on the desktop; the answer comes back through `answer`.
    virtual bool IsStorageGranted() { return true; }
    virtual void RequestStoragePermission(std::function<void(bool granted)> answer) { answer(true); }
    virtual bool IsBusy() { return false; }
    // The engine view's messages: wheel notches (modifiers, delta, x, y) scroll the registered scroll
    // views under the cursor; hot-key and key notices come as their kind. False: not consumed.
    virtual bool OnViewMessage(int /*kind*/, int /*delta*/, int /*x*/, int /*y*/) { return false; }
    // The scroll views that the mouse wheel and the page keys move.
    virtual void RegisterWheelScrollView(cocos2d::extension::CCScrollView* /*view*/, int /*priority*/) {}
    virtual void UnregisterWheelScrollView(cocos2d::extension::CCScrollView* /*view*/) {}
    // A disabled view takes neither touches nor the wheel; false for a view that is not registered.
    virtual bool EnableWheelScrollView(cocos2d::extension::CCScrollView* /*view*/, bool /*enable*/) {
        return false;
    }
    // The view takes the wheel even when it cannot scroll, after the views registered inside it.
    virtual void SetWheelScrollViewCatchAll(cocos2d::extension::CCScrollView* /*view*/) {}

private:
    int m_nextRequestId = 1;
    cocos2d::CCPoint m_viewOrigin{0, 0};
};

inline CPlatformInterface& GetPlatformInterface() {
    return vqServiceSlot<CPlatformInterface>::get();
}

// What the view's input hooks call on every input event.
inline void ResetPlatformIdleTimer() {
    GetPlatformInterface().ResetIdleTimer();
}
