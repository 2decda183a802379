#pragma once

#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/vqItemEditRun.h"

#include <string>

class CImageRscInfo;
class CListViewInCLCImageList;
class vqDownloadImageNode;

// A list of pictures (content type 21): a grid of square cells (show mode 0, and always while it is
// edited), a cross-fading slideshow (mode 1) or a sideways strip of framed pictures that snaps cell by
// cell (mode 2). While editable the grid ends with an add cell; with item editing each picture carries a
// delete icon.
//
// Events (a true answer vetoes the default): 1000 (this, layoutOrder) a tap on the add cell after 2006;
// 2001 (this, entry) a picture was removed; 2002 (previous path, entry) the editor changed a picture;
// 2003 (this) the editor added one; 2004 (this, entry) before the editor opens on a picture; 2005 (this,
// entry) before a delete; 2006 (this, node) before the add cell acts.
class CLCImageList : public CLCBase {
public:
    static constexpr int kTypeCode = 21;
    enum Event {
        kEventRemoved = 2001,
        kEventChanged = 2002,
        kEventAdded = 2003,
        kEventBeforeEdit = 2004,
        kEventBeforeDelete = 2005,
        kEventBeforeAdd = 2006,
    };
    enum ShowMode { kGrid = 0, kSlideshow = 1, kStrip = 2 };
    // Far above any composing limit; what content names beyond it is ignored.
    static constexpr int kMaxReadEntries = 200;
    static constexpr const char* kAddCellImage = "images/addimage.png";
    static constexpr const char* kDeleteIcon = "images/ico/delicon.png";
    static constexpr const char* kRingImage = "images/btn/circleon.png";
    static constexpr const char* kFrameImage = "images/btn/imagelistframe.png";
    static constexpr float kSlideStepSeconds = 0.01f;
    // The add menu's entries.
    enum AddEntry { kAddPhoto = 1, kAddPicture = 2, kAddCapture = 3, kAddVideo = 16 };
    static constexpr int kVideoType = 30;

    CREATE_FUNC(CLCImageList);
    CLCImageList();
    ~CLCImageList() override;

    // False for a path already in the list (ignoring case); does not rebuild.
    bool AddImage(const char* path, int width, int height, const char* url, void* userPointer);
    // False when no picture has the path (ignoring case); does not rebuild.
    bool RemoveImage(const char* path);
    // Draws the node over the picture at that index, at the position in picture pixels, from the next build
    // of the slideshow on. False for no node, an index outside the list, and in the parent program, whose
    // pictures carry nothing over them.
    bool AddInnerNode(int index, cocos2d::CCNode* node, const cocos2d::CCPoint& position);
    // {"type": 21, "imagelist": [...]} of the entries with their local video files; null for none.
    static vqJson* MakeImageListJson(cocos2d::CCArray* entries);
    int GetImageCount() const;
    CImageRscInfo* GetImage(int index) const;

    void onEnter() override;
    bool InitFromJson(vqJson* item, float width) override;
    // Over the layout widget it stands for: its place and scaled width, its colour made clear, no gap.
    bool InitFromWidget(cocos2d::ui::Widget* widget, const cocos2d::CCPoint& offset) override;
    bool SaveToJson(vqJson* json, const char* key) override;
    bool SaveToJsonForUpload(vqJson* json, const char* key) override;
    bool BuildContent() override;
    void Clear() override;
    void ResetBeforeInit() override;
    bool IsEmpty() override;
    bool AddUploadFiles(cocos2d::CCObject* batch) override;
    bool UsesImageViewer() override { return true; }
    void OnClick(cocos2d::CCNode* node, int phase) override;
    void OnDefaultClick() override;
    void OnViewerImagesChanged() override;
    void InsertImage(const char* path, int width, int height) override;
    float GetClipRatio() override { return cropRatio; }
    virtual void DeleteImage(cocos2d::CCNode* node, int phase);
    virtual void EditImage(cocos2d::CCNode* node, int phase);
    // A picture that carries a video plays it on the video play screen.
    void PlayImageVideo(cocos2d::CCNode* node, int phase);
    // A new video item through the editor.
    bool AddVideoByEditor();

    int showMode = kGrid;
    int columns = 4;
    int maxCount = 9;
    bool itemEditing = false;
    cocos2d::CCArray* images = nullptr;  // retained, of CImageRscInfo
    cocos2d::CCSprite* addCell = nullptr;
    float fadeDuration = 1.2f;
    float holdDuration = 3.8f;
    cocos2d::CCArray* slides = nullptr;  // retained
    cocos2d::CCNode* previousSlide = nullptr;
    cocos2d::CCNode* currentSlide = nullptr;
    cocos2d::CCLayer* slideContainer = nullptr;
    float cropRatio = 0;
    bool allowVideo = false;
    bool roundCells = false;
    // The editor whose result is awaited.
    vqItemEditRun pendingEdit;
    float stripWidthRatio = 0.95f;
    CListViewInCLCImageList* innerList = nullptr;  // the strip's, in the content
    // Picks the first slide among count; the default is rand().
    int (*randomSource)() = nullptr;

private:
    bool Save(vqJson* json, const char* key, bool keepLocal);
    vqDownloadImageNode* MakePictureNode(CImageRscInfo* entry, const cocos2d::CCSize& size);
    bool BuildGrid();
    cocos2d::CCNode* PlaceGridPicture(CImageRscInfo* entry, float cell);
    // A shown picture opens in the viewer, or plays its video.
    void MakeTappable(vqDownloadImageNode* picture, CImageRscInfo* entry);
    bool BuildSlideshow();
    void PlaceInnerNodes(cocos2d::CCNode* slide, CImageRscInfo* entry, float width);
    bool BuildStrip();
    cocos2d::CCNode* MakeStripRow(CImageRscInfo* entry, const cocos2d::CCSize& row, const cocos2d::CCSize& picture,
                                  float margin);
    void StepSlideshow(float dt);
    void StopSlideshow();
    void RebuildAndRelayout();
    bool OnAddMenuEvent(int id, void* p1, void* p2, void* userData);
    bool StartEdit(vqJson* item, int newType, CImageRscInfo* entry);
    void PollEditResult(float dt);
    void ApplyEditResult(vqJson* result, CImageRscInfo* entry);
    void DropEdit();

    CImageRscInfo* editedEntry = nullptr;  // retained; null for a new item
    int IndexOfPath(const std::string& path) const;

    float slideElapsed = 0;
};
