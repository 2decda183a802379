#pragma once

#include "runtime/CVQEvent.h"
#include "ui/scene/CEasyScene.h"

namespace cocos2d {
class CCImage;
class CCSprite;
}
class CClipImageView;

// Cuts a rectangle out of a picture just picked or taken: the picture is panned, zoomed, turned by
// quarter turns and fine-turned with a slider (3.75 degrees either way per drag), and a frame of an
// optional aspect ratio marks the part to keep. Confirming fires `event` 1 with the cropped image at the
// picture's own resolution (the source image itself when nothing was edited; no image when the frame is
// off); "return" and the back key fire 0. The image belongs to the caller.
class CImageClipScene : public CEasyScene {
public:
    enum { kEventCancelled = 0, kEventConfirmed = 1 };
    static constexpr float kSliderTurn = 3.75f;
    // The engine's limits of a picture; a larger crop is scaled down evenly.
    static constexpr int kMaxSide = 16384;
    static constexpr int64_t kMaxPixels = 64 * 1024 * 1024;

    CREATE_FUNC(CImageClipScene);
    ~CImageClipScene() override;
    static cocos2d::CCScene* scene();

    bool init() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    bool SetImageFile(const char* path, bool fixedFrame, cocos2d::CCSize clipSize);
    bool SetImage(cocos2d::CCImage* image, bool fixedFrame, cocos2d::CCSize clipSize);
    bool SetSprite(cocos2d::CCSprite* sprite, bool fixedFrame, cocos2d::CCSize clipSize);
    void SetFrameSize(cocos2d::CCSize size);
    void SetAspectRatio(float ratio);
    void SetFrameEnabled(bool on) { m_bFrameEnabled = on; }

    void Rotate();
    void Reset();
    void Confirm();
    void Cancel();
    // The slider's turn while its thumb is dragged, and its end.
    void SetSliderTurn(float degrees);
    void SettleSliderTurn();

    bool OnButton(int id, void* p1, void* p2, void* userData);
    CClipImageView* GetClipView() const { return m_pView; }
    cocos2d::CCNode* GetFrame() const { return m_pFrame; }
    cocos2d::CCSprite* GetPicture() const { return m_pPicture; }
    float GetRotation() const;

    CVQEvent event;

private:
    void SpreadOverWindow();
    void ApplyRotation();
    bool IsEdited(const cocos2d::CCSize& crop) const;
    cocos2d::CCImage* RenderCrop(const cocos2d::CCSize& crop, const cocos2d::CCPoint& place);
    void Close();

    CClipImageView* m_pView = nullptr;       // a child of the root control
    cocos2d::CCSprite* m_pPicture = nullptr;  // in the view's container
    cocos2d::CCImage* m_pSource = nullptr;    // retained
    cocos2d::CCNode* m_pFrame = nullptr;      // a child
    cocos2d::CCNode* m_pInnerFrame = nullptr;  // the frame's child
    float m_fRatio = 0;
    int m_nQuarterTurns = 0;
    float m_fSliderTurn = 0;
    float m_fSettledTurn = 0;
    bool m_bFrameEnabled = true;
    cocos2d::CCPoint m_initialOffset;
    cocos2d::CCSize m_initialFrameSize;
    cocos2d::CCPoint m_initialFramePosition;
};
