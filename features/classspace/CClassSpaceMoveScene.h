#pragma once

#include "features/classspace/CClassSpaceFileInfo.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

class CClassSpaceManagement;
class CClassSpaceShareScene;
class CClassSpaceUpload;
class CLCBase;
class CLCListView;
class vqHttpResponse;

// Walks one class space's folder tree to pick a folder. Mode kMove moves entries of the class space
// screen into it; mode kChoose hands it back to the share screen (a folder of another class) or the
// upload screen. Folders being moved are never offered as targets. A new folder can be made on the way.
class CClassSpaceMoveScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ClassSpace/move.json";
    static constexpr const char* kNameLayout = "ui/ClassSpace/new_folder.json";
    static constexpr size_t kMaxNameChars = 128;
    enum Mode { kMove = 0, kChoose = 1 };

    static CClassSpaceMoveScene* create();
    ~CClassSpaceMoveScene() override;

    bool init() override;
    void onEnter() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    // Mode kMove in the class space screen's current class.
    void SetMoveSource(int sourceFolder, const std::vector<int>& folders,
                       const std::vector<std::string>& rscs, bool popTwice);
    // Mode kChoose in that class; the screen is told the chosen folder.
    void SetShareTarget(CClassSpaceShareScene* share, const CClassSpaceClassEntry& target);
    void SetUploadTarget(CClassSpaceUpload* upload, const CClassSpaceClassEntry& target);

    int GetMode() const { return m_nMode; }
    const CClassSpaceFileInfo& GetCurrentFolder() const { return m_folder; }
    const std::vector<CClassSpaceFileInfo>& GetShownEntries() const { return m_shown; }
    bool IsBusy() const { return m_nPending > 0; }
    std::string GetTitle() const;
    // Purpose 0 lists again in place, 1 the current folder was just entered, 2 the user went up.
    void LoadFolder(int purpose);
    void OnRowTapped(int index);
    void OnChooseClicked();
    void OnNewFolderClicked();
    void ConfirmNewFolder();

private:
    CClassSpaceMoveScene() = default;
    bool IsMoved(int folderId) const;
    void UpdateTitle();
    void RebuildRows();
    void CloseDialog();
    void Leave();
    void Request(bool sent);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool OnRowButton(int id, void* p1, void* p2, void* userData);
    void OnListReply(int status, vqHttpResponse* response, void* userData);
    void OnMoveReply(int status, vqHttpResponse* response, void* userData);
    void OnAddFolderReply(int status, vqHttpResponse* response, void* userData);

    CClassSpaceManagement* m_pManager = nullptr;
    int m_nMode = kMove;
    CClassSpaceClassEntry m_class;
    CClassSpaceFileInfo m_folder;
    std::vector<CClassSpaceFileInfo> m_stack;
    std::vector<CClassSpaceFileInfo> m_listing;  // the current folder's entries
    std::vector<CClassSpaceFileInfo> m_shown;
    // Names of every folder listed since the picker opened.
    std::vector<std::string> m_seenFolders;
    int m_nSourceFolder = 0;
    std::vector<int> m_folders;
    std::vector<std::string> m_rscs;
    bool m_bPopTwice = false;
    CClassSpaceShareScene* m_pShare = nullptr;  // retained
    CClassSpaceUpload* m_pUpload = nullptr;     // retained
    int m_nListingSeq = 0;
    int m_nPending = 0;
    bool m_bLeft = false;

    CLCListView* m_pList = nullptr;
    CLCBase* m_pRowTemplate = nullptr;  // retained
    CLCBase* m_pDialog = nullptr;
};
