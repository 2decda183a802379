#pragma once

#include "engine/core/ccTypes.h"

#include <string>

class CBlogInfo;
class CDownloadImageNode;
class CVQLabelTTF;
namespace cocos2d {
class CCNode;
class CCSprite;
}

// The two looks of a blog cell, drawn in code: the card of the blog lists and the compact row of the class
// moments' feed. Each sets the cell's content node; false when a part cannot be made.
class vqBlogCellLayout {
public:
    // The provinces whose blogs are placed by the province's name rather than the city's.
    static bool IsMunicipality(int province);
    static bool BuildCard(CBlogInfo* blog);
    static bool BuildCompact(CBlogInfo* blog);
    // Area, school and class names joined; the area as the cell's show_own_area asks.
    static std::string LocationText(const CBlogInfo* blog);
    // The view count in the "blog_read" text; empty without views.
    static std::string ViewCountText(int views);

    // The parts other cells of blogs are drawn with: a SimSun label anchored at its lower left (width 0
    // for one line), an icon scaled to a height, a started cover picture, and the deleted stamp.
    static CVQLabelTTF* MakeLabel(const std::string& text, float size, float width, bool bold,
                                  const cocos2d::ccColor3B& colour);
    static cocos2d::CCSprite* MakeIcon(const char* path, float height);
    static CDownloadImageNode* MakeCover(const std::string& reference, float width, float height, int pictureWidth,
                                         int pictureHeight);
    static void StampDeleted(cocos2d::CCNode* layer, float total, float s);
};
