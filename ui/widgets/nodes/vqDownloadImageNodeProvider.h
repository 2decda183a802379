#pragma once

#include "ui/widgets/base/vqDownloadImageNode.h"

class CDownloadImageNode;

// The picture node of the widget library, made of a download image node that fills it: the node reports
// 101 while the picture downloads, 2 once it is shown and the other task states as they come.
class vqDownloadPictureNode : public vqDownloadImageNode {
public:
    static vqDownloadPictureNode* create();
    ~vqDownloadPictureNode() override;
    bool init() override;

    bool InitImage(const cocos2d::CCSize& size, const std::string& path, int width, int height,
                   const cocos2d::ccColor3B& placeholder) override;
    bool InitWithCacheFile(const cocos2d::CCSize& size, const std::string& path,
                           const std::string& cacheFile) override;
    bool ShowAnother(const cocos2d::CCSize& size, const std::string& path, int width, int height,
                     const cocos2d::ccColor3B& placeholder) override;
    void SetDeferredStart(bool deferred) override;
    void SetCropToFill(bool crop) override;
    void SetOwnContent(bool own) override;
    bool StartTask() override;
    void SetPictureOpacity(cocos2d::GLubyte opacity) override;
    bool HasArrived() const override;
    void ShowPictureAgain() override;
    cocos2d::CCSize GetPictureSize() const override;
    std::string GetLocalPath() const override;
    void setContentSize(const cocos2d::CCSize& size) override;

    CDownloadImageNode* GetImageNode() const { return m_pNode; }

private:
    bool OnNodeEvent(int id, void* p1, void* p2, void* userData);

    CDownloadImageNode* m_pNode = nullptr;  // a child, retained
};

// Registered by the programs: makes the picture nodes of the widget library.
class vqDownloadImageNodeProvider : public vqDownloadImageNodeServices {
public:
    vqDownloadImageNode* CreateDownloadImageNode() override;
};
