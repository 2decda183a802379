#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
}
class CGradeMenubar;
class CLCBase;
class CLCCheckButton;
class CLCListView;
class NewResearchInfo;
class vqHttpResponse;
class vqJson;
struct vqAppEntry;

// The surveys app: the questionnaires the user is asked to answer and, for users who may publish, their
// published surveys, local drafts and the server's templates under a type filter, each on a tab, with a
// publish button. A tap opens the survey's view, the template view or, for a draft, the editor.
class NewResearchListScene : public CEasyScene {
public:
    static constexpr int kAppId = 1026;
    static constexpr const char* kLayout = "ui/NewResearch/inbox.json";
    static constexpr const char* kDraftFile = "researchdraftlist.json";
    static constexpr int kPageSize = 20;
    enum Tab { kReceived = 1, kPublished = 2, kDrafts = 3, kTemplates = 4 };
    static constexpr int kTabs = 4;
    // Files larger than this are not read.
    static constexpr long long kMaxFileBytes = 8ll << 20;

    CREATE_FUNC(NewResearchListScene);
    static cocos2d::CCScene* scene();
    // The entry of app 1026: this design, or the older one for app entries of version 99 or less.
    static cocos2d::CCScene* sceneForEntry(const vqAppEntry& entry);
    ~NewResearchListScene() override;

    bool init() override;
    void onEnter() override;

    bool MayPublish() const { return mayPublish; }
    int GetCurrentTab() const { return currentTab; }
    CLCListView* GetList(int tab) const { return lists[tab - 1]; }
    CLCBase* GetEmptyPanel() const { return emptyPanel; }
    CGradeMenubar* GetFilterBar() const { return filterBar; }
    // The records shown on a tab, in row order.
    cocos2d::CCArray* GetRecords(int tab) const { return records[tab - 1]; }
    // Whether the tab is loading: its rows take no taps meanwhile.
    bool IsTabBusy(int tab) const { return tabs[tab - 1].busy; }
    void SwitchTab(int tab);
    void LoadTab(int tab, bool resetPaging);
    void OnListReply(int status, vqHttpResponse* response, void* userData);
    void OnTemplateTypesReply(int status, vqHttpResponse* response, void* userData);
    // The filter bar's choices.
    bool OnTypeChosen(int index, int);
    bool OnSubTypeChosen(int index, int);
    bool OnSortChosen(int index, int);

private:
    struct Option {
        std::string text;
        int value = 0;
    };
    struct TabState {
        int pageStart = 0;
        // Raised by every reset and filter choice: replies of an older load are dropped.
        int loadNumber = 0;
        bool busy = false;
        bool refresh = false;
    };

    NewResearchListScene() = default;
    bool InitControls();
    void InitTabBar();
    CLCListView* CreateList(CLCBase* source);
    void ShowCurrentList();
    void RequestTemplateTypes();
    void BuildFilterBar(vqJson* data);
    void BuildSubTypeOptions(int typeId);
    void LoadDrafts();
    bool ApplyPage(int tab, vqJson* data);
    void EndPage(int tab, bool more);
    CLCBase* CreateRow(NewResearchInfo* record, int tab);
    void RefreshFlaggedTab();
    bool OnTabClicked(int id, void* p1, void* p2, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    void OpenRecord(NewResearchInfo* record);
    bool OnPublishClicked(int id, void* p1, void* p2, void* userData);
    bool OnDeleteDraftClicked(int id, void* p1, void* p2, void* userData);
    void OnDeleteDraftResult(int eventId, int buttonId, void* box, void* sender);
    bool OnLeftClicked(int id, void* p1, void* p2, void* userData);
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    bool mayPublish = false;
    int currentTab = kReceived;
    CLCListView* lists[kTabs] = {};         // retained
    cocos2d::CCArray* records[kTabs] = {};  // retained
    TabState tabs[kTabs];
    CLCBase* prototypes[3] = {};  // inbox, outbox, template; retained
    CLCCheckButton* tabBoxes[kTabs] = {};
    CLCBase* tabBar = nullptr;
    CLCBase* emptyPanel = nullptr;  // retained
    CLCBase* publishButton = nullptr;
    CLCBase* listSource = nullptr;       // retained
    CGradeMenubar* filterBar = nullptr;  // retained
    std::vector<Option> typeOptions;
    std::vector<Option> subTypeOptions;
    std::vector<Option> sortOptions;
    vqJson* typeData = nullptr;  // owned
    int typeId = 0;
    int sortType = 0;
    unsigned char forceUpdate = 0;
    unsigned char draftsUpdate = 0;
    vqJson* draftFile = nullptr;  // owned
    std::string deletingQuestid;
};
