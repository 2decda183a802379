#pragma once

#include "ui/scene/CEasyScene.h"
#include "ui/scene/vqPickerDelegate.h"
#include "ui/scene/vqPickerNode.h"
#include "ui/scene/vqPickerSearchIndex.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCCheckButton;
class CLCListView;
class vqListViewCellNodeData;

// A full-screen picker over a hierarchy that its delegate hands out level by level: one indented list of
// rows with arrows and check boxes under an invisible root, a search field, a select-all header, an
// optional alphabetic index and a confirm button. The opener sets the delegate (which must outlive the
// scene) and the options, then pushes the scene; it pops itself after an accepted choice or on "return".
class vqPickerScene : public CEasyScene, public vqPickerNotifier, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/controls/picker/cjsx.json";
    static constexpr float kFirstExpandDelay = 0.05f;
    static constexpr float kSearchRestoreDelay = 0.01f;

    static vqPickerScene* create();
    // A new scene holding a new picker as its child and its user data; null when the picker cannot be made.
    static cocos2d::CCScene* scene();
    ~vqPickerScene() override;

    bool init() override;
    void onEnter() override;
    void SetDelegate(vqPickerDelegate* delegate) { m_pDelegate = delegate; }
    void SetAlphabeticIndex(bool on) { m_bAlphabeticIndex = on; }
    void SetPlaceholder(const char* text) { m_strPlaceholder = text ? text : ""; }
    void HideSearchBar();

    void OnItemsLoaded(int level, int id) override;
    void Expand(vqPickerNode* node);
    void Collapse(vqPickerNode* node);
    void PropagateSelection(vqPickerNode* node, bool downwards);

    float GetCellWidth(vqListViewCellNodeData* data) override;
    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;
    float MeasureCell(vqListViewCellNodeData* data, cocos2d::CCNode* node) override;
    bool CanReleaseCell(vqListViewCellNodeData*, cocos2d::CCNode*) override { return true; }
    void OnReleaseCell(vqListViewCellNodeData* data, cocos2d::CCNode* node) override;

    vqPickerNode* GetRoot() const { return m_pRoot; }
    CLCListView* GetList() const { return m_pList; }
    CLCCheckButton* GetSelectAllBox() const { return m_pSelectAll; }
    const std::vector<CLCBase*>& GetIndexImages() const { return m_indexImages; }
    bool IsSearching() const { return m_bSearching; }

private:
    vqPickerScene() = default;
    static std::array<int, 256> MakeNoLetters() {
        std::array<int, 256> none{};
        none.fill(-1);
        return none;
    }
    bool FindWidgets();
    bool TakeTemplates();
    void ExpandRoot(float dt);
    bool LoadChildren(vqPickerNode* node);
    bool MakeRows(vqPickerNode* node);
    void MakeRow(vqPickerNode* parent, vqPickerNode* child, bool letters, int* counter);
    void SortRootByInitials();
    void EnsureLetterHeader(char letter, int* counter);
    CLCBase* MakeIndexImage(char letter, vqListViewCellNodeData* header);
    bool IsRowShown(vqPickerNode* node);
    void HideAllRows();
    void ShowChildren(vqPickerNode* node, bool open);
    void ShowRow(vqPickerNode* node, bool shown);
    void HideBranch(vqPickerNode* node);
    void ShowLetters();
    void ShowSearchResults(const char* text);
    void ShowSearchedRows(const std::vector<vqPickerNode*>& nodes);
    // After all rows were hidden: shows those with a match in their branch through the list's dense flags.
    void ShowRowsInBranch();
    void MapSearchRows();
    void ReloadRows();
    bool IsInPathOrder();
    void RefreshRow(vqPickerNode* node);
    bool HasChildren(vqPickerNode* node);
    bool BoxHidden(vqPickerNode* node);
    CLCBase* RowTemplate(const vqPickerNode* node) const;
    void FillRow(CLCBase* row, vqPickerNode* node);
    void ShowRowState(vqPickerNode* node, CLCBase* row);
    void ToggleRow(CLCBase* row, vqPickerNode* node);

    bool OnReturn(int id, void* p1, void* p2, void* userData);
    bool OnConfirm(int id, void* p1, void* p2, void* userData);
    bool OnSearch(int id, void* p1, void* p2, void* userData);
    bool OnSelectAllClick(int id, void* p1, void* p2, void* userData);
    void OnSelectAllTouch(cocos2d::CCNode* node, int phase);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnArrowClick(int id, void* p1, void* p2, void* userData);
    bool OnBoxClick(int id, void* p1, void* p2, void* userData);
    void OnIndexTouch(cocos2d::CCNode* node, int phase);
    void SelectAll();
    void Pop();

    vqPickerDelegate* m_pDelegate = nullptr;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pSearchPanel = nullptr;
    CLCBase* m_pSelectAllHeader = nullptr;
    CLCCheckButton* m_pSelectAll = nullptr;
    CLCBase* m_pConfirmPanel = nullptr;
    CLCBase* m_pEmptyPanel = nullptr;
    std::vector<CLCBase*> m_rowTemplates;  // retained; index 0 the letter header, then plain and picture rows
    CLCBase* m_pEnlarge = nullptr;         // retained
    CLCBase* m_pStars = nullptr;           // retained
    vqPickerNode* m_pRoot = nullptr;       // retained
    vqPickerSearchIndex m_searchIndex;
    // Per searched node in the index's order: its row's index among the list's rows (-1 for none) and, for a
    // root row under the alphabetic index, its letter in m_letters (-1 otherwise); valid while neither the
    // trees nor the list's row order changed since.
    struct SearchRows {
        uint64_t structure = ~uint64_t{0};
        uint64_t rowOrder = ~uint64_t{0};
        std::vector<int> rows;
        std::vector<int> letters;
    };
    SearchRows m_searchRows;
    // The rows that were given a node and did not release it yet (retained): their looks follow the choices
    // when they are shown again.
    std::unordered_set<vqListViewCellNodeData*> m_rowsWithNodes;
    // One per index letter in list order: its header row (held by the list) and its picture (a child of
    // the scene, hidden while the letter has no shown rows).
    struct LetterRow {
        vqListViewCellNodeData* header;
        CLCBase* image;
        int shownRows;
    };
    std::vector<LetterRow> m_letters;
    std::array<int, 256> m_letterIndex = MakeNoLetters();  // into m_letters by letter, -1 for none
    CLCBase* m_pIndexBackdrop = nullptr;  // a child of the scene
    std::vector<CLCBase*> m_indexImages;  // the backdrop and the shown pictures, children of the scene
    std::string m_strPlaceholder;
    bool m_bAlphabeticIndex = false;
    bool m_bSearching = false;
    bool m_bSearchRowsEdited = false;
    bool m_bRowsAdded = false;
    cocos2d::CCPoint m_lastTouch;
};
