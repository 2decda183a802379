/*
 * Runs a chat input bar: a text field that grows with its lines, a send button, and optional
 * voice, emoticon, "+" and gift parts chosen by flags. BuildFrom loads a layout, finds its
 * widgets, and removes or rearranges what the flags leave out, so later code tests optional
 * members for null. Clicks come in through OnControlEvent and edits through OnTextFieldEvent;
 * results go out as events that carry a JSON record or a link. Three things have to stay in step:
 * the toggles' checked state, the panels' visibility and touch, and m_openPanel.
 */
#include "ui/scene/vqInputLayer.h"

#include "base/vqClock.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "engine/core/actions/CCActionInterval.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/views/CEmote.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

// Lower priorities are asked first in cocos2d-x, so at -30 the bar gets a touch before layers at
// 0.
constexpr int kBarTouchPriority = -30;
constexpr int kMultiLine = 32;
constexpr int kShareLinkOk = vqAnswers::kOk;
constexpr int kShareLinkCancel = vqAnswers::kCancel;
// Click ids of the bar's buttons; the "+" items follow from kItemBase.
enum : int { kSendClick = 1, kVoiceClick, kEmoticonClick, kAddClick, kItemBase = 10 };

// Carries a click id in the handler's user data pointer; AsInt is the way back. Going through
// intptr_t keeps the casts valid where pointers are wider than int.
void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int AsInt(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

std::string TrimmedMessage(const char* text) {
    const std::string value = text ? text : "";
    const char* blanks = " \t\r\n";
    const size_t first = value.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    // The length counts both ends: for two blanks, "hi" and a newline, first is 2 and the last
    // non-blank is 3, so 3 - 2 + 1 = 2 characters are kept.
    return value.substr(first, value.find_last_not_of(blanks) - first + 1);
}

// Keeps the node's box centred on the row's middle.
void CentreInRow(CCNode* node, float rowHeight) {
    // Moves by the distance between the two middles, so it works for any anchor point. In a row
    // 100 high, a box whose middle is at 40 moves up by 10.
    if (node)
        node->setPositionY(node->getPositionY() + rowHeight / 2 - node->boundingBox().getMidY());
}

// Touch layers take touches whether shown or not: a hidden panel's buttons and tiles would catch the
// taps meant for the panel shown over them.
void SetTouchable(CCNode* node, bool touchable) {
    // The node itself must not be null; just the child array may be. Plain nodes have no touch
    // switch, but the walk still goes through them, since layers can sit below.
    if (auto* layer = dynamic_cast<CCLayer*>(node))
        layer->setTouchEnabled(touchable);
    CCArray* children = node->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i)
        SetTouchable(static_cast<CCNode*>(children->objectAtIndex(i)), touchable);
}

// Takes the member's address so that the member becomes null along with the widget's removal. The
// rest of the class reads a null member as "this part is not in the bar".
template <class Control>
void Remove(Control** control) {
    if (*control)
        (*control)->removeFromParent();
    *control = nullptr;
}

}  // namespace

vqInputLayer* vqInputLayer::create(int flags) {
    auto* layer = new vqInputLayer(flags, false);
    // A new object starts with one reference, so release() on failure deletes the half-built layer
    // at once. The destructor therefore has to cope with any member that BuildFrom had not yet
    // set.
    if (!layer->BuildFrom(kLayout)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

vqInputLayer* vqInputLayer::createWithSecondLayout(int flags) {
    auto* layer = new vqInputLayer(flags, true);
    if (!layer->BuildFrom(kSecondLayout)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

vqInputLayer::vqInputLayer(int flags, bool secondLayout)
    : m_nFlags(flags), m_bSecondLayout(secondLayout), m_self(std::make_shared<vqInputLayer*>(this)) {
    caps = kCapImage | kCapDocument;
}

// Ends the recording and the requests made in this layer's name before its members go. The four
// members released at the end may be null, which the macro skips.
vqInputLayer::~vqInputLayer() {
    m_self.reset();
    DiscardRecording();
    GetApiServerServices().CancelRequestsOf(this);
    CC_SAFE_RELEASE(m_pGiftPanel);
    CC_SAFE_RELEASE(m_pIndicator);
    CC_SAFE_RELEASE(m_pCountdown);
    CC_SAFE_RELEASE(m_pEmotes);
}

// Sets up the bar in an order that matters: find the widgets, copy the gift panel, fit the row to
// the flags, measure the result, and then hide the panels. On false the caller drops the layer.
bool vqInputLayer::BuildFrom(const char* layout) {
    if (!CLCBase::init())
        return false;
    lazyBuild = false;
    setOpacity(0);
    // The field is a multi-line editor: the bar grows with its lines.
    CLCEditParam param;
    param.flags = CLCEdit::kDefaultFlags | kMultiLine;
    // The parameter points at a local variable, so it is set just around the load that reads it
    // and removed before this function returns.
    SetGlobalParam("TextField_9_Widget_EditParam", &param);
    CLCBase* tree = CLCBase::AsControl(LoadLayoutControlTree(layout));
    RemoveGlobalParam("TextField_9_Widget_EditParam");
    if (!tree) {
        CCLog("input bar: %s does not load", layout);
        return false;
    }
    tree->setPosition(CCPointZero);
    addChild(tree);
    setContentSize(tree->getContentSize());
    if (!FindControls()) {
        CCLog("input bar: %s lacks its widgets", layout);
        return false;
    }
    m_pInputPanel->EnsureTouchPriority(kBarTouchPriority);
    // Where the layout puts the panel is the closed place: OpenPanel slides it to the origin, and
    // ClosePanels puts it back here. It has to be noted before the first move.
    m_closedPosition = m_pInputPanel->getPosition();
    m_closedSize = m_pInputPanel->getContentSize();
    m_pTextField->setZOrder(100);
    m_pTextField->event.SetHandler(this, event_selector(vqInputLayer::OnTextFieldEvent), nullptr);
    m_pTextBackground->setZOrder(50);
    WireButton(m_pSend, kSendClick);
    // The gift panel is a copy of the emoticon panel, taken before that may go.
    if ((m_nFlags & kGifts) && !(m_nFlags & kShareLinkHint) && (m_nFlags & kAddItems)) {
        m_pGiftPanel = CLCBase::Clone(m_pEmoticonPanel);
        if (m_pGiftPanel)
            m_pGiftPanel->retain();
    }
    if (m_nFlags & kVoice) {
        WireButton(m_pVoiceToggle, kVoiceClick);
        // Checked means text mode; SetTextMode keeps the toggle to that.
        m_pVoiceToggle->SetChecked(true);
        m_pTalk->RemoveAllTouchNodes();
        m_pTalk->manualCheck = true;
        m_pTalk->setVisible(false);
        m_pTalk->setZOrder(51);
        PlaceRecordingViews();
    } else {
        // Runs before the emoticon step, which resizes the talk button if there still is one; here
        // it is removed and set to null.
        LayOutWithoutVoice();
    }
    if (m_nFlags & kEmoticons)
        WireButton(m_pEmoticonToggle, kEmoticonClick);
    else
        LayOutWithoutEmoticons();
    if (m_nFlags & kAddItems) {
        LayOutAddItems();
    } else {
        Remove(&m_pAddPanel);
        Remove(&m_pAddToggle);
    }
    // These are the base sizes Grow adds to. They are taken after the steps above, because leaving
    // out voice or emoticons widens the field and its background.
    m_barSize = m_pBarRow->getContentSize();
    m_fieldBaseSize = m_fieldSize = m_pTextField->getContentSize();
    m_backgroundSize = m_pTextBackground->getContentSize();
    if (m_pTopLine)
        m_pTopLine->setZOrder(20);
    for (CLCBase* panel : {m_pEmoticonPanel, m_pAddPanel, m_pGiftPanel})
        HidePanel(panel);
    // Needs m_pAddToggle in its final state, since a null toggle means that Send stays visible.
    ShowSendOrAdd();
    return true;
}

// Looks up the widgets by their layout names and fails if one that the flags call for is missing
// or of the wrong type, as dynamic_cast then gives null. Parts whose flag is off may be absent,
// and so may the top line; everything that uses them checks for null.
bool vqInputLayer::FindControls() {
    auto find = [this](const char* name) { return FindByName(name); };
    auto check = [&find](const char* name) { return dynamic_cast<CLCCheckButton*>(find(name)); };
    m_pInputPanel = find("Panel_88_0");
    m_pBarRow = find("Panel_18");
    m_pTextField = dynamic_cast<CLCEdit*>(find("TextField_9"));
    m_pTextBackground = find("Image_6");
    m_pSend = dynamic_cast<CLCButton*>(find("Button_send"));
    m_pVoiceToggle = check("CheckBox_voice");
    m_pTalk = check("check_speak");
    m_pEmoticonToggle = check("CheckBox_expression");
    m_pEmoticonPanel = find("Panel_88");
    m_pAddToggle = check("CheckBox_add");
    m_pAddPanel = find("Panel_87");
    m_pTopLine = find("Panel_20_0");
    if (!m_pInputPanel || !m_pBarRow || !m_pTextField || !m_pTextField->GetEditor() || !m_pTextBackground ||
        !m_pSend)
        return false;
    if ((m_nFlags & kVoice) && (!m_pVoiceToggle || !m_pTalk))
        return false;
    if ((m_nFlags & kEmoticons) && (!m_pEmoticonToggle || !m_pEmoticonPanel))
        return false;
    return !(m_nFlags & kAddItems) || (m_pAddToggle && m_pAddPanel);
}

// Gives the voice toggle's room to the field. With the background starting at 90 and the toggle at
// 10, dx is 80: field and background move left by 80 and become 80 wider, so with left anchors
// their right edges stay put.
void vqInputLayer::LayOutWithoutVoice() {
    if (m_pVoiceToggle) {
        const float dx = m_pTextBackground->boundingBox().getMinX() - m_pVoiceToggle->boundingBox().getMinX();
        for (CLCBase* widened : {m_pTextBackground, static_cast<CLCBase*>(m_pTextField)}) {
            const CCSize size = widened->getContentSize();
            widened->setPositionX(widened->getPositionX() - dx);
            widened->setContentSize(CCSize(size.width + dx, size.height));
        }
        // The editor inside the field has its own size, which has to follow the field's.
        m_pTextField->SetEditSize(m_pTextField->getContentSize());
    }
    Remove(&m_pVoiceToggle);
    Remove(&m_pTalk);
}

// Gives the emoticon toggle's room to the field on the right, so the widgets get wider but do not
// move. With the toggle ending at 500 and the background at 420, both grow by 80.
void vqInputLayer::LayOutWithoutEmoticons() {
    if (m_pEmoticonToggle) {
        const float dx = m_pEmoticonToggle->boundingBox().getMaxX() - m_pTextBackground->boundingBox().getMaxX();
        for (CLCBase* widened : {m_pTextBackground, static_cast<CLCBase*>(m_pTextField)}) {
            const CCSize size = widened->getContentSize();
            widened->setContentSize(CCSize(size.width + dx, size.height));
        }
        m_pTextField->SetEditSize(m_pTextField->getContentSize());
        if (m_pTalk) {
            const CCSize size = m_pTalk->getContentSize();
            // With a "+" toggle to its right the talk button grows by the same dx as the field.
            // Without one it reaches to the right edge of Send, which is hidden behind it in voice
            // mode.
            const float width = (m_nFlags & kAddItems)
                                    ? size.width + dx
                                    : m_pSend->boundingBox().getMaxX() - m_pTalk->boundingBox().getMinX();
            m_pTalk->SetButtonSize(CCSize(width, size.height));
        }
    }
    Remove(&m_pEmoticonPanel);
    Remove(&m_pEmoticonToggle);
}

// Fills the "+" panel with the items whose flags are on and closes the gaps left by the others. It
// runs once, since it moves and removes the layout's own widgets.
void vqInputLayer::LayOutAddItems() {
    m_pSend->setVisible(false);
    WireButton(m_pAddToggle, kAddClick);
    // The id kItemBase itself stands for item 0, so the items proper start at 11.
    if (CLCBase* cancel = m_pAddPanel->FindByName("Button_cancel"))
        WireButton(cancel, kItemBase);
    static constexpr const char* kButtons[5] = {"Button_picture", "Button_photograph", "Button_screenshots",
                                                "Button_accessory", "Button_connect"};
    static constexpr const char* kLabels[5] = {"Label_picture_0", "Label_photograph_0", "Label_screenshots",
                                               "Label_accessory", "Label_connect"};
    CLCBase* buttons[5];
    CLCBase* labels[5];
    // All places are noted before anything moves, as a button may later take the place of one that
    // has already been shifted. Labels are noted by their middles, because their texts differ in
    // width.
    CCPoint buttonPlaces[5], labelPlaces[5];
    for (int i = 0; i < 5; ++i) {
        buttons[i] = m_pAddPanel->FindByName(kButtons[i]);
        labels[i] = m_pAddPanel->FindByName(kLabels[i]);
        buttonPlaces[i] = buttons[i] ? buttons[i]->getPosition() : CCPointZero;
        labelPlaces[i] = labels[i] ? CCPoint(labels[i]->boundingBox().getMidX(), labels[i]->boundingBox().getMidY())
                                   : CCPointZero;
    }
    const bool gifts = !(m_nFlags & kShareLinkHint) && (m_nFlags & kGifts);
    // Layout place i, the item it stands for and whether that item is on.
    const struct {
        int place;
        int item;
        bool on;
    } items[5] = {{0, 1, (m_nFlags & kPicture) != 0},
                  {1, 2, (m_nFlags & kPhotograph) != 0},
                  {2, 3, (m_nFlags & kScreenshot) != 0},
                  {3, 4, (m_nFlags & kAttachment) != 0},
                  {4, gifts ? kGiftItem : 5, (m_nFlags & kShareLinkHint) || gifts}};
    // The next free place; it advances just for items that are kept. With photograph and
    // attachment alone on, photograph goes from place 1 to 0 and attachment from 3 to 1.
    int next = 0;
    for (const auto& entry : items) {
        CLCBase* button = buttons[entry.place];
        CLCBase* label = labels[entry.place];
        if (!entry.on || !button) {
            if (button)
                button->removeFromParent();
            if (label)
                label->removeFromParent();
            continue;
        }
        button->setPosition(buttonPlaces[next]);
        if (label) {
            const CCRect box = label->boundingBox();
            // Shifts the label by the difference of the middles, so a long and a short text are
            // both centred in the same place.
            label->setPosition(label->getPosition() + labelPlaces[next] - CCPoint(box.getMidX(), box.getMidY()));
        }
        ++next;
        // Stored by item number, not by place, so GetItemButton finds an item wherever it ended
        // up. Photograph is item 2: slot 1, click id 12.
        m_itemButtons[entry.item - 1] = button;
        WireButton(button, kItemBase + entry.item);
    }
    if (gifts)
        MakeGiftItem(dynamic_cast<CLCButton*>(buttons[4]), labels[4]);
}

// Every control shares one handler and is told apart by the id in its user data. Toggles are set
// to manual, so their state changes through SetChecked here; ToggleEmoticons and ToggleAdd rely on
// this when they read checked as the state before the tap.
void vqInputLayer::WireButton(CLCBase* control, int id) {
    control->event.SetHandler(this, event_selector(vqInputLayer::OnControlEvent), AsData(id));
    control->EnsureTouchPriority(kBarTouchPriority);
    if (auto* toggle = dynamic_cast<CLCCheckButton*>(control))
        toggle->manualCheck = true;
}

// Items count from 1. Null for a number outside 1 to 6.
CLCBase* vqInputLayer::GetItemButton(int item) const {
    return item >= 1 && item <= 6 ? m_itemButtons[item - 1] : nullptr;
}

CCSize vqInputLayer::GetOccupiedSize() const {
    const bool open = (m_pEmoticonToggle && m_pEmoticonToggle->checked) || (m_pAddToggle && m_pAddToggle->checked);
    return open ? m_pInputPanel->getContentSize() : m_pBarRow->getContentSize();
}

// Ids other than the four fixed ones are "+" items: 13 runs item 3, and the cancel button's 10
// runs item 0.
bool vqInputLayer::OnControlEvent(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    const int click = AsInt(userData);
    switch (click) {
    case kSendClick:
        SendText();
        break;
    case kVoiceClick:
        SetTextMode(!m_bTextMode);
        break;
    case kEmoticonClick:
        ToggleEmoticons();
        break;
    case kAddClick:
        ToggleAdd();
        break;
    default:
        RunAddItem(click - kItemBase);
        break;
    }
    return true;
}

bool vqInputLayer::OnTextFieldEvent(int id, void*, void* p2, void*) {
    switch (id) {
    case CLCEdit::kEventChanged:
        OnTextChanged();
        return true;
    case CRichEdit::kEventEnter:
        SendText();
        return true;
    case CLCEdit::kEventFocus:
        ClosePanels();
        event.Fire(kEventFocus, this, nullptr);
        return true;
    case CLCEdit::kEventPasteAddress:
        if (!p2)
            return false;
        // Copied into a member because the answer comes in a later call, when the event's own text
        // may be gone. The address is not lost on cancel: OnShareLinkAnswer then inserts it as
        // plain text.
        m_pendingLink = static_cast<const char*>(p2);
        GetDialogServices().ShowMessageBoxFor(
            "@msg_share_issharelink", {{"@btntxt_ok", kShareLinkOk}, {"@btntxt_cancel", kShareLinkCancel}}, this,
            msgbox_selector(vqInputLayer::OnShareLinkAnswer));
        return false;
    default:
        // A pasted picture, and the page fetch of a pasted address, are not for the bar.
        return false;
    }
}

void vqInputLayer::OnShareLinkAnswer(int eventId, int buttonId, void*, void*) {
    if (eventId != vqEvents::kClicked)
        return;
    // Works on a local copy and clears the member first, so a handler that leads to another paste
    // starts with an empty m_pendingLink. The listener gets a pointer into this local text and has
    // to copy it to keep it.
    const std::string link = m_pendingLink;
    m_pendingLink.clear();
    if (buttonId == kShareLinkOk)
        event.Fire(kEventShareLink, const_cast<char*>(link.c_str()), this);
    else
        m_pTextField->GetEditor()->InsertText(link.c_str());
}

void vqInputLayer::OnTextChanged() {
    ShowSendOrAdd();
    Grow();
}

// Send and "+" share one spot. In text mode an empty field shows "+" and a filled one shows Send;
// in voice mode "+" shows whatever the field holds. A bar without "+" keeps Send visible and greys
// it instead.
void vqInputLayer::ShowSendOrAdd() {
    const char* text = m_pTextField->GetText();
    const bool empty = !text || !*text;
    if (m_pAddToggle) {
        m_pAddToggle->setVisible(!m_bTextMode || empty);
        m_pSend->setVisible(m_bTextMode && !empty);
    } else {
        m_pSend->setVisible(true);
    }
    // Greyed while there is nothing to send.
    m_pSend->SetDisabled(!m_bTextMode || empty);
}

// Fits the bar to the text, from one base height up to twice that. With a base of 40, a text
// height of 55 gives 55 and the bar grows by 15; a height of 200 stops at 80. It also shrinks the
// bar again when text is removed.
void vqInputLayer::Grow() {
    const float base = m_fieldBaseSize.height;
    const float wanted = std::clamp(m_pTextField->GetEditor()->GetTextHeight(), base, 2 * base);
    // Most keystrokes leave the height alone; returning here spares listeners a layout event for
    // each of them.
    if (wanted == m_fieldSize.height)
        return;
    // Growth is measured from the base sizes saved in BuildFrom, not from the current ones, so
    // repeated calls do not add up.
    const float grown = wanted - base;
    const float rowHeight = m_barSize.height + grown;
    m_pInputPanel->setContentSize(CCSize(m_closedSize.width, m_closedSize.height + grown));
    for (CLCBase* panel : {m_pEmoticonPanel, m_pGiftPanel, m_pAddPanel}) {
        if (panel)
            panel->setContentSize(CCSize(panel->getContentSize().width, m_closedSize.height + grown));
    }
    m_pBarRow->setContentSize(CCSize(m_barSize.width, rowHeight));
    if (m_pTopLine)
        m_pTopLine->setPositionY(rowHeight - m_pTopLine->getContentSize().height);
    // Centring comes after the row's new height is known, and for the background and the field
    // after their own resize, because it reads the current box. Absent controls are null and
    // skipped.
    for (CCNode* node : {static_cast<CCNode*>(m_pTalk), static_cast<CCNode*>(m_pVoiceToggle),
                         static_cast<CCNode*>(m_pEmoticonToggle), static_cast<CCNode*>(m_pAddToggle),
                         static_cast<CCNode*>(m_pSend)})
        CentreInRow(node, rowHeight);
    m_pTextBackground->setContentSize(CCSize(m_backgroundSize.width, m_backgroundSize.height + grown));
    CentreInRow(m_pTextBackground, rowHeight);
    m_fieldSize = CCSize(m_fieldBaseSize.width, wanted);
    m_pTextField->setContentSize(m_fieldSize);
    m_pTextField->SetEditSize(m_fieldSize);
    CentreInRow(m_pTextField, rowHeight);
    event.Fire(kEventLayoutChanged, this, nullptr);
}

// The text is copied before the field is cleared. A message of blanks alone also empties the field
// but fires nothing and leaves an open panel as it is.
void vqInputLayer::SendText() {
    const std::string text = TrimmedMessage(m_pTextField->GetText());
    ClearText();
    if (text.empty())
        return;
    ClosePanels();
    vqJson record;
    record.setString("Type", "text");
    record.setStdString("Text", text);
    FireRecord(kEventText, &record);
}

// The callers' records live on their stack, so a listener may use the record just during the
// event.
void vqInputLayer::FireRecord(int eventId, vqJson* record) {
    event.Fire(eventId, record, this);
}

// Puts the editor back to the field's own font size and colour, then updates the buttons and the
// height directly instead of relying on a change event.
void vqInputLayer::ClearText() {
    m_pTextField->SetText(nullptr);
    CRichEdit* editor = m_pTextField->GetEditor();
    editor->SetFontSize(m_pTextField->fontSize);
    editor->SetTextColor(m_pTextField->textColor);
    OnTextChanged();
}

// Swaps the field and its background for the talk button. The editor's touch is switched too,
// since hiding it does not stop it from taking taps. Going to voice closes the panels; going to
// text does not, which lets OpenPanel call this without closing what it has just shown.
void vqInputLayer::SetTextMode(bool text) {
    m_bTextMode = text;
    if (m_pVoiceToggle)
        m_pVoiceToggle->SetChecked(text);
    m_pTextField->setVisible(text);
    m_pTextBackground->setVisible(text);
    m_pTextField->GetEditor()->setTouchEnabled(text);
    if (m_pTalk)
        m_pTalk->setVisible(!text);
    ShowSendOrAdd();
    if (!text)
        ClosePanels();
}

// A tap on a checked toggle closes everything. Otherwise the "+" toggle and its panels are put
// away first, and the page is built before the panel is shown.
void vqInputLayer::ToggleEmoticons() {
    if (m_pEmoticonToggle->checked) {
        ClosePanels();
        return;
    }
    if (m_pAddToggle) {
        m_pAddToggle->SetChecked(false);
        HidePanel(m_pAddPanel);
        HidePanel(m_pGiftPanel);
    }
    m_pEmoticonToggle->SetChecked(true);
    BuildEmoticonPage();
    OpenPanel(Panel::Emoticons);
}

void vqInputLayer::ToggleAdd() {
    if (m_pAddToggle->checked) {
        ClosePanels();
        return;
    }
    // A talk button may still be held while "+" is tapped, so the hold is ended before the panel
    // opens. OpenGifts does the same.
    ReleaseTalk(kTouchNodeTapped);
    if (m_pEmoticonToggle) {
        m_pEmoticonToggle->SetChecked(false);
        HidePanel(m_pEmoticonPanel);
    }
    m_pAddToggle->SetChecked(true);
    OpenPanel(Panel::Add);
}

void vqInputLayer::OpenGifts() {
    ReleaseTalk(kTouchNodeTapped);
    for (CLCCheckButton* toggle : {m_pEmoticonToggle, m_pAddToggle}) {
        if (toggle)
            toggle->SetChecked(false);
    }
    HidePanel(m_pEmoticonPanel);
    HidePanel(m_pAddPanel);
    OpenPanel(Panel::Gifts);
}

// Shows one panel and slides the input panel up. It neither hides other panels nor sets toggles;
// that is up to the caller. The layout event fires when the slide starts, not when it ends.
void vqInputLayer::OpenPanel(Panel panel) {
    CLCBase* shown = panel == Panel::Emoticons ? m_pEmoticonPanel : panel == Panel::Add ? m_pAddPanel : m_pGiftPanel;
    if (shown) {
        shown->setVisible(true);
        SetTouchable(shown, true);
    }
    m_openPanel = panel;
    if (!m_bTextMode)
        SetTextMode(true);
    // Stops a slide still under way, so two moves do not pull the panel at the same time.
    m_pInputPanel->stopAllActions();
    m_pInputPanel->runAction(CCMoveTo::create(kPanelMoveSeconds, CCPointZero));
    event.Fire(kEventLayoutChanged, this, nullptr);
}

// Null is fine, so callers can pass optional panels unchecked. Touch is switched off along with
// visibility; OpenPanel switches both on again.
void vqInputLayer::HidePanel(CLCBase* panel) {
    if (!panel)
        return;
    panel->setVisible(false);
    SetTouchable(panel, false);
}

void vqInputLayer::SetPanelTouchable(CLCBase* panel, bool touchable) {
    SetTouchable(panel, touchable);
}

// Detaching from the input method puts the keyboard away; the text stays in the field.
void vqInputLayer::ReleaseTextField() {
    if (CRichEdit* editor = m_pTextField->GetEditor())
        editor->detachWithIME();
    OnTextChanged();
}

// Returns the bar to its closed state in one jump, without a slide. It fires the layout event even
// if nothing was open, so listeners have to accept repeats.
void vqInputLayer::ClosePanels() {
    ReleaseTalk(kTouchNodeTapped);
    for (CLCCheckButton* toggle : {m_pEmoticonToggle, m_pAddToggle}) {
        if (toggle)
            toggle->SetChecked(false);
    }
    m_pInputPanel->stopAllActions();
    m_pInputPanel->setPosition(m_closedPosition);
    HidePanel(m_pAddPanel);
    HidePanel(m_pEmoticonPanel);
    HidePanel(m_pGiftPanel);
    m_openPanel = Panel::None;
    event.Fire(kEventLayoutChanged, this, nullptr);
}

// Closes the panels before the event, so a listener finds the bar at its closed size. A null path
// is sent as an empty name.
void vqInputLayer::InsertImage(const char* path, int width, int height) {
    ClosePanels();
    vqJson record;
    record.setString("Type", "image");
    record.setString("Name", path ? path : "");
    record.setInt("Width", width);
    record.setInt("Height", height);
    record.setInt64("TimeSend", vq_now());
    FireRecord(kEventImage, &record);
}

void vqInputLayer::InsertDocument(const char* path, const char* name) {
    ClosePanels();
    vqJson record;
    record.setString("Type", "image");
    record.setString("Name", path ? path : "");
    // The record has the shape of InsertImage's, but with an action of 2 and a title in place of
    // the picture's sizes, and it goes out under its own event.
    record.setInt("action", 2);
    record.setString("title", name ? name : "");
    record.setInt64("TimeSend", vq_now());
    FireRecord(kEventFile, &record);
}

void vqInputLayer::onEnter() {
    CLCBase::onEnter();
    if (m_pTalk)
        m_pTalk->AddTouchNode(m_pTalk, this, touchnode_selector(vqInputLayer::OnTalkTouch), false);
}

void vqInputLayer::onExit() {
    // Leaving the scene gives up a recording in progress rather than sending it, and does so
    // before the base class takes its own exit steps.
    DiscardRecording();
    // A press held while the bar goes would keep the talk button holding itself for ever.
    if (m_pTalk)
        m_pTalk->RemoveAllTouchNodes();
    CLCBase::onExit();
}
