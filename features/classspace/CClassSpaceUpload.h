#pragma once

#include "features/classspace/CClassSpaceFileInfo.h"
#include "features/classspace/CClassSpaceUploadGrid.h"
#include "features/classspace/CUploadListView.h"
#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <string>
#include <vector>

class CClassSpaceManagement;
class CLCBase;
class CLCButton;
class CLCListView;

// One file the user picked for upload: the name it gets in the class space and the reference under which
// it was copied into the resource cache (its content digest and extension).
struct CClassSpacePickedFile {
    std::string name;
    std::string reference;
};

// Picks local pictures or files and uploads them into a folder of the current class. Half a second after
// it opens, the kind's picker opens; pictures show as a grid of thumbnails, files as a list, each ended by
// an add tile that picks again; the upload button hands them to the transfer manager, then the transfer
// list shows the uploads.
class CClassSpaceUpload : public CEasyScene, CClassSpaceUploadGrid::Owner, CUploadListView::Owner {
public:
    static constexpr const char* kLayout = "ui/ClassSpace/upload.json";
    static constexpr size_t kMaxNameBytes = 128;
    static constexpr int64_t kMaxVideoBytes = 1048576000;
    static constexpr int kMaxPictures = CClassSpaceUploadGrid::kMaxPictures;
    static constexpr float kPickerDelaySeconds = 0.5f;

    // Whether a video of that many bytes may be uploaded (at most 1000 MiB).
    static bool IsVideoSizeAllowed(int64_t bytes) { return bytes <= kMaxVideoBytes; }

    static CClassSpaceUpload* create(int kind, const CClassSpaceClassEntry& currentClass,
                                     const CClassSpaceFileInfo& folder,
                                     const std::vector<CClassSpaceFileInfo>& entries);

    bool init() override;
    void onEnter() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    int GetKind() const { return m_nKind; }
    // The folder to upload into; refused (with the upload button's message) where the user may not upload.
    bool SetTargetFolder(const CClassSpaceFileInfo& folder, const std::vector<CClassSpaceFileInfo>& entries);
    const std::vector<CClassSpacePickedFile>& GetPicked() const { return m_picked; }
    // Adds a picked file by its resource-cache reference (a picture with its size when known); false (and
    // the user told) when it is refused.
    bool AddPicked(const std::string& name, const std::string& reference, int width = 0, int height = 0);
    void StartUploads();
    void OpenPicker(float dt = 0);
    // Opens the folder picker on the class's tree; the chosen folder becomes the target.
    void ChooseFolder();
    // The thumbnails of a picture upload; null for the other kinds.
    CClassSpaceUploadGrid* GetGrid() const { return m_pGrid; }
    CUploadListView* GetFileList() const { return m_pFiles; }

    void OnReturnFile(const char* path, int width, int height) override;
    void OnReturnVideoFile(const char* path) override;
    void OnReturnDocument(const char* uploadPath, const char* fileName) override;

private:
    CClassSpaceUpload() = default;
    ~CClassSpaceUpload() override;
    bool BuildPickedView(CLCBase* root);
    void DropViewerDeletions();
    void OnAddTileTapped() override { OpenPicker(); }
    void OnAddCellTapped() override { OpenPicker(); }
    void ShowFolderLabel();
    void RebuildList();
    void UpdateButtons();
    void FinishUploads(int started);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    void OnErrorsAnswered(int eventId, int buttonId, void* box, void* sender);

    CClassSpaceManagement* m_pManager = nullptr;
    int m_nKind = 0;
    CClassSpaceClassEntry m_class;
    CClassSpaceFileInfo m_target;
    std::vector<CClassSpaceFileInfo> m_entries;
    std::vector<CClassSpacePickedFile> m_picked;
    CLCListView* m_pList = nullptr;
    CClassSpaceUploadGrid* m_pGrid = nullptr;  // retained
    CUploadListView* m_pFiles = nullptr;       // retained
    CLCButton* m_pUpload = nullptr;
    int m_nStarted = 0;
    int m_nPictureNumber = 0;
};
