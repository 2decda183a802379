#pragma once

#include "features/news/vqNewsArticle.h"

#include <string>

namespace cocos2d {
class CCNode;
}
class CLCBase;
class CDownloadImageNode;

// The row of one article in the news lists, cloned from the list's one-picture or three-picture template:
// the "mine" mark, title, summary, pictures, time and statistics lines. Title, summary and pictures stack
// from the top; the time and statistics lines keep their distance from the bottom.
class vqNewsArticleCell {
public:
    static constexpr const char* kNoPicture = "ui/NewsVqzoScene/news04.png";
    static constexpr const char* kOnePictureTemplate = "Button_31_1";
    static constexpr const char* kThreePictureTemplate = "Button_31_1_0";

    struct Look {
        bool read = false;
        bool showTime = true;
        int ownUserId = 0;
    };

    // A new autoreleased row for the article, or null when a template is missing.
    static CLCBase* Make(const vqNewsArticle& article, CLCBase* onePicture, CLCBase* threePictures,
                         const Look& look);
    // Greys the title of a read article.
    static void ShowRead(CLCBase* row, bool read);
    static void ShowStatistics(CLCBase* row, const vqNewsArticle& article);
};

// Puts a download node for the picture in place of the placeholder, which is hidden; null (placeholder left
// showing) when the node cannot be made.
CDownloadImageNode* vqNewsReplaceWithDownloadImage(cocos2d::CCNode* parent, cocos2d::CCNode* placeholder,
                                                   int width, int height, const std::string& resource);
