/*
 * Slides a list of class rows down at the top bar and reports the tapped row's index through
 * onPicked. A null m_pLayer means closed: toggle then opens the menu, otherwise it starts the
 * slide out, and OnSlide closes once the layer reports that it has slid out. Titles are bound to
 * the dynamic text services by address, so closing also unregisters them.
 */
#include "features/classmoments/header/vqClassMomentsClassMenu.h"

#include "ui/common/vqDynaTextServices.h"
#include "ui/layers/LCSlideLayer.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kMenuOrder = 1000;
constexpr float kGapAboveBar = 2;
// Above the tab bar and the feed it slides over.
constexpr int kMenuPriority = -500;
constexpr int kRowPriority = -1000;

}  // namespace

vqClassMomentsClassMenu::vqClassMomentsClassMenu(CLCBase* rowTemplate, CCNode* screen, CLCBase* topBar)
    : m_pTemplate(rowTemplate), m_pScreen(screen), m_pTopBar(topBar) {
    // Held for the menu's whole life, since each opening clones its rows from it.
    CC_SAFE_RETAIN(m_pTemplate);
}

vqClassMomentsClassMenu::~vqClassMomentsClassMenu() {
    close();
    CC_SAFE_RELEASE(m_pTemplate);
}

void vqClassMomentsClassMenu::toggle(const std::vector<Row>& rows) {
    if (m_pLayer == nullptr) {
        open(rows);
        return;
    }
    if (!m_pLayer->IsSliding())
        m_pLayer->SlideOut();
}

void vqClassMomentsClassMenu::open(const std::vector<Row>& rows) {
    if (!m_pTemplate || !m_pTopBar || rows.empty())
        return;
    const CCSize barSize = m_pTopBar->getContentSize();
    m_pList = CListView::create();
    m_pList->InitWithViewSize(barSize, CListView::kDirectionVertical, 0);
    m_pList->swallowTouches = true;
    m_pList->setTouchPriority(kRowPriority);
    for (size_t i = 0; i < rows.size(); ++i) {
        CLCBase* row = CLCBase::Clone(m_pTemplate);
        if (row == nullptr)
            continue;
        row->setVisible(true);
        // The tag is the index into rows that OnListEvent hands to onPicked; it stays right even
        // when an earlier clone was skipped.
        row->setTag(static_cast<int>(i));
        if (auto* button = dynamic_cast<CLCButton*>(row)) {
            // Each title is a separate heap string because the binding keeps its address: when
            // m_titles grows, the unique_ptr moves but the string does not.
            m_titles.push_back(std::make_unique<std::string>(rows[i].title));
            std::string* title = m_titles.back().get();
            GetDynaTextServices().BindText(title, [button, title] { button->SetText(title->c_str()); });
            button->SetText(title->c_str());
            // The list takes the taps: a row is never picked twice.
            button->setTouchEnabled(false);
        }
        m_pList->AddNode(row);
    }
    // This first layout gives the content height; the view then takes that or the bar's y,
    // whichever is smaller, and is laid out again.
    m_pList->Relayout(0);
    const float height =
        std::min(m_pList->getContainer()->getContentSize().height, m_pTopBar->getPositionY());
    const CCSize size(barSize.width, height);
    m_pList->setViewSize(size);
    m_pList->Relayout(0);
    m_pList->SetHandler(this, event_selector(vqClassMomentsClassMenu::OnListEvent), nullptr);
    m_pLayer = LCSlideLayer::create();
    m_pLayer->EnsureTouchPriority(kMenuPriority);
    // The top edge lies kGapAboveBar over the bar's y: with y 900 and height 300 the rectangle
    // runs from 602 to 902.
    m_pLayer->InitWithRect(
        {CCPoint(m_pTopBar->getPositionX(), m_pTopBar->getPositionY() + kGapAboveBar - height), size});
    m_pLayer->SetSlideNode(m_pList, &size);
    m_pLayer->direction = LCSlideLayer::kFromTop;
    m_pLayer->fixedTime = true;
    m_pLayer->fixedDuration = kSlideSeconds;
    m_pLayer->callbackTarget = this;
    m_pLayer->callback = slide_selector(vqClassMomentsClassMenu::OnSlide);
    m_pScreen->addChild(m_pLayer, kMenuOrder);
    m_pLayer->SlideIn();
}

// Forget comes before the clear, while the strings it names by address still exist.
void vqClassMomentsClassMenu::forgetTitles() {
    for (const std::unique_ptr<std::string>& title : m_titles)
        GetDynaTextServices().Forget(title.get());
    m_titles.clear();
}

void vqClassMomentsClassMenu::close() {
    forgetTitles();
    if (m_pLayer == nullptr)
        return;
    // Cleared before removal so that the layer can no longer call back into this menu.
    m_pLayer->callbackTarget = nullptr;
    m_pLayer->removeFromParent();
    m_pLayer = nullptr;
    m_pList = nullptr;
}

void vqClassMomentsClassMenu::OnSlide(LCSlideLayer*, int outsideTouch, int slidOut, int) {
    if (slidOut) {
        close();
    } else if (outsideTouch && m_pLayer && !m_pLayer->IsSliding()) {
        m_pLayer->SlideOut();
    }
}

bool vqClassMomentsClassMenu::OnListEvent(int id, void* p1, void*, void*) {
    if (id != CListView::kRowTapped || p1 == nullptr)
        return false;
    const int row = static_cast<CCNode*>(p1)->getTag();
    if (onPicked)
        onPicked(row);
    return true;
}
