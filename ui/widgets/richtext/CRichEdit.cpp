#include "ui/widgets/richtext/CRichEdit.h"

#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/core/ui/Button.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqEngineHelpers.h"
#include "runtime/vqResourcePlaceServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqUrlKinds.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqActiveEditor.h"
#include "ui/common/vqImageViewerServices.h"
#include "ui/common/vqUiClock.h"
#include "ui/layers/CCLayerRound.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/layers/vqTouchState.h"
#include "ui/widgets/CCCursor.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"
#include "ui/widgets/nodes/CUpDownVoiceNode.h"
#include "ui/widgets/nodes/CUploadImageNode.h"
#include "ui/widgets/views/CEmote.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

using namespace cocos2d;

namespace {

constexpr char kEditCode = 0x04;
constexpr int kCodeMenu = 1, kCodeBold = 2, kCodeCopy = 3, kCodeEnter = 10, kCodePaste = 22, kCodeCut = 24;
constexpr int kCodeEnd = 35, kCodeHome = 36, kCodeLeft = 37, kCodeUp = 38, kCodeRight = 39, kCodeDown = 40;
constexpr int kCodeInsert = 45, kCodeDelete = 46;
constexpr int kTouchPriority = -128;
constexpr int kMenuTouchPriority = -129;
constexpr int kMenuZ = 300;
constexpr int kCursorZ = 100;
constexpr int kPlaceHolderLimit = 2048;
constexpr float kMenuLift = 20;
constexpr float kMenuGapFactor = 0.3f;
constexpr int kEmoteCell = 60;
constexpr ccColor3B kCompositionColor{0, 0, 255};
constexpr ccColor3B kNoticeColor{3, 157, 149};
constexpr ccColor3B kWhite{255, 255, 255};
constexpr ccColor3B kMenuColor{255, 228, 196};
constexpr ccColor3B kMenuTitleColor{33, 33, 33};

CRichEdit* g_activeEdit = nullptr;
CRichEdit* g_attachingEdit = nullptr;

void SetKeyboardShown(bool shown) {
    if (CCEGLView* view = CCEGLView::sharedOpenGLView())
        view->setIMEKeyboardState(shown);
}

int KeyModifiers() {
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    return view ? view->getKeyModifiers() : 0;
}

// The mouse pointer in engine coordinates (y up), for the menu key.
CCPoint MousePoint() {
    const CCPoint client = GetPlatformInterface().GetCursorClientPosition();
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    if (!view)
        return client;
    const float zoom = view->getFrameZoomFactor() > 0 ? view->getFrameZoomFactor() : 1;
    return CCPoint(client.x / zoom, view->getFrameSize().height - client.y / zoom);
}

void EnsureEmoteTable() {
    static bool tried = false;
    if (tried)
        return;
    tried = true;
    auto* table = new CEmote();
    if (table->Load(kEmoteCell, kEmoteCell)) {
        CEmote::SetShared(table);
        return;
    }
    table->release();
}

}  // namespace

bool CRichEdit::TakesAsPlainText(const std::string& text) {
    EnsureEmoteTable();
    const int length = static_cast<int>(text.size());
    for (int i = 0; i < length;) {
        const int n = vq_utf8_whole_char_size(text.data() + i, length - i);
        const unsigned char c = static_cast<unsigned char>(text[static_cast<size_t>(i)]);
        if (n <= 0 || c < 0x20 || c == 0x7F || (n == 3 && c == 0xED))
            return false;
        // Refused characters and emotes are never a single byte.
        if (n > 1) {
            const std::string character(text, static_cast<size_t>(i), static_cast<size_t>(n));
            if (IsRefusedChar(character.c_str()) || CEmote::FindByText(character))
                return false;
        }
        i += n;
    }
    return true;
}

CRichEdit::CRichEdit() : inputFontName(fontName), inputFontSize(fontSize) {
    m_nTouchPriority = kTouchPriority;
}

CRichEdit::~CRichEdit() {
    if (g_activeEdit == this) {
        g_activeEdit = nullptr;
        vqSetActiveEditorDetach(nullptr);
    }
    if (g_attachingEdit == this)
        g_attachingEdit = nullptr;
    HideContextMenu();
}

CRichEdit* CRichEdit::GetActiveEdit() {
    return g_activeEdit;
}

bool CRichEdit::DetachActiveEdit() {
    return g_activeEdit ? g_activeEdit->detachWithIME() : true;
}

bool CRichEdit::InitWithStyle(const CCSize& size, int flags) {
    EnsureEmoteTable();
    inputFlags = flags;
    passwordMode = (flags & kInputPassword) != 0;
    centreVertically = (flags & kInputCentreVertically) != 0;
    centreHorizontally = (flags & kInputCentreHorizontally) != 0;
    return InitWithSize(size);
}

void CRichEdit::registerWithTouchDispatcher() {
    // The owner may move the editor before or behind other touch targets.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

bool CRichEdit::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    HideContextMenu();
    return CRichEditBase::ccTouchBegan(touch, event);
}

void CRichEdit::onExit() {
    HideContextMenu();
    if (g_activeEdit == this)
        detachWithIME();
    unschedule(schedule_selector(CRichEdit::DetachLater));
    CRichEditBase::onExit();
}

bool CRichEdit::OnEvent(int id, void* p1, void* p2) {
    if (CRichEditBase::OnEvent(id, p1, p2))
        return true;
    // Deleting the last character shows the placeholder again.
    if (id == kEventChanged && !placeHolderShown && !placeHolderText.empty() && IsBlank())
        ShowPlaceHolder();
    return false;
}

bool CRichEdit::IsEmpty() const {
    return placeHolderShown || CRichEditBase::IsEmpty();
}

std::string CRichEdit::GetPlainText() {
    return placeHolderShown ? std::string() : CRichEditBase::GetPlainText();
}

void* CRichEdit::GetRichText(int* outLength, bool base64, const char* folder, std::vector<std::string>* files) {
    if (placeHolderShown) {
        *outLength = 0;
        return nullptr;
    }
    return CRichEditBase::GetRichText(outLength, base64, folder, files);
}

int CRichEdit::GetStyleAtCaret(ccColor3B* color) {
    return placeHolderShown ? 0 : CRichEditBase::GetStyleAtCaret(color);
}

bool CRichEdit::MoveCaretToPoint(const CCPoint& point) {
    return placeHolderShown ? SetCaret(0, 0) : CRichEditBase::MoveCaretToPoint(point);
}

int CRichEdit::GetItemCount() const {
    int count = 0;
    for (CCObject* line : *m_lines)
        count += static_cast<CRichEditLine*>(line)->Count();
    return count;
}

void CRichEdit::SetText(const char* text) {
    Clear();
    if (text && *text)
        InsertTyped(text, static_cast<int>(std::strlen(text)), Source::Set);
    else
        ShowPlaceHolder();
}

void CRichEdit::InsertText(const char* text) {
    if (text && *text)
        InsertTyped(text, static_cast<int>(std::strlen(text)));
}

void CRichEdit::SetFontSize(float size) {
    fontSize = inputFontSize = defaultFontSize = size;
    UpdateSpacing();
}

void CRichEdit::SetPlaceHolder(const char* text, ccColor3B color) {
    Clear();
    placeHolderText = text ? text : "";
    placeHolderColor = color;
    ShowPlaceHolder();
}

void CRichEdit::ShowPlaceHolder() {
    if (placeHolderText.empty())
        return;
    const ccColor3B savedColor = inputColor;
    // The placeholder shows whole whatever the limits of typed text.
    const int savedLines = maxLines, savedItems = maxItemsPerLine, savedFlags = inputFlags,
              savedMax = maxItems;
    const bool savedPassword = passwordMode;
    SetFilterId(kFilterAll);
    inputFlags &= ~(kInputLetters | kInputDigits);
    inputColor = placeHolderColor;
    maxLines = maxItemsPerLine = kPlaceHolderLimit;
    maxItems = 0;
    passwordMode = false;
    SetText(placeHolderText.c_str());
    inputColor = savedColor;
    maxLines = savedLines;
    maxItemsPerLine = savedItems;
    maxItems = savedMax;
    inputFlags = savedFlags;
    passwordMode = savedPassword;
    placeHolderShown = true;
    if (autoLayout)
        SetCaret(0, 0);
    SetFilterId(kNoFilter);
}

void CRichEdit::HidePlaceHolder() {
    if (GetFilterId() == kFilterAll || !placeHolderShown)
        return;
    Clear();
    placeHolderShown = false;
}

bool CRichEdit::attachWithIME() {
    if (g_activeEdit && g_activeEdit != this) {
        g_attachingEdit = this;
        g_activeEdit->detachWithIME();
        g_attachingEdit = nullptr;
    }
    g_activeEdit = this;
    vqSetActiveEditorDetach([] { CRichEdit::DetachActiveEdit(); });
    if (passwordMode) {
        savedImeOpen = GetPlatformInterface().IsImeOpen();
        GetPlatformInterface().SetImeOpen(false);
    }
    Fire(kEventAttached, this, nullptr);
    const CCPoint corner = convertToWorldSpace(CCPoint(0, 0));
    GetPlatformInterface().SetImeCompositionPos(static_cast<int>(corner.x), static_cast<int>(corner.y), true);
    if (!CCIMEDelegate::attachWithIME())
        return false;
    SetKeyboardShown(true);
    return true;
}

bool CRichEdit::detachWithIME() {
    if (g_activeEdit != this)
        return true;
    if (savedImeOpen >= 0) {
        GetPlatformInterface().SetImeOpen(savedImeOpen != 0);
        savedImeOpen = -1;
    }
    setCompositionText("", 0);
    if (IsBlank())
        ShowPlaceHolder();
    Fire(kEventDetached, this, nullptr);
    g_activeEdit = nullptr;
    vqSetActiveEditorDetach(nullptr);
    if (g_attachingEdit)
        return true;
    const bool detached = CCIMEDelegate::detachWithIME();
    SetKeyboardShown(false);
    return detached;
}

void CRichEdit::didAttachWithIME() {
    CCCursor* cursor = GetCursor();
    if (cursor && !cursor->getParent())
        getContainer()->addChild(cursor, kCursorZ);
    UpdateCursor();
}

void CRichEdit::didDetachWithIME() {
    if (GetCursor())
        GetCursor()->removeFromParent();
    // Another field took the keyboard from the engine's side.
    if (g_activeEdit == this && !g_attachingEdit) {
        g_activeEdit = nullptr;
        vqSetActiveEditorDetach(nullptr);
    }
}

bool CRichEdit::OnTap(const CCPoint& world) {
    if (!m_composition.active && !CRichEditBase::OnTap(world))
        return false;
    if (editable)
        attachWithIME();
    return true;
}

void CRichEdit::OnTouchOutside() {
    HideContextMenu();
    if (!detachOnTouchOutside || g_activeEdit != this)
        return;
    unschedule(schedule_selector(CRichEdit::DetachLater));
    scheduleOnce(schedule_selector(CRichEdit::DetachLater), 0);
}

void CRichEdit::DetachLater(float) {
    detachWithIME();
}

void CRichEdit::OnLayoutChanged() {
    if (!m_composition.active)
        Fire(kEventLayout, this, nullptr);
}

void CRichEdit::insertText(const char* text, int length) {
    InsertTyped(text, length);
}

void CRichEdit::InsertTyped(const char* text, int length, Source source) {
    const bool typed = source == Source::Typed;
    if (typed && autoIndent && IsMultiLine() && length == 1 && text[0] == '\n') {
        const std::string blank = GetRscString("@full_blank", "");
        const std::string indented = "\n" + blank + blank;
        InsertTyped(indented.data(), static_cast<int>(indented.size()));
        return;
    }
    EndComposition();
    const bool savedLayout = autoLayout;
    autoLayout = false;
    HoldChanged(true);
    const bool filtered = typed && (inputFlags & (kInputLetters | kInputDigits)) != 0;
    for (int i = 0; i < length;) {
        const int whole = vq_utf8_whole_char_size(text + i, length - i);
        if (whole < 0)
            break;
        // A byte that begins no character is dropped alone.
        const int n = whole > 0 ? whole : 1;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (whole == 0) {
            i += 1;
            continue;
        }
        if (filtered && typed && c == kEditCode) {
            // An editing key and its code are a key, never characters for the filter to let through.
            if (i + 1 < length)
                EditKey(static_cast<unsigned char>(text[i + 1]));
            i += 2;
            continue;
        }
        if (filtered) {
            const bool takes = (n == 1 && ((std::isdigit(c) && (inputFlags & kInputDigits)) ||
                                           (std::isalpha(c) && (inputFlags & kInputLetters)))) ||
                               (n > 1 && (inputFlags & kInputWideChars));
            if (takes)
                AddChar(std::string(text + i, n).c_str(), inputFontName.c_str(), inputFontSize,
                        inputFontScale, inputBold, inputItalic, &inputColor);
            i += n;
            continue;
        }
        const bool ctrl = (KeyModifiers() & CCEGLView::kModifierControl) != 0;
        if (!typed && (c == '\n' || c == '\t')) {
            // Line breaks and tabs of a text set from outside are its own, not keys.
            if (c == '\n')
                InsertLineBreak();
            else
                AddChar("\t", inputFontName.c_str(), inputFontSize, inputFontScale, inputBold, inputItalic,
                        &inputColor);
        } else if (!typed && (c == 0x7F || c == kEditCode)) {
            // Editing keys come only from the keyboard.
        } else if (c == '\n') {
            if (!IsMultiLine()) {
                if (detachOnEnter)
                    detachWithIME();
                Fire(kEventEnter, this, nullptr);
                break;
            }
            DeleteSelection();
            InsertLineBreak();
        } else if (c == '\t') {
            if (!ctrl) {
                Fire(kEventTab, this, nullptr);
            } else if (!Fire(kEventCtrlTab, this, nullptr)) {
                if (!ApplyStyle(kStyleItalic, !inputItalic, nullptr))
                    inputItalic = !inputItalic;
            }
            break;
        } else if (c == 0x7F) {
            if (!placeHolderShown)
                DeleteToStart();
        } else if (c == kEditCode) {
            if (i + 1 >= length)
                break;
            EditKey(static_cast<unsigned char>(text[i + 1]));
            i += 2;
            continue;
        } else if (c >= 0x20 && !(n == 3 && c == 0xED)) {
            DeleteSelection();
            const std::string character(text + i, static_cast<size_t>(n));
            AddChar(character.c_str(), inputFontName.c_str(), inputFontSize, inputFontScale, inputBold, inputItalic,
                    &inputColor);
        }
        i += n;
    }
    autoLayout = savedLayout;
    HoldChanged(false);
    if (savedLayout)
        Relayout(true);
    Fire(kEventChanged, this, nullptr);
}

void CRichEdit::SelectAll() {
    if (placeHolderShown)
        return;
    const bool savedLayout = autoLayout;
    autoLayout = true;
    MoveCaretToEnd();
    autoLayout = savedLayout;
    SelectTo(0, 0);
}

void CRichEdit::MoveWithSelection(bool (CRichEditBase::*move)(), bool shift) {
    if (placeHolderShown)
        return;
    const int line = GetCaretLine(), index = GetCaretIndex();
    const bool savedLayout = autoLayout;
    autoLayout = true;
    (this->*move)();
    autoLayout = savedLayout;
    if (shift)
        SelectTo(line, index);
    else
        ClearSelection();
}

void CRichEdit::EditKey(int code) {
    const int modifiers = KeyModifiers();
    const bool ctrl = (modifiers & CCEGLView::kModifierControl) != 0;
    const bool shift = (modifiers & CCEGLView::kModifierShift) != 0;
    switch (code) {
    case kCodeMenu:
        // Ctrl+A and the menu key share the code: with Ctrl it selects the whole text.
        if (ctrl) {
            SelectAll();
            break;
        }
        m_menuPoint = MousePoint();
        ShowContextMenu();
        break;
    case kCodeBold:
        if (!Fire(kEventBold, this, nullptr))
            SetBold(!inputBold);
        break;
    case kCodeCopy:
        Copy();
        break;
    case kCodeEnter:
        Fire(kEventEnter, this, nullptr);
        break;
    case kCodePaste:
        DeleteSelection();
        Paste();
        break;
    case kCodeCut:
        if (passwordMode)
            break;
        Copy();
        if (!DeleteSelection())
            Clear();
        break;
    case kCodeEnd:
        MoveWithSelection(ctrl ? &CRichEditBase::MoveCaretToEnd : &CRichEditBase::MoveCaretToLineEnd, shift);
        break;
    case kCodeHome:
        MoveWithSelection(ctrl ? &CRichEditBase::MoveCaretToStart : &CRichEditBase::MoveCaretToLineStart, shift);
        break;
    case kCodeLeft:
        MoveWithSelection(&CRichEditBase::MoveCaretLeft, shift);
        break;
    case kCodeUp:
        MoveWithSelection(&CRichEditBase::MoveCaretUp, shift);
        break;
    case kCodeRight:
        MoveWithSelection(&CRichEditBase::MoveCaretRight, shift);
        break;
    case kCodeDown:
        MoveWithSelection(&CRichEditBase::MoveCaretDown, shift);
        break;
    case kCodeInsert:
        if (ctrl)
            Copy();
        else if (shift)
            DeleteSelection(), Paste();
        break;
    case kCodeDelete:
        if (!placeHolderShown)
            ctrl ? DeleteToEnd() : DeleteForward();
        break;
    default:
        break;
    }
}

void CRichEdit::setCompositionText(const char* text, int length) {
    if (m_composition.active && !m_composition.busy)
        RemoveComposed();
    // A password editor never shows what an input method composes.
    if (length <= 0 || passwordMode) {
        EndComposition();
        return;
    }
    m_composition.startIndex = GetCaretIndex();
    if (!m_composition.active) {
        m_composition.bold = inputBold;
        m_composition.italic = inputItalic;
        m_composition.color = inputColor;
        m_composition.centred = GetCaretLineCentred();
        m_composition.active = true;
    }
    AppendStyledText(text, length, inputFontName.c_str(), inputFontSize, inputFontScale, false, false,
                     &kCompositionColor);
}

void CRichEdit::RemoveComposed() {
    if (m_composition.startIndex < 0)
        return;
    m_composition.busy = true;
    while (GetCaretIndex() > m_composition.startIndex && DeleteBackward()) {
    }
    m_composition.busy = false;
    m_composition.startIndex = -1;
}

void CRichEdit::EndComposition() {
    if (!m_composition.active)
        return;
    RemoveComposed();
    inputBold = m_composition.bold;
    inputItalic = m_composition.italic;
    inputColor = m_composition.color;
    m_composition.active = false;
    SetCentred(m_composition.centred, false);
}

void CRichEdit::Copy() {
    if (passwordMode)
        return;
    const std::string text = HasSelection() ? GetSelectedText() : GetPlainText();
    if (!text.empty())
        GetPlatformInterface().CopyTextToClipboard(text);
}

void CRichEdit::Paste() {
    std::string text = vq_utf8_sanitize(GetPlatformInterface().PasteFromClipboard());
    if (text.empty())
        return;
    std::replace(text.begin(), text.end(), '\t', ' ');
    if (IsWebUrl(text.c_str()) && Fire(kEventPasteLink, this, text.data()))
        return;
    if (text.rfind("copyimage:", 0) == 0 && Fire(kEventPasteImage, this, text.data()))
        return;
    const int bytes = vq_utf8_prefix_bytes(text.c_str(), kPasteCharLimit);
    const bool overflow = vq_utf8_char_count(text.c_str()) > kPasteCharLimit - 1;
    InsertText(text.substr(0, static_cast<size_t>(bytes)).c_str());
    if (overflow)
        ShowTouchClearMsg(GetMsgString("@richedit_paste_overflow"), kNoticeColor, kWhite, nullptr, nullptr);
}

void CRichEdit::OnMenuCopy(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    HideContextMenu();
    Copy();
}

void CRichEdit::OnMenuClear(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    HideContextMenu();
    Clear();
}

void CRichEdit::OnMenuPaste(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    HideContextMenu();
    Paste();
}

void CRichEdit::OnMenuView(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    HideContextMenu();
    CRECIBase* item = GetItemAtCaret();
    if (item && item->kind == CRECIBase::kKindAttachment) {
        CCPoint point = g_lastTouchLocation;
        OpenItem(item, &point);
    }
}

void CRichEdit::OnMenuSave(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    HideContextMenu();
    CRECIBase* item = GetItemAtCaret();
    auto* voice = item && item->kind == CRECIBase::kKindAttachment
                      ? dynamic_cast<CUpDownVoiceNode*>(static_cast<CRECITaskChar*>(item)->GetNode())
                      : nullptr;
    if (!voice || voice->GetName().empty())
        return;
    // A voice of received content names a reference, never a local path.
    vqDownloadPlace place;
    if (!GetResourcePlaceServices().LocateDownload(voice->GetName(), std::string(), 0, &place) ||
        place.localPath.empty())
        return;
    std::string message, saved;
    GetPlatformInterface().SaveFileAs(place.localPath, voice->GetName(), &message, &saved);
    if (!message.empty())
        ShowTouchClearMsg(message.c_str(), kNoticeColor, kWhite, nullptr, nullptr);
}

cocos2d::CCNode* CRichEdit::GetContextMenu() const {
    return m_pMenu;
}

void CRichEdit::HideContextMenu() {
    if (!m_pMenu)
        return;
    m_pMenu->removeFromParent();
    // A menu button hides the menu from its own handler: the menu lives until the frame ends.
    m_pMenu->autorelease();
    m_pMenu = nullptr;
}

void CRichEdit::OnLongPress() {
    m_menuPoint = GetTouchPoint();
    ShowContextMenu();
}

void CRichEdit::ShowContextMenu() {
    // Password text is never copied out of the editor, so its menu would offer nothing safe.
    if (!contextMenuEnabled || passwordMode)
        return;
    HideContextMenu();
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene)
        return;
    MoveCaretToPoint(convertToNodeSpace(m_menuPoint));
    std::vector<std::pair<const char*, ui::SEL_TouchEvent>> entries;
    entries.emplace_back("@btntxt_copy", toucheventselector(CRichEdit::OnMenuCopy));
    if (editable) {
        entries.emplace_back("@btntxt_clear", toucheventselector(CRichEdit::OnMenuClear));
        entries.emplace_back("@btntxt_paste", toucheventselector(CRichEdit::OnMenuPaste));
    }
    CRECIBase* item = GetItemAtCaret();
    CTaskNode* node = item && item->kind == CRECIBase::kKindAttachment ? static_cast<CRECITaskChar*>(item)->GetNode()
                                                                       : nullptr;
    if (node && (node->GetNodeKind() == CTaskNode::kKindDownloadImage ||
                 node->GetNodeKind() == CTaskNode::kKindUploadImage)) {
        entries.emplace_back(node->GetAction() == CTaskNode::kActionDocument ? "@btntxt_save" : "@btntxt_view",
                             toucheventselector(CRichEdit::OnMenuView));
    } else if (node && node->GetNodeKind() == CTaskNode::kKindVoice) {
        static_cast<CUpDownVoiceNode*>(node)->StopPlayback();
        entries.emplace_back("@btntxt_play", toucheventselector(CRichEdit::OnMenuView));
        entries.emplace_back("@btntxt_save", toucheventselector(CRichEdit::OnMenuSave));
    }
    const float s = DesignScale();
    std::vector<ui::Button*> buttons;
    for (const auto& [title, handler] : entries)
        if (ui::Button* button = CreateUIButton("images/button1.png", this, handler, "images/button2.png", title, s))
            buttons.push_back(button);
    if (buttons.empty())
        return;
    CCLayerRound* menu = CCLayerRound::create();
    menu->m_bFilled = true;
    menu->m_bBordered = true;
    menu->setColor(kMenuColor);
    menu->setOpacity(255);
    menu->ignoreAnchorPointForPosition(false);
    menu->setAnchorPoint(CCPoint(0, 0));
    // Above the editor itself, whatever priority its screen gave it: the editor closes the menu on a touch
    // outside its text, so the menu must see its taps first.
    menu->EnsureTouchPriority(std::min(kMenuTouchPriority, getTouchPriority() - 1));
    const float b = buttons[0]->getContentSize().height;
    const float gap = kMenuGapFactor * b * s;
    float x = gap;
    for (ui::Button* button : buttons) {
        // The engine's white titles would vanish on the light button pictures.
        button->setTitleColor(kMenuTitleColor);
        button->setScale(s);
        button->setPosition(CCPoint(x, gap));
        menu->addChild(button);
        menu->AddTouchWidget(button);
        x += s * button->getContentSize().width + gap;
    }
    const float height = 2 * gap + s * b;
    menu->setContentSize(CCSize(x, height));
    // Centred over the item after the caret (or the caret), below it when there is no room above.
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    const CCSize itemSize = item ? item->size : GetCaretSize();
    const CCPoint corner = getContainer()->convertToWorldSpace(item ? item->position : GetCaretPosition());
    const float left = std::max(0.0f, std::min(corner.x + itemSize.width * 0.5f - x * 0.5f, screen.width - x));
    float bottom = corner.y + itemSize.height + kMenuLift * s;
    if (bottom + height > screen.height)
        bottom = corner.y - kMenuLift * s - height;
    menu->setPosition(CCPoint(left, bottom));
    scene->addChild(menu, kMenuZ);
    menu->retain();
    m_pMenu = menu;
}

bool CRichEdit::OpenItem(CRECIBase* item, CCPoint* point) {
    if (item->kind != CRECIBase::kKindAttachment)
        return item->Open(point);
    CTaskNode* node = static_cast<CRECITaskChar*>(item)->GetNode();
    if (node->GetAction() != CTaskNode::kActionNone)
        return node->OnClicked();
    if (node->GetNodeKind() == CTaskNode::kKindDownloadImage || node->GetNodeKind() == CTaskNode::kKindUploadImage)
        return ShowImageViewer(item);
    return item->Open(point);
}

bool CRichEdit::ShowImageViewer(CRECIBase* tapped) {
    const int64_t now = UiSteadyMs();
    if (now - m_lastViewerMs < kViewerGuardMs)
        return true;
    m_lastViewerMs = now;
    vqImageViewerRequest request;
    for (CCObject* object : *m_lines)
        for (CCObject* entry : *static_cast<CRichEditLine*>(object)) {
            auto* item = static_cast<CRECIBase*>(entry);
            if (item->kind != CRECIBase::kKindAttachment)
                continue;
            CTaskNode* node = static_cast<CRECITaskChar*>(item)->GetNode();
            if (node->GetAction() != CTaskNode::kActionNone)
                continue;
            CImageCellInfo* cell = nullptr;
            if (auto* download = dynamic_cast<CDownloadImageNode*>(node); download && *download->GetInitialReference()) {
                cell = CImageCellInfo::create();
                cell->path = download->GetInitialReference();
                cell->width = download->GetPictureWidth();
                cell->height = download->GetPictureHeight();
                cell->remote = true;
            } else if (auto* upload = dynamic_cast<CUploadImageNode*>(node); upload && !upload->GetLocalPath().empty()) {
                cell = CImageCellInfo::create();
                cell->path = upload->GetLocalPath();
                if (CCSprite* picture = upload->GetPictureSprite()) {
                    cell->width = static_cast<int>(picture->getContentSize().width);
                    cell->height = static_cast<int>(picture->getContentSize().height);
                }
            }
            if (!cell)
                continue;
            if (item == tapped)
                request.start = request.cells.size();
            request.cells.push_back(cell);
        }
    return !request.cells.empty() && GetImageViewerServices().ShowImageViewer(request) != nullptr;
}
