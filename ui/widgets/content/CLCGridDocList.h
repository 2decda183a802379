#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <string>
#include <vector>

class CGridDocRscInfo;

// The documents of a content item as a grid of tiles (content type 52): pictures as square pictures that
// open in the image viewer, other documents as tiles with their kind's icon and name. While editing, a tap
// on a tile offers to open or download it and to delete it, and an add cell offers pictures and other
// documents. A tap outside editing opens a document already on this computer, else downloads it.
class CLCGridDocList : public CLCBase {
public:
    static constexpr int kTypeCode = 52;
    static constexpr int kMaxReadEntries = 200;
    static constexpr const char* kAddCellImage = "images/addimage.png";

    CREATE_FUNC(CLCGridDocList);
    CLCGridDocList();
    ~CLCGridDocList() override;

    // The cleaned name's extension is tested first (a refusal says so in a stop box), then the count and
    // the path (already there, ignoring case). A nameless entry, a picked picture, is tested by its path.
    // Does not rebuild.
    bool AddDocument(bool isLocal, const char* path, const char* name, int width, int height, float duration);
    int GetDocumentCount() const;
    CGridDocRscInfo* GetDocument(int index) const;

    bool InitFromJson(vqJson* item, float width) override;
    bool SaveToJson(vqJson* json, const char* key) override;
    // As SaveToJson, with "draft" true for the documents still on this computer.
    bool SaveToJsonForUpload(vqJson* json, const char* key) override;
    bool BuildContent() override;
    void ResetBeforeInit() override;
    bool IsEmpty() override;
    bool AddUploadFiles(cocos2d::CCObject* batch) override;
    bool UsesImageViewer() override { return true; }
    void OnViewerImagesChanged() override;
    void InsertImage(const char* path, int width, int height) override;
    void InsertDocument(const char* path, const char* name) override;

    void OnTileTouch(cocos2d::CCNode* tile, int phase);
    void OnAddCellTouch(cocos2d::CCNode* cell, int phase);
    void OnMenu(cocos2d::CCObject* sender, int type);

    int columns = 4;
    int maxCount = 16;
    cocos2d::CCArray* documents = nullptr;  // retained, of CGridDocRscInfo
    cocos2d::CCSprite* addCell = nullptr;
    cocos2d::CCNode* touchedTile = nullptr;
    cocos2d::ccColor3B nameColor = {33, 33, 33};
    cocos2d::ccColor3B tileColor = {245, 245, 245};
    std::vector<std::string> allowedExtensions;

private:
    bool WriteJson(vqJson* json, const char* key, bool localFlag);
    int IndexOfPath(const std::string& path) const;
    cocos2d::CCNode* MakePictureTile(CGridDocRscInfo* document, float cell);
    cocos2d::CCNode* MakeDocumentTile(CGridDocRscInfo* document, float cell);
    // The screen's picker filter: the allowed extensions joined by ';'.
    std::string FileFilter() const;
    void RebuildAndRelayout();
};
