#pragma once

#include "runtime/CPlatformInterface.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vqtest {

// Stands in for the platform services: records what the application object and the screens ask of them,
// answers the device, network, pointer, permission and folder questions from its fields, records the
// launcher tasks it is given and holds a storage permission request until the test answers it. It never
// answers "ready" by itself: the test calls OnPlatformReady, as the platform's return buffer of type 41 does.
class RecordingPlatform : public CPlatformInterface {
public:
    std::string GetLaunchOptions() override { return launchOptions; }
    void FinishLaunchCheck() override { ++readyCalls; }
    std::string GetDiskSerial() override { return serial; }
    int GetNetworkType() override { return networkType; }
    bool IsMobileNetwork() override { return mobile; }
    bool IsViewFillingWorkArea() override { return viewFillsWorkArea; }
    cocos2d::CCSize GetWorkAreaSize() override { return workAreaSize; }
    void ResizeGLView(bool maximised, int width, int height) override { resizes.push_back({maximised, width, height}); }
    bool IsLiveStreamerRunning(int) override { return liveStreamerRunning; }
    cocos2d::CCPoint GetCursorClientPosition() override { return cursor; }
    bool SetScreenOrientation(int angle) override;
    bool NotifyBrowserApp() override {
        ++browserNotifies;
        return false;
    }
    bool PreloadBrowserApp() override {
        ++browserPreloadAsks;
        return browserPreloaded;
    }
    bool IsStorageGranted() override { return granted; }
    void RequestStoragePermission(std::function<void(bool)> answer) override;
    bool RestartSelf(const std::vector<std::string>& args) override;
    bool ReplaceJumpListTasks(const std::vector<vqJumpListTask>& given) override;
    void SetScreenSaver(int mode) override { screenSaver = mode; }
    std::string GetDeviceInfoText() override { return deviceInfoText; }
    bool SetClassBoardInfo(const std::string& json) override {
        classBoardInfos.push_back(json);
        return true;
    }
    bool IsIdleLongerThan(int seconds) override { return idleSeconds > seconds; }
    bool ChooseSaveFolder(std::string* folder) override {
        ++folderAsks;
        *folder = saveFolder;
        return !saveFolder.empty();
    }
    int SaveDocumentAs(const std::string& name, const void* bytes, int size, std::string*,
                       std::string* path) override {
        saveNames.push_back(name);
        savedDocuments.push_back(
            bytes && size > 0 ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(size)) : "");
        if (path)
            *path = savePath;
        return savePath.empty() ? 0 : 1;
    }
    bool OpenDocument(const std::string& path) override {
        opened.push_back(path);
        return opensDocuments;
    }
    bool OpenExportedPage(const std::string& folder, const std::string& page) override {
        openedPages.push_back({folder, page});
        return opensDocuments;
    }
    bool SetBusy() override {
        busy = true;
        return true;
    }
    void StopMedia() override { ++mediaStops; }
    void StopScreenCapture() override { ++screenCaptureStops; }
    bool PlayMedia(cocos2d::CCNode*, const std::string& url, float, float, const std::string&, float) override {
        played.push_back(url);
        return true;
    }
    bool IsMediaPlaying(const char*) override { return mediaPlaying; }
    bool CanVibrate() override { return vibrates; }
    int Vibrate() override { return ++vibrations; }
    bool ClearBusy() override {
        busy = false;
        return true;
    }
    bool ShowShellConfirm() override;
    bool AskYesNo(const std::string& caption, const std::string& text) override {
        questions.push_back(caption + ": " + text);
        return allowClose;
    }
    int64_t ResetIdleTimer() override {
        ++idleResets;
        idleSeconds = 0;
        return 0;
    }
    int SetBoardFaceUse() override {
        ++boardFaceUses;
        return 0;
    }
    const bool* GetModalDialogFlag() override { return &modalDialog; }
    bool OnViewMessage(int kind, int delta, int x, int y) override;
    void OnAppFirstShown() override { ++firstShown; }
    bool ShowTrayBalloon(const std::string& title, const std::string& text, const std::string& tip) override {
        balloons.push_back({title, text, tip});
        return true;
    }
    bool HideMainWindowToTray() override {
        ++trayHides;
        return hasTray;
    }
    bool OpenUrlInBrowser(const std::string& url) override {
        browserUrls.push_back(url);
        return opensBrowser;
    }
    bool LaunchCompanionApp(const std::string& uri) override {
        launchedApps.push_back(uri);
        return launchesApps;
    }
    // The scanner answers under the id it was opened with.
    int OpenQRScanner() override {
        scannerIds.push_back(GetNextRequestId());
        return TakeRequestId();
    }
    bool ShellOpen(const std::string& path) override {
        shellOpened.push_back(path);
        return shellOpens;
    }
    std::string GetDeviceId() override { return deviceId; }
    int ShareToMessenger(int destination, int kind, std::string*, const char* title, const char* description,
                         const char* picturePath) override {
        messengerShares.push_back(std::to_string(destination) + " " + std::to_string(kind) + " " + (title ? title : "") +
                                  " | " + (description ? description : "") + " | " + (picturePath ? picturePath : ""));
        return messengerAnswer;
    }
    bool CopyTextToClipboard(const std::string& text) override {
        clipboard.push_back(text);
        return true;
    }
    std::string PasteFromClipboard() override { return pasteText; }
    void HandleVideoChatUri() override { ++videoChats; }
    bool OpenCustomerService(int userId, const std::string& serviceUrl, const std::string& logoUrl,
                             const std::string& title, const std::string&, const std::string&) override {
        customerServices.push_back(std::to_string(userId) + " " + serviceUrl + " " + logoUrl + " " + title);
        return true;
    }
    bool ExitToSystem() override {
        ++exits;
        return false;
    }
    int GetAppVersion(const std::string& uri) override {
        auto found = installedVersions.find(uri);
        return found == installedVersions.end() ? -1 : found->second;
    }
    void ReportStatEvent(const std::string& name, const std::string& json, int value) override {
        statEvents.push_back(name + " " + json + " " + std::to_string(value));
    }
    void BringMainWindowToFront() override { ++broughtToFront; }
    int ShowMessageBox(const std::string& description) override;
    int SetMessageBoxPercent(int boxId, int percent) override;
    bool CloseMessageBox(int boxId) override;
    std::map<std::string, bool> RequestPermissions(const std::vector<std::string>& names) override;
    void CheckAuthPermission(int authName, const std::vector<std::string>& keys) override {
        permissionAsks.push_back({authName, keys});
    }
    bool IsLocationServiceOn() override { return locationServiceOn; }
    void OpenLocationSettings() override { settingsOpened.push_back("location"); }
    void OpenPermissionSettings(int) override { settingsOpened.push_back("app"); }
    bool ChooseFolderFrom(const std::string& title, const std::string& startFolder,
                          std::string* chosen) override;
    // Both answer the front of dialogAnswers (empty: cancelled) and record the request.
    bool SaveDialogKeepDir(const os::FileDialog::Request& description, std::string* path) override {
        os::FileDialog::Request request = description;
        request.kind = os::FileDialog::Kind::SaveFile;
        return FileDialogKeepDir(request, path);
    }
    bool FileDialogKeepDir(const os::FileDialog::Request& description, std::string* path) override;
    bool ShowInFileManager(const std::string& path) override {
        shownInFileManager.push_back(path);
        return true;
    }
    bool CopyFileToClipboard(const std::string& path) override {
        copiedFiles.push_back(path);
        return true;
    }
    int SaveImageAs(const std::string& path, std::string* message) override;
    bool OnThumbnailVisit(int pictureId) override {
        thumbnailVisits.push_back(pictureId);
        return true;
    }
    bool WillPictureArrive(int) override { return picturesArrive; }
    std::string GetResourcePath(int, int) override { return resourcePath; }
    void RegisterWheelScrollView(cocos2d::extension::CCScrollView* view, int kind) override;
    void UnregisterWheelScrollView(cocos2d::extension::CCScrollView* view) override;

    std::string launchOptions;
    struct OpenedPage {
        std::string folder;
        std::string page;
    };
    std::vector<OpenedPage> openedPages;
    std::string serial = "serial-1";
    int networkType = 0;
    bool mobile = false;
    bool viewFillsWorkArea = false;
    cocos2d::CCSize workAreaSize;
    struct Resize {
        bool maximised;
        int width, height;
        bool operator==(const Resize&) const = default;
    };
    // Every main-window resize asked for, in order.
    std::vector<Resize> resizes;
    bool liveStreamerRunning = false;
    cocos2d::CCPoint cursor{0, 0};
    bool granted = true;
    bool allowClose = false;  // the answer to the close question
    int readyCalls = 0;
    int browserNotifies = 0;
    int browserPreloadAsks = 0;
    bool browserPreloaded = true;
    int broughtToFront = 0;
    int permissionRequests = 0;
    std::function<void(bool)> pendingAnswer;  // of the last storage permission request
    std::vector<int> angles;
    std::string deviceInfoText;
    std::vector<std::string> classBoardInfos;
    // Seconds since the user's last input.
    int idleSeconds = 0;
    std::vector<std::vector<std::string>> restarts;
    std::vector<std::string> questions;  // "caption: text" of each Yes/No question
    std::vector<vqJumpListTask> tasks;  // the last launcher task list given
    int published = 0;                  // how many task lists were given
    int screenSaver = -1;
    bool busy = false;
    int mediaStops = 0;
    int screenCaptureStops = 0;
    std::vector<std::string> played;  // the files PlayMedia was given
    bool mediaPlaying = false;
    bool vibrates = false;
    int boardFaceUses = 0;
    int vibrations = 0;
    std::string saveFolder;  // empty: the user cancels the folder question
    int folderAsks = 0;
    std::string savePath;  // empty: the user cancels the save dialog
    std::vector<std::string> saveNames;  // the names each save dialog offered
    std::vector<std::string> savedDocuments;  // the bytes each save dialog was given
    std::vector<std::string> opened;
    bool opensDocuments = true;
    int closeQuestions = 0;
    int idleResets = 0;
    bool modalDialog = false;
    std::vector<int> wheelDeltas;
    int firstShown = 0;
    std::vector<std::vector<std::string>> balloons;  // title, text and tip of each
    int trayHides = 0;
    // Whether hiding to the tray works; without a tray the window is minimised instead.
    bool hasTray = true;
    std::vector<std::string> browserUrls;
    bool opensBrowser = true;
    std::vector<std::string> launchedApps;
    bool launchesApps = false;
    std::vector<std::string> shellOpened;
    std::vector<int> scannerIds;
    // False: the desktop has no program that opens what ShellOpen is given.
    bool shellOpens = true;
    std::vector<std::string> clipboard;
    // "destination kind title | description | picture" of each messenger share, answered with messengerAnswer.
    std::vector<std::string> messengerShares;
    int messengerAnswer = 0;
    std::string pasteText;  // what a paste gets
    std::string deviceId;
    int videoChats = 0;
    std::vector<std::string> customerServices;  // "user address logo title"
    int exits = 0;
    // Message boxes: the next one gets nextBoxId (-1: none can be shown).
    int nextBoxId = 1;
    std::vector<std::string> boxes;  // descriptions, in the order shown
    std::vector<int> openBoxes;
    std::vector<int> percents;
    std::map<std::string, int> installedVersions;  // companion URI -> version
    std::vector<std::string> statEvents;           // "name json value"
    // Permissions: RequestPermissions grants those named here and refuses the rest; questions are kept.
    struct PermissionAsk {
        int authName;
        std::vector<std::string> names;
    };
    std::set<std::string> grantedPermissions;
    std::vector<PermissionAsk> permissionAsks;
    bool locationServiceOn = true;
    std::vector<std::string> settingsOpened;  // "location" or "app"
    // Files: the folder question answers chosenFolder (empty: the user cancels).
    std::string chosenFolder;
    std::vector<std::string> folderChoices;  // "title|start folder" of each question
    std::vector<os::FileDialog::Request> dialogRequests;
    std::vector<std::string> dialogAnswers;
    std::vector<std::string> shownInFileManager;
    std::vector<std::string> copiedFiles;
    std::vector<std::string> savedImages;
    std::string saveImageMessage;  // what the save dialog answers, for the toast
    int saveImageAnswer = 1;       // 0: the user cancels, -1: saving failed
    // Pictures: the tiles reported gone from the view, and whether a picture's download is on its way.
    std::vector<int> thumbnailVisits;
    bool picturesArrive = false;
    std::string resourcePath;  // where a picture that arrived lies
    // The scroll views taking the mouse wheel.
    std::vector<std::string> wheelCalls;  // "register <kind>" or "unregister"
    std::map<cocos2d::extension::CCScrollView*, int> wheelViews;  // registered views and their kinds
};

}  // namespace vqtest
