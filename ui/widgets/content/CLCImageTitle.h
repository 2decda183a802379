#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <string>

// A picture with a title and an optional summary: style 1 a small square picture at the left with the
// texts beside it, style 0 a full-width picture with the title under it and the summary at the bottom.
// It only displays.
class CLCImageTitle : public CLCBase {
public:
    static constexpr int kTypeCode = 130;
    static constexpr const char* kDefaultPicture = "images/defaultpic.jpg";

    CREATE_FUNC(CLCImageTitle);
    CLCImageTitle();
    ~CLCImageTitle() override;

    bool InitFromJson(vqJson* item, float width) override;
    bool BuildContent() override;
    // False for a style other than 0 and 1 or without a title; without a picture the style becomes 1.
    virtual bool InitImageTitle(int style, const char* title, const char* image, int w, int h,
                                const char* summary, float width);
    // The picture at that width, or the default picture in style 1; null when there is none.
    virtual cocos2d::CCNode* CreateImageNode(float width);

    int style = 0;
    std::string title;
    std::string summary;
    std::string image;
    std::string defaultPicture = kDefaultPicture;
    int thumbnailSize = 0;
    int pictureWidth = 0;
    int pictureHeight = 0;
    cocos2d::ccColor3B titleColor = {33, 33, 33};
    cocos2d::ccColor3B summaryColor = {128, 128, 128};
    float titleFontSize = 45;
    float summaryFontSize = 35;
};
