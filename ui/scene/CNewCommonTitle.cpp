#include "ui/scene/CNewCommonTitle.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerGradient.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

const char* const kBackIcon = "images/ico/back.png";
const char* const kArrowIcon = "images/ico/arrow.png";
constexpr int kBoldWeight = 700;

CCSize ScaledSize(CCNode* node) {
    return CCSize(node->getContentSize().width * node->getScaleX(),
                  node->getContentSize().height * node->getScaleY());
}

CCSprite* TintedPicture(const std::string& path, const ccColor3B& color, float height) {
    CCSprite* sprite = CCSprite::create(path.c_str());
    if (!sprite)
        return nullptr;
    sprite->setColor(color);
    if (sprite->getContentSize().height > 0)
        sprite->setScale(height / sprite->getContentSize().height);
    return sprite;
}

}  // namespace

CNewCommonTitle::CNewCommonTitle()
    : m_fFontSize(static_cast<float>(StdFontSize(45))),
      m_fItemHeight(1.3f * m_fFontSize),
      m_fMargin(0.5f * m_fItemHeight),
      m_fGap(m_fItemHeight / 1.8f) {}

CNewCommonTitle::~CNewCommonTitle() {
    for (CNewCommonBtnInfo* button : m_buttons)
        button->release();
}

bool CNewCommonTitle::Init(void*, const char* title, bool arrow, float width) {
    setOpacity(255);
    m_bArrow = arrow;
    m_icon = kBackIcon;
    SetTitle(title);
    if (width < 0.001f) {
        CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView();
        width = view ? view->getFrameSize().width : CCDirector::sharedDirector()->getWinSize().width;
    }
    m_fWidth = width;
    return true;
}

void CNewCommonTitle::SetTitle(const char* title) {
    m_title = GetRscString(title);
}

bool CNewCommonTitle::AddButton(const char* picture, int id) {
    auto* button = new CNewCommonBtnInfo();
    button->picture = picture ? picture : "";
    button->id = id;
    m_buttons.push_back(button);
    return true;
}

CCNode* CNewCommonTitle::MakeItem(CCNode* node, int id, bool scaleOnPress) {
    node->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(id)));
    addChild(node);
    AddTouchNode(node, this, touchnode_selector(CNewCommonTitle::OnItemTouch), scaleOnPress);
    return node;
}

void CNewCommonTitle::UpdateLayout() {
    removeAllChildren();
    RemoveAllTouchNodes();
    const float height = 2 * m_fMargin + std::max(m_fFontSize, m_fItemHeight);
    CCSprite* icon = m_icon.empty() ? nullptr : TintedPicture(m_icon, m_textColor, 1.4f * m_fItemHeight);
    CCLabelTTF* title = nullptr;
    if (!m_title.empty()) {
        title = CCLabelTTF::create(m_title.c_str(), "宋体", m_fFontSize, CCSize(0, 0), kCCTextAlignmentCenter,
                                   kCCVerticalTextAlignmentCenter, true, false, kBoldWeight);
        if (title)
            title->setColor(m_textColor);
        CCSprite* arrow = title && m_bArrow ? CCSprite::create(kArrowIcon) : nullptr;
        if (arrow && arrow->getContentSize().height > 0) {
            const CCSize label = title->getContentSize();
            arrow->setRotation(90);
            arrow->setColor(m_textColor);
            arrow->setScale(1.5f * label.height / arrow->getContentSize().height);
            arrow->setPosition(CCPoint(label.width + m_fGap, label.height / 2.7f));
            title->addChild(arrow);
            title->setContentSize(CCSize(label.width + m_fGap + ScaledSize(arrow).width, label.height));
        }
    }
    setContentSize(CCSize(m_fWidth, height));
    if (icon) {
        icon->setPosition(CCPoint(ScaledSize(icon).width / 2, height / 2));
        MakeItem(icon, kIconId, true);
    }
    if (title) {
        title->setPosition(CCPoint(m_fWidth / 2, height / 2));
        MakeItem(title, kTitleId, false);
    }
    float x = m_fWidth - m_fGap;
    for (auto it = m_buttons.rbegin(); it != m_buttons.rend(); ++it) {
        const CNewCommonBtnInfo* info = *it;
        CCNode* button = nullptr;
        if (!info->picture.empty()) {
            button = TintedPicture(info->picture, ccColor3B{255, 255, 255}, m_fItemHeight);
        } else if (!info->text.empty()) {
            auto* label = CCLabelTTF::create(info->text.c_str(), "宋体", 0.9f * m_fFontSize);
            if (label)
                label->setColor(m_textColor);
            button = label;
        }
        if (!button)
            continue;
        const float width = ScaledSize(button).width;
        const float centre = x - width / 2;
        button->setPosition(CCPoint(centre, height / 2));
        x = centre - width / 2 - m_fGap;
        MakeItem(button, info->id, true);
    }
    if (m_bGradient) {
        const ccColor3B& start = getColor();
        CCLayerGradient* gradient =
            CCLayerGradient::create(ccc4(start.r, start.g, start.b, 255),
                                    ccc4(m_gradientColor.r, m_gradientColor.g, m_gradientColor.b, 255));
        if (gradient) {
            gradient->setOpacity(255);
            gradient->setContentSize(CCSize(m_fWidth, 4 * GetScreenStateServices().GetDesignScale()));
            addChild(gradient);
        }
    }
}

void CNewCommonTitle::OnItemTouch(CCNode* sender, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    Fire(static_cast<int>(reinterpret_cast<intptr_t>(sender->getUserData())), this, sender);
}
