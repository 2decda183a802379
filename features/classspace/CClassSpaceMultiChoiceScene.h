#pragma once

#include "features/classspace/CClassSpaceFileInfo.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

class CClassSpaceManagement;
class CClassSpaceScene;
class CLCBase;
class CLCButton;
class CLCListView;
class vqHttpResponse;

// One row of the multiple selection: a copy of the entry, its row and whether it is ticked.
struct CMultiChoiceFileListViewItem {
    CClassSpaceFileInfo entry;
    CLCBase* control = nullptr;
    bool ticked = false;
};

// Ticks several files and folders of the folder the class space screen shows, then downloads, shares,
// moves or deletes them together. Buttons stay dimmed until something they can act on is ticked; moving
// and deleting are offered only to those who manage the class.
class CClassSpaceMultiChoiceScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ClassSpace/multichoice.json";

    static CClassSpaceMultiChoiceScene* create();
    ~CClassSpaceMultiChoiceScene() override;

    bool init() override;
    void onEnter() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    const std::vector<CMultiChoiceFileListViewItem>& Rows() const { return m_rows; }
    void ToggleRow(size_t index);
    void ToggleAll();
    void Download();
    void Share();
    void Move();
    void Delete();

private:
    CClassSpaceMultiChoiceScene() = default;
    std::vector<CClassSpaceFileInfo> Ticked() const;
    CClassSpaceScene* Space() const;
    void BuildRows();
    void UpdateButtons();
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool OnRowButton(int id, void* p1, void* p2, void* userData);
    void OnDeleteAnswered(int eventId, int buttonId, void* box, void* sender);
    void OnDeleteReply(int status, vqHttpResponse* response, void* userData);
    void OnDownloadBoxClosed(int eventId, int buttonId, void* box, void* sender);

    CClassSpaceManagement* m_pManager = nullptr;
    CClassSpaceScene* m_pSpace = nullptr;  // the opener, below on the stack
    std::vector<CMultiChoiceFileListViewItem> m_rows;
    bool m_bAllTicked = false;
    bool m_bDeleting = false;
    bool m_bLeft = false;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pRowTemplate = nullptr;  // retained
};
