#pragma once

#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <string>

class CLCBase;
class CURI;
class vqHttpResponse;
class vqMySetupAccountList;
class vqMySetupBanner;
class vqParentPhones;
class vqUpdatePackageDownload;

// The settings home, the "me" tab and the screen of app 14: the signed-in user's profile and a row for
// every personal page, kept or left out by the user's role and the payment switch. The system settings
// page opens from it; the download of the program's update package belongs to this page, so that it goes
// on when the system page is left and shows again when it is opened.
class vqMySetupHomeScene : public CEasyScene {
public:
    // The pages of the agreements, the notes and the account with its phone-number shield.
    class vqMySetupAgreementScene;
    class vqMySetupXuzhiScene;
    class vqMySetupAccountScene;
    class vqMdfPswScene;
    // The signed-in user's QR code.
    class MyQRcodeScene;
    // The banner of the area or school the user manages.
    class EditImageScene;
    // Binding the account to the outside messenger, and ending the binding.
    class WeixinBindScene;
    class WeixinUnBindScene;
    // The badges of the moments row and of the system row.
    class vqMomentReminderNode;
    class vqUpdateVersionReminderNode;
    // What a user without a phone for the closing's code can do.
    class OnHelpScene;

    static constexpr const char* kLayout = "ui/MySetup/my_homepage.json";
    static constexpr const char* kGlobalName = "mysetup_home";
    static constexpr int kPageAppId = 14;
    static constexpr int kMeTab = 3;

    // The page an app-14 request names by its "action" (the settings home without one); null, after
    // telling the user, when that page is not in this version.
    static cocos2d::CCScene* scene(CURI* params);
    static vqMySetupHomeScene* create();
    ~vqMySetupHomeScene() override;

    bool init() override;
    void onEnter() override;
    // The page is a home tab's root: back goes to the home page's tab.
    void keyBackClicked() override;
    // The client is in the foreground again: the update download left unfinished starts again.
    void resumeUpdateDownload();
    // The download of the program's update package this page keeps for the system page.
    vqUpdatePackageDownload* GetUpdateDownload() const { return m_pDownload; }
    // The personal banner "Image_7"; null when the layout has none.
    vqMySetupBanner* GetBanner() const { return m_pBanner; }
    // The list of the other saved accounts of the switch button; null without its row template.
    vqMySetupAccountList* GetAccountList() const { return m_pAccounts; }
    // A picked or taken picture is cropped to the banner's shape before it is uploaded.
    void GetClipSize(cocos2d::CCSize* out) override;
    float GetClipAspectRatio() override;
    bool SaveReturnedImage(int result, void* image, void* p2, void* asPng) override;
    void OnReturnFile(const char* path, int width, int height) override;

    bool OnRowClicked(int id, void* p1, void* p2, void* userData);
    void onUnreadCount(int status, vqHttpResponse* response, void* userData);
    void onAuthorizCode(int status, vqHttpResponse* response, void* userData);
    void onTeacherAuthInfo(int status, vqHttpResponse* response, void* userData);
    void onDeviceList(int status, vqHttpResponse* response, void* userData);
    // Global event 1012: the unread messages of the message centre, in the second value.
    void OnUnreadMessages(int id, void* p1, void* p2, void* userData);
    // Global event 1003: the user's assets arrived.
    void OnAssetsLoaded(int id, void* p1, void* p2, void* userData);
    // Events 1000, 1001, 1002 (names and rank), 1005 (gifts, the count first) and 1007 (the sign-in
    // reward, the total second).
    void OnProfileEvent(int id, void* p1, void* p2, void* userData);
    bool OnTabButton(int id, void* p1, void* p2, void* userData);
    // The user's banner from the server's key-value store; the access report is asked after it.
    void onBannerValue(int result, void* userData, const char* text);
    void OnAccessReportReply(int status, vqHttpResponse* response, void* userData);
    // Global event 1061: the client is back in the foreground.
    void OnBackInForeground(int id, void* p1, void* p2, void* userData);
    // "Image_1" keeps the touches that land on it from the rows under it.
    void onSwallowedTouch(cocos2d::CCNode* node, int phase);
    bool OnEyeProtectionToggled(int id, void* p1, void* p2, void* userData);
    // The messenger row: the cancellation page for a bound account, else the binding page.
    void onWeixinClicked();
    // The banner's menu: a photo or a picture, cropped, or the layout's picture again.
    void onChangeBannerClicked();
    // The binding's result after a cancellation: the account counts as unbound whatever the answer.
    bool onWeixinUnbound(int id, void* p1, void* p2, void* userData);
    // "zhuxiao": the closing needs a phone for its code (a pupil's parent's, else the own mobile login
    // name); without one the help page opens.
    void onUnregisterClicked();
    // Push the page in a new scene; null, and nothing pushed, when it cannot be made.
    CEasyScene* openUnregisterPage();
    CEasyScene* openHelpPage();
    // The payment password row: the set page while none is set, else the change page.
    void onPayPasswordClicked();
    void onPayCodeState(int status, vqHttpResponse* response, void* userData);
    // The evaluate and report links of the platform, with the user's id; empty until the platform gave them.
    const std::string& GetEvaluateLink() const { return m_strEvaluateLink; }
    const std::string& GetReportLink() const { return m_strReportLink; }
    // Device lists that came after a newer request and were dropped.
    int GetDroppedDeviceLists() const { return m_latest.dropped[static_cast<int>(Ask::Devices)]; }

private:
    vqMySetupHomeScene() = default;
    void showProfile();
    void showProfileTexts();
    void showBalances();
    void buildPage();
    void stackRows();
    void requestCodesRow();
    void requestCertification();
    void requestDevices();
    void showNewVersionDot();
    void requestUnreadCount();
    void showUnreadBadge(int total);
    void openSystemSettings();
    void onTeacherAuthClicked();
    void onRefusalAnswered(int eventId, int buttonId, void* box, void* sender);
    bool usesRedFlowers();
    void readBanner();
    void requestAccessReport();
    void attachBadges();
    void swallowTouches();
    void openLink(const std::string& link, const char* caption);
    void showChildren();
    void updateWeixinRow();
    bool onWeixinBindingResult(int id, void* p1, void* p2, void* userData);
    void bindEyeProtection(CLCBase* scroll);
    cocos2d::CCScene* createRowScene(const char* name);

    vqUpdatePackageDownload* m_pDownload = nullptr;
    vqMySetupBanner* m_pBanner = nullptr;  // retained
    vqMySetupAccountList* m_pAccounts = nullptr;  // retained
    // The parents' phones of the closing's latest decision; each decision asks again.
    vqParentPhones* m_pParentPhones = nullptr;  // retained
    bool m_bEntered = false;
    // Every entry asks again; a slow reply to an earlier entry must not overwrite a newer one.
    enum class Ask { Devices, Certification, Unread, Count };
    struct LatestRequests {
        intptr_t numbers[static_cast<int>(Ask::Count)] = {};
        void* Next(Ask ask) { return reinterpret_cast<void*>(++numbers[static_cast<int>(ask)]); }
        bool IsLatest(Ask ask, void* userData) {
            const bool latest = reinterpret_cast<intptr_t>(userData) == numbers[static_cast<int>(ask)];
            dropped[static_cast<int>(ask)] += latest ? 0 : 1;
            return latest;
        }
        int dropped[static_cast<int>(Ask::Count)] = {};
    };
    LatestRequests m_latest;
    int m_nAuthState = 0;
    std::string m_strAuthReason;
    std::string m_strEvaluateLink;
    std::string m_strReportLink;
};
