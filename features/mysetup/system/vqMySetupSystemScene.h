#pragma once

#include "features/mysetup/system/vqPackageDownloadView.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

class CLCBase;
class CLCCheckButton;
class CLCProgress;
class CLCText;
class vqDeleteAllChatBox;
class vqUpdatePackageDownload;

// The "system" page of the personal settings: the stored switches (new-message sound and vibration,
// picture cropping, clearing the user's data at logout and, in the student program, personalised ads),
// the pages of the cache, the network settings and check, deleting the chat records (parent program),
// wiping all data, and the version row, which checks for a new version and downloads its package.
class vqMySetupSystemScene : public CEasyScene, public vqPackageDownloadView {
public:
    static constexpr const char* kLayout = "ui/MySetup/system.json";
    // While the page exists the settings home finds it under this named value.
    static constexpr const char* kGlobalName = "mysetup_systemscene";
    static constexpr int kPageAppId = 14;
    static constexpr int kUpdateButton = 1000;
    static constexpr int kCancelButton = 1001;

    // download: the settings home's package download, which outlives the page (a new one when null).
    static vqMySetupSystemScene* create(vqUpdatePackageDownload* download);
    static cocos2d::CCScene* scene(vqUpdatePackageDownload* download);
    ~vqMySetupSystemScene() override;

    bool init() override;
    void keyBackClicked() override;

    void ShowDownloading(const char* text) override;
    void SetDownloadPercent(int percent) override;
    void HideDownloading() override;

    bool OnButton(int id, void* p1, void* p2, void* userData);
    void OnSwitchRowTouched(cocos2d::CCNode* row, int phase);

private:
    struct BoundSwitch;

    explicit vqMySetupSystemScene(vqUpdatePackageDownload* download);
    void bindButtons();
    void bindSwitches();
    void addTargetedPushRow();
    void bindVersionRow();
    void stackRows();
    void showCurrentVersion();
    void onVersionClicked();
    void onUpdateConfirmed(int eventId, int buttonId, void* box, void* sender);
    void onClearAllDataClicked();
    void onClearAllDataConfirmed(int eventId, int buttonId, void* box, void* sender);

    vqUpdatePackageDownload* m_pDownload;
    vqDeleteAllChatBox* m_pDeleteChat = nullptr;
    std::vector<BoundSwitch> m_switches;
    CLCText* m_pVersionLabel = nullptr;
    CLCBase* m_pProgressPanel = nullptr;
    CLCProgress* m_pProgress = nullptr;
};
