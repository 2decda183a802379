/*
 * Builds the filter columns of a class feed and runs the bottom menus they open. A column tap goes
 * through OnColumn to an option menu, the date menu or the search callback. m_open records which
 * filter the menu belongs to, and CloseOpen clears away the previous menu before another is built.
 * Option taps go to the tick object of that filter, while chosen days go to m_nStart and m_nEnd.
 * Confirming updates the column, closes the menu and then calls onChanged, from which the owner
 * learns of the new filter.
 */
#include "features/classmoments/filters/vqClassMomentsFilterBar.h"

#include "app/public/vqAppEntry.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "features/classmoments/vqClassFeedItems.h"
#include "features/classmoments/vqClassMomentsPopups.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDateObject.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCCalendarNode.h"
#include "ui/widgets/content/vqCalendarDate.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CBottomListView.h"

using namespace cocos2d;

namespace {

constexpr ccColor3B kMenuText{68, 68, 68};
constexpr int kConfirmValue = 200;
// A column takes the bar's width divided by this: a bar 720 wide gives columns of 160, so four of
// them cover 640.
constexpr float kColumnShare = 4.5f;
constexpr ccColor3B kCalendarMark{0, 167, 144};

// Indexed by the option's position in the kinds menu, so the order here must match the order of
// the ticks. Entry 0 is also the fallback in captionOf.
constexpr const char* kKindCaptions[] = {
    "@classspace_photo_type_all",     "@classspace_photo_type_ketang",  "@classspace_photo_type_zuoye",
    "@classspace_photo_type_huodong", "@classspace_photo_type_rongyu",  "@classspace_photo_type_laodong",
    "@classspace_photo_type_yundong", "@classspace_photo_type_biaoyan", "@classspace_photo_type_qita",
};

// The caption of a column's text.
void SetColumnText(CLCBase* column, const char* text) {
    if (auto* label = FindChildAs<CLCText>(column, "Label_14"))
        label->SetText(text);
}

}  // namespace

vqClassMomentsFilterBar* vqClassMomentsFilterBar::create(CLCBase* bar, bool teacher) {
    // The object is autoreleased before build runs, so a failed build needs no cleanup here. A
    // caller that wants to keep the result must retain it.
    auto* filters = new vqClassMomentsFilterBar();
    filters->autorelease();
    return filters->build(bar, teacher) ? filters : nullptr;
}

vqClassMomentsFilterBar::~vqClassMomentsFilterBar() {
    // The open menu and its options hold handlers pointing at this object, so they are detached
    // before anything else goes.
    CloseOpen();
    if (m_pOptionTemplate)
        m_pOptionTemplate->release();
    if (m_pDateTemplates)
        m_pDateTemplates->release();
}

bool vqClassMomentsFilterBar::build(CLCBase* bar, bool teacher) {
    // Every needed part is looked up before anything is retained or added, so a layout with a
    // missing part leaves the bar unchanged.
    CLCBase* tree = CLCBase::AsControl(LoadLayoutControlTree(kColumnLayout));
    CLCBase* panel = tree ? tree->FindByName("Panel_12") : nullptr;
    CLCBase* model = panel ? panel->FindByName("CheckBox_23") : nullptr;
    CLCBase* second = panel ? panel->FindByName("CheckBox_23_0") : nullptr;
    CLCBase* options = CLCBase::AsControl(LoadLayoutControlTree(kOptionLayout));
    CLCBase* option = options ? options->FindByName("CheckBox_141") : nullptr;
    CLCBase* plain = options ? options->FindByName("CheckBox_141_0") : nullptr;
    CLCBase* dates = CLCBase::AsControl(LoadLayoutControlTree(kDateLayout));
    if (!bar || !model || !second || !option || !plain || !dates || !dates->FindByName("Panel_start_time") ||
        !dates->FindByName("Panel_end_time"))
        return false;
    // The whole tree is kept because openDates clones its two panels afresh each time.
    m_pDateTemplates = dates;
    dates->retain();
    // The two sample options supply the text colours: this one for ticked options, the other for
    // unticked ones. showTicks applies them later.
    if (auto* text = FindChildAs<CLCText>(option, "Label_142"))
        m_selected = text->textColor;
    if (auto* text = FindChildAs<CLCText>(plain, "Label_142"))
        m_normal = text->textColor;
    m_pOptionTemplate = CLCBase::TakeOut(option);
    const float width = bar->getContentSize().width / kColumnShare;
    float x = 0;
    if (teacher) {
        // Each column starts where the one before it ends: with a width of 160 they stand at 0,
        // 160, 320 and 480.
        x += addColumn(bar, model, kPublisher, x, width, "@classspace_issuer_all")->getContentSize().width;
        x += addColumn(bar, model, kKinds, x, width, "@classspace_photo_type_all")->getContentSize().width;
        x += addColumn(bar, model, kDates, x, width, "@rsc_histroy_time")->getContentSize().width;
        addColumn(bar, model, kSearch, x, width, "@rsc_search");
    } else {
        // There is no publisher column in this case, and the second and third columns take their
        // places from the layout's second check box rather than from the computed width.
        addColumn(bar, model, kKinds, 0, width, "@labeltxt_artshow_type_all");
        addColumn(bar, model, kDates, second->getPositionX(), width, "@rsc_histroy_time");
        addColumn(bar, model, kSearch, second->getPositionX() + second->getContentSize().width, width,
                  "@rsc_search");
    }
    // The bar starts hidden, so its owner has to show it.
    bar->setVisible(false);
    return true;
}

CLCBase* vqClassMomentsFilterBar::addColumn(CLCBase* bar, CLCBase* model, Column column, float x, float width,
                                            const char* caption) {
    CLCBase* made = CLCBase::Clone(model);
    // Handing back the model keeps the result non-null, since build reads the size of what it
    // gets.
    if (!made)
        return model;
    // How much narrower the copy is than the model. From 240 to 160 this is 80: the images move
    // left by 80 and the caption loses 80 of its width. A wider column gives a negative number and
    // moves them the other way.
    const float removed = model->getContentSize().width - width;
    made->setContentSize(CCSize(width, model->getContentSize().height));
    for (const char* name : {"Image_34", "Image_33"}) {
        if (CLCBase* image = made->FindByName(name))
            image->setPositionX(image->getPositionX() - removed);
    }
    if (CLCBase* label = made->FindByName("Label_14"))
        label->setContentSize(
            CCSize(label->getContentSize().width - removed, label->getContentSize().height));
    // Only the time column shows its dates.
    for (const char* name : {"Label_14_0", "Label_14_0_1_2", "Label_14_0_1", "Label_14_0_1_2_3"}) {
        if (CLCBase* part = made->FindByName(name)) {
            // The time column keeps these parts hidden until showDatesOnColumn has two dates to
            // show; other columns lose them for good.
            if (column == kDates)
                part->setVisible(false);
            else
                part->removeFromParent();
        }
    }
    if (CLCBase* shown = made->FindByName("Image_34"))
        shown->setVisible(true);
    if (CLCBase* hidden = made->FindByName("Image_33"))
        hidden->setVisible(false);
    SetColumnText(made, GetRscString(caption));
    made->setPosition(CCPoint(x, 0));
    made->setTag(column);
    bar->addChild(made);
    // A column is a check box that only reports its tap.
    if (auto* box = dynamic_cast<CLCCheckButton*>(made))
        box->manualCheck = true;
    // The column kind travels as the event data, which lets one handler serve every column.
    made->event.SetHandler(this, event_selector(vqClassMomentsFilterBar::onColumnEvent), AsEventData(column));
    m_columns.emplace_back(column, made);
    return made;
}

CLCBase* vqClassMomentsFilterBar::GetColumn(Column column) const {
    for (const auto& [kind, control] : m_columns) {
        if (kind == column)
            return control;
    }
    return nullptr;
}

bool vqClassMomentsFilterBar::onColumnEvent(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    OnColumn(static_cast<Column>(FromEventData(userData)));
    return true;
}

void vqClassMomentsFilterBar::OnColumn(Column column) {
    if (column == kPublisher || column == kKinds) {
        openOptions(column);
        return;
    }
    if (column == kDates) {
        openDates();
        return;
    }
    // Without a search callback the tap still gets an answer, a notice that search is not
    // available.
    if (onSearch)
        onSearch();
    else
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@rsc_search", "Search"));
}

const char* vqClassMomentsFilterBar::captionOf(Column column, int index) const {
    if (column == kPublisher)
        return GetRscString(index == 1 ? "@classspace_issuer_my" : "@classspace_issuer_all");
    // An index outside the table, such as -1, gets the caption for all kinds.
    return GetRscString(index >= 0 && index < vqClassMomentsFilterTicks::kPhotoKindCount
                            ? kKindCaptions[index]
                            : kKindCaptions[0]);
}

void vqClassMomentsFilterBar::openOptions(Column column) {
    // Must come before the loop below, which fills m_options from empty; showTicks relies on an
    // option's place there being its tick index.
    CloseOpen();
    m_open = column;
    vqClassMomentsFilterTicks& ticks = column == kPublisher ? m_publisher : m_kinds;
    ticks.Open();
    CBottomListView* menu = CBottomListView::create();
    const CCSize scene = CCDirector::sharedDirector()->getWinSize();
    const CCSize cell = m_pOptionTemplate->getContentSize();
    // Each of the four columns is a quarter of the scene wide. A scene of 720 and a cell of 150
    // leave a gap of 30, half of it on each side of a cell.
    const float gap = scene.width * 0.25f - cell.width;
    CLCLayout* layout = CLCLayout::create();
    layout->setContentSize(CCSize(scene.width, 3 * cell.height + gap));
    layout->EnsureTouchPriority(kMenuPriority);
    for (int i = 0; i < ticks.GetCount(); ++i) {
        CLCBase* option = CLCBase::Clone(m_pOptionTemplate);
        if (!option)
            continue;
        // This reference belongs to m_options and is given back in CloseOpen, so the pointers
        // there stay valid whatever the menu does with its children.
        option->retain();
        // The box does not tick itself on a tap; showTicks sets its state from the tick object.
        if (auto* box = dynamic_cast<CLCCheckButton*>(option))
            box->manualCheck = true;
        if (auto* text = FindChildAs<CLCText>(option, "Label_142"))
            text->SetText(captionOf(column, i));
        // Four options to a row, filled from the top. With cells of 150 by 60 and a gap of 30,
        // option 5 is in column 1 of row 1: x is 180 + 15 = 195 and y is 150 - 70 = 80. Row 2 ends
        // up at y = 10, so three rows fit the layout's height.
        option->setPosition(CCPoint(
            (gap + cell.width) * static_cast<float>(i % 4) + gap / 2,
            (3 * cell.height + gap - cell.height) - (gap / 3 + cell.height) * static_cast<float>(i / 4)));
        option->event.SetHandler(this, event_selector(vqClassMomentsFilterBar::onOption), AsEventData(i));
        option->EnsureTouchPriority(kOptionPriority);
        layout->addChild(option);
        m_options.push_back(option);
    }
    showTicks();
    CLCMultiNodeButton* confirm = CLCMultiNodeButton::create();
    confirm->AddStdButton(GetRscString("@hw_txt_confirm"), kMenuText, 300, 4, kConfirmValue);
    confirm->event.SetHandler(this, event_selector(vqClassMomentsFilterBar::onMenuButton), nullptr);
    confirm->setTouchMode(kCCTouchesOneByOne);
    confirm->setTouchPriority(kMenuPriority);
    confirm->Build();
    menu->AddItem(layout, false);
    menu->bottomItems->addObject(confirm);
    showMenu(menu);
}

bool vqClassMomentsFilterBar::showMenu(CBottomListView* menu) {
    menu->setKeypadEnabled(true);
    menu->SetHandler(this, event_selector(vqClassMomentsFilterBar::onMenuButton), nullptr);
    // m_pMenu is still null at this point, so on failure CloseOpen only drops the options and
    // forgets the date panels.
    if (!menu->Show()) {
        CloseOpen();
        return false;
    }
    // The menu is held until CloseOpen drops it, so m_pMenu can be used even after the popup has
    // closed itself.
    menu->retain();
    m_pMenu = menu;
    return true;
}

void vqClassMomentsFilterBar::showTicks() {
    const vqClassMomentsFilterTicks& ticks = m_open == kPublisher ? m_publisher : m_kinds;
    // Every option is redrawn from the tick object, so nothing here depends on which ticks a tap
    // has changed.
    for (size_t i = 0; i < m_options.size(); ++i) {
        const bool ticked = ticks.IsShownTicked(static_cast<int>(i));
        if (auto* box = dynamic_cast<CLCCheckButton*>(m_options[i]))
            box->SetChecked(ticked);
        if (auto* text = FindChildAs<CLCText>(m_options[i], "Label_142"))
            text->SetTextColor(ticked ? m_selected : m_normal);
    }
}

void vqClassMomentsFilterBar::TapOption(int index) {
    vqClassMomentsFilterTicks& ticks = m_open == kPublisher ? m_publisher : m_kinds;
    if (ticks.Tap(index))
        showTicks();
}

bool vqClassMomentsFilterBar::onOption(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    TapOption(FromEventData(userData));
    return true;
}

bool vqClassMomentsFilterBar::Confirm() {
    vqClassMomentsFilterTicks& ticks = m_open == kPublisher ? m_publisher : m_kinds;
    // A refused selection leaves the menu open behind the message, so the user can correct it.
    if (!ticks.Confirm()) {
        GetDialogServices().ShowMessageBox(GetMsgString("@msg_classspace_notype"), {{"@btntxt_ok", 1000}});
        return false;
    }
    // The caption is written while m_open still names this filter. onChanged comes last, when the
    // menu is gone, so the callback may open another one.
    SetColumnText(GetColumn(m_open), captionOf(m_open, ticks.GetCaptionIndex()));
    CloseOpen();
    if (onChanged)
        onChanged();
    return true;
}

bool vqClassMomentsFilterBar::onMenuButton(int id, void* sender, void*, void*) {
    // This handler serves both the popup and its confirm button, so the sender is compared too.
    // Closing the popup this way neither changes the caption nor calls onChanged.
    if (id == CPopLayer::kClosed && sender == m_pMenu) {
        CloseOpen();
        return true;
    }
    if (id != vqEvents::kClicked)
        return false;
    Confirm();
    return true;
}

void vqClassMomentsFilterBar::CloseOpen() {
    // The calendar's mask is a child of the menu, so it goes first.
    closeCalendar();
    m_pStartPanel = m_pEndPanel = nullptr;
    for (CLCBase* option : m_options) {
        // The handler is cleared before the reference is given up, so an option that lives a
        // little longer cannot report here. autorelease delays the release, which matters when
        // this runs inside a control's own event.
        option->event.ClearHandler();
        option->autorelease();
    }
    m_options.clear();
    if (!m_pMenu)
        return;
    // Detached first, so a closing event sent while the popup is dropped does not come back into
    // onMenuButton.
    m_pMenu->SetHandler(nullptr, nullptr, nullptr);
    DropPopup(m_pMenu);
}

void vqClassMomentsFilterBar::openDates() {
    CloseOpen();
    CBottomListView* menu = CBottomListView::create();
    CLCBase* start = CLCBase::Clone(m_pDateTemplates->FindByName("Panel_start_time"));
    CLCBase* end = CLCBase::Clone(m_pDateTemplates->FindByName("Panel_end_time"));
    if (!start || !end)
        return;
    const CCSize scene = CCDirector::sharedDirector()->getWinSize();
    const float height = start->getContentSize().height;
    CLCLayout* layout = CLCLayout::create();
    layout->setContentSize(CCSize(scene.width, 2 * height));
    layout->EnsureTouchPriority(kMenuPriority);
    // The y axis points up, so the start panel at y = height is the upper of the two and the end
    // panel lies below it.
    start->setPosition(CCPoint(0, height));
    end->setPosition(CCPointZero);
    for (CLCBase* panel : {start, end}) {
        layout->addChild(panel);
        layout->AddTouchNode(panel, this, touchnode_selector(vqClassMomentsFilterBar::onDatePanelTouched),
                             false);
    }
    // These pointers are not retained. They are valid only while the menu lives, and CloseOpen
    // resets them.
    m_pStartPanel = start;
    m_pEndPanel = end;
    // Days chosen earlier are shown again when the menu is reopened.
    showDate(start, m_nStart);
    showDate(end, m_nEnd);
    CLCMultiNodeButton* buttons = CLCMultiNodeButton::create();
    buttons->AddStdButton(GetRscString("@classspace_photo_reset"), kMenuText, 300, 4, kDateReset);
    buttons->AddStdButton(GetRscString("@hw_txt_confirm"), kMenuText, 300, 4, kDateConfirm);
    buttons->event.SetHandler(this, event_selector(vqClassMomentsFilterBar::onDateButton), nullptr);
    buttons->setTouchMode(kCCTouchesOneByOne);
    buttons->setTouchPriority(kMenuPriority);
    buttons->Build();
    menu->AddItem(layout, false);
    menu->bottomItems->addObject(buttons);
    m_open = kDates;
    showMenu(menu);
}

void vqClassMomentsFilterBar::showDate(CLCBase* panel, int64_t time) {
    auto* label = FindChildAs<CLCText>(panel, "Label_64");
    if (!label)
        return;
    // 0 stands for "no day chosen" and hides the label, so the layout's sample text is not shown.
    label->setVisible(time != 0);
    if (time != 0)
        label->SetText(vqClassFeed::FormatRequestDate(time).c_str());
}

void vqClassMomentsFilterBar::onDatePanelTouched(CCNode* node, int phase) {
    // Only the two date panels are registered for this callback, so a node other than the start
    // panel is the end panel.
    if (phase == kTouchNodeTapped && node)
        OpenCalendar(node == m_pStartPanel);
}

void vqClassMomentsFilterBar::OpenCalendar(bool start) {
    if (!m_pMenu)
        return;
    // One calendar at a time; m_bCalendarForStart remembers which date the next chosen day belongs
    // to.
    closeCalendar();
    m_bCalendarForStart = start;
    const CCSize scene = CCDirector::sharedDirector()->getWinSize();
    CCLayerColor* mask = CCLayerColor::create(ccc4(0, 0, 0, 128), scene.width, scene.height);
    CLCCalendarNode* calendar = CLCCalendarNode::create();
    const float scale = GetScreenStateServices().GetDesignScale();
    calendar->markColor = kCalendarMark;
    calendar->selectedDayColor = ccc3(255, 255, 255);
    calendar->weekdayColor = ccc3(153, 153, 153);
    calendar->titleBarColor = kCalendarMark;
    calendar->leftMargin = calendar->rightMargin = calendar->topMargin = 0;
    calendar->bottomMargin = 30 * scale;
    calendar->titleFontSize = 40 * scale;
    // As wide as a date panel and 0.8 times as high: 720 gives 576.
    const float width = m_pStartPanel ? m_pStartPanel->getContentSize().width : scene.width;
    // m_pMask is still null here, so a failed calendar leaves the menu as it was.
    if (!calendar->Init(CCSize(width, width * 0.8f), CCPointZero, ccc3(255, 255, 255)))
        return;
    // Anchored at the middle of its top edge, the calendar hangs down from 200 above the scene's
    // centre. In a scene 1280 high its top is at 840, and with a height of 576 its bottom is at
    // 264.
    calendar->setAnchorPoint(CCPoint(0.5f, 1));
    calendar->setPosition(CCPoint(scene.width / 2, scene.height / 2 + 200));
    calendar->SetTouchPriority(kOptionPriority);
    calendar->event.SetHandler(this, event_selector(vqClassMomentsFilterBar::onCalendarEvent), nullptr);
    const int64_t shown = start ? m_nStart : m_nEnd;
    vqDateObject* date = vqDateObject::create();
    // Without a chosen day, the calendar opens at the month a new vqDateObject holds.
    if (shown > 0)
        date->setTime(shown);
    calendar->ShowMonth(date->year, date->month);
    // The calendar must stay the mask's first child, because onCalendarEvent fetches it by index
    // 0.
    mask->addChild(calendar, 1000);
    m_pMenu->addChild(mask, 1000);
    mask->retain();
    m_pMask = mask;
}

bool vqClassMomentsFilterBar::onCalendarEvent(int id, void* p1, void*, void*) {
    auto* calendar =
        m_pMask
            ? dynamic_cast<CLCCalendarNode*>(static_cast<CCNode*>(m_pMask->getChildren()->objectAtIndex(0)))
            : nullptr;
    if (id == CLCCalendarNode::kEventDay && calendar) {
        // The event carries only the day of the month; the year and month are those the calendar
        // is showing.
        ChooseDay(m_bCalendarForStart,
                  vqCalendarDate{calendar->shownYear, calendar->shownMonth, FromEventData(p1)});
        return true;
    }
    // A tap that hits no day, or lands outside the calendar, closes it and leaves the dates
    // unchanged.
    if (id == CLCCalendarNode::kEventTapNothing || id == CLCCalendarNode::kEventTouchOutside) {
        closeCalendar();
        return true;
    }
    return false;
}

void vqClassMomentsFilterBar::closeCalendar() {
    // The calendar may be reporting from inside its own touch.
    DropPopup(m_pMask);
}

void vqClassMomentsFilterBar::ChooseDay(bool start, const vqCalendarDate& day) {
    const int64_t time = day.ToTime();
    // A day that converts to 0 is ignored and the calendar stays open, since 0 already means "not
    // chosen".
    if (time == 0)
        return;
    (start ? m_nStart : m_nEnd) = time;
    showDate(start ? m_pStartPanel : m_pEndPanel, time);
    closeCalendar();
}

void vqClassMomentsFilterBar::showDatesOnColumn() {
    CLCBase* column = GetColumn(kDates);
    // The column shows either its caption or both dates, never one date alone: with only one day
    // set the caption stays.
    const bool set = m_nStart != 0 && m_nEnd != 0;
    for (const char* name : {"Label_14_0", "Label_14_0_1"}) {
        if (CLCBase* part = column ? column->FindByName(name) : nullptr)
            part->setVisible(set);
    }
    const std::pair<const char*, int64_t> dates[] = {{"Label_14_0_1_2", m_nStart},
                                                     {"Label_14_0_1_2_3", m_nEnd}};
    for (const auto& [name, time] : dates) {
        if (auto* label = FindChildAs<CLCText>(column, name)) {
            label->setVisible(set);
            if (set)
                label->SetText(vqClassFeed::FormatRequestDate(time).c_str());
        }
    }
    if (CLCBase* caption = column ? column->FindByName("Label_14") : nullptr)
        caption->setVisible(!set);
}

void vqClassMomentsFilterBar::ResetDates() {
    // Cleared before showDatesOnColumn, which then brings the caption back. onChanged is called
    // even if no dates were set.
    m_nStart = m_nEnd = 0;
    showDatesOnColumn();
    CloseOpen();
    if (onChanged)
        onChanged();
}

bool vqClassMomentsFilterBar::ConfirmDates() {
    // Both days are required. The menu stays open behind the message, so the missing one can still
    // be chosen.
    if (m_nStart == 0 || m_nEnd == 0) {
        GetDialogServices().ShowMessageBox(GetMsgString("@msg_classspace_notime"), {{"@btntxt_ok", 1000}});
        return false;
    }
    // An end before the start is sent as chosen.
    showDatesOnColumn();
    CloseOpen();
    if (onChanged)
        onChanged();
    return true;
}

bool vqClassMomentsFilterBar::onDateButton(int id, void* sender, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // dynamic_cast cannot start from a void pointer, so the sender is first taken as a CCObject.
    auto* bar = dynamic_cast<CLCMultiNodeButton*>(static_cast<CCObject*>(sender));
    // Whatever is not the reset button counts as confirm.
    if (bar && bar->GetSelectedValue() == kDateReset)
        ResetDates();
    else
        ConfirmDates();
    return true;
}
