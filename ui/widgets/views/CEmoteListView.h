#pragma once

#include "ui/widgets/views/CPageTableView.h"

class CEmote;
struct CEmoteItem;

// The emote picker: pages of emote grids, each ending with the delete key. Fires 100 with the chosen
// CEmoteItem*, or null for the delete key.
class CEmoteListView : public CPageTableView {
public:
    enum { kEventEmote = 100 };
    static constexpr const char* kDeletePicture = "images/del.png";

    static CEmoteListView* create();

    // The table is not owned and must outlive the view.
    bool Init(cocos2d::CCSize viewSize, CEmote* table);
    int NumberOfPages() override { return m_nPageCount; }
    cocos2d::CCSize PageSize(cocos2d::CCNode* page) override;
    void SetPageSize(cocos2d::CCNode* page, const cocos2d::CCSize& size) override;
    void* PageItem(cocos2d::CCNode* page, int index) override;
    cocos2d::CCNode* CreatePageNode(int page) override;

    int GetColumns() const { return m_nColumns; }
    int GetEmotesPerPage() const { return m_nEmotesPerPage; }
    const cocos2d::CCSize& GetCellSize() const { return m_cellSize; }

private:
    bool OnGridEvent(int id, void* data, void* sender, void* userData);

    CEmote* m_pTable = nullptr;
    int m_nColumns = 8;
    int m_nEmotesPerPage = 0;
    int m_nPageCount = 0;
    cocos2d::CCSize m_cellSize;
    float m_fHorizontalGap = 0;
    float m_fVerticalGap = 0;
};
