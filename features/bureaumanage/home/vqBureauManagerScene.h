#pragma once

#include "engine/core/CCRetained.h"
#include "features/bureaumanage/home/vqBureauBannerFade.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CAreaInfo;
class CLCBase;
class CLCImage;
class CLCListView;
class CLCText;
class CURI;
class vqHttpResponse;
struct vqAppEntry;

// The home of bureau management (app 1138): the bureau's name, its banner fading in, the notices, live
// lessons and campus-channel entries and a menu of management pages that follows the user's rights. A user
// who is no bureau user is told so and the home closes.
class vqBureauManagerScene : public CEasyScene {
public:
    static constexpr int kAppId = 1138;
    static constexpr const char* kLayout = "ui/BureauManager/home.json";
    // Menu types: the user data of the icon entries and menu rows.
    enum Page {
        kNotices = 0,
        kLiveLessons = 1,
        kCampusChannel = 2,
        kBannerPicture = 3,
        kStaff = 4,
        kAuthorisation = 6,
        kLowerBureaus = 8,
        kAreaSchools = 10,
        kCustomGroups = 11,
    };

    static vqBureauManagerScene* create();
    // The page the URI's "type" asks for, else the home, in a new scene; null when nothing can be made.
    static cocos2d::CCScene* scene(const CURI* params);
    static cocos2d::CCScene* sceneForEntry(const vqAppEntry& entry);
    // A user of role 4 with a current bureau.
    static bool IsBureauUser();
    // The current bureau's zone id; 0 without one.
    static int CurrentBureau();
    ~vqBureauManagerScene() override;

    bool init() override;
    void onEnter() override;
    // Opens the page of a menu type; false for a type without a page here.
    bool openPage(int type);

    CLCListView* GetList() const { return m_pList; }
    CLCText* GetTitleLabel() const { return m_pTitle; }
    CLCImage* GetBannerImage() const { return m_fade.image(); }
    CLCImage* GetBannerPlaceholder() const { return m_fade.placeholder(); }
    const std::string& GetBannerLink() const { return m_strBannerLink; }
    // The names of the menu rows listed now, in their order.
    std::vector<std::string> ListedRows() const;
    int GetLastOpenedType() const { return m_nLastOpenedType; }

private:
    vqBureauManagerScene();
    bool PrepareBanner();
    bool TakeRows();
    void ShowTitle();
    void ChooseBannerKey();
    void updateMenu();
    void TakeOutRow(cocos2d::CCRetained<CLCBase>& row);
    void refreshBanner();
    void onBannerTick(float dt);
    void onBannerTouched(cocos2d::CCNode* node, int phase);
    void onEntryTouched(cocos2d::CCNode* node, int phase);
    cocos2d::CCScene* PageScene(int type);
    cocos2d::CCScene* LiveLessonsScene();
    bool RequestChannels();
    void onChannelRelation(int status, vqHttpResponse* response, void* userData);
    bool onBackTapped(int event, void* sender, void* unused, void* userData);
    void onRefusalAnswered(int eventId, int buttonId, void* box, void* sender);

    CLCListView* m_pList = nullptr;
    CLCText* m_pTitle = nullptr;
    vqBureauBannerFade m_fade;
    // The rows updateMenu may take out again.
    cocos2d::CCRetained<CLCBase> m_pBannerRow;
    cocos2d::CCRetained<CLCBase> m_pAuthorisationRow;
    cocos2d::CCRetained<CLCBase> m_pGroupsRow;
    cocos2d::CCRetained<CLCBase> m_pLowerBureausRow;
    // Held for the home's life: the session drops its area tree when the window goes to the background.
    cocos2d::CCRetained<CAreaInfo> m_pManagedArea;
    int m_nProvinceId = -1;
    int m_nCityId = -1;
    int m_nCountyId = -1;
    int m_nSchoolId = -1;
    std::string m_strBannerLink;
    std::string m_strBannerImageUrl;
    std::string m_strShownImageUrl;
    int m_nLastOpenedType = -1;
    bool m_bChannelPending = false;
};
