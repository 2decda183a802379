/*
 * Shows a temporary list of rows over the screen and reports the value of the tapped one. Open
 * clones a row per entry and slides the list in on a layer; Close only starts the way back, and
 * the layer is removed when OnSlide hears that it has slid out. A tapped row's value waits in a
 * global parameter until the scheduled TakeChoice hands it to onChosen, so it does not depend on
 * the list still being there.
 */
#include "features/timetable/screen/vqScheduleEntryMenu.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/actions/CCActionInterval.h"
#include "runtime/vqGlobalParams.h"
#include "ui/layers/LCSlideLayer.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;

namespace {

// Cocos2d serves lower priority numbers first, so the list sees a touch before the layer beneath
// it does.
constexpr int kMenuPriority = -500;
constexpr int kRowPriority = -1000;
constexpr ccColor3B kGrey = {128, 128, 128};

}  // namespace

// Only the template is retained. The place and the screen are borrowed and must stay alive as long
// as the menu can be opened.
vqScheduleEntryMenu::vqScheduleEntryMenu(CLCBase* place, CLCBase* rowTemplate, CCNode* screen)
    : m_place(place), m_template(rowTemplate), m_screen(screen) {
    CC_SAFE_RETAIN(m_template);
}

vqScheduleEntryMenu::~vqScheduleEntryMenu() {
    // A choice may still be waiting for its delay; it must not run on a destroyed menu.
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(vqScheduleEntryMenu::TakeChoice), this);
    Remove();
    CC_SAFE_RELEASE(m_template);
}

void vqScheduleEntryMenu::Open(const std::vector<Row>& rows) {
    // The layer pointer stays set until the slide out has ended, so a call during closing is
    // ignored too.
    if (m_layer || !m_place || !m_template || rows.empty())
        return;
    const CCSize placeSize = m_place->getContentSize();
    m_list = CListView::create();
    m_list->InitWithViewSize(placeSize, CListView::kDirectionVertical, 0);
    m_list->swallowTouches = true;
    m_list->setTouchPriority(kRowPriority);
    m_values.clear();
    for (const Row& entry : rows) {
        CLCBase* row = CLCBase::Clone(m_template);
        if (!row)
            continue;
        row->setVisible(true);
        // The tag is the row's index in m_values, not in rows: if the second of three clones
        // fails, the third row gets tag 1 and its value is m_values[1].
        row->setTag(static_cast<int>(m_values.size()));
        if (auto* label = dynamic_cast<CLCText*>(row->FindByName("Label_160")))
            label->SetText(entry.title.c_str());
        m_values.push_back(entry.value);
        m_list->AddNode(row);
    }
    // The list spans the whole place: a tap below its rows is a tap on its empty part, which closes it.
    const CCSize listSize = placeSize;
    m_list->Relayout(0);
    m_list->SetHandler(this, event_selector(vqScheduleEntryMenu::OnListEvent), nullptr);
    m_layer = LCSlideLayer::create();
    m_layer->EnsureTouchPriority(kMenuPriority);
    LCSlideLayer::Rect rect{m_place->getPosition(), placeSize, kGrey, 0};
    m_layer->InitWithRect(rect);
    m_layer->SetSlideNode(m_list, &listSize);
    m_layer->direction = LCSlideLayer::kFromTop;
    m_layer->fixedTime = true;
    m_layer->fixedDuration = kFadeSeconds;
    m_layer->callbackTarget = this;
    m_layer->callback = slide_selector(vqScheduleEntryMenu::OnSlide);
    m_screen->addChild(m_layer, kLayerOrder);
    m_layer->runAction(CCFadeTo::create(kFadeSeconds, kFadeOpacity));
    m_layer->SlideIn();
}

void vqScheduleEntryMenu::Close() {
    // A slide in progress is left to finish, in either direction.
    if (!m_layer || m_layer->IsSliding())
        return;
    // Ends a fade-in that may still be running, so that it does not work against the fade-out.
    m_layer->stopAllActions();
    m_layer->runAction(CCFadeTo::create(kFadeSeconds, 0));
    m_layer->SlideOut();
}

void vqScheduleEntryMenu::Remove() {
    if (!m_layer)
        return;
    // Cut first, so that the layer cannot call back into a menu that is being destroyed.
    m_layer->callbackTarget = nullptr;
    m_layer->removeFromParent();
    m_layer = nullptr;
    m_list = nullptr;
}

void vqScheduleEntryMenu::OnSlide(LCSlideLayer*, int outsideTouch, int slidOut, int) {
    if (slidOut)
        Remove();
    else if (outsideTouch)
        Close();
}

bool vqScheduleEntryMenu::OnListEvent(int id, void* p1, void*, void*) {
    if (id == CListView::kEmptyTapped) {
        Close();
        return true;
    }
    if (id != CListView::kRowTapped || !p1)
        return false;
    const int row = static_cast<CCNode*>(p1)->getTag();
    if (row < 0 || row >= static_cast<int>(m_values.size()))
        return false;
    Close();
    SetGlobalParam(kChoiceParam, GlobalParamInt(m_values[static_cast<size_t>(row)]));
    // An interval and repeat count of 0 mean a single run after the delay.
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(vqScheduleEntryMenu::TakeChoice), this, 0, 0, kChoiceDelay, false);
    return true;
}

void vqScheduleEntryMenu::TakeChoice(float) {
    const int value = static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam(kChoiceParam)));
    RemoveGlobalParam(kChoiceParam);
    // Negative values are dropped silently, so whoever fills the rows must use values from 0 up.
    if (value >= 0 && onChosen)
        onChosen(value);
}
