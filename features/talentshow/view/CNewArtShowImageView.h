#pragma once

#include "engine/core/CCRetained.h"
#include "features/talentshow/records/CNewArtShowAttachmentInfo.h"
#include "ui/widgets/base/CLCLayout.h"

#include <string>

class CLCImage;

// The pictures of a work: a strip of thumbnails under one big picture; a thumbnail shows its picture big,
// the big picture opens the picture viewer on it.
class CNewArtShowImageView : public CLCLayout {
public:
    static constexpr float kGap = 10;

    static CNewArtShowImageView* create();
    // False only when the picture's record cannot be made.
    bool AddImage(std::string url, int h, int w);
    // Lays the view out for that height and width.
    bool SetImages(float height, float width);

    void OnThumbnailTapped(cocos2d::CCNode* node, int phase);
    void OnBigPictureTapped(cocos2d::CCNode* node, int phase);

    size_t GetCurrent() const { return current; }
    CLCImage* GetBigPicture() const { return bigPicture; }
    size_t GetPictureCount() const { return pictures.size(); }

private:
    void ShowBig(size_t index);

    cocos2d::CCRetainedList<CNewArtShowAttachmentInfo> pictures;
    CLCImage* bigPicture = nullptr;  // a child
    float thumbHeight = 0;
    float viewWidth = 0;
    float topMargin = 0;
    size_t current = 0;
};
