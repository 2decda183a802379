/*
 * Shows one filter's options as a drop-down in a pushed scene and hands the outcome to a listener.
 * The layout's own template rows are cloned and filled, and a button's click carries its option's
 * index back to the choice object, which alone decides what is ticked. A single-choice filter goes
 * from the tap straight to confirming; a multiple one waits for the confirm button. Confirm, back
 * key and background tap end in close, which pops the scene once.
 */
#include "features/live/vqLiveFilterScene.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

constexpr const char* kLayout = "ui/NewLiveV2/live_home.json";
constexpr const char* kPanel = "Panel__state";
// The shade over the home under the drop-down.
constexpr GLubyte kShade = 90;

// The index itself is packed into the pointer, so there is nothing to allocate or free;
// onOptionClicked casts it back the same way.
void* AsUserData(size_t index) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(index));
}

void SetOptionText(CLCBase* option, const char* name, const std::string& text) {
    if (auto* label = FindChildAs<CLCText>(option, name)) {
        label->SetOverflowEllipsis(true, "..");
        label->SetText(text.c_str());
    }
}

// A copy of the template row the layout keeps inside the options list; the template leaves the list.
CLCBase* CloneRow(CLCListView* list, const char* name) {
    CLCBase* source = list->FindByName(name);
    // The clone is taken before the template leaves the list, because the list may hold the last
    // reference to it.
    CLCBase* row = source ? CLCBase::Clone(source) : nullptr;
    if (source)
        source->removeFromParent();
    return row;
}

}  // namespace

vqLiveFilterScene::vqLiveFilterScene(vqLiveFilterListener* listener, int filter, vqLiveFilterChoice choice)
    : m_pListener(listener), m_nFilter(filter), m_choice(std::move(choice)) {}

bool vqLiveFilterScene::show(vqLiveFilterListener* listener, int filter, vqLiveFilterChoice choice) {
    auto* dropDown = new vqLiveFilterScene(listener, filter, std::move(choice));
    if (!dropDown->init()) {
        delete dropDown;
        return false;
    }
    // From here the scene's references keep the drop-down alive. Before a successful init nothing
    // else holds it, which is why the failure path above deletes it directly.
    dropDown->autorelease();
    CCScene* scene = CCScene::create(true);
    scene->addChild(dropDown);
    scene->setUserObject(dropDown);
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

bool vqLiveFilterScene::init() {
    if (!m_pListener || m_choice.size() == 0 || !CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = CLCBase::AsControl(FindControl(nullptr));
    CLCBase* panel = CLCBase::AsControl(FindControl(kPanel));
    if (!root || !panel)
        return false;
    // Only the drop-down of the layout is this screen's: the home stays visible around it.
    std::vector<CCNode*> others;
    // The nodes to remove are collected first, since removing a child changes the array being
    // walked.
    if (CCArray* children = root->getChildren())
        for (unsigned int i = 0; i < children->count(); ++i)
            if (children->objectAtIndex(i) != panel)
                others.push_back(static_cast<CCNode*>(children->objectAtIndex(i)));
    for (CCNode* other : others)
        other->removeFromParent();
    root->setOpacity(0);
    panel->setColor(ccBLACK);
    panel->setOpacity(kShade);
    if (auto* background = FindChildAs<CLCButton>(panel, "Button_bg"))
        background->event.SetHandler(this, event_selector(vqLiveFilterScene::onBackgroundClicked), nullptr);
    return fillOptions(panel);
}

bool vqLiveFilterScene::fillOptions(CLCBase* panel) {
    auto* list = FindChildAs<CLCListView>(panel, "ListView_range");
    CLCBase* row = list ? CloneRow(list, "Panel_z_di") : nullptr;
    CLCBase* confirm = list ? CloneRow(list, "Panel_di_63") : nullptr;
    if (!row || !confirm || !list->listView)
        return false;
    // The height from the layout is read before the list is resized below; it is the upper limit,
    // beyond which the options scroll.
    const float maxHeight = list->getContentSize().height;
    list->listView->RemoveAllCells();
    float height = 0;
    // Rounds up to whole rows: 9 options at four per row give (9 + 3) / 4 = 3.
    const size_t rows = (m_choice.size() + kOptionsPerRow - 1) / kOptionsPerRow;
    for (size_t r = 0; r < rows; ++r) {
        // The first line is the template clone itself and later lines are copied from it after it
        // was filled. That works because a second line exists only with more than four options, so
        // the first line has lost no check box to the surplus branch below. Texts, tags and
        // handlers are then set anew for the copied line.
        CLCBase* line = r == 0 ? row : CLCBase::Clone(row);
        for (size_t c = 0; c < kOptionsPerRow; ++c) {
            char name[32];
            std::snprintf(name, sizeof name, "CheckBox_state_%zu", c + 1);
            auto* option = FindChildAs<CLCCheckButton>(line, name);
            const size_t index = r * kOptionsPerRow + c;
            if (!option)
                continue;
            if (index >= m_choice.size()) {
                option->removeFromParent();
                continue;
            }
            option->setTag(m_choice.option(index).first);
            option->manualCheck = true;
            SetOptionText(option, "Label_b", m_choice.option(index).second);
            SetOptionText(option, "Label_w", m_choice.option(index).second);
            option->event.SetHandler(this, event_selector(vqLiveFilterScene::onOptionClicked),
                                     AsUserData(index));
            // showTicks matches buttons to options by position in this vector, so they are added
            // in index order.
            m_buttons.push_back(option);
        }
        list->AddItem(line, -1);
        height += line->getContentSize().height;
    }
    if (m_choice.multiple()) {
        if ((m_pConfirm = FindChildAs<CLCButton>(confirm, "Button_63")))
            m_pConfirm->event.SetHandler(this, event_selector(vqLiveFilterScene::onConfirmClicked), nullptr);
        list->AddItem(confirm, -1);
        height += confirm->getContentSize().height;
    }
    // Few options shrink the list to its content; many are cut to the layout's height. A content
    // of 250 under a limit of 400 gives 250, one of 600 gives 400.
    height = std::min(height, maxHeight);
    CCSize size(list->getContentSize().width, height);
    list->setContentSize(size);
    list->SetViewSize(size);
    list->setPositionY(panel->getContentSize().height - height);
    list->Relayout(0);
    list->listView->ScrollToBeginning(false);
    showTicks();
    return true;
}

// Goes over the whole set of buttons rather than the tapped one, because a tap can also clear
// other options or bring "no limit" back. Of the two labels with the same text, the white one
// shows when ticked and the black one when not.
void vqLiveFilterScene::showTicks() {
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const bool ticked = m_choice.ticked(i);
        m_buttons[i]->SetChecked(ticked);
        if (CLCBase* white = m_buttons[i]->FindByName("Label_w"))
            white->setVisible(ticked);
        if (CLCBase* black = m_buttons[i]->FindByName("Label_b"))
            black->setVisible(!ticked);
    }
}

bool vqLiveFilterScene::onOptionClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked || m_bClosed)
        return true;
    const bool applyNow = m_choice.tap(static_cast<size_t>(reinterpret_cast<intptr_t>(userData)));
    showTicks();
    // The click id is passed on because onConfirmClicked ignores other events.
    if (applyNow)
        onConfirmClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
    return true;
}

bool vqLiveFilterScene::onConfirmClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || m_bClosed)
        return true;
    std::string text;
    const std::vector<int32_t> keys = m_choice.selection(&text);
    // The listener gets the choice before close tells it that the drop-down has gone, so
    // onFilterClosed can rely on the new selection having been delivered.
    m_pListener->onFilterChosen(m_nFilter, keys, text);
    close();
    return true;
}

bool vqLiveFilterScene::onBackgroundClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        close();
    return true;
}

void vqLiveFilterScene::keyBackClicked() {
    close();
}

void vqLiveFilterScene::close() {
    if (m_bClosed)
        return;
    // Set before the listener is called and the scene popped: popScene removes whichever scene is
    // on top, so a second click or back key must not reach it again.
    m_bClosed = true;
    m_pListener->onFilterClosed();
    CCDirector::sharedDirector()->popScene();
}

}  // namespace vqLiveVideoV2
