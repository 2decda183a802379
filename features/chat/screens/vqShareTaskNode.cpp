#include "features/chat/screens/vqShareTaskNode.h"

#include "features/chat/screens/vqChatFileRefs.h"
#include "features/chat/screens/vqChatTexts.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;

namespace {

// A label of the card fitted into the box from its place to the right edge given, cut with "..".
void fitLabel(CLCText* label, const std::string& text, int lines, float rightEdge) {
    const float margin = label->getPositionX();
    const float width = std::max(1.0f, rightEdge - 2 * margin);
    label->fixedSize = true;
    label->multiLine = lines > 1;
    label->limitInRect = true;
    label->hAlign = 0;
    label->vAlign = 0;
    label->SetOverflowEllipsis(true, "..");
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
    fitLabel(m_pTitle, input.title, 1, card->getContentSize().width);
    fitLabel(m_pDescription, input.description, kDescriptionLines, m_pPicture->getPositionX());
    // The description hangs from the title's foot, however many lines either takes.
    const float titleFoot =
        m_pTitle->getPositionY() - m_pTitle->getContentSize().height * m_pTitle->getAnchorPoint().y;
    m_pDescription->setAnchorPoint(ccp(0, 1));
    m_pDescription->setPositionY(titleFoot);
    // A share's picture is a name of the file store, never a file of this computer.
    auto* image = dynamic_cast<CLCImage*>(m_pPicture);
    if (image && !input.picture.empty() && !vqChatFileRefs::IsLocalPath(input.picture))
        image->SetImageURL(input.picture.c_str());
    addChild(card);
    setContentSize(card->getContentSize());
    return true;
}
