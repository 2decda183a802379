/*
 * Lets the user choose a start and an end time on four scrolling wheels: start hour, start minute,
 * end hour, end minute. Init takes the looks from the layout's sample rows, builds the wheels and
 * scrolls each to its index. From then on a wheel's offset and value.indices mirror each other:
 * buttons and ShowIndex turn an index into an offset, and scrollViewDidScroll turns an offset back
 * into index, text and row styles. Rows are numbered from the bottom while items count from the
 * top, so the index formulas in BuildWheel, OffsetOf, StoreSelectedText and scrollViewDidScroll
 * must change together.
 */
#include "features/timetable/picker/vqLessonTimePicker.h"

#include "engine/core/CCDirector.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/layers/vqTouchState.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace cocos2d;
using cocos2d::extension::CCScrollView;

namespace {

constexpr const char* kWheelNames[vqLessonTimePicker::kWheels] = {"ScrollView_12", "ScrollView_23",
                                                                  "ScrollView_24", "ScrollView_25"};
constexpr const char* kUpNames[vqLessonTimePicker::kWheels] = {"Button_top", "Button_top1", "Button_top2",
                                                               "Button_top3"};
constexpr const char* kDownNames[vqLessonTimePicker::kWheels] = {"Button_bottom", "Button_bottom1",
                                                                 "Button_bottom2", "Button_bottom3"};
// Blank rows above and below the texts, so that the first and the last can stand in the middle.
constexpr int kBlankRows = 2;

// Packs a wheel number into a handler's userData, so one up and one down handler serve all four
// wheels; WheelOfTag unpacks it.
void* Tag(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

// Places the node's box in the middle of a parent of that size, whatever its anchor.
void Centre(CCNode* node, const CCSize& parent) {
    const CCSize size = node->getContentSize();
    const CCPoint anchor = node->isIgnoreAnchorPointForPosition() ? CCPointZero : node->getAnchorPoint();
    node->setPosition(CCPoint((parent.width - size.width) / 2 + anchor.x * size.width,
                              (parent.height - size.height) / 2 + anchor.y * size.height));
}

int WheelOfTag(void* userData) {
    return static_cast<int>(reinterpret_cast<intptr_t>(userData));
}

}  // namespace

vqLessonTimePicker* vqLessonTimePicker::create(CLCBase* layout, const std::vector<std::string>& hours,
                                               const std::vector<std::string>& minutes,
                                               const vqTimeRangeValue& value) {
    auto* picker = new vqLessonTimePicker();
    if (!layout || !picker->Init(layout, hours, minutes, value)) {
        picker->release();
        return nullptr;
    }
    picker->autorelease();
    return picker;
}

// The wheels are still alive here, as the child nodes go in the base destructor. Clearing the
// delegate keeps a wheel from calling into a picker that is half gone.
vqLessonTimePicker::~vqLessonTimePicker() {
    for (CCScrollView* wheel : wheels) {
        if (wheel)
            wheel->setDelegate(nullptr);
    }
    CC_SAFE_RELEASE(rowTemplate);
}

// A missing dialog, title, sample row or wheel makes this fail, and create then releases the
// picker; a missing button is merely skipped.
bool vqLessonTimePicker::Init(CLCBase* newLayout, const std::vector<std::string>& hours,
                              const std::vector<std::string>& minutes, const vqTimeRangeValue& newValue) {
    if (!CTouchLayerColor::init())
        return false;
    layout = newLayout;
    dialog = layout->FindByName("Panel_238");
    title = FindChildAs<CLCText>(layout, "Label_240");
    if (!dialog || !title || !TakeStyles())
        return false;
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    // The layer covers the whole window but draws nothing itself.
    setOpacity(0);
    // Same order as the wheels, so even positions count hours and odd ones minutes.
    itemCounts = {static_cast<int>(hours.size()), static_cast<int>(minutes.size()),
                  static_cast<int>(hours.size()), static_cast<int>(minutes.size())};
    value = newValue;
    // The caller must hold a reference of its own to the layout, since leaving the old parent
    // drops that parent's reference before addChild takes a new one.
    layout->removeFromParent();
    layout->setVisible(true);
    addChild(layout);
    AddTouchNode(layout, this, touchnode_selector(vqLessonTimePicker::OnBackgroundTouch), false);
    EnsureTouchPriority(kLayerPriority);
    // Must come before the wheels are shown: the title uses texts[0] as the caller filled it, and
    // wheel 0 later writes its selected hour into that same place.
    ShowTitle();
    const std::pair<const char*, SEL_EventHandler> buttons[] = {
        {"Button_cancel", event_selector(vqLessonTimePicker::OnCancelButton)},
        {"Button_determine", event_selector(vqLessonTimePicker::OnOkButton)}};
    for (const auto& [name, handler] : buttons) {
        if (CLCBase* button = layout->FindByName(name)) {
            button->EnsureTouchPriority(kButtonPriority);
            button->event.SetHandler(this, handler, nullptr);
        }
    }
    for (int i = 0; i < kWheels; ++i) {
        for (const auto& [name, handler] :
             {std::pair{kUpNames[i], event_selector(vqLessonTimePicker::OnUpButton)},
              std::pair{kDownNames[i], event_selector(vqLessonTimePicker::OnDownButton)}}) {
            if (CLCBase* button = layout->FindByName(name)) {
                button->EnsureTouchPriority(kButtonPriority);
                button->event.SetHandler(this, handler, Tag(i));
            }
        }
    }
    for (int i = 0; i < kWheels; ++i) {
        if (!BuildWheel(i, kWheelNames[i], i % 2 == 0 ? hours : minutes))
            return false;
    }
    // Runs after the wheels are built, because an offset depends on the content size that
    // BuildWheel sets last.
    for (int i = 0; i < kWheels; ++i)
        ShowIndex(i);
    return true;
}

// Takes the row template out of the first wheel and reads three looks: the selected row, the rows
// next to it, and the rest.
bool vqLessonTimePicker::TakeStyles() {
    CLCBase* firstWheel = layout->FindByName(kWheelNames[0]);
    rowTemplate = CLCBase::TakeOut(firstWheel ? firstWheel->FindByName("Panel_selected") : nullptr);
    auto* selected = FindChildAs<CLCText>(rowTemplate, "Label_28");
    CLCBase* oneAway = layout->FindByName("Panel_one_1");
    CLCBase* other = layout->FindByName("Panel_two_1");
    auto* near = FindChildAs<CLCText>(oneAway, "Label_30");
    auto* far = FindChildAs<CLCText>(other, "Label_31");
    if (!selected || !near || !far)
        return false;
    rowHeight = static_cast<int>(rowTemplate->getContentSize().height);
    // The sizes and colours are copied out before the sample rows are removed below, as near and
    // far belong to those rows.
    selectedStyle = {selected->fontSize, selected->textColor};
    nearStyle = {near->fontSize, near->textColor};
    otherStyle = {far->fontSize, far->textColor};
    // The layout's sample rows only lend their looks.
    for (const char* sample : {"Panel_one_1", "Panel_two_1", "Panel_one_2", "Panel_two_2"}) {
        if (CLCBase* row = layout->FindByName(sample))
            row->removeFromParent();
    }
    // The height is a whole number from here on, and zero is refused because scrolling divides by
    // it.
    return rowHeight > 0;
}

// Builds a scroll view in place of the layout's control. Rows are stacked upwards from y 0, so the
// texts go in backwards to read from top to bottom. With three texts there are seven rows: 0 and 1
// blank, 2 to 4 holding texts[2], texts[1] and texts[0], 5 and 6 blank.
bool vqLessonTimePicker::BuildWheel(int i, const char* name, const std::vector<std::string>& texts) {
    CLCBase* place = layout->FindByName(name);
    auto* labelTemplate = FindChildAs<CLCText>(rowTemplate, "Label_28");
    if (!place || !place->getParent())
        return false;
    // Wheel 0 lost its sample label along with the row template; the others still have theirs.
    if (i > 0) {
        if (CLCBase* own = place->FindByName("Label_28"))
            own->setVisible(false);
    }
    const CCSize viewSize = place->getContentSize();
    CCScrollView* view = CCScrollView::create(viewSize);
    view->setDirection(cocos2d::extension::kCCScrollViewDirectionVertical);
    view->setTouchPriority(kButtonPriority);
    view->setAnchorPoint(CCPointZero);
    // The other wheels take their height from wheel 0, which therefore has to be built first.
    view->setPosition(
        CCPoint(place->getPositionX(), i > 0 ? wheels[0]->getPositionY() : place->getPositionY()));
    // The view becomes a sibling of the place, not its child, because the place is hidden next and
    // would hide its children too.
    place->getParent()->addChild(view, place->getZOrder());
    place->setVisible(false);
    wheels[static_cast<size_t>(i)] = view;
    const int n = static_cast<int>(texts.size());
    auto& labels = rowLabels[static_cast<size_t>(i)];
    const CCSize rowSize(viewSize.width, static_cast<float>(rowHeight));
    for (int t = 0; t < n + 2 * kBlankRows; ++t) {
        CCNode* row = CCNode::create();
        row->setContentSize(rowSize);
        row->setAnchorPoint(CCPointZero);
        row->setPosition(CCPoint(0, static_cast<float>(t * rowHeight)));
        auto* label = dynamic_cast<CLCText*>(CLCBase::Clone(labelTemplate));
        if (!label)
            return false;
        label->setTag(kLabelTag);
        label->setVisible(true);
        const bool blank = t < kBlankRows || t > n + 1;
        label->SetText(blank ? "" : texts[static_cast<size_t>(n + 1 - t)].c_str());
        Centre(label, rowSize);
        row->addChild(label);
        view->addChild(row);
        // A label's position in this list is its row number, which RowLabel and Restyle rely on.
        labels.push_back(label);
    }
    view->setContentSize(CCSize(viewSize.width, static_cast<float>((n + 2 * kBlankRows) * rowHeight)));
    // Set last, so that a scroll callback finds the wheel's labels complete.
    view->setDelegate(this);
    return true;
}

// Gives null for a row outside the wheel, which StoreSelectedText turns into an empty text.
CLCText* vqLessonTimePicker::RowLabel(int wheel, int row) const {
    const auto& labels = rowLabels.at(static_cast<size_t>(wheel));
    return row >= 0 && row < static_cast<int>(labels.size()) ? labels[static_cast<size_t>(row)] : nullptr;
}

void vqLessonTimePicker::ShowTitle() {
    std::string text;
    FormatRscString(&text, "@schedule_seqnotime", value.texts[0].c_str());
    title->SetText(text.c_str());
}

// Index 0 lines the top of the content up with the top of the view, and each further item moves
// the content up one row. With 24 texts, rows of 40 and a view of 200 the content is 1120 high:
// index 0 gives -920, index 5 gives -720 and index 23 gives 0.
float vqLessonTimePicker::OffsetOf(int i, int index) const {
    CCScrollView* view = wheels[static_cast<size_t>(i)];
    return view->getViewSize().height - view->getContentSize().height + static_cast<float>(index * rowHeight);
}

void vqLessonTimePicker::ShowIndex(int i) {
    const int index = value.indices[static_cast<size_t>(i)];
    // An index out of the list shows the first item.
    const int shown = index > 0 && index < itemCounts[static_cast<size_t>(i)] ? index : 0;
    value.indices[static_cast<size_t>(i)] = shown;
    // Setting the offset also calls scrollViewDidScroll, which stores the text and styles the rows
    // when the wheel is at rest.
    wheels[static_cast<size_t>(i)]->setContentOffset(CCPoint(0, OffsetOf(i, shown)), false);
}

// Title first, for the same reason as in Init: showing wheel 0 overwrites texts[0].
void vqLessonTimePicker::Reset(const vqTimeRangeValue& newValue) {
    value = newValue;
    ShowTitle();
    for (int i = 0; i < kWheels; ++i)
        ShowIndex(i);
}

// Gives -1 for a view that is not one of the wheels, and the scroll callback then does nothing.
int vqLessonTimePicker::WheelOf(CCScrollView* view) const {
    for (int i = 0; i < kWheels; ++i) {
        if (wheels[static_cast<size_t>(i)] == view)
            return i;
    }
    return -1;
}

void vqLessonTimePicker::StoreSelectedText(int i) {
    // The inverse of the row order in BuildWheel: with 24 items, index 5 stands in row 20, which
    // holds texts[5]. An empty wheel gives row 1, a blank one.
    const int row = itemCounts[static_cast<size_t>(i)] - value.indices[static_cast<size_t>(i)] + 1;
    CLCText* label = RowLabel(i, row);
    value.texts[static_cast<size_t>(i)] = label ? label->text : std::string();
}

void vqLessonTimePicker::Restyle(int i, int centre) {
    const auto& labels = rowLabels[static_cast<size_t>(i)];
    for (size_t k = 0; k < labels.size(); ++k) {
        const int distance = std::abs(static_cast<int>(k) - centre);
        const RowStyle& style = distance == 0 ? selectedStyle : distance == 1 ? nearStyle : otherStyle;
        CLCText* label = labels[k];
        // Rows that already look right are left alone, as this runs on every scroll step. Moving
        // the centre from row 20 to 21 touches at most rows 19 to 22.
        if (label->fontSize == style.fontSize && label->textColor.r == style.colour.r &&
            label->textColor.g == style.colour.g && label->textColor.b == style.colour.b)
            continue;
        label->fontSize = style.fontSize;
        label->SetTextColor(style.colour);
        label->SetText(label->text.c_str());
    }
}

// Finds the row in the middle from the offset, styles the rows around it and, at rest, stores the
// selection and snaps to a whole row. The offset is normally zero or negative, so the size of c is
// the number of rows hidden below the view.
void vqLessonTimePicker::scrollViewDidScroll(CCScrollView* view) {
    const int i = WheelOf(view);
    if (i < 0 || rowHeight <= 0)
        return;
    const float offset = view->getContentOffset().y;
    const int y = static_cast<int>(offset);
    int c = y / rowHeight;
    // The division cuts towards zero, so a remainder above half a row moves on to the next one:
    // with rows of 40, -890 stays at -22 while -910 becomes -23.
    if (std::abs(y % rowHeight) > rowHeight / 2)
        c -= 1;
    // The middle lies two rows above the lowest visible one, which fits a view five rows high. An
    // offset of -720 with rows of 40 gives c -18 and centre row 20.
    Restyle(i, std::abs(c) + kBlankRows);
    // Only a wheel at rest snaps: while a finger or a glide moves it, it follows.
    if (view->isDragging() || CCScrollView::m_bTouchMovedAll)
        return;
    const float target = std::clamp(static_cast<float>(c * rowHeight), view->minContainerOffset().y,
                                    view->maxContainerOffset().y);
    const int count = itemCounts[static_cast<size_t>(i)];
    // With 24 items, c -18 gives index 5 and c -23 gives index 0. An empty wheel stays at 0, which
    // also keeps clamp from getting an upper bound of -1.
    value.indices[static_cast<size_t>(i)] = count > 0 ? std::clamp(count - 1 - std::abs(c), 0, count - 1) : 0;
    StoreSelectedText(i);
    // Snapping calls this method again through the delegate; by then offset and target agree, and
    // the tolerance ends the repetition.
    if (std::fabs(offset - target) > 0.0005f)
        view->setContentOffset(CCPoint(view->getContentOffset().x, target), false);
}

// Up moves to the next item in the list, down to the one before. Neither wraps around: at the end
// the click counts as handled and changes nothing.
bool vqLessonTimePicker::OnUpButton(int id, void*, void*, void* userData) {
    const int i = WheelOfTag(userData);
    if (id != vqEvents::kClicked || i < 0 || i >= kWheels)
        return false;
    int& index = value.indices[static_cast<size_t>(i)];
    if (index >= itemCounts[static_cast<size_t>(i)] - 1)
        return true;
    ++index;
    // Index and text are stored here directly, because the scroll callback skips both while it
    // takes the wheel to be moving.
    StoreSelectedText(i);
    wheels[static_cast<size_t>(i)]->setContentOffset(CCPoint(0, OffsetOf(i, index)), false);
    return true;
}

bool vqLessonTimePicker::OnDownButton(int id, void*, void*, void* userData) {
    const int i = WheelOfTag(userData);
    if (id != vqEvents::kClicked || i < 0 || i >= kWheels)
        return false;
    int& index = value.indices[static_cast<size_t>(i)];
    if (index <= 0)
        return true;
    --index;
    StoreSelectedText(i);
    wheels[static_cast<size_t>(i)]->setContentOffset(CCPoint(0, OffsetOf(i, index)), false);
    return true;
}

void vqLessonTimePicker::ShowMessage(const char* key) {
    GetDialogServices().CloseCurrentPopup();
    GetDialogServices().ShowMessageBox(GetRscString(key, ""), {{"@btntxt_ok", vqAnswers::kOk}});
}

bool vqLessonTimePicker::OnOkButton(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    const auto& [sh, sm, eh, em] = value.indices;
    // A wheel without items has nothing to report.
    const bool empty = std::find(itemCounts.begin(), itemCounts.end(), 0) != itemCounts.end();
    // The end must be later than the start on the same day: 8:30 to 8:30 and 23:00 to 0:00 are
    // both refused. Indices are compared rather than texts, so both lists must be in ascending
    // order.
    if (!empty && (eh > sh || (eh == sh && em > sm)))
        Fire(kEventOk, &value, nullptr);
    else
        ShowMessage("@schedule_timetoolow");
    return true;
}

// Sends no value and does not restore the old one; Reset puts other times on the wheels.
bool vqLessonTimePicker::OnCancelButton(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    Fire(kEventCancel, nullptr, nullptr);
    return true;
}

// A tap or release outside the dialog's box hides the picker without firing kEventCancel, so a
// listener hears nothing of it. Points exactly on the edge count as inside.
void vqLessonTimePicker::OnBackgroundTouch(CCNode*, int phase) {
    if (phase != kTouchNodeTapped && phase != kTouchNodeReleased)
        return;
    const CCPoint inDialog = dialog->convertToNodeSpace(g_lastTouchLocation);
    const CCSize size = dialog->getContentSize();
    if (inDialog.x < 0 || inDialog.y < 0 || inDialog.x > size.width || inDialog.y > size.height)
        setVisible(false);
}
