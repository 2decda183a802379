#pragma once

#include "ui/scene/CCommonScene.h"

struct CSearchParam;
class CLCClickList;
class CLCEdit;
class CListView;

// The full-screen search prompt: a back arrow, the search edit and the search label, over the user's
// recent searches of the record's category. It hands the text back in the record (result 2) and keeps
// it in the recent searches; the arrow answers 1, the back key leaves 0.
class CSearchScene : public CCommonScene {
public:
    enum Item { kEdit = 0, kBack = 1, kSearch = 2 };

    // Null without a record.
    static CSearchScene* create(CSearchParam* param);

    bool init() override;
    void onEnter() override;

    bool OnSearchRowEvent(int id, void* p1, void* p2, void* userData);
    bool OnRecentEvent(int id, void* p1, void* p2, void* userData);
    // The search label's action: nothing for an empty edit.
    void Search();

    CLCEdit* GetEdit() const { return m_edit; }
    CLCClickList* GetRecentList() const { return m_recent; }
    CListView* GetListView() const { return m_listView; }

private:
    void buildRows();

    CSearchParam* m_param = nullptr;
    float m_scale = 1;
    float m_fontSize = 35;
    CListView* m_listView = nullptr;
    CLCEdit* m_edit = nullptr;
    CLCClickList* m_recent = nullptr;
    bool m_built = false;
};
