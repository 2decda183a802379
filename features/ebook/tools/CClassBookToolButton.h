#pragma once

#include "engine/core/CCNode.h"
#include "engine/core/ccTypes.h"

namespace cocos2d::extension {
class CCScale9Sprite;
}

// One button of the class book's drawing tool bar: its content in a frame that shows while it is
// selected.
class CClassBookToolButton : public cocos2d::CCNode {
public:
    static CClassBookToolButton* create();

    bool SetContent(cocos2d::CCNode* content, int id, bool selected);
    // "ui/teachtool/<name>.png"; false when the image is missing.
    bool InitWithImage(const char* name, int id, bool selected);
    void SetSelected(bool selected);
    bool IsSelected() const;
    int GetId() const { return m_nId; }

protected:
    CClassBookToolButton() = default;

private:
    int m_nId = 0;
    bool m_bSelectedAtCreation = false;
    cocos2d::extension::CCScale9Sprite* m_pFrame = nullptr;
};

// A 17 x 17 square of a pen or board colour.
class CClassBookToolButtonColor : public CClassBookToolButton {
public:
    static CClassBookToolButtonColor* create();
    bool InitWithColor(cocos2d::ccColor3B colour, int id, bool selected);
    cocos2d::ccColor3B GetColour() const { return m_colour; }

private:
    CClassBookToolButtonColor() = default;
    cocos2d::ccColor3B m_colour = {0, 0, 0};
};

// A line width: its number over a bar as high as the value.
class CClassBookToolButtonLine : public CClassBookToolButton {
public:
    static CClassBookToolButtonLine* create();
    bool InitWithWidth(int value, int id);
    int GetValue() const { return m_nValue; }

private:
    CClassBookToolButtonLine() = default;
    int m_nValue = 0;
};

// A highlighter: a wide, half-transparent pen of its colour.
class CClassBookToolButtonPen : public CClassBookToolButton {
public:
    static CClassBookToolButtonPen* create();
    bool InitWithPen(const char* image, cocos2d::ccColor3B colour, int id);

    int opacity = 200;
    cocos2d::ccColor3B colour = {0, 0, 0};
    int width = 16;

private:
    CClassBookToolButtonPen() = default;
};
