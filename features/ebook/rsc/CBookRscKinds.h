#pragma once

#include "engine/core/CCObject.h"
#include "features/ebook/rsc/CBookRscBase.h"

#include <cstdint>
#include <string>
#include <vector>

// One picture of a resource: its reference and size.
struct CBookRscImageInfo {
    // "rsc", else "image"; false without a reference.
    bool ParseJson(vqJson& json);
    void ToJson(vqJson& out) const;

    std::string rsc;
    int width = 0;
    int height = 0;
};

class CBookRscDoc : public CBookRscBase {
public:
    static CBookRscDoc* create();
    bool ParseJson(vqJson& json) override;
    bool ToJson(vqJson& out, bool withOrigin) const override;
    const char* GetPath() const override { return rsc.c_str(); }
    cocos2d::CCNode* CreateListCell(float height, float width) override {
        return CreateDocCell(height, width, false);
    }
    float ListCellHeight(float width) const override { return DocCellHeight(width); }
    cocos2d::CCNode* CreateIcon(float size) override { return CreateDocIcon(size); }
    cocos2d::CCNode* CreatePreview(float size) override { return CreateFramePreview(size); }

    std::string rsc;

private:
    CBookRscDoc() : CBookRscBase(kDocument) {}
    bool OpenByKind() override;
};

class CBookRscImage : public CBookRscBase {
public:
    static CBookRscImage* create();
    bool ParseJson(vqJson& json) override;
    bool ToJson(vqJson& out, bool withOrigin) const override;
    bool ToContentJson(vqJson& out) const override;
    const char* GetPath() const override { return image.rsc.c_str(); }
    bool AddUploads(CUploadFiles* uploads) override;
    cocos2d::CCNode* CreateListCell(float /*height*/, float width) override { return CreateMediaCell(width); }
    float ListCellHeight(float width) const override { return MediaCellHeight(width); }
    cocos2d::CCNode* CreateIcon(float size) override { return CreatePreviewIcon(size); }
    cocos2d::CCNode* CreatePreview(float size) override {
        return CreatePicturePreview(size, image.rsc, image.width, image.height, false);
    }

    CBookRscImageInfo image;

private:
    CBookRscImage() : CBookRscBase(kImage) {}
};

class CBookRscImageList : public CBookRscBase {
public:
    static constexpr size_t kMaxImages = 1000;
    static CBookRscImageList* create();
    bool ParseJson(vqJson& json) override;
    bool ToJson(vqJson& out, bool withOrigin) const override;
    bool ToContentJson(vqJson& out) const override;
    const char* GetPath() const override { return images.empty() ? nullptr : images.front().rsc.c_str(); }
    bool IsSameFile(const CBookRscBase* other) const override;
    bool AddUploads(CUploadFiles* uploads) override;
    bool CollectDownloads(std::vector<vqRscDownloadItem>* out) const override;
    cocos2d::CCNode* CreateListCell(float /*height*/, float width) override { return CreateMediaCell(width); }
    float ListCellHeight(float width) const override { return MediaCellHeight(width); }
    cocos2d::CCNode* CreateIcon(float size) override { return CreatePreviewIcon(size); }
    cocos2d::CCNode* CreatePreview(float size) override;

    std::vector<CBookRscImageInfo> images;

private:
    CBookRscImageList() : CBookRscBase(kImageList) {}
    bool OpenByKind() override;
    void WriteImages(vqJson& out) const;
};

class CBookRscAudio : public CBookRscBase {
public:
    static CBookRscAudio* create();
    bool ParseJson(vqJson& json) override;
    bool ToJson(vqJson& out, bool withOrigin) const override;
    bool ToContentJson(vqJson& out) const override;
    const char* GetPath() const override { return rsc.c_str(); }
    cocos2d::CCNode* CreateListCell(float /*height*/, float width) override { return CreateMediaCell(width); }
    float ListCellHeight(float width) const override { return MediaCellHeight(width); }
    cocos2d::CCNode* CreateIcon(float size) override { return CreatePreviewIcon(size); }
    cocos2d::CCNode* CreatePreview(float size) override;

    std::string rsc;
    float duration = 0;  // seconds
    float start = 0;
    float end = 0;

private:
    CBookRscAudio() : CBookRscBase(kAudio) {}
    void WriteStretch(vqJson& out) const;
};

class CBookRscVideo : public CBookRscBase {
public:
    static CBookRscVideo* create();
    bool ParseJson(vqJson& json) override;
    bool ToJson(vqJson& out, bool withOrigin) const override;
    bool ToContentJson(vqJson& out) const override;
    const char* GetPath() const override { return rsc.c_str(); }
    bool AddUploads(CUploadFiles* uploads) override;
    // A video is played from its server copy, never fetched as a file.
    bool CollectDownloads(std::vector<vqRscDownloadItem>* /*out*/) const override { return false; }
    cocos2d::CCNode* CreateListCell(float /*height*/, float width) override { return CreateMediaCell(width); }
    float ListCellHeight(float width) const override { return MediaCellHeight(width); }
    cocos2d::CCNode* CreateIcon(float size) override { return CreatePreviewIcon(size); }
    cocos2d::CCNode* CreatePreview(float size) override;

    std::string local;  // the file the teacher added in this run
    std::string rsc;
    int width = 0;
    int height = 0;
    float duration = 0;
    std::string preview;
    int previewWidth = 0;
    int previewHeight = 0;

private:
    CBookRscVideo() : CBookRscBase(kVideo) {}
};

// A list of question ids handed to the class test.
class CBookRscTest : public CBookRscBase {
public:
    static constexpr size_t kMaxQuestions = 1000;
    static constexpr int kClassTestApp = 1205;
    static CBookRscTest* create();
    bool ParseJson(vqJson& json) override;
    bool ToJson(vqJson& out, bool withOrigin) const override;
    // The ids joined by commas, then ".test".
    const char* GetPath() const override;
    bool HasFile() const override { return false; }
    cocos2d::CCNode* CreateListCell(float height, float width) override {
        return CreateDocCell(height, width, false);
    }
    float ListCellHeight(float width) const override { return DocCellHeight(width); }
    cocos2d::CCNode* CreateIcon(float size) override { return CreateDocIcon(size); }
    cocos2d::CCNode* CreatePreview(float size) override { return CreateFramePreview(size); }
    bool CollectDownloads(std::vector<vqRscDownloadItem>* /*out*/) const override { return false; }
    bool HandOverToClassTest() const;

    std::vector<uint64_t> questions;

private:
    CBookRscTest() : CBookRscBase(kTest) {}
    bool OpenByKind() override;

    mutable std::string m_strPath;
};
