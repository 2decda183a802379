#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <string>

// A centred section heading between an ornament picture and its mirror image, with optional small icons
// just before and after the heading text. Builds nothing without its ornament picture.
class CLCTitleWithIcon : public CLCBase {
public:
    CREATE_FUNC(CLCTitleWithIcon);
    CLCTitleWithIcon();

    // "@key" titles are looked up in "RscStrings"; a width of 0 keeps the layout width. Always true.
    virtual bool Init(const char* title, const char* ornamentPath, float layoutWidth);
    bool BuildContent() override;

    std::string title;
    std::string ornamentPath;
    std::string trailingIconPath;
    std::string leadingIconPath;
};

// A line of wrapping text after an icon, as a bulleted hint.
class CLCIconText : public CLCBase {
public:
    CREATE_FUNC(CLCIconText);
    CLCIconText();

    // "@key" texts are looked up in "RscStrings"; a null icon keeps the one set. Always true.
    virtual bool Init(const char* text, const char* iconPath, float layoutWidth);
    bool BuildContent() override;

    std::string text;
    // The text's x without an icon; after a build with one, the icon's width and half the gap.
    float textIndent = 0;
    std::string iconPath;
    float fontSize = 35;
    cocos2d::ccColor3B textColor = {33, 33, 33};
};
