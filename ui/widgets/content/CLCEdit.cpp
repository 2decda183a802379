#include "ui/widgets/content/CLCEdit.h"

#include "base/vqJson.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/TextField.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqColorText.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/vqTouchState.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/vqInsertTargetScene.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/content/vqEditAttachment.h"
#include "ui/widgets/content/vqEditFrame.h"
#include "ui/widgets/content/vqEditMenu.h"
#include "ui/widgets/content/vqTextEditor.h"
#include "ui/widgets/popups/CButtonSelectView.h"
#include "ui/widgets/popups/CNodeSelect.h"
#include "ui/widgets/popups/CSelectColorAndFontSizeBox.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

constexpr ccColor3B kFrameBackground{255, 255, 255};
constexpr ccColor3B kFrameBorder{211, 211, 211};
constexpr ccColor3B kPlaceholderColor{166, 166, 166};

using SceneAction = vqInsertTargetScene::Action;

// Insert menu entries are told apart by their button's tag: a screen action below kStyleEntry, the style
// box, or the control event the entry fires.
constexpr int kStyleEntry = 100;
const CCSize kCopyButtonSize(200, 80);
constexpr ccColor3B kCopyButtonInk{33, 33, 33};

struct SceneEntry {
    int flag;
    const char* text;
    SceneAction action;
};

constexpr SceneEntry kSceneEntries[] = {
    {0x1, "@takephoto", SceneAction::TakePhoto},     {0x2, "@pickphoto", SceneAction::InsertImage},
    {0x4, "@copyfromscreen", SceneAction::PickImage}, {0x8, "@voicerecord", SceneAction::RecordVoice},
    {0x10, "@lc_voice_mp3", SceneAction::PickMp3},   {0x20, "@docfile", SceneAction::PickAnyFile},
    {0x40, "@sharelink", SceneAction::ShareLink},
};

constexpr const char* kUploadPatterns[] = {"type=\"dlimage\"", "type=\"dlvoice\"", "type=\"dldoc\""};

const char* LookedUp(const char* value) {
    if (!value)
        return "";
    return value[0] == '@' ? GetRscString(value) : value;
}

}  // namespace

CLCEdit::CLCEdit() {
    typeCode = kTypeCode;
    sepBarHeight = 0;
    frameMargin = 16 * designScale;
    fontSize = 35 * designScale;
    baseFontSize = 50 * designScale;
}

namespace {

std::vector<vqEditMenuEntry> InsertMenuEntries(const CLCEdit& edit) {
    std::vector<vqEditMenuEntry> entries;
    for (const SceneEntry& entry : kSceneEntries)
        if (edit.menuFlags & entry.flag)
            entries.push_back({entry.text, static_cast<int>(entry.action)});
    const bool color = edit.menuFlags & CLCEdit::kMenuColor;
    const bool size = edit.menuFlags & CLCEdit::kMenuFontSize;
    if (color || size)
        entries.push_back({color && size ? "@lc_topbutton_colorfontsize"
                                         : color ? "@lc_topbutton_color" : "@lc_topbutton_fontsize",
                           kStyleEntry});
    AppendControlMenuEntries(edit, static_cast<int>(SceneAction::DelegateAction), &entries);
    return entries;
}

}  // namespace

bool CLCEdit::InitFromJson(vqJson* item, float width) {
    if (!CLCBase::InitFromJson(item, width))
        return false;
    content = item->getString("content", "");
    text = item->getString("text", "");
    if (content.empty() && text.empty())
        return false;
    pendingText = true;
    editFlags = item->getInt("flags", editFlags);
    if (float size = item->getFloat("fontsize", 0); size != 0)
        fontSize = size;
    if (const char* color = item->getString("color", nullptr))
        ParseColor3B(color, &textColor);
    bool sized = false;
    for (auto [key, field] : {std::pair{"height", &height}, {"minheight", &minHeight}, {"maxheight", &maxHeight}}) {
        if (item->indexOf(key, false) >= 0)
            sized = true;
        if (float value = item->getFloat(key, 0); value != 0)
            *field = value * designScale;
    }
    if (!sized) {
        minHeight = fontSize;
        maxHeight = kMaxLinesOfGrowth * fontSize;
    }
    return true;
}

bool CLCEdit::SaveToJson(vqJson* json, const char* key) {
    return SaveWithKey(json, key, nullptr);
}

bool CLCEdit::SaveTextToJson(vqJson* json, const char* key) {
    return SaveWithKey(json, key, "text");
}

bool CLCEdit::SaveWithKey(vqJson* json, const char* key, const char* textKey) {
    vqJson* target = json && key ? json->getObject(key, true) : json;
    if (!target)
        return false;
    const std::string markup = GetContent();
    const std::string plain = GetText();
    // A text never shown in an editor has no markup yet: it is saved as text, so it is not lost.
    if (markup.empty() && plain.empty())
        return true;
    CLCBase::SaveToJson(target, nullptr);
    if (textKey || markup.empty())
        target->setStdString("text", plain);
    else
        target->setStdString("content", markup);
    return true;
}

bool CLCEdit::InitFromWidget(ui::Widget* widget, const CCPoint& offset) {
    auto* field = dynamic_cast<ui::TextField*>(widget);
    if (!field)
        return false;
    const std::string paramName = GetWidgetBaseName(widget) + "_Widget_EditParam";
    const auto* param = static_cast<const CLCEditParam*>(GetGlobalParam(paramName.c_str()));
    const CCPoint anchorOffset = PlaceOverWidget(widget, offset);
    const CCSize box = getContentSize();
    setOpacity(0);
    placeholder = field->getPlaceHolder();
    content.clear();
    text = field->getStringValue();
    pendingText = false;
    touchPriority = kWidgetTouchPriority;
    editFlags = param && param->flags != 0 ? param->flags : kDefaultFlags;
    if (field->isPasswordEnabled())
        editFlags |= kFlagPassword;
    fontSize = static_cast<float>(field->getFontSize()) * GetScreenStateServices().GetLayoutScales().y;
    textColor = param ? param->textColor : ccColor3B{0, 0, 0};
    frameColor = param ? param->frameColor : kFrameBackground;
    editorOption = param ? param->editorOption : false;
    height = maxHeight = box.height;
    minHeight = 0;
    contentWidth = box.width;
    squareFrame = true;
    frameMargin = 0;
    gap = 0;
    if (MakeFrame(CCSize(box.width - 2 * gap + 2 * frameMargin, box.height))) {
        frame->setOpacity(0);
        CCLayer* holder = CCLayer::create();
        holder->addChild(frame);
        addChild(holder);
        contentNode = holder;
        SetUpEditor();
        if (field->isMaxLengthEnabled())
            SetMaxLength(field->getMaxLength());
        EnableInput();
        holder->setContentSize(frame->getContentSize());
    }
    return CLCBase::InitFromWidget(widget, anchorOffset);
}

bool CLCEdit::CopyFrom(const CLCBase* src) {
    auto* source = dynamic_cast<CLCEdit*>(const_cast<CLCBase*>(src));
    if (!source)
        return CLCBase::CopyFrom(src);
    ignoreAnchorPointForPosition(false);
    setPosition(source->getPosition());
    setAnchorPoint(source->getAnchorPoint());
    setContentSize(source->getContentSize());
    setOpacity(source->getOpacity());
    inputEnabled = false;
    if (source != this) {
        // The copy takes what the source's editor holds now, not the strings it last saved.
        content = source->GetContent();
        text = source->GetText();
        placeholder = source->placeholder;
    }
    pendingText = false;
    editFlags = source->editFlags;
    fontSize = source->fontSize;
    textColor = source->textColor;
    frameColor = source->frameColor;
    editorOption = source->editorOption;
    height = source->height;
    contentWidth = source->contentWidth;
    minHeight = source->minHeight;
    maxHeight = source->maxHeight;
    touchPriority = source->touchPriority;
    baseFontSize = source->baseFontSize;
    spacingRatio1 = source->spacingRatio1;
    spacingRatio2 = source->spacingRatio2;
    absoluteSpacing = source->absoluteSpacing;
    spacing1 = source->spacing1;
    spacing2 = source->spacing2;
    frameMargin = 0;
    gap = source->gap;
    const CCSize box = getContentSize();
    if (MakeFrame(CCSize(box.width - 2 * gap + 2 * frameMargin, box.height))) {
        if (source->frame)
            frame->setOpacity(source->frame->getOpacity());
        CCLayer* holder = CCLayer::create();
        holder->addChild(frame);
        addChild(holder);
        contentNode = holder;
        SetUpEditor();
        if (source->editor)
            editor->SetMaxLength(source->editor->GetMaxLength());
        EnableInput();
        holder->setContentSize(frame->getContentSize());
    }
    return CLCBase::CopyFrom(src);
}

bool CLCEdit::BuildContent() {
    if (!MakeFrame(CCSize(contentWidth, 2 * frameMargin + height)))
        return false;
    // Only an edit over a layout's text field hides its frame; a text shown for reading has no box.
    frame->setOpacity(255);
    frame->m_bBordered = editable || inputEnabled;
    if (maxLength != 0)
        editor->SetMaxLength(maxLength);
    if (maxLines != 0)
        editor->SetMaxLines(maxLines);
    editor->SetMaxCharCount(maxTextCount);
    SetUpEditor();
    FitHeight();
    editor->event.SetHandler(this, event_selector(CLCEdit::OnEditorEventHandler), nullptr);
    editor->SetEditable(editable);
    CCLayer* holder = CCLayer::create();
    float frameY = 0;
    if (topBarHeight != 0) {
        CCLayerColor* bar =
            CCLayerColor::create(ccc4(topBarColor.r, topBarColor.g, topBarColor.b, 255), contentWidth, topBarHeight);
        holder->addChild(bar);
        frameY = static_cast<float>(topBarHeight) + std::trunc(4 * designScale);
    }
    frame->setPosition(ccp(0, frameY));
    holder->addChild(frame);
    holder->setContentSize(CCSize(contentWidth, frameY + frame->getContentSize().height));
    addChild(holder);
    contentNode = holder;
    editor->SetInputEnabled(inputEnabled);
    if (inputEnabled && touchPriority != 0)
        editor->setTouchPriority(touchPriority);
    if (!inputEnabled)
        AddTouchNode(frame, this, touchnode_selector(CLCEdit::OnReadOnlyTouch), false);
    return true;
}

bool CLCEdit::OnContentBuilt() {
    if (minHeight != 0 && pendingText) {
        if (CListView* list = GetOwnerListView())
            list->Relayout(0);
    }
    pendingText = false;
    return true;
}

void CLCEdit::Clear() {
    if (editor && !pendingText) {
        content = editor->GetRichText();
        text = editor->GetPlainText();
    }
    if (editor)
        editor->event.ClearHandler();
    editor = nullptr;
    frame = nullptr;
    CLCBase::Clear();
}

void CLCEdit::ResetBeforeInit() {
    if (editor)
        editor->ClearText();
    content.clear();
    text.clear();
}

bool CLCEdit::IsEmpty() {
    if (editor)
        return editor->IsEmpty();
    return content.empty() && text.empty();
}

void CLCEdit::InitWithContent(const char* markup, float width) {
    if (markup)
        content = markup;
    text.clear();
    pendingText = true;
    setOpacity(255);
    if (width != 0)
        layoutWidth = width;
}

int CLCEdit::GetCharCount() {
    return editor ? editor->GetCharCount() : 0;
}

const char* CLCEdit::GetText() {
    if (editor)
        text = editor->GetPlainText();
    return text.c_str();
}

const char* CLCEdit::GetContent() {
    if (editor)
        content = editor->GetRichText();
    return content.c_str();
}

void CLCEdit::SetText(const char* value) {
    SetPlainText(LookedUp(value));
}

void CLCEdit::SetPlainText(const std::string& value) {
    text = value;
    content.clear();
    if (editor) {
        editor->SetText(text.c_str());
        editor->ScrollToStart();
    }
    pendingText = true;
}

void CLCEdit::SetContent(const char* markup) {
    text.clear();
    content = markup ? markup : "";
    if (editor) {
        editor->ClearText();
        editor->ParseRichText(content.data(), static_cast<int>(content.size()));
    }
    pendingText = true;
}

void CLCEdit::SetEditSize(const CCSize& editSize) {
    setContentSize(editSize);
    if (!frame)
        return;
    const float margin = frame->GetMargin();
    const CCSize frameSize(editSize.width - 2 * gap + 2 * frameMargin, editSize.height);
    frame->setContentSize(frameSize);
    editor->SetViewSize(
        CCSize(std::max(0.0f, frameSize.width - 2 * margin), std::max(0.0f, frameSize.height - 2 * margin)));
}

void CLCEdit::SetHint(const char* value) {
    placeholder = LookedUp(value);
}

void CLCEdit::SetMaxLength(int count) {
    maxLength = count;
    if (editor)
        editor->SetMaxLength(count);
}

void CLCEdit::SetInputMode(int mode) {
    constexpr int kFilters = kInputLetters | kInputPhoneNumber;
    editFlags = (editFlags & ~kFilters) | (mode & kFilters);
    if (editor)
        editor->SetStyleFlags((editor->GetStyleFlags() & ~kFilters) | (mode & kFilters));
}

void CLCEdit::SetMaxTextCount(int count) {
    maxTextCount = count;
    if (editor)
        editor->SetMaxCharCount(count);
}

void CLCEdit::SetTouchPriority(int priority) {
    touchPriority = priority;
    if (editor)
        editor->setTouchPriority(priority);
}

void CLCEdit::SetTextColor(const ccColor3B& color) {
    textColor = color;
    if (editor)
        editor->SetTextColor(color);
}

void CLCEdit::Focus() {
    if (editor)
        editor->attachWithIME();
}

bool CLCEdit::OnEditorEventHandler(int id, void* data1, void* data2, void*) {
    return OnEditorEvent(id, data1, data2);
}

bool CLCEdit::OnEditorEvent(int id, void* data1, void* data2) {
    switch (id) {
    case kEventChanged:
        // What was typed is newer than any string set before it.
        pendingText = false;
        FitHeight();
        return event.Fire(id, this, data2);
    case kEventBlur:
        return event.GetTarget() ? event.Fire(id, this, data2) : true;
    case kEventPasteAddress:
        if (!GetOwnerScene())
            return true;
        if (!event.Fire(id, this, data1))
            return false;
        if (event.Fire(kEventFetchAddress, this, data1) && data1) {
            if (vqInsertTargetScene* screen = GetInsertScene())
                screen->FetchWebPageInfo(static_cast<const char*>(data1));
        }
        return true;
    case kEventPastePicture:
        return GetOwnerScene() ? event.Fire(id, this, data1) : true;
    case kEventFetchAddress:
        return false;
    default:
        return id >= 101 && id <= 111 ? event.Fire(id, this, data2) : false;
    }
}

bool CLCEdit::MakeFrame(const CCSize& frameSize) {
    frame = vqEditFrame::create();
    vqEditFrame::Style style;
    style.flags = editFlags;
    style.background = kFrameBackground;
    style.border = kFrameBorder;
    style.margin = frameMargin;
    style.size = CCSize(std::max(0.0f, frameSize.width), std::max(0.0f, frameSize.height));
    if (squareFrame)
        frame->SetCornerSegments(0);
    if (!frame->InitWithSize(style)) {
        frame = nullptr;
        return false;
    }
    editor = frame->GetEditor();
    return true;
}

void CLCEdit::SetUpEditor() {
    editor->SetFontSize(fontSize);
    editor->SetTextColor(textColor);
    frame->setColor(frameColor);
    editor->SetPlaceHolder(placeholder.c_str(), kPlaceholderColor);
    FillEditor();
    editor->setPosition(ccp(frame->GetMargin(), frame->GetMargin()));
}

void CLCEdit::FillEditor() {
    if (!content.empty()) {
        editor->ParseRichText(content.data(), static_cast<int>(content.size()));
        editor->ScrollToStart();
    } else if (!text.empty()) {
        editor->SetText(text.c_str());
        editor->ScrollToStart();
    } else if (startWithBlank) {
        const std::string blank = GetRscString("@full_blank");
        editor->SetText((blank + blank).c_str());
    }
}

void CLCEdit::EnableInput() {
    editable = true;
    inputEnabled = true;
    editor->SetInputEnabled(true);
    editor->SetEditable(editable);
    editor->event.SetHandler(this, event_selector(CLCEdit::OnEditorEventHandler), nullptr);
    if (touchPriority != 0)
        editor->setTouchPriority(touchPriority);
}

float CLCEdit::FittedHeight() const {
    const float needed = std::min(maxHeight, editor->GetContentHeight());
    return minHeight > needed ? minHeight : needed;
}

void CLCEdit::FitHeight() {
    if (minHeight == 0 || !editor)
        return;
    const float fitted = FittedHeight();
    const CCSize view = editor->GetViewSize();
    if (fitted == view.height)
        return;
    const float before = frame->getContentSize().height;
    editor->SetViewSize(CCSize(view.width, fitted));
    frame->FitToEditor();
    if (!contentNode)
        return;
    const float grown = frame->getContentSize().height - before;
    CCSize holder = contentNode->getContentSize();
    contentNode->setContentSize(CCSize(holder.width, holder.height + grown));
    BuildDecorations();
    if (CListView* list = GetOwnerListView())
        list->Relayout(0);
}

vqInsertTargetScene* CLCEdit::GetInsertScene() {
    return dynamic_cast<vqInsertTargetScene*>(GetOwnerScene());
}

void CLCEdit::OnDefaultClick() {
    if (!GetOwnerScene())
        return;
    CButtonSelectView* menu =
        MakeEditMenu(InsertMenuEntries(*this), this, toucheventselector(CLCEdit::OnInsertMenu), this);
    if (vqInsertTargetScene* screen = GetInsertScene()) {
        screen->SetInsertDelegate(this);
        screen->SetPickMode(kInsertPickMode);
    }
    menu->ShowOnScene();
    // What was typed stays while the screen's picker is in front.
    autoClearOnExit = false;
}

void CLCEdit::OnInsertMenu(CCObject* sender, int type) {
    if (type != ui::TOUCH_EVENT_ENDED || !sender)
        return;
    const int id = static_cast<CCNode*>(sender)->getTag();
    if (id == kStyleEntry) {
        OnStyleMenu(nullptr, kTouchNodeTapped);
        return;
    }
    if (RunControlMenuEntry(this, id))
        return;
    vqInsertTargetScene* screen = GetInsertScene();
    if (!screen || id < 0 || id >= kStyleEntry)
        return;
    const auto action = static_cast<SceneAction>(id);
    const bool needsOwner = action == SceneAction::PickImage || action == SceneAction::PickMp3;
    screen->OnInsertAction(action, sender, needsOwner ? this : nullptr);
}

void CLCEdit::OnStyleMenu(CCNode*, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    // The box offers sizes in design units.
    ShowColorAndFontSizeBox(menuFlags & kMenuColor, menuFlags & kMenuFontSize, fontSize / designScale, textColor,
                            this, event_selector(CLCEdit::OnStyleBoxEvent));
}

bool CLCEdit::OnStyleBoxEvent(int id, void* p1, void* p2, void*) {
    if (id != CPopNode::kButtonEvent || !p2)
        return false;
    auto* box = static_cast<CSelectColorAndFontSizeBox*>(static_cast<CCObject*>(p2));
    if (reinterpret_cast<intptr_t>(p1) == CPopNode::kButtonOk) {
        if (menuFlags & kMenuColor) {
            textColor = box->GetSelectedColor();
            if (editor)
                editor->SetTextColor(textColor);
        }
        if (menuFlags & kMenuFontSize) {
            fontSize = box->GetSelectedFontSize() * designScale;
            if (editor)
                editor->SetFontSize(fontSize);
        }
    }
    box->Close();
    return true;
}

void CLCEdit::InsertImage(const char* path, int width, int height) {
    if (editor)
        editor->InsertAttachment(vqEditAttachment::CreateImage(path, width, height, designScale));
}

void CLCEdit::InsertVoice(float seconds, const char* path) {
    if (editor)
        editor->InsertAttachment(vqEditAttachment::CreateVoice(seconds, path, designScale));
}

void CLCEdit::InsertWebLink(const char* picture, int width, int height, const char* text1, const char* text2) {
    if (editor)
        editor->InsertAttachment(
            vqEditAttachment::CreateWebLink(picture, width, height, text1, text2, designScale));
}

void CLCEdit::InsertDocument(const char* path, const char* name) {
    if (editor)
        editor->InsertAttachment(vqEditAttachment::CreateDocument(path, name, designScale));
}

bool CLCEdit::AddUploadFiles(CCObject* batch) {
    if (IsEmpty())
        return true;
    const std::string markup = GetContent();
    for (const char* pattern : kUploadPatterns)
        if (!GetUploadBatchServices().AddMarkupFiles(batch, markup, pattern))
            return false;
    return true;
}

void CLCEdit::OnReadOnlyTouch(CCNode*, int phase) {
    if (phase == kTouchNodeLongPress)
        ShowCopyMenu(g_lastTouchLocation);
}

bool CLCEdit::ShowCopyMenu(const CCPoint& at) {
    if (editable)
        return false;
    ui::Button* button = ui::Button::create();
    button->loadTextures("images/button1.png", "images/button2.png", "");
    button->setScale9Enabled(true);
    button->setCapInsets(CCRect(14, 14, 32, 32));
    button->setSize(CCSize(kCopyButtonSize.width * designScale, kCopyButtonSize.height * designScale));
    button->setTitleText(GetRscString("@btntxt_copy"));
    button->setTitleColor(kCopyButtonInk);
    button->setScale(1.0f);
    CNodeSelect* menu = CNodeSelect::create();
    menu->AddNode(button);
    menu->presetPosition = at;
    menu->SetHandlerRetained(this, event_selector(CLCEdit::OnCopyMenu), nullptr);
    return menu->Show(nullptr, ccc3(255, 255, 255), 255);
}

bool CLCEdit::OnCopyMenu(int id, void*, void*, void*) {
    if (id != CNodeSelect::kChosen)
        return true;
    // Line ends stay "\n": the desktop clipboard here takes them as they are.
    const std::string copied = GetText();
    if (!copied.empty())
        GetPlatformInterface().CopyTextToClipboard(copied);
    return true;
}
