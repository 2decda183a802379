#pragma once

#include "ui/widgets/base/CLCBase.h"

class CImageRscInfo;
class CListView;

// Pictures in one sideways-scrolling row of fixed height (content type 24), each keeping its shape; a tap
// opens the picture viewer. Its default click offers taking or picking photos and the editing commands.
class CLCHorImageList : public CLCBase {
public:
    static constexpr int kTypeCode = 24;
    static constexpr float kDefaultRowHeight = 700;
    // Far above any composing limit; what content names beyond it is ignored.
    static constexpr int kMaxReadEntries = 200;

    CREATE_FUNC(CLCHorImageList);
    CLCHorImageList();
    ~CLCHorImageList() override;

    // False for a path already in the row (ignoring case). A shown row gets the cell at once; refresh
    // reloads it and scrolls to its end.
    bool AddImage(const char* path, int width, int height, void* userData, bool viewable, bool refresh);
    // False when no picture has the path (ignoring case); a shown row is made again.
    bool RemoveImage(const char* path, bool refresh);
    virtual bool InitWithHeight(float height, float width);
    // Over the layout widget it stands for, as the picture grid; the row is the widget's scaled height.
    bool InitFromWidget(cocos2d::ui::Widget* widget, const cocos2d::CCPoint& offset) override;
    int GetImageCount() const;
    CImageRscInfo* GetImage(int index) const;
    CListView* GetListView() const { return listView; }

    bool InitFromJson(vqJson* item, float width) override;
    bool SaveToJson(vqJson* json, const char* key) override;
    bool BuildContent() override;
    void ResetBeforeInit() override;
    bool IsEmpty() override;
    bool AddUploadFiles(cocos2d::CCObject* batch) override;
    bool UsesImageViewer() override { return true; }
    void OnDefaultClick() override;
    void OnViewerImagesChanged() override;
    void InsertImage(const char* path, int width, int height) override;
    void OnMenu(cocos2d::CCObject* sender, int type);

    cocos2d::CCArray* images = nullptr;  // retained, of CImageRscInfo
    int maxCount = 16;
    float rowHeight = 0;

private:
    int IndexOfPath(const char* path) const;
    bool AddCell(CImageRscInfo* entry, bool viewable);
    void RebuildAndRelayout();

    CListView* listView = nullptr;  // in the content
};
