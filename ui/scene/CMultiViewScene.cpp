#include "ui/scene/CMultiViewScene.h"

#include "base/vqEdition.h"
#include "base/vqJson.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "engine/core/ui/Layout.h"
#include "runtime/CReminderObject.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/layers/CHorMenuBar.h"
#include "ui/layers/vqTouchState.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CSwitchNode.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

const char* const kCurListView = "curlistview";
constexpr int kTouchEnded = 2;
constexpr int kTabBarTouchPriority = -1;
constexpr ccColor3B kTabTextColor{33, 33, 33};
constexpr ccColor3B kTabSelectedTextColor{241, 87, 148};
constexpr ccColor3B kTabBarColor{255, 255, 255};
// Under and below the pages: where a page's content ends, the window shows this rather than black.
constexpr ccColor3B kPageBackground{245, 245, 245};

CCSprite* TabImage(const char* file, float scale) {
    CCSprite* sprite = CCSprite::create(file);
    if (sprite && scale != 0)
        sprite->setScale(scale);
    return sprite;
}

}  // namespace

CMultiViewParam* CMultiViewParam::create(int type, vqJson* param) {
    auto* made = new CMultiViewParam();
    made->type = type;
    made->param = param;
    made->autorelease();
    return made;
}

CMultiViewScene::~CMultiViewScene() {
    ReleasePages();
    if (m_pTabBar) {
        m_pTabBar->ClearHandler();
        m_pTabBar->release();
    }
}

bool CMultiViewScene::init() {
    if (tabFontSize <= 0)
        tabFontSize = static_cast<float>(StdFontSize(45));
    if (lineHeight <= 0)
        lineHeight = std::max(2.0f, 4 * GetScreenStateServices().GetDesignScale());
    if (!CCommonScene::init())
        return false;
    if (auto* root = dynamic_cast<ui::Layout*>(layoutRoot)) {
        root->setBackGroundColor(kPageBackground);
        root->setBackGroundColorOpacity(255);
    }
    return true;
}

bool CMultiViewScene::CreateTabBar() {
    if (m_pTabBar)
        return true;
    CHorMenuBar* bar = CHorMenuBar::create();
    if (!bar)
        return false;
    bar->setTouchPriority(kTabBarTouchPriority);
    bar->setTouchMode(kCCTouchesOneByOne);
    bar->setTouchEnabled(true);
    CHorMenuBarInit shape;
    shape.size = CCSize(mainSize.width, std::trunc(tabHeightRatio * tabFontSize));
    shape.fontSize = tabFontSize;
    if (!bar->InitWithSize(shape))
        return false;
    bar->heightFactor = tabHeightRatio;
    bar->retain();
    bar->SetHandler(this, event_selector(CMultiViewScene::OnTabBarEvent), nullptr);
    m_pTabBar = bar;
    return true;
}

bool CMultiViewScene::AddPage(const char* title, int type, vqJson* param) {
    if (useTabBar && (!CreateTabBar() || !m_pTabBar->AddItem(GetRscString(title), type, param)))
        return false;
    CMultiViewParam* declared = CMultiViewParam::create(type, param);
    declared->retain();
    m_params.push_back(declared);
    m_pages.push_back(nullptr);
    return true;
}

bool CMultiViewScene::AddImagePage(const char* normalImage, const char* selectedImage, float scale, int type) {
    if (useTabBar) {
        CCSprite* normal = TabImage(normalImage, scale);
        CCSprite* selected = TabImage(selectedImage, scale);
        if (!normal || !selected || !CreateTabBar() || !m_pTabBar->AddImageItem(normal, selected, type))
            return false;
    }
    CMultiViewParam* declared = CMultiViewParam::create(type, nullptr);
    declared->retain();
    m_params.push_back(declared);
    m_pages.push_back(nullptr);
    return true;
}

void CMultiViewScene::CreatePages(int index) {
    if (m_params.empty())
        return;
    if (m_pTabBar) {
        m_pTabBar->normalTextColour = kTabTextColor;
        m_pTabBar->selectedTextColour = kTabSelectedTextColor;
        m_pTabBar->selectedBackOpacity = 0;
        m_pTabBar->setColor(kTabBarColor);
        m_pTabBar->setOpacity(255);
        m_pTabBar->Layout();
        if (m_params.size() == 1) {
            // A lone page needs no tabs: the bar selects it as a tap would.
            m_pTabBar->Fire(CHorMenuBar::kTapEvent, m_pTabBar->GetItem(0), nullptr);
            return;
        }
        AttachTabBar();
    }
    SelectPage(PageToShow(index));
}

void CMultiViewScene::AttachTabBar() {
    if (m_pTabBar->getParent())
        return;
    if (vqEdition::IsParent()) {
        AttachParentTabBar();
        return;
    }
    const float barHeight = m_pTabBar->getContentSize().height;
    CCLayerColor* line = CreateColorLayer(m_pTabBar->getContentSize().width, lineHeight, lineColor);
    if (tabBarAtBottom) {
        m_pTabBar->setPosition(mainPosition);
        line->setPosition(ccp(mainPosition.x, mainPosition.y + barHeight));
        mainPosition.y += barHeight + lineHeight;
    } else {
        m_pTabBar->setPosition(ccp(mainPosition.x, mainPosition.y + mainSize.height - barHeight));
        line->setPosition(ccp(mainPosition.x, mainPosition.y + mainSize.height - barHeight - lineHeight));
    }
    mainSize.height -= barHeight + lineHeight;
    addChild(m_pTabBar, kPageZOrder);
    addChild(line, kPageZOrder);
}

void CMultiViewScene::AttachParentTabBar() {
    const float width = m_pTabBar->getContentSize().width;
    float top = mainPosition.y + mainSize.height - m_pTabBar->getContentSize().height;
    m_pTabBar->setPosition(ccp(mainPosition.x, top));
    addChild(m_pTabBar, kPageZOrder);
    const struct {
        float height;
        ccColor3B colour;
    } lines[] = {{lineHeight, lineColor}, {secondLineHeight, secondLineColor}};
    for (const auto& line : lines) {
        if (line.height <= 0)
            continue;
        top -= line.height;
        CCLayerColor* layer = CreateColorLayer(width, line.height, line.colour);
        layer->setPosition(ccp(mainPosition.x, top));
        addChild(layer, kPageZOrder);
    }
    mainSize.height = top - mainPosition.y;
}

int CMultiViewScene::PageToShow(int index) const {
    const int count = GetPageCount();
    if (m_nInitialPage >= 0 && m_nInitialPage < count)
        return m_nInitialPage;
    if (index < 0 && !tabKey.empty()) {
        vqJson* settings = GetSettingsDocumentServices().GetUserSettingsDocument();
        index = settings ? settings->getInt(tabKey.c_str(), 0) : 0;
    }
    return index >= 0 && index < count ? index : 0;
}

bool CMultiViewScene::SelectPage(int index) {
    if (index < 0 || index >= GetPageCount())
        return false;
    if (!m_pages[index]) {
        CCNode* page = CreatePage(index, m_params[index]->type, m_params[index]->param);
        if (!page)
            return false;
        page->retain();
        m_pages[index] = page;
    }
    CCNode* page = m_pages[index];
    if (page == m_pCurrentPage)
        return true;
    if (m_pCurrentPage)
        m_pCurrentPage->removeFromParent();
    m_pCurrentPage = page;
    if (dynamic_cast<CListView*>(page))
        SetGlobalParam(kCurListView, page);
    else
        RemoveGlobalParam(kCurListView);
    if (!page->getParent())
        addChild(page, kPageZOrder);
    if (m_pTabBar)
        m_pTabBar->SelectItem(index);
    RememberPage(index);
    return true;
}

void CMultiViewScene::RememberPage(int index) {
    if (tabKey.empty())
        return;
    vqSettingsDocumentServices& app = GetSettingsDocumentServices();
    vqJson* settings = app.GetUserSettingsDocument();
    if (!settings || settings->getInt(tabKey.c_str(), -1) == index)
        return;
    settings->setInt(tabKey.c_str(), index);
    app.SaveUserSettingsDocument();
}

bool CMultiViewScene::OnTabBarEvent(int id, void* item, void*, void*) {
    if (id != CHorMenuBar::kTapEvent)
        return false;
    SelectPage(m_pTabBar->GetItemIndex(item));
    return true;
}

int CMultiViewScene::FindPageByType(int type) const {
    for (size_t i = 0; i < m_params.size(); ++i) {
        if (m_params[i]->type == type)
            return static_cast<int>(i);
    }
    return -1;
}

bool CMultiViewScene::SelectPageByType(int type) {
    const int index = FindPageByType(type);
    return index >= 0 && SelectPage(index);
}

void CMultiViewScene::SetInitialPageByType(int type) {
    const int index = FindPageByType(type);
    if (index >= 0)
        m_nInitialPage = index;
}

CCNode* CMultiViewScene::GetPageByType(int type) const {
    const int index = FindPageByType(type);
    return index >= 0 ? m_pages[index] : nullptr;
}

int CMultiViewScene::GetCurrentPageType() const {
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pCurrentPage && m_pages[i] == m_pCurrentPage)
            return m_params[i]->type;
    }
    return -1;
}

bool CMultiViewScene::SetTabReminder(int type, CReminderObject* counter) {
    const int index = FindPageByType(type);
    if (!m_pTabBar || index < 0)
        return false;
    CHorMenuItem* tab = m_pTabBar->GetItem(index);
    if (!tab)
        return false;
    tab->SetReminderObject(counter);
    return true;
}

void CMultiViewScene::RemoveAllPages() {
    ReleasePages();
    if (m_pTabBar)
        m_pTabBar->RemoveAllItems();
}

// Released pages must not stay reachable through the shown page or "curlistview".
void CMultiViewScene::ReleasePages() {
    for (CCNode* page : m_pages) {
        if (!page)
            continue;
        if (GetGlobalParam(kCurListView) == page)
            RemoveGlobalParam(kCurListView);
        ForgetSavedListView(page);
        page->removeFromParent();
        page->release();
    }
    m_pages.clear();
    m_pCurrentPage = nullptr;
    for (CMultiViewParam* declared : m_params)
        declared->release();
    m_params.clear();
}

CCNode* CMultiViewScene::CreatePage(int, int, vqJson*) {
    return nullptr;
}

void CMultiViewScene::UpdateContentRect() {
    const CCPoint origin = convertToWorldSpace(mainPosition);
    g_touchArea = CCRect(origin.x, origin.y, mainSize.width, mainSize.height);
    g_touchAreaEnabled = true;
}

void CMultiViewScene::OnTitleClicked(CCObject*, int event) {
    if (event != kTouchEnded)
        return;
    if (auto* list = dynamic_cast<CListView*>(m_pCurrentPage))
        list->ScrollToBeginning(false);
}
