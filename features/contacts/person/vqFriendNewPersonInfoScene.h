#pragma once

#include "features/contacts/person/CNewUserInfo.h"
#include "ui/scene/CEasyScene.h"

#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCCheckButton;
class CLCEdit;
class CLCImage;
class CLCListView;
class CLCText;
class vqHttpResponse;
class vqFriendRequestPopup;
class vqJson;

// The person page of one user: avatar, name with the remark a friend was given, school, class or area,
// level, the chat and add-friend buttons, the buttons to the user's works, remark and star for friends,
// the account and the profile rows of the user's role, and the end of a friendship. The opener puts the
// user id (negative for a user who is not a friend) into the holding scene's user data.
class vqFriendNewPersonInfoScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/FriendList/home_new.json";
    static constexpr int kPrivacyApp = 1011;

    // What the request chain gathered besides the user record.
    struct PageData {
        bool hasChildren = false;
        std::string childrenNames;
        std::vector<int> childrenIds;
        std::string classNames;
        int lastClassId = 0;
        int schoolId = 0;
        int city = 0;
        int county = 0;
        int province = 0;
        std::string areaName;
        std::string zoneLabel;
        int privacy = 0;
        int giftCount = -1;
        int rewardTotal = -1;
    };

    static vqFriendNewPersonInfoScene* create();
    // A new scene holding a new page (also its user data); null on failure.
    static cocos2d::CCScene* scene();
    // The scene of the user's page, its user data set to the user id; null on failure.
    static cocos2d::CCScene* SceneFor(int userId);
    ~vqFriendNewPersonInfoScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    void ShowHeader();
    void BuildPage();
    void RefreshRemark();
    bool CanManageUser();
    bool IsOrdinaryFriend();

    // The request chain.
    void RequestExtInfo();
    void OnExtInfoRead(int status, vqHttpResponse* response, void* userData);
    void OnChildrenRead(int status, vqHttpResponse* response, void* userData);
    void RequestZones();
    void OnZonesRead(int status, vqHttpResponse* response, void* userData);
    void RequestTeacherInfo();
    void OnTeacherInfoRead(int status, vqHttpResponse* response, void* userData);
    void RequestShieldValue();
    void OnShieldValueRead(int result, void* userData, const char* text);
    void RequestSignReward();
    void OnSignRewardRead(int status, vqHttpResponse* response, void* userData);
    // userId 0: the page's user.
    void RequestGiftCount(int userId);
    void OnGiftCountRead(int status, vqHttpResponse* response, void* userData);
    void UpdateZoneLabel();
    void OnSchoolNameFetched(int status, cocos2d::CCObject* userData);
    void OnBackgroundRead(int result, void* userData, const char* text);

    // The user's actions.
    void OnChatClicked();
    void OnAddFriendClicked();
    void OnAcceptReply(int status, vqHttpResponse* response, void* userData);
    void OnRemoveClicked();
    void OnRemoveConfirmed(int eventId, int buttonId, void* box, void* sender);
    void OnRemoveReply(int status, vqHttpResponse* response, void* userData);
    void RemoveFromLabels();
    void RequestFriendList();
    void OnFriendListReply(int result, int userData);
    bool OnStarClicked(int id, void* p1, void* p2, void* userData);
    void OnStarReply(int status, vqHttpResponse* response, void* userData);
    void OnRemarkClicked(cocos2d::CCNode* node, int phase);
    void OnWorksClicked(cocos2d::CCNode* node, int phase);
    void OnAccountLongPress(cocos2d::CCNode* node, int phase);
    bool OnCopyChosen(int id, void* p1, void* p2, void* userData);
    void OnCopyClicked(cocos2d::CCObject* sender, int event);
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;
    bool OnButtonEvent(int id, void* p1, void* p2, void* userData);

    int GetUserId() const { return m_nUserId; }
    const CNewUserInfo& GetUserInfo() const { return m_userInfo; }
    const PageData& GetPageData() const { return m_data; }
    bool IsBuilt() const { return m_bBuilt; }
    bool IsStarred() const { return m_bStar; }
    CLCListView* GetList() const { return m_pList; }
    CLCBase* GetPopup() const;

private:
    vqFriendNewPersonInfoScene() = default;
    bool PrepareTemplates();
    CLCBase* Template(const char* name);
    // Appends the row (a copy of the template unless `shared`); null when no copy could be made.
    CLCBase* AppendRow(const char* templateName, bool shared = false);
    void AppendValueRow(const char* titleKey, const std::string& value, bool isPrivate, bool cut = true);
    void AppendTextBlock(const char* titleKey, const std::string& value);
    void AppendActionRows();
    void AppendWorksPanel();
    void AppendFriendRows();
    void AppendAccountRow();
    void AppendRoleRows();
    void AppendChildrenRow();
    void ShowLevel();
    void ShowCounter(const char* panel, int value);
    void Relayout();
    std::string NameText() const;
    bool IsSelf() const;
    bool CanSeePrivate();
    void AcceptRequest(int askId, int tag);
    void OpenWorks(int tag);
    void PopIfRunning();
    // The checked reply of an action, the waiting box hidden; null (the message shown) for a failure.
    vqJson* CheckReply(int status, vqHttpResponse* response);

    int m_nUserId = 0;
    bool m_bEntered = false;
    bool m_bBuilt = false;
    CNewUserInfo m_userInfo;
    PageData m_data;
    std::unique_ptr<vqJson> m_pChildren;
    bool m_bStar = false;
    bool m_bStarChanged = false;
    bool m_bBusy = false;
    bool m_bSchoolNameAsked = false;
    int m_nNextOrder = 1;
    vqFriendRequestPopup* m_pRequestPopup = nullptr;
    CLCImage* m_pBackground = nullptr;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pHeader = nullptr;  // retained when taken out of the layout
    bool m_bHeaderIsRow = false;
    std::vector<std::pair<std::string, CLCBase*>> m_templates;  // retained
    CLCText* m_pNickLabel = nullptr;
    CLCText* m_pRemarkLabel = nullptr;
    CLCCheckButton* m_pStarBox = nullptr;
    CLCBase* m_pPupilLevel = nullptr;
};
