/*
 * Builds the framed buttons of the tool bar. Each create() hands out an autoreleased button that
 * is still empty; an Init call then makes the content and passes it to SetContent, the one place
 * that sets id, frame and size. Whether a button is selected now is read from its frame's
 * visibility alone.
 */
#include "features/ebook/tools/CClassBookToolButton.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "engine/core/extensions/CCScale9Sprite.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr float kSquare = 17;
const ccColor3B kInk{51, 51, 51};

// Keeps the concrete type, so each create() returns its own class. A button whose init() fails is
// deleted directly because it has not yet been autoreleased.
template <typename Button>
Button* Made(Button* button) {
    if (!button->init()) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

}  // namespace

CClassBookToolButton* CClassBookToolButton::create() {
    return Made(new CClassBookToolButton());
}

// Can be called again: the old frame and content go first. Null content returns false and leaves
// the button as it was.
bool CClassBookToolButton::SetContent(CCNode* content, int id, bool selected) {
    if (!content)
        return false;
    m_nId = id;
    m_bSelectedAtCreation = selected;
    removeAllChildren();
    const CCSize inner(content->getContentSize().width * content->getScaleX(),
                       content->getContentSize().height * content->getScaleY());
    // Leaves 2 units on each side of the scaled content: a 40 x 40 image at scale 0.5 takes 20 x
    // 20 in a 24 x 24 button.
    const CCSize outer(inner.width + 4, inner.height + 4);
    m_pFrame =
        extension::CCScale9Sprite::create("ui/teachtool/tmframe.png", CCRectZero, CCRect(5, 5, 36, 42));
    if (m_pFrame) {
        m_pFrame->setPreferredSize(outer);
        m_pFrame->setAnchorPoint(ccp(0, 0));
        m_pFrame->setPosition(CCPointZero);
        addChild(m_pFrame);
    }
    // Layers ignore their anchor by default and sprites are anchored at the centre; this places
    // both kinds by their lower left corner.
    content->ignoreAnchorPointForPosition(false);
    content->setAnchorPoint(ccp(0, 0));
    content->setPosition(ccp(2, 2));
    addChild(content, 1);
    setContentSize(outer);
    SetSelected(selected);
    return true;
}

bool CClassBookToolButton::InitWithImage(const char* name, int id, bool selected) {
    const std::string path = std::string("ui/teachtool/") + name + ".png";
    CCSprite* image = CCSprite::create(path.c_str());
    if (!image || image->getContentSize().width <= 0)
        return false;
    return SetContent(image, id, selected);
}

// Does nothing without a frame, in which case IsSelected() stays false.
void CClassBookToolButton::SetSelected(bool selected) {
    if (m_pFrame)
        m_pFrame->setVisible(selected);
}

bool CClassBookToolButton::IsSelected() const {
    return m_pFrame && m_pFrame->isVisible();
}

CClassBookToolButtonColor* CClassBookToolButtonColor::create() {
    return Made(new CClassBookToolButtonColor());
}

bool CClassBookToolButtonColor::InitWithColor(ccColor3B colour, int id, bool selected) {
    m_colour = colour;
    return SetContent(CCLayerColor::create(ccc4(colour.r, colour.g, colour.b, 255), kSquare, kSquare), id,
                      selected);
}

CClassBookToolButtonLine* CClassBookToolButtonLine::create() {
    return Made(new CClassBookToolButtonLine());
}

bool CClassBookToolButtonLine::InitWithWidth(int value, int id) {
    m_nValue = value;
    CCLayer* box = CCLayer::create();
    box->setContentSize(CCSize(kSquare, kSquare));
    if (CCLabelTTF* label = CCLabelTTF::create(std::to_string(value).c_str(), "宋体", 12)) {
        label->setColor(kInk);
        label->setAnchorPoint(ccp(0, 0));
        // Centres the number: a label 8 wide starts at x = 5.
        label->setPosition(ccp((18 - label->getContentSize().width) / 2, 6));
        box->addChild(label);
    }
    CCLayerColor* bar =
        CCLayerColor::create(ccc4(kInk.r, kInk.g, kInk.b, 255), 15, static_cast<float>(value));
    bar->setPosition(ccp(1, 1));
    box->addChild(bar);
    return SetContent(box, id, false);
}

CClassBookToolButtonPen* CClassBookToolButtonPen::create() {
    return Made(new CClassBookToolButtonPen());
}

bool CClassBookToolButtonPen::InitWithPen(const char* image, ccColor3B penColour, int id) {
    colour = penColour;
    return InitWithImage(image, id, false);
}
