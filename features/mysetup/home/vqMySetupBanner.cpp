#include "features/mysetup/home/vqMySetupBanner.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAvatarChooser.h"
#include "app/public/vqKeyValueStore.h"
#include "app/public/vqUploadBatchRun.h"
#include "engine/core/CCImage.h"
#include "runtime/CUploadTask.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/content/CLCImage.h"

#include <cctype>

using namespace cocos2d;

namespace {

constexpr vqAvatarChooser::Priorities kMenuPriorities{-10, -20};
constexpr float kClipShare = 0.8f;
constexpr size_t kMostWebAddressBytes = 8 * 1024;
constexpr const char* kUploadedPrefix = "imfile:";
constexpr size_t kContentHashDigits = 40;
constexpr size_t kMostExtensionChars = 5;

void showWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

bool isWebAddress(const std::string& value) {
    return value.size() <= kMostWebAddressBytes && (value.rfind("https://", 0) == 0 || value.rfind("http://", 0) == 0);
}

// "imfile:" and a content hash with a short extension, as an upload of this client names it.
bool isUploadedCopy(const std::string& value) {
    if (value.rfind(kUploadedPrefix, 0) != 0)
        return false;
    const std::string name = value.substr(std::char_traits<char>::length(kUploadedPrefix));
    const size_t dot = name.find('.');
    if (dot != kContentHashDigits || name.size() - dot - 1 == 0 || name.size() - dot - 1 > kMostExtensionChars)
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (i != dot && !(i < dot ? std::isxdigit(c) : std::isalnum(c)))
            return false;
    }
    return true;
}

std::string bannerKey() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return vqKeyValueStore::LobbyLogoKey(user ? static_cast<unsigned>(user->m_nUserID) : 0u, vqMySetupBanner::kIndex);
}

}  // namespace

vqMySetupBanner* vqMySetupBanner::create(CEasyScene* page, CLCImage* picture, int uploadAppId) {
    if (!page || !picture)
        return nullptr;
    auto* banner = new vqMySetupBanner();
    banner->m_pPage = page;
    banner->m_pPicture = picture;
    banner->m_nAppId = uploadAppId;
    banner->m_strDefault = picture->path;
    banner->autorelease();
    return banner;
}

vqMySetupBanner::~vqMySetupBanner() {
    drop();
    closeMenu();
}

bool vqMySetupBanner::IsShowable(const std::string& value) {
    return isWebAddress(value) || isUploadedCopy(value);
}

void vqMySetupBanner::OpenMenu() {
    if (m_pMenu)
        return;
    m_pMenu = vqAvatarChooser::Open(
        m_pPage, kMenuZOrder, kMenuPriorities, [this](vqAvatarChooser::Choice choice) { onChoice(choice); },
        "@mysetup_banner_reset");
    if (m_pMenu)
        m_pMenu->retain();
}

// The chooser has closed itself before it tells the choice.
void vqMySetupBanner::onChoice(int choice) {
    CC_SAFE_RELEASE_NULL(m_pMenu);
    if (choice == vqAvatarChooser::kClear)
        store("");
    else if (choice == vqAvatarChooser::kTakePhoto)
        m_pPage->OnTakePhotoClicked(nullptr, vqEvents::kClicked);
    else if (choice == vqAvatarChooser::kPickPicture)
        m_pPage->OnPickImageClicked(nullptr, vqEvents::kClicked);
}

void vqMySetupBanner::closeMenu() {
    if (!m_pMenu)
        return;
    m_pMenu->Close();
    CC_SAFE_RELEASE_NULL(m_pMenu);
}

CCSize vqMySetupBanner::ClipSize() const {
    const CCSize& size = m_pPicture->getContentSize();
    return CCSize(size.width * kClipShare, size.height * kClipShare);
}

float vqMySetupBanner::ClipAspectRatio() const {
    const CCSize& size = m_pPicture->getContentSize();
    return size.height > 0 ? size.width / size.height : 1.0f;
}

bool vqMySetupBanner::SavePicked(void* image) {
    auto* picture = static_cast<CCImage*>(image);
    const std::string path = GetAppFolderServices().MakeTempName(".jpg");
    return picture && !path.empty() && picture->saveToFile(path.c_str()) && UploadFile(path);
}

// Other clients read the value: it names the copy in the client's store, never a local path.
bool vqMySetupBanner::UploadFile(const std::string& path) {
    std::string name;
    int size = 0;
    if (path.empty() || !GetAppFolderServices().DupFileToDownloadDir(path, &name, &size, "imfile", false)) {
        tellFailed();
        return false;
    }
    return upload(vqUploadBatchRun::CopiedFileReference(name));
}

bool vqMySetupBanner::upload(const std::string& reference) {
    drop();
    CUploadTask* task = CUploadTask::create();
    if (!task || !task->Init(reference.c_str(), m_nAppId, 0, "", 1, 0, 0)) {
        tellFailed();
        return false;
    }
    task->retain();
    m_pTask = task;
    m_strUploaded = reference;
    task->SetHandler(this, event_selector(vqMySetupBanner::onTaskEvent), nullptr);
    // A start that fails may have reported it already, which dropped the task.
    if (!task->Start() && m_pTask == task) {
        drop();
        tellFailed();
        return false;
    }
    showWaiting();
    return true;
}

bool vqMySetupBanner::onTaskEvent(int id, void*, void* task, void*) {
    if (task != m_pTask || (id != CBackgroundTask::kDone && id != CBackgroundTask::kFailed))
        return true;
    drop();
    if (id == CBackgroundTask::kFailed) {
        GetDialogServices().HideWaitingBox();
        tellFailed();
        return true;
    }
    store(m_strUploaded);
    return true;
}

void vqMySetupBanner::store(const std::string& value) {
    m_strPending = value;
    showWaiting();
    if (!GetApiServerServices().PutServerValue(
            bannerKey().c_str(), value.c_str(), this,
            static_cast<vqApiServerServices::SEL_ServerValue>(&vqMySetupBanner::onValueStored), nullptr))
        onValueStored(-1, nullptr, nullptr);
}

// A refused or failed write keeps the banner the server still holds on screen.
void vqMySetupBanner::onValueStored(int result, void*, const char*) {
    GetDialogServices().HideWaitingBox();
    if (result != 0) {
        tellFailed();
        return;
    }
    if (m_strPending.empty())
        m_pPicture->SetImageFile(m_strDefault.c_str());
    else
        m_pPicture->SetImageURL(m_strPending.c_str());
}

void vqMySetupBanner::tellFailed() {
    GetDialogServices().ShowMsgBox("@msg_mysetup_upload_toppic_false", nullptr, kMsgBoxFailIcon, nullptr, nullptr);
}

void vqMySetupBanner::drop() {
    if (!m_pTask)
        return;
    CUploadTask* task = m_pTask;
    m_pTask = nullptr;
    task->SetHandler(nullptr, nullptr, nullptr);
    task->Cancel();
    task->release();
}
