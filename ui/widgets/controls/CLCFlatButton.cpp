#include "ui/widgets/controls/CLCFlatButton.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCLayerColor.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr int kTitleTag = 1;

ccColor3B Pressed(const ccColor3B& colour) {
    auto dim = [](GLubyte c) { return static_cast<GLubyte>(std::min(255.0f, c * 0.92f)); };
    return {dim(colour.r), dim(colour.g), dim(colour.b)};
}

}  // namespace

CLCFlatButton::CLCFlatButton() {
    typeCode = kTypeCode;
    gap = lrBorderGap = tbBorderGap = 0;
    fontSize = 45 * designScale;
    separatorWidth = std::max(1, static_cast<int>(2 * designScale));
}

bool CLCFlatButton::InitFlatButton(float size, float width) {
    if (size != 0)
        fontSize = size;
    setOpacity(255);
    if (width != 0)
        layoutWidth = width;
    return true;
}

void CLCFlatButton::OnCellTouch(CCNode* cell, int phase) {
    auto* layer = dynamic_cast<CCLayerColor*>(cell);
    if (!layer)
        return;
    if (phase == 0 || phase == 1) {
        layer->setColor(Pressed(layerColor));
        return;
    }
    if (phase != 2 && phase != 3 && phase != 101)
        return;
    layer->setColor(layerColor);
    if (phase == 2) {
        lastTapped = static_cast<int>(reinterpret_cast<intptr_t>(cell->getUserData()));
        event.Fire(kEventCellTapped, this, reinterpret_cast<void*>(static_cast<intptr_t>(lastTapped)));
    }
}

void CLCFlatButton::setOpacity(GLubyte opacity) {
    for (CCLayerColor* cell : m_cells) {
        if (auto* title = dynamic_cast<CCLabelTTF*>(cell->getChildByTag(kTitleTag)))
            title->setOpacity(opacity);
        if (!transparent)
            cell->setOpacity(opacity);
    }
    for (CCLayerColor* separator : m_separators)
        separator->setOpacity(opacity);
    if (!transparent)
        CLCBase::setOpacity(opacity);
}

void CLCFlatButton::SetCellTitle(int index, const std::string& title) {
    if (index < 0 || index >= static_cast<int>(titles.size()))
        return;
    titles[static_cast<size_t>(index)] = title;
    if (index < static_cast<int>(m_cells.size()))
        if (auto* label = dynamic_cast<CCLabelTTF*>(m_cells[static_cast<size_t>(index)]->getChildByTag(kTitleTag)))
            label->setString(title.c_str());
}

CCLayerColor* CLCFlatButton::MakeCell(const std::string& title, const CCSize& size, bool filled) {
    CCLayerColor* cell = CCLayerColor::create(
        ccc4(layerColor.r, layerColor.g, layerColor.b, filled ? 255 : 0), size.width, size.height);
    CCLabelTTF* label =
        CCLabelTTF::create(title.c_str(), kControlFont, fontSize, size, kCCTextAlignmentCenter,
                           kCCVerticalTextAlignmentCenter, false, false, kControlFontWeight);
    if (label) {
        label->setColor(textColor);
        label->ignoreAnchorPointForPosition(false);
        label->setAnchorPoint(CCPointZero);
        cell->addChild(label, 0, kTitleTag);
    }
    return cell;
}

CCLayerColor* CLCFlatButton::AddSeparator(CCNode* container, const CCRect& rect) {
    CCLayerColor* separator = CCLayerColor::create(
        ccc4(separatorColor.r, separatorColor.g, separatorColor.b, 255), rect.size.width, rect.size.height);
    separator->setPosition(rect.origin);
    container->addChild(separator);
    m_separators.push_back(separator);
    return separator;
}

float CLCFlatButton::LayOutRow(CCNode* container, float width, float cellHeight) {
    const float s = static_cast<float>(separatorWidth);
    const float count = static_cast<float>(titles.size());
    CCSize cell(std::max(0.0f, (width - (count - 1) * s) / count), cellHeight);
    float x = 0;
    for (size_t i = 0; i < titles.size(); ++i) {
        if (i > 0) {
            AddSeparator(container, CCRect(x, 0, s, cellHeight));
            x += s;
        }
        CCLayerColor* layer = MakeCell(titles[i], cell, !transparent);
        layer->setPosition(ccp(x, 0));
        x += cell.width;
        container->addChild(layer);
        m_cells.push_back(layer);
    }
    return cellHeight;
}

float CLCFlatButton::LayOutColumn(CCNode* container, float width, float cellHeight) {
    const float s = static_cast<float>(separatorWidth);
    const float count = static_cast<float>(titles.size());
    const float height = count * cellHeight + (count - 1) * s;
    float y = height - cellHeight;
    for (size_t i = 0; i < titles.size(); ++i) {
        if (i > 0) {
            // Below the cell above, not over its bottom row.
            AddSeparator(container, CCRect(0, y - s, width, s));
            y -= s + cellHeight;
        }
        CCLayerColor* layer = MakeCell(titles[i], CCSize(width, cellHeight), true);
        layer->setPosition(ccp(0, y));
        container->addChild(layer);
        m_cells.push_back(layer);
    }
    return height;
}

bool CLCFlatButton::BuildContent() {
    CCLayer* container = CCLayer::create();
    container->setContentSize(CCSizeZero);
    contentNode = container;
    addChild(container);
    if (transparent)
        CLCBase::setOpacity(0);
    if (titles.empty())
        return false;
    const float width = std::max(0.0f, contentWidth);
    const float cellHeight = fontSize * 2.5f;
    float height =
        direction == 1 ? LayOutRow(container, width, cellHeight) : LayOutColumn(container, width, cellHeight);
    if (topSeparator) {
        AddSeparator(container, CCRect(0, height, width, static_cast<float>(separatorWidth)));
        height += separatorWidth;
    }
    for (size_t i = 0; i < m_cells.size(); ++i) {
        m_cells[i]->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        AddTouchNode(m_cells[i], this, touchnode_selector(CLCFlatButton::OnCellTouch), pressScaling);
    }
    container->setContentSize(CCSize(width, height));
    return true;
}

void CLCFlatButton::Clear() {
    CLCBase::Clear();
    m_cells.clear();
    m_separators.clear();
}

void CLCFlatButton::ResetBeforeInit() {
    removeAllChildrenWithCleanup(true);
    RemoveAllTouchNodes();
    m_cells.clear();
    m_separators.clear();
    titles.clear();
}
