#pragma once

#include "ui/layers/CTouchLayerColor.h"
#include "runtime/CVQEvent.h"

#include <cstdint>
#include <string>
#include <vector>

class CBookInfo;
class CGroupInfo;
class CBookKPRsc;
class CBookKPRscFromKV;
class CBookKPRscGroup;
class CBookPageInfo;
class CBookRscBase;
class CBookRscDownloader;
class CBookRscSelectListView;
class CUploadFiles;

// The left half of the resource picker: one list per source in tabs (the selection being made, the
// teacher's favourites, the resource centre's areas and lesson preparations), ticks into a private copy of
// the page's selection, favourites, downloads, and Confirm, which uploads the teacher's new files and saves
// the selection and the favourites. Found by cells and lists under kParamName while it lives.
class CBookRscSelectLayer : public CTouchLayerColor, public CVQEvent {
public:
    static constexpr const char* kParamName = "BookRscSelectLayer";
    enum Event { kSaved = 2002, kSaveFailed = 2004, kTabSwitched = 2005 };
    enum Tab {
        kTabSelected = 1,
        kTabFavourites = 2,
        kTabRecommended = 3,
        kTabOwn = 4,
        kTabSchool = 5,
        kTabCounty = 6,
        kTabCity = 7,
        kTabProvince = 8,
        kTabOwnPreparation = 9,
        kTabSchoolPreparation = 11,
    };
    static constexpr int kListZOrder = 100;

    static CBookRscSelectLayer* create();
    ~CBookRscSelectLayer() override;

    // False when the page lies outside the book's chapters.
    bool InitWithBook(CBookInfo* book, CBookPageInfo* page, cocos2d::CCSize size);
    // False, leaving the body empty, for a tab without a list.
    bool SwitchTab(int tab);
    CBookRscSelectListView* FindTabList(int tab) const;
    // A tap on a tab header: another tab is shown; the shown member of a family offers its other members.
    void OnTabTapped(int tab);
    // The member a family's choice pop-up gave.
    void ChooseTab(int tab);

    bool IsSelected(const char* path) const;
    void ToggleSelect(const char* path);
    void ToggleSelectGroup(CBookKPRscGroup* group);
    bool IsGroupSelected(const CBookKPRscGroup* group) const;
    bool ToggleFavorite(CBookRscBase* rsc);
    bool IsFavourite(const char* path) const;
    bool DownloadRsc(CBookRscBase* rsc, bool chooseFolder);
    bool DownloadGroup(CBookKPRscGroup* group);
    bool DownloadAddress(const std::string& url);
    void ClearPreviewMarks();
    // The area and lesson-preparation lists load again when shown next.
    void MarkAreaListsDirty();
    // Uploads what the teacher added, then saves; fires kSaved or kSaveFailed.
    void Confirm();

    int GetCurrentTab() const { return m_nCurrentTab; }
    int GetAreaChoice() const { return m_nAreaChoice; }
    int GetPreparationChoice() const { return m_nPreparationChoice; }
    uint64_t GetIndexId() const { return m_nIndexId; }
    CBookKPRscFromKV* GetSelection() const { return m_pSelection; }
    CBookKPRscFromKV* GetFavourites() const { return m_pFavourites; }
    CBookKPRscFromKV* GetBookSet() const { return m_pBookSet; }
    cocos2d::CCNode* GetTabHeader(int tab) const;
    // The signed-in user's school zone, whose county, city and province the area tabs show; null without.
    static CGroupInfo* GetSchoolZone();

private:
    CBookRscSelectLayer() = default;
    void MakeLists(cocos2d::CCSize listSize);
    void AddList(int tab, CBookKPRsc* source, cocos2d::CCSize size);
    void BuildTabBar();
    cocos2d::CCNode* CreateTabHeader(int tab);
    void OnTabNode(cocos2d::CCNode* node, int phase);
    bool OnTabChoice(int id, void* p1, void* p2, void* userData);
    void ReloadCurrentList();
    CBookRscBase* FindInLists(const char* path, int* groupType) const;
    bool OnSelectionLoaded(int id, void* p1, void* p2, void* userData);
    bool OnDownloadEvent(int id, void* p1, void* p2, void* userData);
    void OnUploadBox(int code, void* userData);
    void FinishUpload();
    void SaveSelection();
    bool StartSave(CBookKPRscFromKV* list);
    bool OnSaveDone(int id, void* p1, void* p2, void* userData);
    void EndSaveStep();

    CBookInfo* m_pBook = nullptr;                  // retained
    CBookPageInfo* m_pPage = nullptr;              // retained
    CBookKPRscFromKV* m_pBookSet = nullptr;        // retained
    CBookKPRscFromKV* m_pSelection = nullptr;      // retained
    CBookKPRscFromKV* m_pFavourites = nullptr;     // retained
    CBookRscDownloader* m_pDownloader = nullptr;   // retained
    CUploadFiles* m_pUploads = nullptr;            // retained
    std::vector<CBookRscSelectListView*> m_lists;  // retained
    cocos2d::CCNode* m_pTabBar = nullptr;
    std::vector<cocos2d::CCNode*> m_tabHeaders;
    uint64_t m_nIndexId = 0;
    int m_nAreaChoice = kTabOwn;
    int m_nPreparationChoice = kTabOwnPreparation;
    int m_nCurrentTab = kTabRecommended;
    float m_fTabBarHeight = 0;
    int m_nPendingSaves = 0;
    int m_nResult = kSaved;
};
