#pragma once

#include "ui/widgets/views/CPageTableView.h"

#include <string>

namespace cocos2d {
class CCArray;
}
class CImageCellInfo;

// The pager of the full-screen picture viewer: one zoomable page per picture record, the picture fitted
// to the view (enlarged at most twofold) and turned by quarter turns. A picture's turn is remembered by
// its name in "imagedir.json" of the shared folder, which all viewers of the process share; in document
// mode a turn applies to every page and is not remembered. Forwards the pager's events 0 to 2.
class CImageListView : public CPageTableView {
public:
    static constexpr int kMaxStoredTurns = 500;
    static constexpr int kKeptStoredTurns = 450;

    static CImageListView* create();
    ~CImageListView() override;

    bool InitWithViewSize(cocos2d::CCSize size) override;
    int NumberOfPages() override;
    void ZoomBy(float factor) override;
    cocos2d::CCSize PageSize(cocos2d::CCNode* page) override;
    void SetPageSize(cocos2d::CCNode* page, const cocos2d::CCSize& size) override;
    float PageZoom(cocos2d::CCNode* page) override;
    void SetPageZoom(cocos2d::CCNode* page, float zoom) override;
    void* PageItem(cocos2d::CCNode* page, int index) override;
    cocos2d::CCNode* CreatePageNode(int index) override;

    // A server picture; its turn comes from the store.
    bool AddImageCell(int kind, void* pointer1, void* pointer2, const char* name, int width, int height);
    bool AddLocalImage(const char* path, int platformId, int selected, bool remote, int width, int height);
    // Appends a caller's record (retained), with its turn from the store.
    bool AddRecord(CImageCellInfo* record);
    // False outside the pages; the view stays on that index, or on the new last page.
    bool RemoveImage(int index);
    // A quarter turn counter-clockwise of the current picture (of every page in document mode).
    bool RotateCurrent();
    CImageCellInfo* GetRecord(int index) const;
    // The file on this computer that a page shows: the downloaded (or cached reduced) copy of a server
    // picture, the path of a local one; empty when there is none yet.
    std::string ShownFileOf(int index);
    CImageCellInfo* GetCurrentRecord() const { return GetRecord(GetCurrentPage()); }
    // The records in page order; callers read the user's deletions, marks and turns from it.
    cocos2d::CCArray* GetRecords() const { return m_pPictures; }

    void SetDocumentMode(bool on) { m_bDocumentMode = on; }
    bool IsDocumentMode() const { return m_bDocumentMode; }
    // The turn the store holds for a picture name (0 when none).
    static int StoredRotation(const std::string& name);

    // A download node's report: 2 marks its page's record loaded.
    bool OnPictureEvent(int id, void* node, void* p2, void* record);

protected:
    CImageListView();

private:
    cocos2d::CCNode* CreateRemotePicture(CImageCellInfo* record);
    cocos2d::CCNode* CreateLocalPicture(CImageCellInfo* record);
    void ShowAgain();

    cocos2d::CCArray* m_pPictures = nullptr;
    bool m_bRotationChanged = false;
    bool m_bDocumentMode = false;
};
