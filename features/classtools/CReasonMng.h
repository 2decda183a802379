#pragma once

#include "ui/scene/CCommonScene.h"

#include <string>
#include <vector>

class CLCListView;
class CLCMultiNodeButton;
class CLCReasonEditCell;

// The reason manager: the user edits, reorders, adds and deletes the red-flower reasons of one list (that
// of the sign of the opener's count) and saves them; leaving without saving keeps the stored list. The
// opener sets "redflower_cnt" (an int*) and "redflower_needupdate" (an int* set to 1 after a save) around
// create().
class CReasonMng : public CCommonScene {
public:
    static constexpr int kSaveNode = 1;

    CREATE_FUNC(CReasonMng);
    ~CReasonMng() override;
    bool init() override;
    void onEnter() override;

    // A row's icon: delete (refused for the last reason), move up or move down.
    void OnReasonCommand(CLCReasonEditCell* cell, int command);
    bool OnAddReason(int id, void* p1, void* p2, void* userData);
    bool OnSaveBarEvent(int id, void* p1, void* p2, void* userData);

    const std::string& GetListKey() const { return listKey; }
    const std::vector<CLCReasonEditCell*>& GetCells() const { return cells; }
    CLCListView* GetListView() const { return listView; }

private:
    CLCReasonEditCell* MakeCell(const std::string& text, int order);
    // The rows again: a spacer, the reasons in their order, the add row.
    void ReloadRows();
    void Save();

    int* needUpdate = nullptr;
    std::string listKey;
    std::vector<CLCReasonEditCell*> cells;  // retained, in order
    CLCListView* listView = nullptr;
    CLCMultiNodeButton* saveBar = nullptr;
    bool rowsMade = false;
};
