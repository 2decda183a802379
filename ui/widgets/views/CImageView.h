#pragma once

#include "ui/widgets/views/CDocumentView.h"

class CEventScrollView;

// One picture in a scroll view over a background colour, fitted when it is larger than the view and
// enlarged to fit when smaller; actual size, fit, enlarge and reduce buttons join the toolbar (exit,
// previous, full screen, actual size, fit, enlarge, reduce, next), and with paging a drag of more than a
// third of the width turns to the next (2) or previous (3) picture. A tap shows or hides the toolbar.
class CImageView : public CDocumentView {
public:
    enum ZoomMode { kZoomFit = 0, kZoomActual = 1, kZoomKeep = 2 };
    static constexpr float kZoomStep = 1.2f;

    CREATE_FUNC(CImageView);
    ~CImageView() override;

    void Layout() override;
    bool AddExtraButtons() override;
    virtual bool ShowSprite(cocos2d::CCNode* picture, cocos2d::ccColor3B background);
    virtual bool ShowFile(const char* path);
    virtual bool ReplaceImage(const char* path);
    virtual void OnActualSize(cocos2d::CCObject* sender, int type);
    virtual void OnFitView(cocos2d::CCObject* sender, int type);
    virtual void OnEnlarge(cocos2d::CCObject* sender, int type);
    virtual void OnReduce(cocos2d::CCObject* sender, int type);
    virtual void SwipePage();
    virtual bool OnScrollEvent(int id, void* p1, void* p2, void* userData);

    float GetZoom() const { return m_fZoom; }
    float FitFactor() const;
    cocos2d::CCNode* GetPicture() const { return m_pPicture; }
    CEventScrollView* GetScrollView() const { return m_pScrollView; }

private:
    void SetPicture(cocos2d::CCNode* picture);

    cocos2d::ccColor3B m_background{0, 0, 0};
    cocos2d::CCLayerColor* m_pBackground = nullptr;  // a child
    cocos2d::CCNode* m_pPicture = nullptr;           // retained
    float m_fZoom = 1;
    int m_nZoomMode = kZoomFit;
    CEventScrollView* m_pScrollView = nullptr;  // a child
};

// Shows a picture node full screen and modal in an image viewer over the running scene: a new sprite of
// the node's texture, so the node keeps its own place. False without a running scene or a texture.
bool OpenFullView(cocos2d::CCNode* pictureNode);
