/*
 * Fills a clone of the card template with a share's texts and picture. initWithCard fits the
 * title, hangs the description below it and then either loads the picture into the template's own
 * image or, for a wide card, hands over to layOutWide. That method works downwards from the
 * description's foot and finally moves the parts up and resizes the card. The node takes its size
 * from the card last, once the height is settled.
 */
#include "features/chat/screens/vqShareTaskNode.h"

#include "features/chat/screens/vqChatFileRefs.h"
#include "features/chat/screens/vqChatTexts.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr int kMaxSide = 16384;
constexpr ccColor3B kPictureGround{230, 230, 230};

// A label of the card fitted into the box from its place to the right edge given, cut with "..".
void fitLabel(CLCText* label, const std::string& text, int lines, float rightEdge) {
    // The label's x serves as the margin on both sides: at x 10 with a right edge of 300 the box
    // is 280 wide.
    const float margin = label->getPositionX();
    const float width = std::max(1.0f, rightEdge - 2 * margin);
    label->fixedSize = true;
    label->multiLine = lines > 1;
    label->limitInRect = true;
    label->hAlign = 0;
    label->vAlign = 0;
    label->SetOverflowEllipsis(true, "..");
    // Each line gets 1.25 times the font size, so three lines at size 16 make a box 60 high.
    label->setContentSize(CCSize(width, label->fontSize * 1.25f * static_cast<float>(lines)));
    label->SetText(vqChatTexts::ShownText(text, vqChatTexts::LineBreaks::Drop).c_str());
}

}  // namespace

vqShareTaskNode* vqShareTaskNode::create(const CLCBase* cardTemplate, const Input& input) {
    auto* node = new vqShareTaskNode();
    if (!node->initWithCard(cardTemplate, input)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool vqShareTaskNode::initWithCard(const CLCBase* cardTemplate, const Input& input) {
    if (!CCNode::init() || cardTemplate == nullptr)
        return false;
    CLCBase* card = CLCBase::Clone(cardTemplate);
    if (card == nullptr)
        return false;
    m_pTitle = dynamic_cast<CLCText*>(card->FindByName("Label_41"));
    m_pDescription = dynamic_cast<CLCText*>(card->FindByName("Label_41_0"));
    m_pPicture = card->FindByName("Image_46");
    if (m_pTitle == nullptr || m_pDescription == nullptr || m_pPicture == nullptr)
        return false;
    card->setVisible(true);
    card->setPosition(ccp(0, 0));
    const bool wide = input.wideWidth > 0;
    if (wide)
        card->setContentSize(CCSize(input.wideWidth, card->getContentSize().height));
    const float width = card->getContentSize().width;
    fitLabel(m_pTitle, input.title, 1, width);
    // On a narrow card the description must end before the picture beside it; on a wide one the
    // picture goes below, so the full width is free.
    fitLabel(m_pDescription, input.description, kDescriptionLines, wide ? width : m_pPicture->getPositionX());
    // The description hangs from the title's foot, however many lines either takes.
    const float titleFoot =
        m_pTitle->getPositionY() - m_pTitle->getContentSize().height * m_pTitle->getAnchorPoint().y;
    // With the anchor at the top left, the y position is the description's top edge. layOutWide
    // relies on this when it subtracts the height to find the foot.
    m_pDescription->setAnchorPoint(ccp(0, 1));
    m_pDescription->setPositionY(titleFoot);
    if (wide) {
        layOutWide(card, input);
    } else if (auto* image = dynamic_cast<CLCImage*>(m_pPicture);
               image && !input.picture.empty() && !vqChatFileRefs::IsLocalPath(input.picture)) {
        // A share's picture is a name of the file store, never a file of this computer.
        image->SetImageURL(input.picture.c_str());
    }
    addChild(card);
    setContentSize(card->getContentSize());
    return true;
}

// Below the texts, the picture at its own size, scaled down only, to the width left (and never taller than
// twice that); the card then takes the height its parts need.
void vqShareTaskNode::layOutWide(CLCBase* card, const Input& input) {
    m_pPicture->setVisible(false);
    const float margin = m_pTitle->getPositionX();
    const float width = card->getContentSize().width;
    float bottom = m_pDescription->getPositionY() - m_pDescription->getContentSize().height;
    // Negative sizes become 0 and so fail the test below, which also keeps the divisions by width
    // and height valid.
    const int pictureWidth = std::clamp(input.pictureWidth, 0, kMaxSide);
    const int pictureHeight = std::clamp(input.pictureHeight, 0, kMaxSide);
    if (!input.picture.empty() && !vqChatFileRefs::IsLocalPath(input.picture) && pictureWidth > 0 &&
        pictureHeight > 0) {
        const float room = std::max(1.0f, width - 2 * margin);
        // With a card 320 wide and a margin of 10, room is 300: a 600x1200 picture is scaled by
        // 0.5 to 300x600, and a 100x2000 one by 0.3 to 30x600.
        const float scale = std::min(
            {1.0f, room / static_cast<float>(pictureWidth), 2 * room / static_cast<float>(pictureHeight)});
        const CCSize size(std::max(1.0f, static_cast<float>(pictureWidth) * scale),
                          std::max(1.0f, static_cast<float>(pictureHeight) * scale));
        CLCImage* picture = CLCImage::create();
        picture->InitWithRect(size, CCPoint(0, 0), kPictureGround);
        picture->setAnchorPoint(ccp(0, 0));
        bottom -= margin + size.height;
        picture->setPosition(ccp(margin, bottom));
        picture->SetImageURL(input.picture.c_str());
        card->addChild(picture);
        m_pWidePicture = picture;
    }
    // The lowest part should end one margin above the card's foot. If bottom is -500 and the
    // margin 10, all parts move up by 510 and a card 100 high becomes 610, which keeps the title's
    // distance from the top. A negative shift shrinks the card instead.
    const float shift = margin - bottom;
    for (CLCBase* part :
         {static_cast<CLCBase*>(m_pTitle), static_cast<CLCBase*>(m_pDescription), m_pWidePicture}) {
        if (part)
            part->setPositionY(part->getPositionY() + shift);
    }
    card->setContentSize(CCSize(width, std::max(1.0f, card->getContentSize().height + shift)));
}
