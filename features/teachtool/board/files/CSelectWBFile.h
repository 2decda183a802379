#pragma once

#include "runtime/CVQEvent.h"
#include "ui/layers/CTouchLayer.h"

#include <vector>

class CListView;
class CNDFileInfo;

// The network-disk picker of whiteboard files: files grouped by the month of their time, each group a
// title row and rows of four cells. Events to the target, each with the entry: 1000 a cell tapped, 1001
// delete, 1002 download, 1003 append.
class CSelectWBFile : public CTouchLayer, public CVQEvent {
public:
    enum { kEventOpen = 1000, kEventDelete = 1001, kEventDownload = 1002, kEventAppend = 1003 };
    static constexpr int kColumns = 4;
    static constexpr int kListPriority = -51;
    // Tags of the rows' content.
    static constexpr int kTitleTag = 1;
    static constexpr int kCellTag = 2;
    static constexpr int kEmptyTag = 3;

    static CSelectWBFile* create();
    ~CSelectWBFile() override;

    bool InitPicker(const std::vector<CNDFileInfo*>& entries, const cocos2d::CCSize& size);
    // Takes the entry out of its month (an emptied month goes) and builds the rows again.
    bool RemoveEntry(CNDFileInfo* entry);

    const std::vector<std::vector<CNDFileInfo*>>& GetGroups() const { return m_groups; }
    CListView* GetList() const { return m_pList; }
    const cocos2d::CCSize& GetCellSize() const { return m_cellSize; }

    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnCellEvent(int id, void* p1, void* p2, void* userData);

private:
    CSelectWBFile() = default;
    void Group();
    void BuildRows();
    cocos2d::CCNode* MakeTitleRow(CNDFileInfo* first);
    cocos2d::CCNode* MakeCellRow(const std::vector<CNDFileInfo*>& group, size_t start);
    void ReleaseEntries();

    std::vector<CNDFileInfo*> m_entries;  // retained
    std::vector<std::vector<CNDFileInfo*>> m_groups;
    CListView* m_pList = nullptr;         // a child
    cocos2d::CCNode* m_pEmpty = nullptr;  // a child, or null
    cocos2d::CCSize m_size;
    cocos2d::CCSize m_cellSize;
    float m_fUnit = 1;
};
