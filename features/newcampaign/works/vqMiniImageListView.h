#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <string>
#include <vector>

class CLCImage;
class CLCImageList;

// A compact gallery of up to nine pictures: one shown large over a row of thumbnails. A tap on a thumbnail
// shows its picture large; a tap on the large picture opens the picture viewer on it. More than nine
// pictures show nothing.
class vqMiniImageListView : public CLCBase {
public:
    static constexpr int kMaxPictures = 9;
    struct Picture {
        std::string url;
        int width = 0;
        int height = 0;
    };
    static vqMiniImageListView* create(const cocos2d::CCSize& size);
    void setImages(CLCImageList* list);
    void setPictures(const std::vector<Picture>& pictures);

    void onThumbClicked(cocos2d::CCNode* node, int phase);
    void onPictureClicked(cocos2d::CCNode* node, int phase);

    int shownIndex() const { return m_nShown; }
    CLCImage* largePicture() const { return m_pLarge; }
    const std::vector<cocos2d::CCNode*>& thumbnails() const { return m_thumbs; }

private:
    // The picture fitted into a box, keeping its shape; a picture of no size takes the box.
    static cocos2d::CCSize Fit(const Picture& picture, const cocos2d::CCSize& box);
    void build();
    void showLarge(int index, const cocos2d::CCSize& box);

    std::vector<Picture> m_pictures;
    int m_nShown = 0;
    float m_fBaseHeight = 0;
    CLCImage* m_pLarge = nullptr;
    std::vector<cocos2d::CCNode*> m_thumbs;
};
