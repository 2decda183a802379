#pragma once

#include "ui/widgets/content/CLCHorImageList.h"
#include "ui/widgets/content/CLCImageList.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/content/CLCVoice.h"
#include "ui/widgets/content/CLCVoiceImage.h"

// The screen the media controls of a document fill: it learns what kind of media the next pick brings
// (kPictureOrVoice or kVideo) and, for a video, the item's size.
class vqOfficialDocMediaOwner {
public:
    static constexpr int kPictureOrVoice = 0;
    static constexpr int kVideo = 1;
    virtual ~vqOfficialDocMediaOwner() = default;
    virtual void SetPendingMedia(int kind, int width, int height) = 0;
};

// A control's own first sheet entry: it tells its screen (event 1001) to remove it.
template <class Base>
class ODSheetControl : public Base {
public:
    void OnDeleteSelf(cocos2d::CCObject* /*sender*/, int phase) { this->OnTouch1001(this, phase); }
};

// The content controls of a document being composed: the library's controls, except that a tap opens an
// action sheet whose first entry deletes the control and whose other entries start the screen's pick or
// recording for it. A control outside a screen does nothing on a tap.
class ODVoiceImage : public ODSheetControl<CLCVoiceImage> {
public:
    static ODVoiceImage* create();
    void OnDefaultClick() override;
    void OnDeleteVoice(cocos2d::CCObject* sender, int phase);
};

class ODImageList : public ODSheetControl<CLCImageList> {
public:
    static ODImageList* create();
    void OnDefaultClick() override;
};

class ODHorImageList : public ODSheetControl<CLCHorImageList> {
public:
    static ODHorImageList* create();
    void OnDefaultClick() override;
};

class ODVoice : public ODSheetControl<CLCVoice> {
public:
    static ODVoice* create();
    void OnDefaultClick() override;
    void OnDeletePicture(cocos2d::CCObject* sender, int phase);
};

class ODVideo : public ODSheetControl<CLCVideo> {
public:
    static ODVideo* create();
    void OnDefaultClick() override;
    // A picked picture becomes the preview.
    void InsertImage(const char* path, int width, int height) override;
    void OnDeletePreview(cocos2d::CCObject* sender, int phase);
    void OnFrameToPreview(cocos2d::CCObject* sender, int phase);
    void OnPickPreview(cocos2d::CCObject* sender, int phase);
};
