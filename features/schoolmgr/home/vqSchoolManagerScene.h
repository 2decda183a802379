#pragma once

#include "features/schoolmgr/helpers/vqSchoolBannerFade.h"
#include "ui/scene/CEasyScene.h"

#include <map>
#include <string>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CAreaInfo;
class CLCBase;
class CLCImage;
class CLCListView;
class CLCText;
class CSchoolInfo;
class CURI;
class vqHttpResponse;
class vqSchoolMgrInfo;
struct vqAppEntry;

// The home of school management (app 1130): the managed school's banner fading in, its name as the title,
// an exit button and a menu of management entries that follows the user's rights. Users without a right
// (a pupil or parent without the app's power, anybody without a school) are told so and the home closes.
class vqSchoolManagerScene : public CEasyScene {
public:
    static constexpr int kAppId = 1130;
    static constexpr const char* kLayout = "ui/NewSchoolManager/school.json";
    // Menu tags of the entries and pages.
    enum Page {
        kBannerPicture = 0,
        kAppAdministrators = 1,
        kTeachers = 2,
        kClasses = 4,
        kCentreSchools = 5,
        kCustomGroups = 6,
        kLowerSchools = 7,
        kCentreAndBranches = 8,
        kLoginStatistics = 9,
        kClassBoard = 10,
        kLiveLessons = 11,
        kNewsChannel = 12,
        kOrganisation = 13,
        kRoleAuthorisation = 14,
        kWebAdministration = 15,
    };
    // The sections taken out of the list and put back in this order, the banner first.
    static constexpr int kSectionCount = 8;

    static vqSchoolManagerScene* create();
    // The page the URI's "type" asks for, else the home, in a new scene; null when nothing can be made.
    static cocos2d::CCScene* scene(const CURI* params);
    static cocos2d::CCScene* sceneForEntry(const vqAppEntry& entry);
    // A pupil or parent without the app's power, or a user without a school, manages nothing here.
    static bool IsRefusedUser();
    ~vqSchoolManagerScene() override;

    bool init() override;
    void onEnter() override;
    // Leaving the stack drops the home's requests, whose requesters hold the home.
    void cleanup() override;
    // The page of a menu index; the index is kept when a page was pushed.
    void openPage(int index, int pageIndex);
    // A menu entry's tap: event 2001 with the entry's tag as user data.
    bool onMenuEvent(int event, void* sender, void* unused, void* tag);

    CLCListView* GetList() const { return m_pList; }
    CLCText* GetTitleLabel() const { return m_pTitle; }
    CLCImage* GetBannerImage() const { return m_pBannerImage; }
    CLCImage* GetBannerPlaceholder() const { return m_pBannerPlaceholder; }
    CLCBase* GetImportEntry() const { return m_pImport; }
    const std::string& GetBannerLink() const { return m_strBannerLink; }
    vqSchoolMgrInfo* GetMgrInfo() const { return m_pMgrInfo; }
    int GetCentreFlags() const { return m_nCentreFlags; }
    int GetLastPageIndex() const { return m_nLastPageIndex; }
    // Where pages that change the centre relation report it; read on the next return.
    bool* PageChangedFlag() { return &m_bPageChanged; }

private:
    vqSchoolManagerScene();
    bool TakeSections();
    bool PrepareBanner();
    bool BindEntries();
    bool AddImportEntry();
    void FitTitle(CLCBase* root);
    void ChooseOrganisation();
    void refreshBanner();
    void RequestSchoolInfo();
    void onSchoolInfoReply(int status, void* userData);
    void updateMenu();
    void HideEntry(CLCBase* entry);
    void OnEntry(int tag);
    void OpenCentrePage();
    cocos2d::CCScene* OpenCentreManagement();
    cocos2d::CCScene* OpenRelationSchools(int schoolZoneId, int mode);
    cocos2d::CCScene* OpenTeacherList();
    void OpenLiveLessons();
    void CheckClassBoard();
    void LookUpNewsChannel();
    void OpenWebAdministration();
    void TellNotBuilt(int tag);
    void onClassBoardReply(int status, vqHttpResponse* response, void* userData);
    void onChannelIdReply(int status, vqHttpResponse* response, void* userData);
    void onBannerFadeTick(float dt);
    void onBannerTouched(cocos2d::CCNode* node, int phase);
    void OnEntryTouched(cocos2d::CCNode* node, int phase);
    bool OnBackTapped(int event, void* sender, void* unused, void* userData);
    bool OnExitTapped(int event, void* sender, void* unused, void* userData);
    void OnRefusalAnswered(int eventId, int buttonId, void* box, void* sender);

    // Retained: "Panel_53", "Panel_51", "Panel_52", "Panel_83", "Panel_84", "Panel_55", "Panel_54",
    // "Panel_64".
    CLCBase* m_sections[kSectionCount] = {};
    CLCBase* m_pBannerEntry = nullptr;     // "Panel_25_1"
    CLCBase* m_pStatistics = nullptr;      // "tongji"
    CLCBase* m_pRoles = nullptr;           // "Panel_26"
    CLCBase* m_pAdministrators = nullptr;  // "Panel_25_2"
    CLCBase* m_pGroups = nullptr;          // "qunz"
    CLCBase* m_pImport = nullptr;
    // The menu entries by tag, for the caption of a page that is not built.
    std::map<int, CLCBase*> m_entries;
    CAreaInfo* m_pManagedArea = nullptr;  // not owned
    int m_nProvinceId = -1;
    int m_nCityId = -1;
    int m_nCountyId = -1;
    int m_nSchoolZoneId = -1;
    std::string m_strOrgName;
    CSchoolInfo* m_pSchool = nullptr;              // not owned
    CLCImage* m_pBannerImage = nullptr;            // retained
    CLCImage* m_pBannerPlaceholder = nullptr;      // retained
    std::string m_strBannerLink;
    std::string m_strBannerImageName;
    std::string m_strShownImage;
    CLCText* m_pTitle = nullptr;
    vqSchoolMgrInfo* m_pMgrInfo = nullptr;  // retained
    CLCListView* m_pList = nullptr;
    int m_nCentreFlags = 0;
    int m_nLastPageIndex = -1;
    vqSchoolBannerFade m_fade;
    bool m_bPageChanged = false;
    bool m_bStatisticsSectionRemoved = false;
    // A look-up of the class board or the news channel is on its way: further taps send nothing.
    bool m_bBoardPending = false;
    bool m_bChannelPending = false;
};
