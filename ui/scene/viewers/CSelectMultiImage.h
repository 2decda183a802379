#pragma once

#include "ui/scene/CEasyScene.h"
#include "ui/scene/CHideNodeTool.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
}
class CGridView;
class CImageFolderInfo;
class CListView;

// Picks several pictures of the computer at once: a list of folders (all pictures first, then by their
// newest picture), a thumbnail grid of one folder with check boxes, a preview in the picture viewer that
// can mark pictures too, and a title counting the selection. Takes the named parameters
// "ImageFileListBuf" (a std::vector<unsigned char>* of the platform's picture list, freed here) and
// "MaxPickPictureCount" (int*); OK publishes "multiimagelist" (a std::string* of the chosen paths, each
// followed by a zero byte, and one more zero byte), replacing an earlier one, and closes.
class CSelectMultiImage : public CEasyScene {
public:
    static constexpr char kListParam[] = "ImageFileListBuf";
    static constexpr char kMaxParam[] = "MaxPickPictureCount";
    static constexpr char kResultParam[] = "multiimagelist";

    CREATE_FUNC(CSelectMultiImage);
    ~CSelectMultiImage() override;

    bool init() override;
    void onEnter() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    void OpenFolder(CImageFolderInfo* folder);
    void ShowFolders();
    void Preview(cocos2d::CCNode* tile);
    void Finish();
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnGridEvent(int id, void* p1, void* p2, void* userData);
    bool OnButton(int id, void* p1, void* p2, void* userData);

    cocos2d::CCArray* GetFolders() const { return m_pFolders; }
    cocos2d::CCArray* GetSelection() const { return m_pSelection; }
    CGridView* GetGrid() const { return m_pGrid; }
    CListView* GetFolderList() const { return m_pFolderList; }

private:
    void SpreadOverWindow();
    bool ReadPictures();
    void AddFolderCells();
    void UpdateSelection();
    void UpdateTitle();
    void TakePreviewMarks();
    cocos2d::CCRect MainArea();

    cocos2d::CCArray* m_pSelection = nullptr;  // retained
    cocos2d::CCArray* m_pFolders = nullptr;    // retained
    CHideNodeTool m_folderButton;
    CListView* m_pFolderList = nullptr;        // retained
    CImageFolderInfo* m_pCurrentFolder = nullptr;
    CGridView* m_pGrid = nullptr;              // a child while shown
    cocos2d::CCArray* m_pPreviewList = nullptr;  // retained
    int m_nMaximum = 0;
};
