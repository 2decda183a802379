#pragma once

#include "features/classspace/CClassSpaceFileInfo.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

class CClassSpaceManagement;
class CClassSpaceShareCopy;
class CLCBase;
class CLCButton;
class CLCListView;

// One target class of the share screen: its entry, the folder chosen in it (0, the root, at first) and
// its row.
struct CClassSpaceShareClassItem {
    CClassSpaceClassEntry entry;
    int targetFolder = 0;
    std::string label;
    bool checked = false;
    CLCBase* control = nullptr;
};

// Copies chosen files and folders of the current class space into another class (or group) the user
// belongs to: one target row is checked, a folder in it may be picked, and "send" copies on the server.
// While the copy runs the waiting box stays up and the screen ignores taps; one box tells how it ended.
class CClassSpaceShareScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ClassSpace/share_the.json";
    static constexpr int kLabelBytes = 32;
    static constexpr int kZoneNameBytes = 16;

    static CClassSpaceShareScene* create();
    ~CClassSpaceShareScene() override;

    bool init() override;
    void onEnter() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    void SetSource(const CClassSpaceClassEntry& source, bool popTwice);
    void AddChosen(const CClassSpaceFileInfo& entry) { m_chosen.push_back(entry); }

    const std::vector<CClassSpaceShareClassItem>& Rows() const { return m_rows; }
    void CheckRow(size_t index);
    void ChooseFolderFor(size_t index);
    void OnTargetFolderChosen(int folderId, const std::string& folderPath,
                              const CClassSpaceClassEntry& target);
    void OnSendTouched();
    bool IsCopying() const;
    // The label of a target row: the class name and the folder path below the zone, cut to kLabelBytes.
    static std::string TargetLabel(const CClassSpaceClassEntry& target, const std::string& folderPath);

private:
    CClassSpaceShareScene() = default;
    std::vector<CClassSpaceClassEntry> Targets() const;
    void BuildRows();
    void UpdateSendButton();
    void OnCopyDone(bool succeeded);
    void Leave();
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool OnRowCheck(int id, void* p1, void* p2, void* userData);
    bool OnRowFolder(int id, void* p1, void* p2, void* userData);
    void OnDoneBoxClosed(int eventId, int buttonId, void* box, void* sender);

    CClassSpaceManagement* m_pManager = nullptr;
    CClassSpaceClassEntry m_source;
    int m_nCurrentZone = 0;
    std::vector<CClassSpaceClassEntry> m_classList;
    std::vector<CClassSpaceFileInfo> m_chosen;
    std::vector<CClassSpaceShareClassItem> m_rows;
    bool m_bPopTwice = false;
    bool m_bLeft = false;
    CClassSpaceShareCopy* m_pCopy = nullptr;  // retained
    CLCListView* m_pList = nullptr;
    CLCBase* m_pRowTemplate = nullptr;  // retained
};
