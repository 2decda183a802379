#pragma once

#include "app/public/vqBannerInfo.h"
#include "app/public/vqHomePageActions.h"
#include "features/news/public/vqNewsVqzoLayout.h"
#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
}
class CAppInfo;
class CReminderObject;
class CTouchLayerColor;
class CLCBase;
class CLCLayout;
class CLCListView;
class CLCProgress;
class vqHttpResponse;
class vqAvatarChooser;
class vqNewAppCell;
class vqShellApp;
struct vqHomeCarouselItem;

// The root layer of home tab 0, the first screen after sign-in: one vertical list of the user card (for
// pupils with a second panel), the grid of the user's most used apps and the endless news of the
// platform's home column, over a bar of four tab buttons. UI thread only.
class vqHomePageScene : public CEasyScene, public vqHomePageActions, public vqNewsVqzoLayoutOwner {
public:
    static constexpr int kPageAppId = 11;
    static constexpr int kMaxGridApps = 11;
    static constexpr int kStudentRole = 1;
    static constexpr int kParentRole = 2;

    vqHomePageScene();
    ~vqHomePageScene() override;
    static vqHomePageScene* create();

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;
    void visit() override;
    bool GetStatusBarColor(int* argb, bool* flag) override;

    // The news rows.
    void RequestHomeColumn();
    void OnHomeColumnReply(int status, vqHttpResponse* response, void* userData);
    void LoadNextNewsPage();
    // A complete page with its rows appends them; any other answer ends the paging. The generation is the
    // list's at the time of the request: an answer for an older list only lets the next load run.
    bool OnNewsPage(int result, cocos2d::CCArray* rows, int generation) override;
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    void RebuildList();

    // The app grid.
    void ReloadAppGrid();
    void LayoutAppGrid(cocos2d::CCArray* apps);
    void OnAppTileTouch(cocos2d::CCNode* node, int phase);
    void OpenAllApps();
    // A tap on an app's tile here or on the all-apps screen.
    bool OpenAppFromTile(CAppInfo* info);

    // Opening an app of the grid: the server says whether it may open, then it opens or shows why not.
    void CheckAppRoute(CAppInfo* info);
    void OnAppRouteReply(int status, vqHttpResponse* response, void* userData);
    void LaunchApp(CAppInfo* info);
    int GetPendingAppId() const { return pendingAppId; }
    // A package or installer downloads on its tile (the client's own installer in a box with its
    // progress); a web app opens once its package has arrived.
    void StartAppDownload(int appId);
    void OnAppDownloadEvent(int appId, int state, int percent);
    void LaunchWhenInstalled(int appId);
    void OnInstalledCheck();
    // The client is too old for the app: the user may download the new client.
    void PromptNewShell();
    // The platform requires a newer client: download it or quit. Once per page.
    void ShowForcedUpdatePrompt();
    // The parent program's form: the grid is rebuilt, then an older program than its own app entry names
    // is offered the update, forced below the entry's minimum version; once per page.
    void CheckOwnUpdate();
    void PromptOwnUpdate(const CAppInfo& client, int installed);
    static int InstalledOwnVersion(const CAppInfo& client);
    void OnBlockedMessageClosed(int eventId, int buttonId, void* box, void* sender);
    void OnDownloadingPromptButton(int eventId, int buttonId, void* box, void* sender);
    void OnInstallPromptButton(int eventId, int buttonId, void* box, void* sender);
    void OnNewShellPromptButton(int eventId, int buttonId, void* box, void* sender);
    void OnSelfUpdateBoxButton(int eventId, int buttonId, void* box, void* sender);
    void OnInstallerSavedButton(int eventId, int buttonId, void* box, void* sender);

    // The platform's recommendations, asked for at every refresh of the user's data; false when nothing
    // was sent. The reply is only checked: this page shows no recommend list.
    bool RequestRecommendations() override;
    void OnRecommendReply(int status, vqHttpResponse* response, void* userData);
    // The result of the last reply; 1 until one arrives.
    int GetRecommendResult() const { return recommendResult; }
    // The role code the platform files recommendations under, and the request's path with the dates
    // (local, 31 days back to today) and, with a school and a zone of the user's home-page power, the zone.
    static int RecommendRole(int role);
    static std::string RecommendPath(int role, time_t now, int schoolId, int powerZone);

    // The prompt for a user without a class: armed when the friend list has been saved, checked then and
    // at every entry; false when none was shown.
    bool CheckNoClassPrompt(time_t now);
    // Once the friend list has been saved: the platform's notice to read, once per page (it holds the
    // no-class prompt back as if that had just been shown), then the no-class prompt's check.
    void OnFriendListSaved(time_t now);
    void OnNoClassPromptButton(int eventId, int buttonId, void* box, void* sender);
    bool IsNoClassPromptShown() const { return noClassPromptShown; }
    // The box asking for a new password when the platform demands one (the application object's flag,
    // cleared once shown); OK opens the password change of the user's kind.
    bool ShowForceChangePassword();
    void ResumeRestoredSession();
    // While the application object still has the device's first permissions to ask for, a light shade
    // over the page takes the user's first touch and asks for them.
    void CoverForFirstTouch();
    CTouchLayerColor* GetFirstTouchCover() const { return firstTouchCover; }
    void OnForceChangePasswordButton(int eventId, int buttonId, void* box, void* sender);

    // The banner carousel behind the user card: each banner shows 6 s, then the old picture fades out
    // over 2 s over the next one. Rebuilt from the user's main banner group.
    void RebuildCarousel();
    void RebuildCarousel(const vqBannerInfo::vqBannerGroupInfo* group);
    void ShowCarouselItem();
    int GetCarouselIndex() const { return carouselIndex; }
    size_t GetCarouselSize() const { return carouselItems.size(); }
    // The holder of the item at the index; null past the end.
    cocos2d::CCNode* GetCarouselHolder(size_t index) const;
    // The ad system's two slots of the home page join the cycle at the places their zones ask for, once
    // the page runs; an ad whose place is taken or never reached stays out.
    void onCreateADList();
    void AddCarouselAds();
    bool HasCarouselAd(int kind) const;
    void ArrangeCarousel();
    // The kind of the item at the index: 1 banner, 2 and 3 the two ad slots; 0 past the end.
    int GetCarouselKind(size_t index) const;

    // The user card.
    void RefreshCounters(int flags);
    void ResetCounterTexts();
    void RefreshLevel();
    void StyleLevelCaption(CLCBase* level);
    // Button taps (event 2001); the tab's number is the user data.
    bool OnTabButton(int id, void* p1, void* p2, void* userData);
    bool OnSwitchAccountButton(int id, void* p1, void* p2, void* userData);
    bool OnScanButton(int id, void* p1, void* p2, void* userData);
    // Counter tiles: the tile's flag is its tag.
    // The gold tile follows the commerce switch: tasks with their dot while it is on, gold coins otherwise.
    void UpdateGoldTile();
    void OnCounterTile(cocos2d::CCNode* node, int phase);
    void OnLevelTile(cocos2d::CCNode* node, int phase);
    // The red flowers (flag 2) or the sign-in (flag 8), where the user's school or family uses them.
    void OpenReward(int flag);
    // The gold tile while it shows tasks.
    void OpenTasks(vqShellApp& app);

    void OnGlobalEvent(int id, void* p1, void* p2, void* userData);

    // The avatar: the chooser over the running scene, then a photo or a stored picture cropped square,
    // written as JPEG no larger than the platform keeps and uploaded as the user's picture.
    void ShowAvatarChooser();
    vqAvatarChooser* GetAvatarChooser() const { return avatarChooser; }
    void GetClipSize(cocos2d::CCSize* out) override;
    float GetClipAspectRatio() override;
    bool SaveReturnedImage(int result, void* image, void*, void* asPng) override;
    void OnReturnFile(const char* path, int width, int height) override;
    void OnAvatarUploaded(int result, int userData);
    // The nickname's hidden tools: five taps, each less than 3 s after the one before, show the device's
    // identity and copy it to the clipboard; with the diagnostic log on, a press of 11 s asks for the
    // host that every web app is opened at.
    void OnNicknameTouch(cocos2d::CCNode* node, int phase);
    // The answer of that host's input box (event 2001 of the box).
    bool OnWebAppDomainEntered(int id, void* button, void* box, void* userData);

    // vqHomePageActions.
    void OpenChangeLogoPanel() override { ShowAvatarChooser(); }
    void ClearStartingFlag() override { launching = false; }
    // An app of the page is being started: further starts wait until the page is entered again.
    bool IsLaunching() const { return launching; }

    // The text a counter tile shows for an amount: up to 9999 as it is, then in ten-thousands ("W") with
    // one decimal below 1000 W.
    static std::string FormatAmount(int amount);

    CLCListView* GetListView() const { return listView; }
    CLCBase* GetSwitchAccountButton() const { return switchAccountButton; }
    cocos2d::CCNode* GetGridContainer() const;
    int GetGridColumns() const { return gridColumns; }
    int GetNewsPage() const { return newsPage; }
    bool IsNewsLoading() const { return newsLoading; }

private:
    bool IsStudent() const;
    void SetUpTabBar();
    bool SetUpList();
    void SetUpGap();
    bool SetUpGrid();
    void SetUpUserCard();
    void WireUserCard();
    void WireUserInfo(CLCBase* info);
    void OnUserInfoTouch(cocos2d::CCNode* node, int phase);
    void OnAvatarChoice(int choice);
    void CloseAvatarChooser();
    void ShowDeviceIdentity();
    void ShowWebAppDomainBox();
    void OnFirstTouch(cocos2d::CCNode* node, int phase);
    void WireHeaderButtons();
    void FillRows();
    void AppendRow(cocos2d::CCNode* row);
    void EndNewsPaging(bool appendSpacer);
    void ReloadList();
    CLCBase* CounterStrip();
    static void SetControlText(CLCBase* panel, const char* name, const std::string& text);
    void ListenToGlobalEvents();
    // The counter events; true when the id is one of them.
    bool OnCounterEvent(int id, void* p1, void* p2);
    void BuildBannerItems(const vqBannerInfo::vqBannerGroupInfo* group);
    void ClearCarousel();
    void StepCarousel(float dt);
    // How long the shown carousel item stays before the next one comes.
    float CarouselItemSeconds() const;
    // The loop may rest while the carousel shows a still picture: it is woken each frame while a picture
    // fades and otherwise when the next one is due.
    void ArmCarouselWake();
    void OnCarouselWake(float) {}
    void OnCarouselTouch(cocos2d::CCNode* node, int phase);
    cocos2d::CCNode* MakeTile(CAppInfo* info);
    // The grid's cell of the app; null when the grid shows none.
    vqNewAppCell* FindTileCell(int appId) const;
    static bool IsProgram(CAppInfo& info);
    void LaunchShellApp(CAppInfo& info);
    void LaunchProgram(CAppInfo& info);
    // Runs the launch URI; then the app counts as entered and its badge is reset.
    void RunAndCount(CAppInfo& info);
    void ShowDownloadingPrompt();
    void OnSelfUpdateEvent(int state, int percent);

    // Everything below is retained by the page and released with it.
    CLCListView* listView = nullptr;
    CLCBase* userCard = nullptr;
    CLCBase* studentPanel = nullptr;
    CLCLayout* gapTemplate = nullptr;
    CLCLayout* endSpacer = nullptr;
    CLCBase* gridContainer = nullptr;
    CLCBase* gridCellTemplate = nullptr;
    cocos2d::CCArray* gridTiles = nullptr;  // the tiles' vqNewAppCell controllers
    vqNewsVqzoLayout* newsLoader = nullptr;
    // Not retained: children of the card.
    CLCProgress* levelBar = nullptr;
    CLCBase* switchAccountButton = nullptr;
    CLCBase* scanButton = nullptr;

    // Counts the platform reported through global events; "-" shows until the first arrives.
    int flowerCount = 0;
    int starCount = 0;
    int signCount = 0;
    int msgCenterCount = 0;
    int taskCount = 0;
    // While the commerce switch is on the gold tile counts the user's tasks, with a dot.
    bool goldShowsTasks = false;
    CReminderObject* taskReminder = nullptr;  // retained while the gold tile shows tasks
    vqAvatarChooser* avatarChooser = nullptr;  // retained while open, on the running scene
    CTouchLayerColor* firstTouchCover = nullptr;  // a child while it waits
    // Milliseconds of the clock of the screens; 0: none yet.
    int64_t nicknamePressTime = 0;
    int64_t nicknameLastTap = 0;
    int nicknameTapCount = 0;

    // The carousel: items own their holders; the current and previous item point into the vector.
    CLCLayout* backgroundImage = nullptr;
    std::vector<vqHomeCarouselItem*> carouselItems;
    // Ads left out of the cycle: their holders stay, and they count as added.
    std::vector<vqHomeCarouselItem*> adsOutOfCycle;
    bool adListPending = true;
    vqHomeCarouselItem* currentItem = nullptr;
    vqHomeCarouselItem* previousItem = nullptr;
    std::string currentLink;
    std::string currentImage;
    int carouselIndex = -1;
    float showElapsed = 0;
    float fadeElapsed = 0;

    // The app last tapped, and whether a tile was tapped for it (the client's update prompts are not); its
    // cell is looked up again whenever needed, since the grid may have been laid out anew.
    int pendingAppId = 0;
    bool tilePending = false;
    bool launching = false;
    bool forcedUpdate = false;
    bool updatePromptShown = false;
    // The client's own installer downloads in a box of this page.
    bool downloadBoxShown = false;
    int installWaitAppId = 0;
    int recommendResult = 1;
    int64_t lastNoClassPrompt = 0;
    bool noClassCheckArmed = false;
    bool noClassPromptShown = false;
    bool noticeReadShown = false;
    int noClassPromptKind = 0;
    int gridColumns = 1;
    bool gridReloadPending = false;
    int newsPage = 0;
    bool newsLoading = false;
    // Counts the rebuilds of the list; a news page asked for before the latest rebuild is not shown.
    int listGeneration = 0;
    bool cardWrapped = false;
    bool landscape = false;
    int userRole = 0;
};
