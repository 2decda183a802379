/*
 * Lets the user replace or reset the banner picture and keeps the screen in step with the server's
 * value. A choice in the menu either stores an empty value or sends the page to fetch a picture,
 * which comes back through SavePicked or UploadFile. The upload's end leads to store, and store's
 * answer to onValueStored, where the picture changes. m_strUploaded and m_strPending carry the
 * value from one step to the next.
 */
#include "features/mysetup/home/vqMySetupBanner.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAvatarChooser.h"
#include "app/public/vqKeyValueStore.h"
#include "engine/core/ui/Widget.h"
#include "features/mysetup/home/vqMySetupPictureUpload.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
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
    // Without a dot find gives npos, which fails the first test and keeps the subtractions from
    // wrapping. For 40 digits and ".jpg" the size is 44, so the extension has 44 - 40 - 1 = 3
    // characters.
    if (dot != kContentHashDigits || name.size() - dot - 1 == 0 || name.size() - dot - 1 > kMostExtensionChars)
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        // The ctype functions are undefined for negative values, which a plain char may hold.
        const auto c = static_cast<unsigned char>(name[i]);
        // A slash or a second dot fails here, so an accepted name is one plain file name.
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
    banner->m_pUpload =
        vqMySetupPictureUpload::create(uploadAppId, [banner](bool uploaded) { banner->onUploaded(uploaded); });
    banner->m_pUpload->retain();
    // Read before the page asks for the stored banner, so this is the layout's own picture, which
    // a reset brings back.
    banner->m_strDefault = picture->path;
    banner->autorelease();
    return banner;
}

vqMySetupBanner::~vqMySetupBanner() {
    // The menu's callback points to this object, so an open menu must not outlive it.
    closeMenu();
    CC_SAFE_RELEASE(m_pUpload);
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
    // A null menu lets OpenMenu open the next one. A choice other than the three below ends here.
    CC_SAFE_RELEASE_NULL(m_pMenu);
    if (choice == vqAvatarChooser::kClear)
        store("");
    else if (choice == vqAvatarChooser::kTakePhoto)
        m_pPage->OnTakePhotoClicked(nullptr, ui::TOUCH_EVENT_ENDED);
    else if (choice == vqAvatarChooser::kPickPicture)
        m_pPage->OnPickFileStorageClicked(nullptr, ui::TOUCH_EVENT_ENDED);
}

void vqMySetupBanner::closeMenu() {
    if (!m_pMenu)
        return;
    m_pMenu->Close();
    CC_SAFE_RELEASE_NULL(m_pMenu);
}

// A picture of 500 by 200 gives a clip of 400 by 160.
CCSize vqMySetupBanner::ClipSize() const {
    const CCSize& size = m_pPicture->getContentSize();
    return CCSize(size.width * kClipShare, size.height * kClipShare);
}

// Uses the full picture, as the clip's share cancels out: 500 by 200 and 400 by 160 both give 2.5.
// A picture without height counts as square.
float vqMySetupBanner::ClipAspectRatio() const {
    const CCSize& size = m_pPicture->getContentSize();
    return size.height > 0 ? size.width / size.height : 1.0f;
}

bool vqMySetupBanner::SavePicked(void* image) {
    // An empty path means the crop was not saved; the result is then false and no upload is tried.
    const std::string path = vqMySetupPictureUpload::SaveCropped(image);
    return !path.empty() && UploadFile(path);
}

bool vqMySetupBanner::UploadFile(const std::string& path) {
    const std::string reference = vqMySetupPictureUpload::CopyForUpload(path);
    // Set first: an upload may end within its start.
    m_strUploaded = reference;
    if (reference.empty() || !m_pUpload->Start(reference)) {
        tellFailed();
        return false;
    }
    return true;
}

void vqMySetupBanner::onUploaded(bool uploaded) {
    if (uploaded)
        store(m_strUploaded);
    else
        tellFailed();
}

void vqMySetupBanner::store(const std::string& value) {
    m_strPending = value;
    showWaiting();
    // A write that does not start goes to the same handler as a failure, which takes the waiting
    // box away and tells the user.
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
    // The empty value stands for the reset.
    if (m_strPending.empty())
        m_pPicture->SetImageFile(m_strDefault.c_str());
    else
        m_pPicture->SetImageURL(m_strPending.c_str());
}

void vqMySetupBanner::tellFailed() {
    GetDialogServices().ShowMsgBox("@msg_mysetup_upload_toppic_false", nullptr, kMsgBoxFailIcon, nullptr, nullptr);
}

// Asks about the upload only; the write of its reference to the store comes after it.
bool vqMySetupBanner::IsUploading() const {
    return m_pUpload->IsRunning();
}
