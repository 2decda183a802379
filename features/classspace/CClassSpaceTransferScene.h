#pragma once

#include "features/classspace/CClassSpaceView.h"
#include "features/classspace/vqClassSpaceTransferRows.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CClassSpaceManagement;
class CLCBase;
class CLCCheckButton;
class CLCListView;

// The class space's second view: the downloads (single files and folders) and the uploads with their
// progress. A tap pauses a running row, starts a paused one or offers to open a finished download; the
// toggle starts or pauses all; "Multi_choice" opens the transfer delete screen. Every row shows a record
// of the transfer manager, which switches to this view by replacing the running scene.
class CClassSpaceTransferScene : public CEasyScene, public CClassSpaceView {
public:
    static constexpr const char* kLayout = "ui/ClassSpace/transmission_list.json";
    static const vqClassSpaceTransferRows::Names kNames;

    static CClassSpaceTransferScene* create();
    static cocos2d::CCScene* scene();
    ~CClassSpaceTransferScene() override;

    bool init() override;
    void onEnter() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    void RefreshList() override;
    void UpdateTransferCount(int count) override;
    void OnDownloadProgress(int percent, const CClassSpaceDownloadInfo& record) override;
    void OnFolderProgress(int percent, const CClassSpaceFolderDownloadInfo& record) override;
    void OnUploadProgress(int percent, const CClassSpaceUploadInfo& record) override;

    void SetTab(int tab);
    int GetTab() const { return m_nTab; }
    const std::vector<vqClassSpaceTransferRow>& Rows() const { return m_rows; }
    // What a tap on the row does.
    void OnAction(size_t index);
    // The all-rows toggle: start (checked) or pause every unfinished row.
    void ToggleAll(bool start);

private:
    CClassSpaceTransferScene() = default;
    void SyncAllToggle(int mode);
    void StartRow(const vqClassSpaceTransferRow& row);
    void PauseRow(const vqClassSpaceTransferRow& row);
    void OpenFinished(const vqClassSpaceTransferRow& row);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool OnRowButton(int id, void* p1, void* p2, void* userData);
    void OnOpenAnswered(int eventId, int buttonId, void* box, void* sender);

    CClassSpaceManagement* m_pManager = nullptr;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pRowTemplate = nullptr;     // retained
    CLCBase* m_pHeaderTemplate = nullptr;  // retained
    CLCBase* m_pBadge = nullptr;
    CLCCheckButton* m_pToggle = nullptr;
    std::vector<vqClassSpaceTransferRow> m_rows;
    int m_nTab = vqClassSpaceTransferRows::kDownloadTab;
    bool m_bRefreshing = false;
    int m_nPendingRefreshes = 0;
    std::string m_strPathToOpen;
    bool m_bOpenFolder = false;
};
