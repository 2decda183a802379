/*
 * Builds a reply editor's header and takes the reply from the Send tap to the ready event.
 * Candidates are gathered first; BuildContent settles the addressee and makes the label and
 * buttons, and OnBeforeDecorations places them over the text. A Send tap checks the content and
 * either reports ready at once or starts an upload batch, whose last step reports it. The control
 * holds one reference to the running batch and cancels it on destruction.
 */
#include "ui/widgets/content/CLCReplyTo.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/ui/Button.h"
#include "runtime/vqEngineHelpers.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqRichMarkup.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/layers/CNickNameLabel.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <algorithm>
#include <set>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kCaptionColour{128, 128, 128};
constexpr ccColor3B kFixedTargetColour{33, 33, 33};
constexpr ccColor3B kChoiceTargetColour{64, 64, 255};
constexpr ccColor3B kChoiceFill{15, 132, 126};
constexpr const char* kButtonNormal = "images/button1.png";
constexpr const char* kButtonPressed = "images/button2.png";
// The buttons' pictures are light: a white title would not show on them.
constexpr ccColor3B kButtonTitleColour = {33, 33, 33};
constexpr const char* kFileSegments[] = {"dlimage", "dlvoice", "dldoc"};
constexpr int kMaxLines = 5;

// The distinct files the markup's picture, voice and document segments name; -1 when it is cut off.
int CountNamedFiles(const std::string& markup) {
    // A set, so a file named twice counts once: two dlimage segments with the same name and one
    // dldoc give 2. StartUploads compares this number with the batch's file count.
    std::set<std::string> names;
    const bool whole = vqReadRichSegments(markup, [&](vqRichSegment& segment) {
        if (std::find(std::begin(kFileSegments), std::end(kFileSegments), segment.type) != std::end(kFileSegments))
            names.insert(segment.name);
    });
    return whole ? static_cast<int>(names.size()) : -1;
}

std::string NameOf(int userId) {
    if (userId == CLCReplyTo::kEveryone)
        return GetRscString("@labeltxt_common_all");
    bool stale = false;
    return GetNameServices().GetDisplayName(userId, false, true, &stale);
}

}  // namespace

CLCReplyTo::CLCReplyTo() {
    editFlags = kReplyFlags;
}

// A running batch has this control as its listener, so it is cancelled before the reference is
// given up.
CLCReplyTo::~CLCReplyTo() {
    if (uploads) {
        GetUploadBatchServices().CancelBatch(uploads);
        uploads->release();
    }
}

// The order of adding matters: the first candidate is the default addressee, and the choice list
// shows them in this order.
void CLCReplyTo::AddCandidate(int userId) {
    if (userId == GetSessionUserServices().GetUserId() ||
        std::find(candidates.begin(), candidates.end(), userId) != candidates.end())
        return;
    candidates.push_back(userId);
}

// Width 0 keeps the earlier layout width. The height runs from one font size to five: with
// fontSize 20, from 20 to 100.
void CLCReplyTo::SetLayoutWidth(float width) {
    text.clear();
    pendingText = true;
    setOpacity(255);
    if (width != 0)
        layoutWidth = width;
    minHeight = fontSize;
    maxHeight = kMaxLines * fontSize;
    editable = true;
}

CCLabelTTF* CLCReplyTo::MakeHeaderLabel(const char* key) {
    CCLabelTTF* label =
        CCLabelTTF::create(GetRscString(key), kControlFont, fontSize, false, false, kControlFontWeight);
    label->setColor(kCaptionColour);
    label->setAnchorPoint(CCPointZero);
    return label;
}

// MakeHeaderLabel has already set the caption grey, so the colour is set again here for both kinds
// of label. A single candidate leaves the label dark and without a touch handler.
CCNode* CLCReplyTo::MakeTargetLabel() {
    CCLabelTTF* label = selectedId == kEveryone ? MakeHeaderLabel("@labeltxt_common_all")
                                                : CNickNameLabel::createForUser(selectedId, fontSize);
    label->setAnchorPoint(CCPointZero);
    const bool choice = candidates.size() >= 2;
    label->setColor(choice ? kChoiceTargetColour : kFixedTargetColour);
    if (choice)
        AddTouchNode(label, this, touchnode_selector(CLCReplyTo::OnTargetTap), true);
    return label;
}

// Null when the button cannot be created; the layout then skips it.
ui::Button* CLCReplyTo::MakeButton(const char* title, ui::SEL_TouchEvent handler) {
    ui::Button* button = CreateUIButton(kButtonNormal, this, handler, kButtonPressed, title, 1.0f);
    if (!button)
        return nullptr;
    button->setTitleColor(kButtonTitleColour);
    addChild(button);
    AddTouchWidget(button);
    return button;
}

bool CLCReplyTo::BuildContent() {
    if (!CLCEdit::BuildContent())
        return false;
    replyLabel = MakeHeaderLabel("@labeltxt_notice_reply_to");
    addChild(replyLabel);
    // A choice survives rebuilding as long as its id is still a candidate; otherwise the first
    // candidate takes over. The tests use >= 0 because 0 is a real addressee, everyone, and only
    // negative means nobody.
    if (selectedId >= 0 && std::find(candidates.begin(), candidates.end(), selectedId) == candidates.end())
        selectedId = -1;
    if (selectedId < 0 && !candidates.empty())
        selectedId = candidates.front();
    // Without a candidate nobody is named, and nothing can be sent.
    targetLabel = selectedId >= 0 ? MakeTargetLabel() : nullptr;
    if (targetLabel)
        addChild(targetLabel);
    sendButton = MakeButton("@labeltxt_common_send", toucheventselector(CLCReplyTo::OnSendClicked));
    addButton = MakeButton("@labeltxt_common_addobject", toucheventselector(CLCReplyTo::OnAddClicked));
    return true;
}

void CLCReplyTo::OnBeforeDecorations(CCPoint& cursor) {
    if (!replyLabel)
        return;
    // The cursor runs downwards. From y 200 with gap 10 and a label 20 high, the labels sit at
    // 170, the buttons at 165, and the cursor is left at 160 for what follows.
    cursor.y -= gap;
    const float labelHeight = replyLabel->getContentSize().height;
    replyLabel->setPosition(ccp(lrBorderGap, cursor.y - labelHeight));
    if (targetLabel)
        targetLabel->setPosition(ccp(lrBorderGap + gap + replyLabel->getContentSize().width, cursor.y - labelHeight));
    cursor.y -= labelHeight;
    cursor.y -= 0.5f * gap;
    // Buttons are laid from the right edge leftwards, so Send ends up rightmost. The scale is set
    // before the width is read, since the scaled width decides the position. With layoutWidth 400,
    // border and gap 10 and buttons 60 wide, Send goes to x 320 and Add to 240.
    float right = layoutWidth - lrBorderGap - gap;
    for (ui::Button* button : {sendButton, addButton}) {
        if (!button)
            continue;
        const CCSize size = button->getContentSize();
        if (size.height > 0)
            button->setScale((0.7f * gap + labelHeight) / size.height);
        const float width = size.width * button->getScaleX();
        button->setPosition(ccp(right - width, cursor.y));
        right -= width + 2 * gap;
    }
    cursor.y -= 0.5f * gap;
}

// These pointers hold no reference, so they are reset with the content; the layout and tap
// handlers test them for null.
void CLCReplyTo::Clear() {
    CLCEdit::Clear();
    replyLabel = nullptr;
    targetLabel = nullptr;
    sendButton = nullptr;
    addButton = nullptr;
}

void CLCReplyTo::OnTargetTap(CCNode*, int phase) {
    if (phase != kTouchNodeTapped || candidates.size() < 2 || !targetLabel)
        return;
    CLabelSelect* select = CLabelSelect::create();
    // Each label's id is its index in candidates, which OnTargetChosen uses to find the user id.
    for (size_t i = 0; i < candidates.size(); ++i)
        select->AddLabel(NameOf(candidates[i]).c_str(), static_cast<int>(i));
    select->SetHandlerRetained(this, event_selector(CLCReplyTo::OnTargetChosen), nullptr);
    select->Show(targetLabel, kChoiceFill, 255);
}

bool CLCReplyTo::OnTargetChosen(int id, void* select, void*, void*) {
    if (id != CNodeSelect::kChosen || !select)
        return true;
    const int index = static_cast<CNodeSelect*>(select)->GetSelectedIndex();
    // The index is checked against the present list, because candidates and the label may have
    // changed while the choice was open.
    if (index < 0 || index >= static_cast<int>(candidates.size()) || !targetLabel)
        return true;
    selectedId = candidates[index];
    // The name label is made again in place: everyone and a user are shown by different labels.
    const CCPoint at = targetLabel->getPosition();
    // The touch entry goes first, while the label surely still exists; removing it from its parent
    // may free it.
    RemoveTouchNode(targetLabel);
    targetLabel->removeFromParent();
    targetLabel = MakeTargetLabel();
    targetLabel->setPosition(at);
    addChild(targetLabel);
    return true;
}

void CLCReplyTo::OnSendClicked(CCObject*, int phase) {
    if (phase != ui::TOUCH_EVENT_ENDED || candidates.empty())
        return;
    const std::string markup = GetContent();
    if (IsEmpty()) {
        ShowControlMessage("@msg_notice_reply_empty");
        return;
    }
    // A batch left from an earlier tap is dropped, so that uploads is free for the new one.
    vqDropUploadBatch(&uploads, true);
    const int files = CountNamedFiles(markup);
    // Nothing to upload means ready at once. A count of -1, markup cut off, ends in the same
    // message as a batch that could not be started.
    if (files == 0) {
        event.Fire(kEventReady, nullptr, nullptr);
        return;
    }
    if (files < 0 || !StartUploads(markup))
        ShowControlMessage("@msg_uploadingrscfail");
}

bool CLCReplyTo::StartUploads(const std::string& markup) {
    vqUploadBatchServices& service = GetUploadBatchServices();
    CCObject* batch = service.CreateBatch();
    if (!batch)
        return false;
    // A file that could not be queued would be missing from the reply.
    if (!AddUploadFiles(batch) || service.GetFileCount(batch) != CountNamedFiles(markup)) {
        // Gives back the reference from CreateBatch; uploads has not been set, so nothing else
        // refers to the batch here.
        batch->release();
        return false;
    }
    // Stored before the start, so a step reported during that call already finds the batch.
    uploads = batch;
    service.StartWithWaitingBox(batch, this, static_cast<SEL_vqUploadStep>(&CLCReplyTo::OnUploadStep));
    return true;
}


void CLCReplyTo::OnUploadStep(int step, void*) {
    // A handler of the ready event may let this control go.
    retain();
    // Step 0 ends the batch silently, 2 with the failure message, and 3 reports the reply ready;
    // other steps leave it running. The batch is dropped before the event fires, because the
    // handler may start anything, even another send.
    switch (step) {
        case 0:
            vqDropUploadBatch(&uploads, true);
            break;
        case 2:
            vqDropUploadBatch(&uploads, false);
            ShowControlMessage("@msg_uploadingrscfail");
            break;
        case 3:
            vqDropUploadBatch(&uploads, false);
            event.Fire(kEventReady, nullptr, nullptr);
            break;
        default:
            break;
    }
    release();
}

void CLCReplyTo::OnAddClicked(CCObject*, int phase) {
    if (phase == ui::TOUCH_EVENT_ENDED)
        OnDefaultClick();
}
