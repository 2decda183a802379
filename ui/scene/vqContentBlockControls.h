#pragma once

#include "ui/widgets/content/CLCHorImageList.h"
#include "ui/widgets/content/CLCImageList.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/content/CLCVoice.h"
#include "ui/widgets/content/CLCVoiceImage.h"

class vqBottomPopupLayer;

// The screen a column of content blocks is composed on: it learns what kind of media the next pick brings
// (kPictureOrVoice or kVideo) and, for a video, the item's size, and may add its own entries to a block's
// sheet right after the block's delete entry.
class vqContentBlockOwner {
public:
    static constexpr int kPictureOrVoice = 0;
    static constexpr int kVideo = 1;
    virtual ~vqContentBlockOwner() = default;
    virtual void SetPendingMedia(int /*kind*/, int /*width*/, int /*height*/) {}
    virtual void AddBlockEntries(vqBottomPopupLayer* /*sheet*/, CLCBase* /*block*/) {}
};

// A control's own first sheet entry: it tells its screen (event 1001) to remove it.
template <class Base>
class vqBlockControl : public Base {
public:
    void OnDeleteSelf(cocos2d::CCObject* /*sender*/, int phase) { this->OnTouch1001(this, phase); }
};

// The content blocks of a page being composed: the library's controls, except that a tap opens an action
// sheet whose first entry deletes the control and whose other entries (after the screen's own) start the
// screen's pick or recording for it. A control outside a screen does nothing on a tap.
class vqBlockVoiceImage : public vqBlockControl<CLCVoiceImage> {
public:
    static vqBlockVoiceImage* create();
    void OnDefaultClick() override;
    void OnDeleteVoice(cocos2d::CCObject* sender, int phase);
};

class vqBlockImageList : public vqBlockControl<CLCImageList> {
public:
    static vqBlockImageList* create();
    void OnDefaultClick() override;
};

class vqBlockHorImageList : public vqBlockControl<CLCHorImageList> {
public:
    static vqBlockHorImageList* create();
    void OnDefaultClick() override;
};

class vqBlockVoice : public vqBlockControl<CLCVoice> {
public:
    static vqBlockVoice* create();
    void OnDefaultClick() override;
    void OnDeletePicture(cocos2d::CCObject* sender, int phase);
};

class vqBlockVideo : public vqBlockControl<CLCVideo> {
public:
    static vqBlockVideo* create();
    void OnDefaultClick() override;
    // A picked picture becomes the preview.
    void InsertImage(const char* path, int width, int height) override;
    void OnDeletePreview(cocos2d::CCObject* sender, int phase);
    void OnFrameToPreview(cocos2d::CCObject* sender, int phase);
    void OnPickPreview(cocos2d::CCObject* sender, int phase);
    // Its preview is picked as the platform's storage picker gives it.
    bool altPickers = false;
};
