// The column panel of the column home: every column that has a tab as a box, in tab order, in rows across
// the screen.
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsColumnHomeScene.h"
#include "runtime/vqEventIds.h"
#include "ui/common/vqTextFit.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <string>

using namespace cocos2d;
using Scene = vqNewsColumnHomeScene;

namespace {

// In cocos2d-x the lower priority number gets a touch first, so the order is boxes, then the
// content area, then the panel behind them.
constexpr int kPanelPriority = -200;
constexpr int kContentPriority = -202;
constexpr int kBoxPriority = -210;
constexpr int kPanelZ = 10;
constexpr int kPlaceholders = 8;
constexpr ccColor3B kCheckedLabel = {255, 255, 255};
constexpr ccColor3B kUncheckedLabel = {166, 166, 166};

// Packs a column index into the handler's user data; it is a plain number, never a pointer to
// follow.
void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

// Measures with the label's own font and size, so that two results for the same label can be
// compared.
float textWidth(CLCText* label, const std::string& text) {
    CCSize size(0, 0);
    MeasureText(text.c_str(), label->GetFontName(), label->fontSize, &size);
    return size.width;
}

}  // namespace

// Builds a fresh panel from the kept shape on each click, closing an open one first so that there
// is at most one. The boxes are laid out before the panel joins the scene.
bool Scene::openColumnPanel(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    CloseColumnPanel();
    m_pPanel = CLCBase::Clone(m_pPanelShape);
    if (!m_pPanel)
        return true;
    m_pPanel->setVisible(true);
    m_pPanel->EnsureTouchPriority(kPanelPriority);
    m_pPanel->AddTouchNode(m_pPanel, this, touchnode_selector(Scene::onColumnPanelTouched), false);
    if (CLCBase* edit = m_pPanel->FindByName("Button_220_0"))
        edit->event.SetHandler(this, event_selector(Scene::onColumnPanelEditClicked), nullptr);
    if (CLCBase* close = m_pPanel->FindByName("Button_5"))
        close->event.SetHandler(this, event_selector(Scene::onColumnPanelCloseClicked), nullptr);
    PlacePanelBoxes();
    addChild(m_pPanel, kPanelZ);
    return true;
}

// Puts the first shown column into the layout's own first box and each later one into a clone of
// the second box. Without both boxes in the layout nothing is placed.
void Scene::PlacePanelBoxes() {
    auto* first = dynamic_cast<CLCCheckButton*>(m_pPanel->FindByName("CheckBox_79"));
    CLCBase* shape = m_pPanel->FindByName("CheckBox_79_0");
    if (!first || !shape)
        return;
    // This also hides CheckBox_79_0, the shape the clones are made from, which is why each box is
    // made visible and enabled again below.
    for (int i = 0; i < kPlaceholders; ++i)
        if (auto* spare = dynamic_cast<CLCCheckButton*>(
                m_pPanel->FindByName(("CheckBox_79_" + std::to_string(i)).c_str()))) {
            spare->setVisible(false);
            spare->SetEnabled(false);
        }
    first->setVisible(false);
    // The gap is taken from the layout: with the first box at x 20 and the second at 140, 100
    // wide, it is 140 - 20 - 100 = 20. It serves between boxes and between rows.
    const float gap = shape->getPositionX() - first->getPositionX() - shape->getContentSize().width;
    const float screenWidth = getContentSize().width;
    const float rowX = first->getPositionX();
    float x = rowX;
    float y = first->getPositionY();
    float lowest = y;
    bool placed = false;
    for (const Tab& tab : m_tabs) {
        const vqNewsColumnInfo& column = m_columns[tab.column];
        if (!column.visible || !isColumnInRange(column.range))
            continue;
        // placed turns true only once a box is really set, so hidden columns or those out of range
        // do not use up the first box.
        auto* box = placed ? dynamic_cast<CLCCheckButton*>(CLCBase::Clone(shape)) : first;
        if (!box)
            continue;
        box->setVisible(true);
        box->SetEnabled(true);
        box->EnsureTouchPriority(kBoxPriority);
        const bool selected = static_cast<int>(tab.column) == m_nSelected;
        box->SetChecked(selected);
        if (auto* label = FindChildAs<CLCText>(box, "Label_80")) {
            // Must be measured before SetText, while the label still holds the layout's text. A
            // shorter name gives a negative value and leaves the box at its size.
            const float extra = textWidth(label, column.name) - textWidth(label, label->text);
            label->SetTextColor(selected ? kCheckedLabel : kUncheckedLabel);
            label->SetText(column.name.c_str());
            if (extra > 0) {
                box->SetButtonSize(CCSize(box->getContentSize().width + extra, box->getContentSize().height));
                label->setContentSize(
                    CCSize(label->getContentSize().width + extra, label->getContentSize().height));
                label->setPositionX(box->getContentSize().width / 2);
            }
        }
        const float width = box->getContentSize().width;
        // A gap is kept free at the right edge too. On a screen 320 wide, with boxes of 100, a gap
        // of 20 and a start at 20, the boxes stand at 20 and 140; the third would need 260 + 100 +
        // 20 = 380 and starts a new row.
        if (placed && x + width + gap > screenWidth) {
            x = rowX;
            y -= box->getContentSize().height + gap;
        }
        box->setPosition(CCPoint(x, y));
        box->event.SetHandler(this, event_selector(Scene::onColumnPanelItemClicked),
                              AsData(static_cast<intptr_t>(tab.column)));
        // The first box is a child of the panel already; only clones are added.
        if (placed)
            m_pPanel->addChild(box);
        placed = true;
        // The bottom edge of the box, whatever its vertical anchor.
        lowest = std::min(lowest, y - box->getAnchorPoint().y * box->getContentSize().height);
        x += width + gap;
    }
    if (CLCBase* content = m_pPanel->FindByName("Panel_217")) {
        content->EnsureTouchPriority(kContentPriority);
        const float bottom = lowest - gap * 1.5f;
        const float top = content->getPositionY() + content->getContentSize().height;
        // Grows the content area downwards with its top edge fixed: from y 300 and height 200, a
        // bottom of 240 gives y 240 and height 260. It is never made smaller.
        if (bottom < content->getPositionY()) {
            content->setPositionY(bottom);
            content->setContentSize(CCSize(screenWidth, top - bottom));
        }
    }
}

void Scene::CloseColumnPanel() {
    if (!m_pPanel)
        return;
    CLCBase* panel = m_pPanel;
    // Cleared before the removal, so the member never points to a panel that has left the scene.
    m_pPanel = nullptr;
    panel->removeFromParent();
}

void Scene::onColumnPanelTouched(CCNode*, int phase) {
    if (phase == kTouchNodeTapped || phase == kTouchNodeReleased)
        CloseColumnPanel();
}

bool Scene::onColumnPanelCloseClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    CloseColumnPanel();
    return true;
}

bool Scene::onColumnPanelEditClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    CloseColumnPanel();
    openColumnOrder();
    return true;
}

bool Scene::onColumnPanelItemClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    CloseColumnPanel();
    // The column index sits in the user data itself, so it can still be read after the panel with
    // the clicked box is closed.
    const auto column = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    if (column == m_nSelected)
        return true;
    // The box carries a column index, while Select wants the tab, so the tab is looked up again.
    // Leaving the loop at once keeps it valid even if Select changes the tabs.
    for (const Tab& tab : m_tabs)
        if (static_cast<int>(tab.column) == column) {
            Select(tab, true);
            break;
        }
    return true;
}
