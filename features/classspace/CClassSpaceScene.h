#pragma once

#include "features/classspace/CClassSpaceFileInfo.h"
#include "features/classspace/CClassSpaceView.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CClassSpaceFolderDownloader;
class CClassSpaceManagement;
class CLCBase;
class CLCButton;
class CLCEdit;
class CLCListView;
class CListView;
class vqHttpResponse;

// The class space's file view: one folder of one class's file store at a time, with moving into folders
// and back, search, switching between the user's classes, new folders, the upload kind menu, the
// transfer tab and the action row under a tapped file. It owns the transfer manager for as long as the
// class space is open; going back at the root releases it, which closes the class space. The engine
// scene's user data holds the zone id to open when it is first entered.
class CClassSpaceScene : public CEasyScene, public CClassSpaceView {
public:
    static constexpr const char* kLayout = "ui/ClassSpace/skydrive.json";
    static constexpr int kPageAppId = 1054;

    static CClassSpaceScene* create();
    // A new engine scene holding a new screen; the caller sets the zone id as its user data and pushes.
    static cocos2d::CCScene* scene();
    ~CClassSpaceScene() override;

    // The file view of the open class space, or null.
    static CClassSpaceScene* OfOpenSpace();
    // Whether the entry's row is shown to the user's role (the listing's view test).
    bool IsShownToRole(const CClassSpaceFileInfo& entry) const { return !IsHiddenFromRole(entry); }
    bool MayDownload(const CClassSpaceFileInfo& entry) const;
    CClassSpaceManagement* GetManager() const { return m_pManager; }

    bool init() override;
    void onEnter() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    const CClassSpaceClassEntry& GetCurrentClass() const { return m_current; }
    CClassSpaceFileInfo GetCurrentFolder() const { return m_folder; }
    const std::vector<CClassSpaceClassEntry>& GetClassList() const { return m_classes; }
    // Purpose 0 lists again in place, 1 the current folder was just entered, 2 the user went up.
    void LoadFolder(int purpose, const std::string& searchText);
    void UpdateTransferCount(int count) override;
    void CloseMenus();
    // The entries shown, in order (those the role may not see are left out).
    const std::vector<CClassSpaceFileInfo>& GetShownEntries() const { return m_shown; }
    const std::vector<CClassSpaceFileInfo>& GetListing() const { return m_listing; }
    // The shown entry whose action row is open, or -1.
    int GetOpenActionRow() const { return m_nOpenRow; }
    bool IsSearching() const { return m_bSearching; }
    // A listing of this screen is waiting for its reply.
    bool IsListing() const { return !m_listings.empty(); }
    bool IsClosing() const { return m_bClosing; }
    std::string GetTitle() const;
    CClassSpaceFolderDownloader* GetFolderDownloader() const { return m_pDownloader; }
    CListView* GetListView() const;

    // Row operations (also reached by taps on the rows).
    void OnRowTapped(int index);
    void ToggleActionRow(int index);
    void DownloadSelected();
    // Starts downloading an entry of the current folder (a folder with its whole tree); false when the
    // transfer manager refused it.
    bool DownloadEntry(const CClassSpaceFileInfo& entry);
    // Whether there is another class (or group of the same kind) to share with; tells the user when not.
    bool HasShareTargets();
    void DeleteSelected();
    void ShareSelected();
    void ShowMoreMenu();
    void OnNewFolderClicked();
    void OnRenameClicked();
    void OnMoveClicked();
    void OnPermissionsClicked();
    void OnUploadClicked();
    void SelectClass(int index);
    // The transfer list's upload tab: the next listing opens the upload choices.
    void SetPendingUpload() { m_bPendingUpload = true; }
    // Closes the class space (its transfer manager goes, which pops the view).
    void Close();

private:
    struct PendingListing {
        int seq = 0;
        int purpose = 0;
        int zoneId = 0;
        CClassSpaceFileInfo folder;
    };

    CClassSpaceScene();
    bool FindWidgets();
    void BindButtons();
    void BuildClassList();
    bool ChooseRequestedClass(int zoneId);
    void BindManager();
    void ResetToRoot();
    void UpdateTitle();
    void LeaveSearch();
    void RebuildRows();
    CLCBase* MakeRow(const CClassSpaceFileInfo& entry, int index);
    CLCBase* MakeActionRow(const CClassSpaceFileInfo& entry);
    bool IsHiddenFromRole(const CClassSpaceFileInfo& entry) const;
    const CClassSpaceFileInfo* Selected() const;
    void ShowClassChooser();
    void ShowUploadKinds();
    void CloseUploadKinds();
    void OpenUploadKind(int kind);
    void ShowNameDialog(bool rename);
    void CloseNameDialog();
    void ShowMessage(const char* key);
    static std::string PageLabel();

    void OnListingReply(int status, vqHttpResponse* response, void* userData);
    void OnChangeReply(int status, vqHttpResponse* response, void* userData);
    void OnDeleteAnswered(int eventId, int buttonId, void* box, void* sender);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool OnRowButton(int id, void* p1, void* p2, void* userData);
    bool OnRowCheck(int id, void* p1, void* p2, void* userData);
    bool OnActionButton(int id, void* p1, void* p2, void* userData);
    bool OnMenuButton(int id, void* p1, void* p2, void* userData);
    bool OnClassButton(int id, void* p1, void* p2, void* userData);
    bool OnKindButton(int id, void* p1, void* p2, void* userData);
    bool OnDialogButton(int id, void* p1, void* p2, void* userData);
    void ConfirmNewFolder();
    void ConfirmRename();

    CClassSpaceManagement* m_pManager = nullptr;           // one reference while the class space is open
    CClassSpaceFolderDownloader* m_pDownloader = nullptr;  // retained
    std::vector<CClassSpaceClassEntry> m_classes;
    int m_nCurrentIndex = -1;
    CClassSpaceClassEntry m_current;
    CClassSpaceFileInfo m_folder;
    std::vector<CClassSpaceFileInfo> m_stack;
    std::vector<CClassSpaceFileInfo> m_listing;
    std::vector<CClassSpaceFileInfo> m_shown;
    int m_nOpenRow = -1;
    bool m_bSearching = false;
    std::string m_strSearch;
    bool m_bPendingUpload = false;
    int m_nListingSeq = 0;
    std::vector<PendingListing> m_listings;
    bool m_bClosing = false;

    CLCListView* m_pList = nullptr;
    CLCBase* m_pEmpty = nullptr;
    CLCBase* m_pBadge = nullptr;
    CLCButton* m_pTitle = nullptr;
    CLCBase* m_pMultiChoice = nullptr;
    CLCEdit* m_pSearch = nullptr;
    CLCBase* m_pRowTemplate = nullptr;      // retained
    CLCBase* m_pActionTemplate = nullptr;   // retained
    CLCBase* m_pChooserTemplate = nullptr;  // retained
    CLCBase* m_pChooser = nullptr;
    CLCBase* m_pBackdrop = nullptr;
    CLCBase* m_pMenu = nullptr;
    CLCBase* m_pKinds = nullptr;
    CLCBase* m_pNameDialog = nullptr;
    bool m_bRenaming = false;
    cocos2d::CCNode* m_pPermissions = nullptr;
};
