/*
 * Keeps the content as a list of items, text runs and attachment segments, that grows and shrinks
 * only at its end. Typed and set text passes through InsertCharacters, which applies the limits
 * and handles control bytes; markup goes through ParseRichText, which appends without those
 * limits. After a change Relayout redraws everything from the items, the pending composition and
 * the style, so it can be called at any time. Keyboard focus follows touches and the IME
 * callbacks, and while it lasts a detach hook that points at this editor is registered globally.
 */
#include "ui/widgets/content/vqTextEditor.h"

#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCTouch.h"
#include "ui/common/vqActiveEditor.h"
#include "ui/widgets/content/vqEditAttachment.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <strings.h>

using namespace cocos2d;

namespace {

constexpr const char* kFont = "宋体";
// Starts a two-byte key sequence: FilterTyped and InsertCharacters skip this byte together with
// the one after it.
constexpr char kEditCode = 0x04;
// In InsertCharacters this byte empties the whole content, attachments included, and the
// characters after it start afresh.
constexpr char kDeleteToStart = 0x7f;
// Above any real content; bounds a segment's announced payload before it is trusted.
constexpr long kMaxPayload = 64L * 1024 * 1024;

void ShowKeyboard(bool open) {
    if (CCEGLView* view = CCEGLView::sharedOpenGLView())
        view->setIMEKeyboardState(open);
}

// The bytes of the character at pos, never past the end; a lead byte whose sequence the end cuts short
// counts as one byte.
size_t CharacterSize(const std::string& text, size_t pos) {
    // At least 1, so that the loop in InsertCharacters moves on whatever the byte is.
    size_t size = static_cast<size_t>(std::max(1, vq_utf8_char_size(text.c_str() + pos)));
    return pos + size <= text.size() ? size : 1;
}

// Expects a non-empty string as cut by CharacterSize. A lead byte whose sequence was cut short
// arrives here alone, is not below 0x80 and is refused.
bool IsWellFormed(const std::string& character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1)
        return lead < 0x80;
    // Encoded UTF-16 surrogates are not characters.
    if (character.size() == 3 && lead == 0xED)
        return false;
    return std::all_of(character.begin() + 1, character.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; });
}

// Steps back over the continuation bytes (10xxxxxx) and then over the lead byte. For "a" followed
// by the bytes E5 AE 8B, start goes from 4 to 2 and the answer is 1, so cutting there leaves "a".
// An empty text gives 0.
size_t LastCharacterStart(const std::string& text) {
    size_t start = text.size();
    while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80)
        --start;
    return start > 0 ? start - 1 : 0;
}

// One segment tag of the markup: the type and announced payload size it names, and where it ends.
struct Tag {
    std::string type;
    // Stays 0 when the tag names no size, which means an empty payload.
    long size = 0;
    size_t end = 0;  // just past the closing '>'
};

// Reads the tag that opens at data[pos] ('<'); false when it never closes. A tag without a type takes the
// type of the one before it.
bool ReadTag(const char* data, size_t length, size_t pos, const std::string& previousType, Tag* tag) {
    tag->type = previousType;
    size_t at = pos + 1;
    while (at < length && data[at] != '>') {
        if (data[at] == ',' || data[at] == ' ') {
            ++at;
            continue;
        }
        size_t keyStart = at;
        while (at < length && data[at] != '=' && data[at] != '>')
            ++at;
        // A key without '=' makes the whole tag malformed.
        if (at >= length || data[at] == '>')
            return false;
        std::string key(data + keyStart, at - keyStart);
        key.erase(key.find_last_not_of(' ') + 1);
        ++at;
        while (at < length && data[at] == ' ')
            ++at;
        if (at < length && data[at] == '"') {
            size_t valueStart = ++at;
            // A backslash takes the next byte with it, so an escaped quote does not end the value;
            // the backslash itself stays in the stored type. Inside quotes a '>' does not close
            // the tag either.
            while (at < length && data[at] != '"')
                at += data[at] == '\\' && at + 1 < length ? 2 : 1;
            if (at >= length)
                return false;
            if (strcasecmp(key.c_str(), "type") == 0)
                tag->type.assign(data + valueStart, at - valueStart);
            ++at;
        } else {
            size_t valueStart = at;
            while (at < length && data[at] != ',' && data[at] != ' ' && data[at] != '>')
                ++at;
            // Text that is no number gives 0. A number too large for a long is clamped by strtol
            // to its limits, which the range test in ParseRichText then refuses.
            if (strcasecmp(key.c_str(), "size") == 0)
                tag->size = std::strtol(std::string(data + valueStart, at - valueStart).c_str(), nullptr, 10);
        }
    }
    if (at >= length)
        return false;
    tag->end = at + 1;
    return true;
}

// For other types an announced size is ignored: the next tag has to follow the '>' directly.
bool HasPayload(const std::string& type) {
    return strcasecmp(type.c_str(), "text") == 0 || strcasecmp(type.c_str(), "image") == 0;
}

}  // namespace

vqTextEditor::~vqTextEditor() {
    if (m_bAttached) {
        // The hook set in didAttachWithIME captures this, so it must not outlive the editor. No
        // blur event is sent from here.
        vqSetActiveEditorDetach(nullptr);
        ShowKeyboard(false);
    }
}

bool vqTextEditor::init() {
    if (!CCLayer::init())
        return false;
    setTouchMode(kCCTouchesOneByOne);
    setTouchPriority(kDefaultTouchPriority);
    setTouchEnabled(true);
    // Typed text flows from the left edge, as in any text field.
    m_pLabel = CCLabelTTF::create("", kFont, m_fontSize, CCSizeZero, kCCTextAlignmentLeft);
    // With the top left corner as anchor, the label's position is the top edge of the text, which
    // Relayout counts on.
    m_pLabel->setAnchorPoint(ccp(0, 1));
    addChild(m_pLabel);
    return true;
}

bool vqTextEditor::InitWithStyle(const CCSize& viewSize, int styleFlags) {
    m_styleFlags = styleFlags;
    SetViewSize(viewSize);
    return true;
}

void vqTextEditor::onExit() {
    if (m_bAttached)
        detachWithIME();
    CCLayer::onExit();
}

void vqTextEditor::SetText(const char* text) {
    // The coloured ranges refer to the old text and would colour arbitrary parts of the new one.
    m_runs.clear();
    RemoveItems();
    m_composition.clear();
    if (text && *text)
        InsertCharacters(text, Input::Set);
    // Neither SetText nor ClearText reports a content change, unlike typing, deleting and
    // InsertAttachment.
    m_bShowStart = true;
    Relayout();
}

void vqTextEditor::SetPlaceHolder(const char* text, const ccColor3B& color) {
    m_placeholder = text ? text : "";
    m_placeholderColor = color;
    Relayout();
}

std::string vqTextEditor::GetPlainText() const {
    std::string text;
    for (const Item& item : m_items) {
        if (item.isText)
            text += item.bytes;
    }
    return text;
}

std::string vqTextEditor::GetRichText() const {
    std::string markup;
    for (const Item& item : m_items) {
        // The size counts bytes, not characters: two Chinese characters of three bytes each give
        // size=6. An attachment needs no tag here, because its bytes already start with their own.
        if (item.isText)
            markup += "<type=\"text\",size=" + std::to_string(item.bytes.size()) + ">";
        markup += item.bytes;
    }
    return markup;
}

bool vqTextEditor::ParseRichText(const char* data, int length) {
    if (!data || length <= 0)
        return true;
    const auto total = static_cast<size_t>(length);
    std::string type;
    bool wellFormed = true;
    size_t pos = 0;
    while (pos < total) {
        Tag tag;
        if (data[pos] != '<' || !ReadTag(data, total, pos, type, &tag)) {
            wellFormed = false;
            break;
        }
        // Remembered for a following tag that names no type.
        type = tag.type;
        const long payload = HasPayload(type) ? tag.size : 0;
        // Compared with the bytes left rather than added to tag.end, so a huge size cannot
        // overflow. The subtraction cannot wrap, as ReadTag puts end at total at most.
        if (payload < 0 || payload > kMaxPayload || static_cast<size_t>(payload) > total - tag.end) {
            wellFormed = false;
            break;
        }
        // For <type="text",size=5> at position 0, tag.end is 20 and the next tag is expected at
        // 25.
        const size_t next = tag.end + static_cast<size_t>(payload);
        // Text joins the run before it, while any other segment is stored from its '<' to the end
        // of its payload, ready to be written back unchanged.
        if (strcasecmp(type.c_str(), "text") == 0)
            AppendText(std::string(data + tag.end, static_cast<size_t>(payload)));
        else
            m_items.push_back({false, std::string(data + pos, next - pos)});
        pos = next;
    }
    Relayout();
    return wellFormed;
}

void vqTextEditor::ClearText() {
    m_runs.clear();
    RemoveItems();
    m_composition.clear();
    m_bShowStart = true;
    Relayout();
}

void vqTextEditor::InsertAttachment(vqEditAttachment* node) {
    if (!node)
        return;
    m_composition.clear();
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(ccp(0, 1));
    addChild(node);
    // The item only borrows the node; being a child keeps it alive. Whoever drops the item must
    // therefore remove the node too, as RemoveItems and deleteBackward do. The character limit is
    // not checked here, although the object counts as one character afterwards.
    m_items.push_back({false, node->GetSegment(), node});
    m_bShowStart = false;
    Relayout();
    ContentChanged();
}

void vqTextEditor::RemoveItems() {
    for (const Item& item : m_items)
        if (item.node)
            item.node->removeFromParentAndCleanup(true);
    m_items.clear();
}

float vqTextEditor::AttachmentsHeight() const {
    float height = 0;
    for (const Item& item : m_items)
        if (item.node)
            height += item.node->getContentSize().height * item.node->getScaleY();
    return height;
}

int vqTextEditor::GetCharCount() const {
    int count = 0;
    for (const Item& item : m_items)
        count += item.isText ? vq_utf8_char_count(item.bytes.c_str()) : 1;
    return count;
}

int vqTextEditor::GetLineCount() const {
    const std::string text = GetPlainText();
    // Counts line breaks, not lines wrapped at the view's width; an empty content has one line.
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

void vqTextEditor::SetFontSize(float size) {
    if (size > 0)
        m_fontSize = size;
    Relayout();
}

void vqTextEditor::SetTextColor(const ccColor3B& color) {
    m_textColor = color;
    Relayout();
}

void vqTextEditor::SetViewSize(const CCSize& size) {
    m_viewSize = size;
    setContentSize(size);
    Relayout();
}

float vqTextEditor::GetContentHeight() const {
    const float textHeight = m_pLabel ? m_pLabel->getContentSize().height : 0;
    // The font size stands in for the line height when the label is empty or not yet created.
    return std::max(m_fontSize, textHeight) + AttachmentsHeight();
}

void vqTextEditor::ScrollToStart() {
    m_bShowStart = true;
    Relayout();
}

void vqTextEditor::SetColouredRuns(std::vector<vqColouredRun> runs) {
    m_runs = std::move(runs);
    Relayout();
}

// Setters may run before init has made the label; they only store their value then. The order
// inside matters: the label needs its font, width and string before its height can be measured,
// and its position before ShowColouredRuns copies it.
void vqTextEditor::Relayout() {
    if (!m_pLabel)
        return;
    const bool showsPlaceholder = m_items.empty() && m_composition.empty();
    const std::string shown = GetShownText();
    m_pLabel->setFontSize(m_fontSize);
    // Height 0 leaves the label free to grow as the text wraps.
    m_pLabel->setDimensions(CCSize(m_viewSize.width, 0));
    m_pLabel->setString(shown.c_str());
    m_pLabel->setColor(showsPlaceholder ? m_placeholderColor : m_textColor);
    // A text taller than the view shows its end while typing, its start after ScrollToStart.
    const float textHeight = m_pLabel->getContentSize().height;
    // For a view 100 high, text of 130 and attachments of 20, overflow is 50. While typing, top is
    // 150 and the content ends exactly at the bottom edge; after ScrollToStart top is 100 and the
    // first line is visible.
    const float overflow = std::max(0.0f, textHeight + AttachmentsHeight() - m_viewSize.height);
    float top = m_viewSize.height + (m_bShowStart ? 0 : overflow);
    m_pLabel->setPosition(ccp(0, top));
    // Ranges are byte offsets into the plain text, so they fit neither the placeholder nor a
    // password's stars.
    ShowColouredRuns(shown, !showsPlaceholder && !(m_styleFlags & kStylePassword));
    // Inserted objects stand below the text, in the order they came.
    top -= textHeight;
    for (const Item& item : m_items) {
        if (!item.node)
            continue;
        item.node->setPosition(ccp(0, top));
        top -= item.node->getContentSize().height * item.node->getScaleY();
    }
}

// The label stays, hidden, as the measure of the text; its labels of coloured stretches stand in its place.
void vqTextEditor::ShowColouredRuns(const std::string& shown, bool showable) {
    // Rebuilt on every layout, since text, font, width and colour may all have changed.
    if (m_pColoured)
        m_pColoured->removeFromParentAndCleanup(true);
    m_pColoured = nullptr;
    const bool coloured = showable && !m_runs.empty();
    m_pLabel->setVisible(!coloured);
    if (!coloured)
        return;
    m_pColoured = vqColouredText::Create(
        shown, m_runs, {m_pLabel->getFontName(), m_pLabel->getFontSize(), m_viewSize.width, m_textColor});
    m_pColoured->ignoreAnchorPointForPosition(false);
    m_pColoured->setAnchorPoint(ccp(0, 1));
    m_pColoured->setPosition(m_pLabel->getPosition());
    addChild(m_pColoured);
}

void vqTextEditor::SetInputEnabled(bool enabled) {
    m_bInputEnabled = enabled;
    if (!enabled && m_bAttached)
        detachWithIME();
}

std::string vqTextEditor::GetShownText() const {
    if (m_items.empty() && m_composition.empty())
        return m_placeholder;
    std::string text = GetPlainText();
    // One star per character rather than per byte.
    if (m_styleFlags & kStylePassword)
        text.assign(static_cast<size_t>(vq_utf8_char_count(text.c_str())), '*');
    return text + m_composition;
}

bool vqTextEditor::ccTouchBegan(CCTouch* touch, CCEvent*) {
    // An editor that cannot take the keyboard leaves touches to the list or screen below it.
    if (!isVisible() || !canAttachWithIME())
        return false;
    // Claiming the touch is what brings ccTouchEnded for it.
    if (ContainsTouch(touch))
        return true;
    // A touch elsewhere lets the keyboard go and goes on to whatever is there.
    if (m_bAttached)
        detachWithIME();
    return false;
}

void vqTextEditor::ccTouchEnded(CCTouch* touch, CCEvent*) {
    // A finger that slid out of the box before lifting does not take the keyboard.
    if (ContainsTouch(touch))
        attachWithIME();
}

void vqTextEditor::didAttachWithIME() {
    m_bAttached = true;
    // Pop-ups that cover the screen let the keyboard go first, so typing never reaches a hidden editor.
    vqSetActiveEditorDetach([this] { detachWithIME(); });
    ShowKeyboard(true);
    event.Fire(kEventFocus, nullptr, this);
}

void vqTextEditor::didDetachWithIME() {
    m_bAttached = false;
    vqSetActiveEditorDetach(nullptr);
    // Text still being composed is not part of the content and is lost when the keyboard goes.
    m_composition.clear();
    ShowKeyboard(false);
    Relayout();
    event.Fire(kEventBlur, nullptr, this);
}

void vqTextEditor::insertText(const char* text, int length) {
    if (!text || length <= 0)
        return;
    // The committed text takes the place of the composition, which would otherwise be shown a
    // second time behind it.
    m_composition.clear();
    m_bShowStart = false;
    const bool changed = InsertCharacters(FilterTyped(std::string(text, static_cast<size_t>(length))), Input::Typed);
    // Laid out before the change is reported, so that a handler reads the new height.
    Relayout();
    if (changed)
        ContentChanged();
}

void vqTextEditor::setCompositionText(const char* text, int length) {
    // Held apart from the items: no limit applies and no change is reported until insertText
    // delivers the final characters.
    m_composition.assign(text && length > 0 ? std::string(text, static_cast<size_t>(length)) : std::string());
    Relayout();
}

void vqTextEditor::deleteBackward() {
    if (m_items.empty())
        return;
    Item& last = m_items.back();
    if (last.isText)
        last.bytes.resize(LastCharacterStart(last.bytes));
    // An emptied run goes at once. IsEmpty and the placeholder test only ask whether there are
    // items, so an empty run would keep the placeholder away.
    if (!last.isText || last.bytes.empty()) {
        if (last.node)
            last.node->removeFromParentAndCleanup(true);
        m_items.pop_back();
    }
    Relayout();
    ContentChanged();
}

const char* vqTextEditor::getContentText() {
    // Kept in a member because the caller gets a bare pointer; it stays valid until the next call.
    m_contentText = GetPlainText();
    return m_contentText.c_str();
}

std::string vqTextEditor::FilterTyped(const std::string& text) const {
    if (!(m_styleFlags & (kStyleLetters | kStyleDigits)))
        return text;
    std::string kept;
    for (size_t i = 0; i < text.size(); ++i) {
        // An editing key goes with its code; bytes of longer characters are never ASCII letters or digits.
        if (text[i] == kEditCode) {
            ++i;
            continue;
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        if (((m_styleFlags & kStyleDigits) && std::isdigit(byte)) ||
            ((m_styleFlags & kStyleLetters) && std::isalpha(byte)))
            kept += text[i];
    }
    return kept;
}

bool vqTextEditor::InsertCharacters(const std::string& text, Input input) {
    // The counts are taken once and kept up to date: counting the whole text again for every character
    // would make a long text (a megabyte pasted or set from a server) take minutes.
    const int limit = CharacterLimit();
    // Not needed without a limit, where append never looks at it.
    int count = limit > 0 ? GetCharCount() : 0;
    int lines = GetLineCount();
    auto append = [&](const std::string& character) {
        if (limit > 0 && count >= limit)
            return false;
        AppendText(character);
        ++count;
        return true;
    };
    bool changed = false;
    size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '\n') {
            if (!(m_styleFlags & kStyleMultiLine) && input == Input::Typed) {
                // Typing "ab", a line break and "cd" in a one-line editor adds "ab", reports Enter
                // and drops "cd". The loop must end here, because a handler may change the content
                // and leave count and lines outdated.
                event.Fire(kEventEnter, nullptr, this);
                break;
            }
            // A line break beyond the limit ends the whole insertion, so the text after it does
            // not slide onto the last line.
            if (lines >= m_maxLines || !append("\n"))
                break;
            ++lines;
            changed = true;
            ++pos;
        } else if (c == '\t' && input == Input::Typed) {
            event.Fire(kEventTab, nullptr, this);
            break;
        } else if (c == '\t') {
            if (!append("\t"))
                break;
            changed = true;
            ++pos;
        } else if (c == kDeleteToStart) {
            changed |= !m_items.empty();
            RemoveItems();
            // Both counts restart with the emptied content, which still has one line.
            count = 0;
            lines = 1;
            ++pos;
        } else if (c == kEditCode) {
            // Editing keys (menu, clipboard, caret moves) are not this editor's: the key and its code go.
            pos += 2;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // Other control bytes vanish, the carriage return among them, so a CR LF pair makes
            // one line break.
            ++pos;
        } else {
            const size_t size = CharacterSize(text, pos);
            const std::string character = text.substr(pos, size);
            // Advanced before the check, or a malformed character would be looked at for ever.
            // Such characters are skipped without counting towards the limit.
            pos += size;
            if (!IsWellFormed(character))
                continue;
            if (!append(character))
                break;
            changed = true;
        }
    }
    return changed;
}

void vqTextEditor::AppendText(const std::string& text) {
    if (text.empty())
        return;
    // Keeps two rules for the list: no run is empty and no two runs are neighbours. GetRichText
    // thus writes a single tag for each stretch of text.
    if (m_items.empty() || !m_items.back().isText)
        m_items.push_back({true, std::string()});
    m_items.back().bytes += text;
}

int vqTextEditor::CharacterLimit() const {
    int limit = 0;
    // Zero or less means unlimited: 100 and 20 give 20, 0 and 20 give 20, and two zeros give 0.
    for (int candidate : {m_maxLength, m_maxCharCount}) {
        if (candidate > 0)
            limit = limit > 0 ? std::min(limit, candidate) : candidate;
    }
    return limit;
}

bool vqTextEditor::ContainsTouch(CCTouch* touch) const {
    const CCPoint local = const_cast<vqTextEditor*>(this)->convertToNodeSpace(touch->getLocation());
    // Tests the visible box, not the label, which may be taller than the view.
    return CCRect(0, 0, m_viewSize.width, m_viewSize.height).containsPoint(local);
}

void vqTextEditor::ContentChanged() {
    event.Fire(kEventChanged, nullptr, this);
}
