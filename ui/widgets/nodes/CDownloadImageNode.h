#pragma once

#include "ui/widgets/nodes/CTaskNode.h"

#include <string>

namespace cocos2d {
class CCLayerColor;
class CCTexture2D;
}

// A picture named by a resource reference: downloaded (lazily, once within one window size of the visible
// area) unless cached, decoded off the UI thread for JPEG and PNG, fitted or cropped into the node, and
// opened full size in the viewer on a tap. With action 1 or 2 it is a link or document card with a title.
// It fires 101 (p1 the sprite) when a picture replaces the shown one, 4 when a plain picture was added and
// 10 on a tap that no action handled. Received references never name local files; a node of the user's
// own content (SetOwnContent) may.
class CDownloadImageNode : public CTaskNode {
public:
    static constexpr int kEventTapped = 10;
    static constexpr int kEventShown = 4;
    static constexpr int kEventPicture = 101;
    static constexpr int kOpacityTag = 999998;
    static constexpr int kOpacityWalkTag = 999997;

    static CDownloadImageNode* create();
    CDownloadImageNode();
    ~CDownloadImageNode() override;

    bool StartTask() override;
    bool OnClicked() override;
    bool WriteMarkup(std::string* out) override;
    CBackgroundTask* CreateTask() override;
    bool PrepareTask() override;
    bool OnTaskRunning() override;
    bool OnTaskDone() override;
    // False for a name that a written tag cannot hold.
    virtual bool InitWithColour(const cocos2d::CCSize& size, const char* reference, int width, int height,
                                cocos2d::ccColor3B colour);
    virtual bool InitWithPlaceholder(const cocos2d::CCSize& size, const char* reference, int width, int height,
                                     const char* placeholderPath);
    virtual void SetOpacity(cocos2d::GLubyte opacity);
    virtual cocos2d::GLubyte GetOpacity() { return m_opacity; }

    void visit() override;
    void setContentSize(const cocos2d::CCSize& size) override;
    // A node taken off for good (its screen closed) stops its download, which would otherwise hold it and
    // be held by it; put back on a stage, it fetches again.
    void cleanup() override;
    void onEnter() override;

    const char* GetInitialReference() const { return m_strInitialRef.c_str(); }
    const std::string& GetCurrentReference() const { return m_strCurrentRef; }
    bool LoadPicture();
    void GetDisplayPath(std::string* out);
    cocos2d::CCSprite* FitSprite(cocos2d::CCSprite* sprite);

    int GetPictureWidth() const { return m_nWidth; }
    int GetPictureHeight() const { return m_nHeight; }
    bool IsLoaded() const { return m_bLoaded; }
    // Downloading or decoding its picture.
    bool IsFetching() const { return GetTask() || m_bDecoding; }
    // Goes back to showing nothing, to be set up for another picture; nothing it was fetching may come.
    void ClearPicture();
    bool IsWaitingForVisibility() const { return m_nVisibilityTimer != -1; }
    cocos2d::CCSprite* GetPictureSprite() const { return m_pPicture; }
    cocos2d::CCNode* GetPlaceholder() const { return m_pPlaceholder; }
    const std::string& GetPlaceholderPath() const { return m_strPlaceholder; }
    void SetOwnContent(bool own) { m_bOwnContent = own; }
    // The picture is fetched into and shown from this file instead of the download cache.
    void SetCacheFile(const std::string& path) { m_strCacheFile = path; }

    bool lazy = true;
    bool flipX = false;
    bool flipY = false;
    bool titleBeside = true;
    bool showTitle = true;
    bool circleMask = false;
    bool cropToFill = false;
    bool asyncAnyFile = false;

protected:
    std::string GetActionSubject() override { return m_strInitialRef; }
    std::string GetSubjectCachePath() override;

private:
    bool IsLazy() const;
    bool ShowPicture();
    void ShowCard(cocos2d::CCSprite* picture);
    void OnTextureLoaded(cocos2d::CCObject* texture);
    bool IsVisibleNearWindow();
    void ApplyOpacity();
    bool OnDocumentMenu(int id, void* p1, void* p2, void* userData);
    // The local file of a reference: the download cache's copy, or for own content a local file itself.
    std::string LocalPathOf(const std::string& reference);
    void FitTitle(const cocos2d::CCSize& size);

    int m_nVisibilityTimer = -1;
    std::string m_strInitialRef;
    std::string m_strCurrentRef;
    int m_nWidth = 0;
    int m_nHeight = 0;
    cocos2d::CCSize m_pictureArea;
    std::string m_strPlaceholder;
    cocos2d::CCNode* m_pPlaceholder = nullptr;  // a child
    bool m_bLoaded = false;
    bool m_bDecoding = false;
    bool m_bFetchOnEnter = false;  // its download was stopped by a cleanup
    cocos2d::CCSprite* m_pPicture = nullptr;  // a child
    cocos2d::CCNode* m_pCard = nullptr;       // a child
    cocos2d::GLubyte m_opacity = 255;
    bool m_bOwnContent = false;
    std::string m_strCacheFile;
};
