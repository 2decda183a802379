#pragma once

#include "engine/core/CCRetained.h"
#include "features/search/public/vqSearchScreens.h"
#include "ui/scene/CEasyScene.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CLCBase;
class CLCButton;
class CLCEdit;
class CLCListView;
class vqHttpResponse;
class vqJson;
class vqSearchHistory;

// The full-text search of the talent show (app 1033), class moments (1054, in one class) and blogs (1093):
// the recent words as chips, and pages of five found items listed as the features' own cells. The opener
// sets the app (and class) and pushes the screen in a scene of its own.
class vqSearchScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/widgets/search/sosuo.json";
    static constexpr const char* kArtShowLayout = "ui/NewArtShowScene/cyx.json";
    static constexpr const char* kSearchPath = "/search/search";
    static constexpr const char* kBlogsPath = "/rest/blog/gettalents.ashx";
    static constexpr int kPageSize = 5;

    // Null when the layout cannot be loaded.
    static vqSearchScene* create();
    ~vqSearchScene() override;
    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    void SetAppId(int appId) { m_nAppId = appId; }
    void SetClassId(int classId) { m_nClassId = classId; }

    // Searches the input's text from the first page.
    void Search();
    // Back from the results to the recent words, or out of the screen.
    void GoBack();
    // Asks before emptying the recent words.
    void AskClearHistory();

    bool IsHistoryShown() const;
    CLCListView* GetResultList() const { return m_pList; }
    CLCEdit* GetInput() const { return m_pInput; }
    CLCBase* GetClearInputButton() const { return m_pClearInput; }
    const std::vector<CLCButton*>& GetChips() const { return m_chips; }
    // The width a chip row offers.
    float GetRowWidth() const;
    int GetLoadedCount() const { return m_nLoaded; }

    bool OnControlEvent(int id, void* p1, void* p2, void* userData);
    bool OnInputEvent(int id, void* p1, void* p2, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnChipEvent(int id, void* p1, void* p2, void* userData);
    void OnClearAnswer(int eventId, int buttonId, void* box, void* sender);
    void OnSearchReply(int status, vqHttpResponse* response, void* userData);
    void OnBlogsReply(int status, vqHttpResponse* response, void* userData);

private:
    vqSearchScene() = default;
    bool Build();
    void BuildHistoryPanel();
    // A chip of the keyword, cut with ".." when it would not fit a row; null when it cannot be made.
    CLCButton* MakeChip(const std::string& keyword);
    void ShowHistory(bool history);
    void SearchKeyword(const std::string& keyword);
    // Asks for the page from m_nBegin; false when it could not be queued.
    bool RequestPage();
    // The checked reply of the current search; null for a failure or a reply to an earlier search.
    vqJson* TakeReply(int status, vqHttpResponse* response, void* userData);
    void AddTalentRows(vqJson* data);
    void AddClassMomentsRows(vqJson* data);
    bool RequestBlogs(vqJson* data);
    void FinishPage(int rowCount);

    int m_nAppId = 0;
    int m_nClassId = 0;
    std::string m_strKeyword;
    std::unique_ptr<vqSearchHistory> m_history;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pHistoryPanel = nullptr;
    CLCEdit* m_pInput = nullptr;
    CLCBase* m_pClearInput = nullptr;
    CLCBase* m_pChipTemplate = nullptr;    // retained
    CLCBase* m_pRowTemplate = nullptr;     // retained
    CLCBase* m_pHeader = nullptr;          // retained
    CLCBase* m_pArtShowTemplate = nullptr;  // retained
    cocos2d::CCRetainedList<cocos2d::CCObject> m_artShowWorks;  // the records behind the listed works
    std::vector<CLCButton*> m_chips;
    std::map<CLCButton*, std::string> m_chipKeywords;  // the whole word behind each chip
    // The search the replies belong to; the rows its server returned so far (the next "Begin"); the cells
    // listed.
    int m_nSearch = 0;
    int m_nBegin = 0;
    int m_nLoaded = 0;
    bool m_bRequesting = false;
    bool m_bMorePages = false;
    bool m_bBuilt = false;
};
