// The start sequence of the application object and the launch states it moves through.
#include "app/AppDelegateBase.h"
#include "base/vqEdition.h"

#include "app/accounts/vqLoginTokenSeal.h"
#include "app/public/AppLaunchDelegate.h"
#include "runtime/vqEventIds.h"
#include "ui/scene/vqAdServices.h"
#include "app/public/vqApiSvr.h"
#include "app/services/vqAppObjectServices.h"
#include "app/services/vqTaskCenterEvent.h"
#include "app/start/vqCommandLine.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDownloadCache.h"
#include "runtime/vqUploadCache.h"
#include "app/start/vqStoragePermissionPrompt.h"
#include "app/public/vqUserDatabaseServices.h"
#include "base/vqDateTime.h"
#include "base/vqDigest.h"
#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "os/CrashHandler.h"
#include "os/SingleInstance.h"
#include "os/UserFolders.h"
#include "runtime/vqDebugConsole.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqIds.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqTraceRedaction.h"
#include "runtime/vqWebViewServices.h"

#include <chrono>
#include <cstring>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int kDeviceKindDesktop = 2;
constexpr int kStorageTipsFlags = 16417;
constexpr int kButtonIdReadOnly = vqAnswers::kNext;
constexpr int kCommandKickedOut = 900;
constexpr int kCommandAskStorage = 901;
constexpr int kCommandScreenSaver = 902;
constexpr int kCommandPlatformNotice = 904;
// How long a second start waits for the running client to take its launch text.
constexpr std::chrono::milliseconds kHandOverTimeout{3000};

constexpr size_t kMaxResourceJsonBytes = 1 << 20;

std::unique_ptr<vqJson> readResourceJson(const char* name, bool* present) {
    std::vector<std::uint8_t> bytes;
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    *present = files->getFileBytes(files->fullPathForFilename(name), bytes);
    // A document of the program's own resources is small: anything larger is not one of them.
    if (!*present || bytes.size() > kMaxResourceJsonBytes)
        return nullptr;
    auto document = std::make_unique<vqJson>();
    std::string text(bytes.begin(), bytes.end());
    if (!document->parse(text.c_str()))
        return nullptr;
    return document;
}

bool makePrivateFolder(const std::string& path) {
    std::string error;
    if (os::UserFolders::create(path, &error))
        return true;
    CCLog("cannot create folder %s: %s", path.c_str(), error.c_str());
    return false;
}

}  // namespace

bool AppDelegateBase::applicationDidFinishLaunching() {
    SetLaunchState(kLaunchStateStarting);
    if (m_nAppId == 0) {
        CCLog("set appid please");
        return false;
    }
    if (!CreateFolderManager())
        return false;
    InstallCrashHandler();
    ChangeToExeDir();

    m_nDeviceKind = kDeviceKindDesktop;
    LoadTextTables();
    const rapidjson::Document* tables = vqGetTextTables();
    if (!tables || tables->HasParseError())
        CCLog("load settings.json failed");

    LoadShareSettings();
    m_windowShape.SetRotateAngle(m_pShareSettings->getChildInt("landscape", "rotateangle", 0));
    DisableDebugConsole();

    std::unique_ptr<vqJson> options = ReadLaunchOptions();
    m_pLaunchDelegate = CreateLaunchDelegate(options.get());
    if (!m_pLaunchDelegate) {
        CCLog("no launch mode for these launch options");
        return false;
    }
    m_pLaunchDelegate->retain();
    options.reset();

    m_pDirMng->SetLoginFolder(GetAppNameById(11));
    CCDirector* director = CCDirector::sharedDirector();
    director->setDelegate(this);

    if (!m_bMultipleInstances && !ApplySingleInstance())
        return false;

    CCEGLView* view = CCEGLView::sharedOpenGLView();
    if (!view)
        return false;
    m_windowShape.ApplyOrientation(view, true);
    if (!CreateMainWindow(view))
        return false;
    director->setOpenGLView(view);
    director->setAnimationInterval(1.0 / 60);
    // The window is the design until a screen loads its layout; the orientation may have turned it.
    const CCSize frame = view->getFrameSize();
    view->setDesignResolutionSize(frame.width, frame.height, kResolutionExactFit);
    m_windowShape.SetupDesignResolution(view);
    CCLogDetail("-----routine------  applicationDidFinishLaunching xxxxxx5555555555");
    m_pLaunchDelegate->ShowMainWindow(view);
    // The parent program has no switch for personalised adverts.
    if (!vqEdition::IsParent())
        m_bPersonalisedAd = m_pShareSettings->getBool("adPersonalRecommend", true);

    bool shown = m_pLaunchDelegate->ShowLaunchScene();
    SetLaunchState(kLaunchStateLocalDocuments);
    if (!shown)
        ContinueLaunch();
    CCLogDetail("-----routine------  applicationDidFinishLaunching xxxxxx6666666666");
    return true;
}

// A missing document gives every default. One that does not parse is moved aside first: the next save
// would otherwise replace what may still be mended by hand.
void AppDelegateBase::LoadShareSettings() {
    m_pShareSettings = std::make_unique<vqJson>();
    const std::string& path = m_pDirMng->GetShareSettingsFile();
    if (m_pShareSettings->loadFromFile(path.c_str())) {
        // A token an older version left in clear is sealed at once.
        if (vqLoginTokenSeal(GetProtector()).OpenToken(m_pShareSettings.get()))
            SaveShareSettings();
        return;
    }
    if (!vq_file_exists(path.c_str()))
        return;
    m_pShareSettings = std::make_unique<vqJson>();
    std::string aside = path + ".bad";
    bool kept = vq_rename(path.c_str(), aside.c_str());
    CCLog("ShareSettings.json does not parse; starting from the defaults%s",
          kept ? ", the old file kept as ShareSettings.json.bad" : "");
}

bool AppDelegateBase::CreateFolderManager() {
    m_pDirMng = std::make_unique<CDirMng>(os::UserFolders::dataRoot().string(), GetDataFolderName());
    if (!m_pDirMng->Init())
        return false;
    return makePrivateFolder(m_pDirMng->GetRoot()) && makePrivateFolder(m_pDirMng->GetShare());
}

// The report is named after the client version and the local start time, e.g. 274_2023_03_28_09_05_07.dmp,
// and kept in the data root: the program's own folder may not be writable.
void AppDelegateBase::InstallCrashHandler() {
    char date[kVqDateTextSize];
    vq_format_date_time(date, nullptr, true);
    std::string name = std::to_string(m_nClientVersion) + "_" + date;
    for (char& c : name) {
        if (c == ':' || c == ' ' || c == '-')
            c = '_';
    }
    std::string error;
    if (!os::CrashHandler::install(m_pDirMng->GetRoot() + name + ".dmp", &error))
        CCLog("crash reports are off: %s", error.c_str());
}

// A later start hands its launch text to the running client, which comes forward; this one ends.
bool AppDelegateBase::ApplySingleInstance() {
    std::filesystem::path folder = os::UserFolders::runtimeDir();
    os::SingleInstance::Claim claim = os::SingleInstance::claim(folder, GetAppIdentifier());
    if (claim.owner) {
        m_pSingleInstance = std::move(claim.owner);
        return true;
    }
    if (!claim.ownedElsewhere) {
        // Without a usable channel the client still runs; it only cannot hand over.
        CCLog("single instance unavailable: %s", claim.error.c_str());
        return true;
    }
    std::string text = vqGetLaunchText();
    if (text.empty())
        text = m_pLaunchDelegate->GetLaunchParam();
    os::SingleInstance::Request request;
    // A cut text could name something else: one that does not fit only brings the client forward.
    if (text.size() <= os::SingleInstance::kMaxText)
        request.text = text;
    else
        CCLog("launch text too long to hand over (%zu bytes)", text.size());
    os::SingleInstance::Outcome outcome =
        os::SingleInstance::send(folder, GetAppIdentifier(), request, kHandOverTimeout);
    CCLog("another client is running; launch text %s",
          outcome.delivery == os::SingleInstance::Delivery::Taken ? "handed over" : "not taken");
    return false;
}

bool AppDelegateBase::CreateMainWindow(CCEGLView* view) {
    int skin = 1;
    int scaleType = 0;
    if (!m_windowShape.IsLandscape()) {
        skin = m_pShareSettings->getChildInt("Skin", "CurSkinIndex", 0);
        scaleType = m_pShareSettings->getChildInt("Skin", "ScaleSkinType", 0);
    }
    // The application decides what closing does (quit, hide or ask). The view may outlive this object,
    // so the hook looks the application up instead of keeping a pointer to it; without one the platform
    // is asked.
    auto closeConfirm = [] {
        AppDelegateBase* app = GetAppDelegateBase();
        return app ? app->OnCloseRequest() : GetPlatformInterface().ShowShellConfirm();
    };
    bool created = view->createWindow(closeConfirm, skin, scaleType, 0);
    // Any input counts as activity for the platform's idle timer.
    view->setInputHook(ResetPlatformIdleTimer);
    view->setModalDialogFlag(GetPlatformInterface().GetModalDialogFlag());
    view->setWheelHandler([](int kind, int delta, int x, int y) {
        return GetPlatformInterface().OnViewMessage(kind, delta, x, y);
    });
    view->setWindowTitle(GetWindowTitle());
    CCLogDetail("-----routine------  applicationDidFinishLaunching xxxxxx44444444");
    return created;
}

void AppDelegateBase::ContinueLaunch() {
    if (m_nLaunchState == kLaunchStateLocalDocuments) {
        LoadLocalDocuments();
        SetLaunchState(kLaunchStateFirstRun);
    }
    if (m_nLaunchState == kLaunchStateFirstRun && !SettleFirstRunAndStorage())
        return;
    if (m_nLaunchState == kLaunchStatePlatformReady)
        GetPlatformInterface().FinishLaunchCheck();
    if (m_nLaunchState == kLaunchStateSettings)
        ApplyAppSettings();
    if (m_nLaunchState == kLaunchStateLaunchLogin)
        SetLaunchState(m_launchQuestions.StartLaunchLogin() ? kLaunchStateLoggingIn : kLaunchStateFinish);
    if (m_nLaunchState == kLaunchStateFinish) {
        SetLaunchState(kLaunchStateComplete);
        OnStartAppInteract();
    }
}

void AppDelegateBase::LoadLocalDocuments() {
    bool present = false;
    m_pAppMarket = readResourceJson("appmarket.json", &present);
    if (m_pAppMarket)
        m_pAppMarket->setInt("version", m_nClientVersion);
    m_pDynamicResources = readResourceJson("dynarsc.json", &present);
    if (present && !m_pDynamicResources)
        CCLog("can not load dynarsc.json");
    if (!m_pDynamicResources)
        m_pDynamicResources = std::make_unique<vqJson>();
    // The saved user is known before anything asks for a session.
    LoadLoginUserInfo();
}

// False while the launch waits for an answer elsewhere (the consent scene, the permission prompt).
bool AppDelegateBase::SettleFirstRunAndStorage() {
    if (m_bFirstRunInSystem) {
        bool firstRun = m_pShareSettings->getInt("firstruninsystem", 0) != m_nClientVersion;
        if (!firstRun) {
            m_bFirstRunInSystem = false;
        } else {
            // A consent screen stores the version when the user agrees; a refusal is never consent.
            if (m_launchQuestions.ShowsFirstRunConsent() && ShowFirstRunConsent())
                return false;
            SetFirstRunInSystem(false);
        }
    }
    bool askedThisVersion = m_pShareSettings->getInt("firstcheckpermission", 0) == m_nClientVersion;
    if (GetPlatformInterface().IsStorageGranted()) {
        SetStorageReadOnly(false);
        SetLaunchState(kLaunchStatePlatformReady);
        return true;
    }
    if (askedThisVersion) {
        SetStorageReadOnly(true);
        SetLaunchState(kLaunchStatePlatformReady);
        return true;
    }
    m_pShareSettings->setInt("firstcheckpermission", m_nClientVersion);
    SaveShareSettings();
    vqStoragePermissionPrompt::Run([] {
        if (AppDelegateBase* app = GetAppDelegateBase())
            app->AskStoragePermission();
    });
    return false;
}

// The consent screen continues the launch itself; false when there is none to show.
bool AppDelegateBase::ShowFirstRunConsent() {
    CCScene* consent = GetLoginServices().CreateFirstRunConsentScene();
    if (!consent) {
        CCLog("first-run consent is not available");
        return false;
    }
    SetGlobalParam("hasShowLoginTishi", GlobalParamInt(3));
    CCDirector::sharedDirector()->pushScene(consent);
    return true;
}

// The answer may come after this object is gone: it goes to whichever application object runs then.
void AppDelegateBase::AskStoragePermission() {
    GetPlatformInterface().RequestStoragePermission([](bool granted) {
        if (AppDelegateBase* app = GetAppDelegateBase())
            app->OnStoragePermissionAnswer(granted);
    });
}

// The same prompt once the client runs, asking the permission service for the storage and the phone
// state together.
void AppDelegateBase::ShowInitialAccessPrompt() {
    m_bInitialAccessPrompt = false;
    vqStoragePermissionPrompt::Run([] {
        GetWebViewServices().RequestPermission("initial_access", [](bool granted) {
            if (AppDelegateBase* app = GetAppDelegateBase())
                app->OnStoragePermissionAnswer(granted);
        });
    });
}

void AppDelegateBase::OnStoragePermissionAnswer(bool granted) {
    CCLog("-----routine------  onCheckAuthPermissionCallback 11111");
    if (m_nLaunchState != kLaunchStateFirstRun) {
        // Asked again while running: a grant lifts the read-only mode, nothing else moves.
        if (granted)
            SetStorageReadOnly(false);
        return;
    }
    if (!granted) {
        // The user decides: go on without writing to disk, or be asked again.
        GetDialogServices().ShowMsgBox("@storage_auth_permissiontips", nullptr, kStorageTipsFlags, this,
                                       msgbox_selector(AppDelegateBase::OnStorageTipsAnswer));
        return;
    }
    CCLog("-----routine------  onCheckAuthPermissionCallback 444");
    CCLog("vqfile_enableVqshellReadOnly(false)");
    SetStorageReadOnly(false);
    SetLaunchState(kLaunchStatePlatformReady);
    ContinueLaunch();
}

void AppDelegateBase::OnStorageTipsAnswer(int, int buttonId, void*, void*) {
    if (m_nLaunchState != kLaunchStateFirstRun)
        return;
    if (buttonId == kButtonIdReadOnly) {
        SetStorageReadOnly(true);
        SetLaunchState(kLaunchStatePlatformReady);
        ContinueLaunch();
    } else if (buttonId == vqAnswers::kOk) {
        // Asked for this version already: storage becomes read-only unless it was granted meanwhile.
        ContinueLaunch();
    }
}

bool AppDelegateBase::HandleLaunchCommand(int command, const char* data) {
    switch (command) {
        case kCommandKickedOut:
            Logout(true, false, false);
            ShowLoginScene(true, false, nullptr, nullptr, nullptr, false, nullptr);
            return true;
        case kCommandAskStorage:
            AskStoragePermission();
            return true;
        case kCommandScreenSaver:
            GetPlatformInterface().SetScreenSaver(0);
            return true;
        case kCommandPlatformNotice:
            return true;
        default:
            return m_pLaunchDelegate && m_pLaunchDelegate->HandleCommand(command, data);
    }
}

void AppDelegateBase::ApplyAppSettings() {
    CreateAppFolders();
    m_clientReports.LoadShareAnalysis(m_pDirMng->GetShareAnalysisFile());
    GetUserDatabaseServices().Open(m_pDirMng->GetShare() + "db/userlist.db");
    ReadSwitches();
    if (!CBackgroundThread::CreateBackgroundThread(std::make_unique<vqDownloadCache>(),
                                                   std::make_unique<vqUploadCache>()))
        CCLog("the background thread could not start: transfers will fail");

    std::string marketFile = m_pDirMng->GetShare() + "appmarket.json";
    if (m_pAppMarket)
        m_pAppMarket->saveToFile(marketFile.c_str());
    else
        vq_remove(marketFile.c_str());

    LoadDefaultLogos();
    SettleDeviceIdentity();
    StartFrameTick();
    m_serverEntries.Load(m_pShareSettings.get());
    CCLogDetail("%s", __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? "Intel order" : "Motor order");
    if (!ResetSession() || !PrepareStartServices())
        return;
    // The API client and the saved server addresses are ready before anything asks a server.
    GetApiSvr()->GetApiSocket();
    GetApiSvr()->LoadDnsCache(nullptr);
    ApplyNetSettings();
    vqTaskCenterEvent::Listen();
    StartServices();
}

void AppDelegateBase::CreateAppFolders() {
    for (const std::string& folder :
         {m_pDirMng->GetRoot(), m_pDirMng->GetShare(), m_pDirMng->GetDownload(), m_pDirMng->GetGroup(),
          m_pDirMng->GetAgreement(), m_pDirMng->GetLoginRoot(), m_pDirMng->GetData(), m_pDirMng->GetTmp()}) {
        if (!folder.empty())
            makePrivateFolder(folder);
    }
    vq_remove_dir((m_pDirMng->GetShare() + "app").c_str());
}

void AppDelegateBase::ReadSwitches() {
    vqJson& settings = *m_pShareSettings;
    int feeApp = settings.getInt("banfeeapp", -1);
    if (feeApp >= 0)
        m_bFeeApp = feeApp == 1;
    m_logs.SetFileLogOn(settings.getInt("enablelog", 0) != 0);
    m_nNetLog = settings.getInt("enablenetlog", 0);
    m_logs.SetFileLogMode(settings.getInt("enablefilelog", 0));
    m_bDownloadLog = settings.getInt("enabledownloadlog", 0) != 0;
    if (settings.getInt("enablenewim", 0) != 0)
        m_bNewIM = true;
    m_bDnsCache = settings.getChildInt("net", "enabledns", 1) != 0;
    m_strSignShowTitle = settings.getString("signshowtitle", "");
    if (m_pServices)
        m_pServices->ReadSettings(settings);
}

void AppDelegateBase::LoadDefaultLogos() {
    struct {
        const char* name;
        DefaultLogo* logo;
        const char* error;
    } logos[] = {
        {"default/userlogo", &m_defaultUserLogo, "\r\n m_strDefaultUserLogoMd5 = error"},
        {"default/grouplogo", &m_defaultGroupLogo, "\r\n m_strDefaultGroupLogoMd5 = error"},
    };
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    for (const auto& entry : logos) {
        DefaultLogo& logo = *entry.logo;
        logo.path = files->fullPathForFilename(entry.name);
        std::vector<std::uint8_t> bytes;
        char digest[41];
        if (files->getFileBytes(logo.path, bytes) && !bytes.empty() &&
            vq_sha1_hex(bytes.data(), static_cast<int>(bytes.size()), digest)) {
            logo.bytes.assign(bytes.begin(), bytes.end());
            logo.sha1 = digest;
        } else {
            CCLog("%s", entry.error);
        }
    }
}

void AppDelegateBase::SettleDeviceIdentity() {
    vqJson& settings = *m_pShareSettings;
    std::string stored = settings.getString("device_name", "");
    CCLogDetail("get uuid from getDeviceUUIDFromAnyWhere and m_pShareSettings = [%s]",
                vqLogSafe(stored).c_str());
    std::string serial = GetPlatformInterface().GetDiskSerial();
    bool write = false;
    if (!stored.empty()) {
        m_strDeviceName = stored;
        write = !serial.empty() && serial != stored;
        if (write)
            m_strDeviceName = serial;
    } else {
        m_strDeviceName = serial;
        if (m_strDeviceName.empty()) {
            std::string seed = MakeTimeHexString();
            char md5[33];
            m_strDeviceName = vq_md5_hex(seed.data(), static_cast<int>(seed.size()), md5);
            CCLog("gene uuid from CreateRandomString = [%s]", m_strDeviceName.c_str());
        }
        write = true;
    }
    if (write) {
        settings.setStdString("device_name", m_strDeviceName);
        settings.setInt("device_type", m_nDeviceKind);
        settings.setInt("new_device", 1);
    }
    bool newVersion = settings.getInt("version", 0) != m_nClientVersion;
    if (newVersion)
        settings.setInt("version", m_nClientVersion);
    if (write || newVersion)
        SaveShareSettings();
}

void AppDelegateBase::SetLaunchAdvertising(bool on) {
    m_bLaunchAd = on;
    // The platform hears once per run that the window is shown with launch advertising.
    bool adsUsed = !m_pLaunchDelegate || m_pLaunchDelegate->UsesLaunchAd();
    if (adsUsed && m_bLaunchAd && !m_bToldFirstShown) {
        m_bToldFirstShown = true;
        GetPlatformInterface().OnAppFirstShown();
    }
}

void AppDelegateBase::StartServices() {
    SetLaunchAdvertising(m_pShareSettings->getInt("enableLaunchAD", 0) == 1);
    bool adsUsed = !m_pLaunchDelegate || m_pLaunchDelegate->UsesLaunchAd();
    SetLaunchState(kLaunchStateServices);
    // The launch advert moves the launch on when it ends.
    if (adsUsed && GetAdServices().StartLaunch(m_bPersonalisedAd))
        return;
    SetLaunchState(kLaunchStateLaunchLogin);
    ContinueLaunch();
}

void AppDelegateBase::OnStartAppInteract() {
    // A classroom mode may open what comes next itself.
    if (m_launchQuestions.OnLaunchCompleted())
        return;
    m_startUris.TakeLaunchParam();
    if (m_startUris.ProcessStartUri(true)) {
        if (UsesAds())
            GetAdServices().NoteInteraction();
        return;
    }
    CCLogDetail("-----routine------  onStartAppInteract 11111");
    ShowLoginScene(false, true, nullptr, nullptr, nullptr, false, nullptr);
}
