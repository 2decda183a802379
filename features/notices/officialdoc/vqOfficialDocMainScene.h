#pragma once

#include "app/public/vqMembersWhenRead.h"
#include "features/notices/officialdoc/vqOfficialDocData.h"
#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <memory>

class CLCBase;
class CLCButton;
class CLCCheckButton;
class CLCListView;
class CLCText;
class vqHttpResponse;
class vqJson;
struct vqAppEntry;

// The official-document app: it finds the institution the user acts for, shows the documents that
// institution received and, for a bureau, those it sent and the local drafts with a compose button. It
// fills the shared store with the receiver candidates and the drafts, and clears the store when it goes.
class vqOfficialDocMainScene : public CEasyScene {
public:
    // Leaves as the back button does.
    void keyBackClicked() override;
    static constexpr int kAppId = 1071;
    static constexpr const char* kLayout = "ui/OfficialDoc/panel_1.json";
    static constexpr const char* kPrivilegeFile = "organizeprivilegelist.json";
    enum Tab { kReceivedTab = 0, kSentTab = 1, kDraftsTab = 2, kTabCount = 3 };
    // A list reply of this many documents lets the next page be asked for.
    static constexpr int kPageSize = 10;

    CREATE_FUNC(vqOfficialDocMainScene);
    static cocos2d::CCScene* scene();
    static cocos2d::CCScene* sceneForEntry(const vqAppEntry& entry);
    ~vqOfficialDocMainScene() override;

    bool init() override;
    void onEnter() override;
    // Rebuilds the list view from the current tab's records.
    virtual void reloadList();

    int GetTab() const { return tab; }
    int GetPending() const { return pending; }
    const vqOfficialDocList& GetRecords() const { return records; }
    CLCListView* GetList() const { return list; }
    CLCBase* GetTabBar() const { return tabBar; }
    CLCBase* GetComposeButton() const { return composeButton; }
    CLCButton* GetAdminButton() const { return adminButton; }
    CLCCheckButton* GetTabButton(int index) const { return tabButtons[index]; }
    CLCText* GetEmptyLabel() const { return emptyLabel; }
    CLCBase* GetEmptyImage() const { return emptyImage; }

    void OnInstitutionReply(int status, vqHttpResponse* response, void* userData);
    void OnCandidatesReply(int status, vqHttpResponse* response, void* userData);
    void OnListReply(int status, vqHttpResponse* response, void* userData);
    void OnMembersRead(int result);
    void OnDeleteDraftAnswer(int eventId, int buttonId, void* box, void* sender);

private:
    vqOfficialDocMainScene() = default;
    bool InitControls();
    void RequestInstitution();
    void ApplyInstitution(vqJson* reply);
    void SetUpPage();
    void PlaceAdminButton();
    bool HoldsAdminPower() const;
    void GiveTabBarRoomToList();
    void LoadDocuments();
    void LoadMembers();
    void RequestCandidates();
    void RequestList();
    void SwitchTab(int index);
    void ClearRecords();
    void OpenRecord(const std::shared_ptr<vqOfficialDocInfo>& doc);
    bool OnTabClicked(int id, void* p1, void* p2, void* userData);
    bool OnComposeClicked(int id, void* p1, void* p2, void* userData);
    bool OnAdminClicked(int id, void* p1, void* p2, void* userData);
    bool OnBackButtonClicked(int id, void* p1, void* p2, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnDeleteClicked(int id, void* p1, void* p2, void* userData);

    vqOfficialDocData& store = *vqOfficialDocData::getInstance();
    int tab = kReceivedTab;
    int page = 1;
    int lastCount = kPageSize;
    vqOfficialDocList records;
    int pending = 0;
    bool landscape = false;
    bool entered = false;
    // The user acts for no institution that handles documents: the lists stay hidden.
    bool pageClosed = false;
    int pendingDeleteId = 0;
    bool candidatesFailed = false;
    CLCButton* adminButton = nullptr;
    CLCBase* cellTemplate = nullptr;  // retained
    CLCCheckButton* tabButtons[kTabCount] = {};
    CLCBase* tabBar = nullptr;
    CLCBase* composeButton = nullptr;
    CLCListView* list = nullptr;
    CLCBase* emptyImage = nullptr;
    CLCText* emptyLabel = nullptr;
    // The zone's members, read or already being read.
    vqMembersWhenRead membersRead;
};
