#pragma once

#include "features/classspace/vqClassSpaceTransferRows.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

class CClassSpaceManagement;
class CLCBase;
class CLCButton;
class CLCListView;

// Ticks several transfers of one tab and deletes them: deleted downloads lose their files in the
// class-space folder too. After a deletion the screen closes and the transfer list shows what is left.
class CClassSpaceTransferDeleteScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ClassSpace/transferdelete.json";
    static const vqClassSpaceTransferRows::Names kNames;

    static CClassSpaceTransferDeleteScene* create(int tab);
    ~CClassSpaceTransferDeleteScene() override;

    bool init() override;
    void onEnter() override;

    void SetTab(int tab);
    void ToggleTick(size_t index);
    void SelectAll();
    void Delete();
    const std::vector<vqClassSpaceTransferRow>& Rows() const { return m_rows; }
    bool AnyTicked() const;

private:
    CClassSpaceTransferDeleteScene() = default;
    void FillList();
    void UpdateButtons();
    void DeleteTicked();
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool OnRowButton(int id, void* p1, void* p2, void* userData);
    void OnDeleteConfirm(int eventId, int buttonId, void* box, void* sender);

    CClassSpaceManagement* m_pManager = nullptr;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pRowTemplate = nullptr;     // retained
    CLCBase* m_pHeaderTemplate = nullptr;  // retained
    CLCButton* m_pSelectAll = nullptr;
    CLCButton* m_pDelete = nullptr;
    std::vector<vqClassSpaceTransferRow> m_rows;
    int m_nTab = vqClassSpaceTransferRows::kDownloadTab;
};
