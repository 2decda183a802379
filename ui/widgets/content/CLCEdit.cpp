#include "ui/widgets/content/CLCEdit.h"

#include "base/vqJson.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/TextField.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqColorText.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqRichMarkup.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/vqTouchState.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/vqInsertTargetScene.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/content/CFrameRichEdit.h"
#include "ui/widgets/content/vqEditMenu.h"
#include "ui/widgets/nodes/CTaskNode.h"
#include "ui/widgets/popups/CButtonSelectView.h"
#include "ui/widgets/popups/CNodeSelect.h"
#include "ui/widgets/popups/CSelectColorAndFontSizeBox.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

constexpr ccColor3B kFrameBackground{255, 255, 255};
constexpr ccColor3B kPlaceholderColor{166, 166, 166};

using SceneAction = vqInsertTargetScene::Action;

// Content opens with a typed segment tag when it is the edit's markup; anything else (a text other tools
// wrote) is plain text, which the markup reader would drop whole.
bool IsMarkup(const std::string& content) {
    if (content.empty() || content[0] != '<')
        return false;
    size_t pos = 0;
    bool typed = false;
    const vqRichTagEnd end =
        vqReadRichTag(content, &pos, vqRichEscapes::Kept, [&typed](const vqRichAttribute& a) {
            if (a.Is("type") && !(a.value.empty() && a.number.empty()))
                typed = true;
        });
    return end == vqRichTagEnd::Complete && typed;
}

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

// The fewest characters that the two limits allow; 0 for no limit.
int CharacterLimit(int maxLength, int maxTextCount) {
    int limit = 0;
    for (int candidate : {maxLength, maxTextCount})
        if (candidate > 0)
            limit = limit > 0 ? std::min(limit, candidate) : candidate;
    return limit;
}

// A markup value in quotes; false for a value the markup cannot carry.
bool Quote(const char* value, std::string* out) {
    const std::string text = value ? value : "";
    if (!CTaskNode::IsWritableName(text))
        return false;
    *out = "\"" + text + "\"";
    return true;
}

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
        editor->fixedFontSize = true;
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
    frameBorderColor = source->frameBorderColor;
    editorOption = source->editorOption;
    inputOption = source->inputOption;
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
        editor->fixedFontSize = true;
        SetUpEditor();
        if (source->editor)
            editor->maxItems = source->editor->maxItems;
        // A copy keeps its own base font size under the spacings.
        ApplyFontAndSpacing(baseFontSize);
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
    editor->fixedFontSize = fixedLineFont;
    editor->squeezePunctuation = editorOption2;
    editor->paragraphSpacingFactor = spacingFactor;
    if (maxLines != 0)
        editor->maxLines = maxLines;
    editor->maxItems = CharacterLimit(maxLength, maxTextCount);
    editor->inputOption = inputOption;
    // What the author composes may name files of this computer; text shown for reading may not.
    editor->SetOwnContent(editable);
    SetUpEditor();
    FitHeight();
    editor->SetHandler(this, event_selector(CLCEdit::OnEditorEventHandler), nullptr);
    editor->editable = editable;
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
    editor->setTouchEnabled(inputEnabled);
    if (inputEnabled && touchPriority != 0)
        editor->setTouchPriority(touchPriority);
    if (!inputEnabled) {
        AddTouchNode(frame, this, touchnode_selector(CLCEdit::OnReadOnlyTouch), false);
        editor->SetTouchLayer(this);
    }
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
        content = editor->GetRichTextString(true);
        text = editor->GetPlainText();
    }
    if (editor)
        editor->ClearHandler();
    editor = nullptr;
    frame = nullptr;
    CLCBase::Clear();
}

void CLCEdit::ResetBeforeInit() {
    if (editor)
        editor->SetText("");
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
    return editor ? editor->GetItemCount() : 0;
}

const char* CLCEdit::GetText() {
    if (editor)
        text = editor->GetPlainText();
    return text.c_str();
}

const char* CLCEdit::GetContent() {
    if (editor)
        content = editor->GetRichTextString(true);
    return content.c_str();
}

void CLCEdit::SetText(const char* value) {
    SetPlainText(LookedUp(value));
}

void CLCEdit::SetPlainText(const std::string& value) {
    text = value;
    content.clear();
    if (editor) {
        // A copy: the editor's reports reach screens that read this control's strings meanwhile.
        const std::string shown = text;
        editor->SetText(shown.c_str());
        editor->ScrollToStart();
    }
    pendingText = true;
}

void CLCEdit::SetContent(const char* markup) {
    text.clear();
    content = markup ? markup : "";
    if (editor) {
        editor->SetText("");
        LoadContent();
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
    editor->setViewSize(
        CCSize(std::max(0.0f, frameSize.width - 2 * margin), std::max(0.0f, frameSize.height - 2 * margin)));
    editor->Relayout(false);
}

void CLCEdit::SetHint(const char* value) {
    placeholder = LookedUp(value);
    // A built edit shows the new hint at once.
    if (editor)
        editor->SetPlaceHolder(placeholder.c_str(), kPlaceholderColor);
}

void CLCEdit::SetMaxLength(int count) {
    maxLength = count;
    if (editor)
        editor->maxItems = CharacterLimit(maxLength, maxTextCount);
}

void CLCEdit::SetInputOption(int option) {
    inputOption = option;
    if (editor)
        editor->inputOption = option;
}

void CLCEdit::SetInputMode(int mode) {
    constexpr int kFilters = kInputLetters | kInputPhoneNumber | kInputWideChars;
    editFlags = (editFlags & ~kFilters) | (mode & kFilters);
    if (editor)
        editor->inputFlags = (editor->inputFlags & ~kFilters) | (mode & kFilters);
}

void CLCEdit::SetMaxTextCount(int count) {
    maxTextCount = count;
    if (editor)
        editor->maxItems = CharacterLimit(maxLength, maxTextCount);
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
    case CRichEdit::kEventLayout:
        // Text set by the program lays the editor out too, not only typing.
        FitHeight();
        return event.Fire(id, this, data2);
    default:
        return id >= 101 && id <= 111 ? event.Fire(id, this, data2) : false;
    }
}

bool CLCEdit::MakeFrame(const CCSize& frameSize) {
    frame = CFrameRichEdit::create();
    CFrameRichEdit::Style style;
    style.flags = editFlags;
    style.background = kFrameBackground;
    style.border = frameBorderColor;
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
    ApplyFontAndSpacing(fontSize);
    editor->trimTrailingSpaces = editorOption;
    editor->SetTextColor(textColor);
    frame->setColor(frameColor);
    if (!placeholder.empty())
        editor->SetPlaceHolder(placeholder.c_str(), kPlaceholderColor);
    FillEditor();
    editor->setPosition(ccp(frame->GetMargin(), frame->GetMargin()));
}

void CLCEdit::ApplyFontAndSpacing(float baseSize) {
    editor->fontSize = editor->inputFontSize = fontSize;
    editor->defaultFontSize = baseSize;
    editor->charSpacingRatio = spacingRatio1;
    editor->lineSpacingRatio = spacingRatio2;
    editor->fixedSpacing = absoluteSpacing;
    editor->charSpacing = spacing1;
    editor->lineSpacing = spacing2;
    editor->UpdateSpacing();
}

void CLCEdit::LoadContent() {
    const std::string markup = content;
    if (IsMarkup(markup))
        editor->ParseRichText(markup.data(), static_cast<int>(markup.size()));
    else
        editor->SetText(markup.c_str());
    // Typing goes on after what was there; the start shows.
    editor->MoveCaretToEnd();
    editor->ScrollToStart();
}

void CLCEdit::FillEditor() {
    if (!content.empty()) {
        LoadContent();
    } else if (!text.empty()) {
        const std::string shown = text;
        editor->SetText(shown.c_str());
        editor->ScrollToStart();
    } else if (startWithBlank) {
        // Every paragraph begins with two full-width blanks, this first one too.
        editor->autoIndent = true;
        const std::string blank = GetRscString("@full_blank");
        editor->InsertText((blank + blank).c_str());
    }
}

void CLCEdit::EnableInput() {
    editable = true;
    inputEnabled = true;
    editor->SetTouchLayer(nullptr);
    editor->setTouchEnabled(true);
    editor->editable = editable;
    editor->SetHandler(this, event_selector(CLCEdit::OnEditorEventHandler), nullptr);
    if (touchPriority != 0)
        editor->setTouchPriority(touchPriority);
}

float CLCEdit::FittedHeight() const {
    const float needed = std::min(maxHeight, editor->GetTextHeight());
    return minHeight > needed ? minHeight : needed;
}

void CLCEdit::FitHeight() {
    if (minHeight == 0 || !editor)
        return;
    const float fitted = FittedHeight();
    const CCSize view = editor->getViewSize();
    if (fitted == view.height)
        return;
    const float before = frame->getContentSize().height;
    editor->setViewSize(CCSize(view.width, fitted));
    editor->Relayout(false);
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
                editor->inputColor = textColor;
        }
        if (menuFlags & kMenuFontSize) {
            fontSize = box->GetSelectedFontSize() * designScale;
            if (editor)
                editor->inputFontSize = fontSize;
        }
    }
    box->Close();
    return true;
}

void CLCEdit::InsertImage(const char* path, int width, int height) {
    std::string name;
    if (path && *path && Quote(path, &name))
        InsertSegment("<type=\"dlimage\",width=" + std::to_string(width) +
                      ",height=" + std::to_string(height) + ",name=" + name + ">");
}

void CLCEdit::InsertVoice(float seconds, const char* path) {
    std::string name;
    const long ms = static_cast<long>(std::max(0.0f, seconds) * 1000);
    if (path && *path && Quote(path, &name))
        InsertSegment("<type=\"dlvoice\",duration=" + std::to_string(ms) + ",name=" + name + ">");
}

void CLCEdit::InsertWebLink(const char* picture, int width, int height, const char* text1, const char* text2) {
    // The card shows the first text as its title and opens the second, its address.
    std::string name, title, key;
    if (Quote(picture, &name) && Quote(text1, &title) && Quote(text2, &key))
        InsertSegment("<type=\"dlimage\",width=" + std::to_string(width) +
                      ",height=" + std::to_string(height) + ",name=" + name + ",action=1,title=" + title +
                      ",key=" + key + ">");
}

void CLCEdit::InsertDocument(const char* path, const char* name) {
    std::string file, title;
    if (path && *path && Quote(path, &file) && Quote(name, &title))
        InsertSegment("<type=\"dlimage\",width=96,height=96,name=" + file + ",action=2,title=" + title + ">");
}

// The editor makes the segment's attachment node and inserts it at the caret, as it does for markup it reads.
void CLCEdit::InsertSegment(const std::string& segment) {
    if (!editor)
        return;
    // Reading leaves the caret at the start: it goes back behind what was inserted, so typing goes on there.
    const bool blank = editor->IsPlaceHolderShown();
    const int line = blank ? 0 : editor->GetCaretLine(), index = blank ? 0 : editor->GetCaretIndex();
    const int before = blank ? 0 : editor->GetItemCount();
    editor->ParseRichText(segment.data(), static_cast<int>(segment.size()));
    editor->SetCaret(line, index + editor->GetItemCount() - before);
    FitHeight();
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
