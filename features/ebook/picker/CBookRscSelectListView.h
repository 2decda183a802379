#pragma once

#include "ui/widgets/CListView.h"

#include <cstdint>

class CBookInfo;
class CBookKPRsc;
class CBookKPRscGroup;
class CBookRscBase;
class CBookRscSelectLayer;
class CCommonEditParamInfo;
class vqJson;

// One tab of the resource picker: the groups of one resource list, each a header row (group name, tick for
// the whole group, download) and a grid of tiles. Loads its list when first shown; the selection's and the
// favourites' lists also take the teacher's new resources.
class CBookRscSelectListView : public CListView {
public:
    enum { kHeaderDownload = 3003, kHeaderSelect = 3004 };
    static constexpr int kLabelZOrder = 101;
    static constexpr int64_t kCountCheckMs = 200;

    static CBookRscSelectListView* create();
    ~CBookRscSelectListView() override;

    // The list's source (retained), the book it belongs to, the tab it is shown in and whether the source
    // is the picker's selection.
    void Setup(CBookKPRsc* source, CBookInfo* book, int tab, bool selectionList);
    void Reload() override;
    void onEnter() override;
    void onExit() override;
    void visit() override;

    // The JSON result of the content editor for a new resource of that upload kind; true when a resource
    // joined the list. The group of the kind is made when the list has none.
    bool AddEditedContent(vqJson& json, int kind);
    // A resource the teacher made in this run: it uploads its file on Confirm. False when the group holds it.
    bool AddNewResource(CBookKPRscGroup* group, CBookRscBase* rsc);
    void PreviewRsc(CBookRscBase* rsc);
    void ClearPreviewMark();
    // Reload from the server when shown next.
    void SetDirty() { m_bDirty = true; }
    // Loads the list again from the server when it was marked to.
    void ReloadIfDirty();
    // The kinds a new resource of the selection or the favourites can be; false for another list.
    bool ShowUploadKindPopup();

    CBookKPRsc* GetSource() const { return m_pSource; }
    int GetTab() const { return m_nTab; }
    cocos2d::CCNode* GetEmptyLabel() const { return m_pEmptyLabel; }
    CBookRscBase* GetPreviewed() const { return m_pPreviewed; }

private:
    CBookRscSelectListView() = default;
    void AddGroupRows(CBookKPRscGroup* group, bool selectable);
    cocos2d::CCNode* MakeGroupHeader(CBookKPRscGroup* group, bool selectable);
    void ShowEmptyLabel(const char* text);
    void RemoveEmptyLabel();
    bool OnSourceEvent(int id, void* p1, void* p2, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    void OnRowTap(cocos2d::CCNode* row, const cocos2d::CCPoint& location);
    void OnTilePart(CBookRscSelectLayer* picker, CBookRscBase* rsc, int part);
    // An empty knowledge point of an area list shows its enclosing section; false at the top.
    bool LoadEnclosingSection();
    bool CountersChangedSince(int64_t time);
    // The tiles show the counts as they are now, each when it is next drawn.
    void RefreshTiles();
    bool OnKindChosen(int id, void* p1, void* p2, void* userData);
    bool OnFileKindChosen(int id, void* p1, void* p2, void* userData);
    void EditChosenKind(float);
    bool ShowFileKindPopup(bool withDocuments);
    // Fills the edit by the chosen kinds; false for a pair without an editor.
    bool FillEdit(CCommonEditParamInfo* edit, int* contentType, bool* editAfterPick) const;
    void PollEdit(float);

    CBookKPRsc* m_pSource = nullptr;  // retained
    CBookInfo* m_pBook = nullptr;     // retained
    int m_nTab = 0;
    bool m_bSelectionList = false;
    bool m_bDirty = false;
    cocos2d::CCNode* m_pEmptyLabel = nullptr;  // retained
    CBookRscBase* m_pPreviewed = nullptr;
    int64_t m_nLastCheckMs = 0;
    CCommonEditParamInfo* m_pEdit = nullptr;  // retained while the editor runs
    int m_nChosenKind = 0;
    int m_nFileKind = 0;
};

// The empty text of a list by its source's kind.
const char* vqRscEmptyText(int sourceCode);
