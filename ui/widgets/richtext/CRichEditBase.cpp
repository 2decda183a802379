/*
 * Keeps an editable text as an array of lines, each an array of items (characters, pictures or
 * task nodes), with a caret given as a line and an index between items. New characters and
 * pictures are built first and then pass through InsertItem, which puts them at the caret and
 * moves it on; deletions retire an item before taking it out of its line. Single insertions lay
 * the text out only while `autoLayout` is on, whereas most deletions do so at once, and the change
 * event follows the layout. Selection is a flag on the items themselves, so its ends are found by
 * scanning, and styles are applied to whatever is flagged.
 */
#include "ui/widgets/richtext/CRichEditBase.h"

#include "base/vqFileSystem.h"
#include "base/vqText.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCString.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqNodeRendering.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/widgets/CCCursor.h"
#include "ui/widgets/nodes/CTaskNode.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>

using namespace cocos2d;

namespace {

// Multiplied by the vertical design scale in the constructor: at a scale of 0.5 the default font
// size is 25.
constexpr float kDefaultFontPoints = 50;

// One table shared by all editors, filled by LoadMarkSymbols and read by IsMarkSymbol.
std::vector<std::string>& MarkSymbols() {
    static std::vector<std::string> symbols;
    return symbols;
}

}  // namespace

// Cuts the resource string into its UTF-8 characters. The first editor to be constructed fills the
// table and later ones return at once; if the string yielded nothing, the next editor tries again.
void CRichEditBase::LoadMarkSymbols() {
    std::vector<std::string>& symbols = MarkSymbols();
    if (!symbols.empty())
        return;
    const char* text = GetRscString("@richedit_mark_symbol", "");
    for (const char* p = text; *p;) {
        // At least one byte is taken, so the loop moves forward even if the size comes back as
        // zero.
        const int size = std::max(1, vq_utf8_char_size(p));
        // A character cut off at the end of the string ends the loop, since reading its full size
        // would run past the terminator.
        if (static_cast<int>(std::strlen(p)) < size)
            break;
        symbols.emplace_back(p, static_cast<size_t>(size));
        p += size;
    }
    // IsMarkSymbol uses a binary search, which needs this order.
    std::sort(symbols.begin(), symbols.end());
}

// Works on one UTF-8 character: a one-byte letter or digit, or a two-byte character whose lead
// byte is 0xC3 or above. "é" (C3 A9) counts, "©" (C2 A9) does not, and neither does a character of
// three or four bytes.
bool CRichEditBase::IsWordChar(const char* c, size_t length) {
    const auto lead = static_cast<unsigned char>(length > 0 ? c[0] : 0);
    return (length == 1 && std::isalnum(lead)) || (length == 2 && lead >= 0xC3);
}

// Compares the whole string, so `c` must hold one character and its terminator, not point into a
// longer text.
bool CRichEditBase::IsRefusedChar(const char* c) {
    static const char* const refused[] = {"\xE2\x80\x8B", "\xEF\xB8\x8F", "\xE0\xBD\xBC"};
    for (const char* r : refused)
        if (std::strcmp(c, r) == 0)
            return true;
    return false;
}

namespace {

// A picture's extension when it is 1 to 8 ASCII letters or digits after the file name's last dot.
std::string PictureExtension(const char* path) {
    // The search for the dot starts after the last slash or backslash, so a dot in a folder name
    // does not count: "a.b/pic" has no extension, while "a.b/pic.PNG" gives ".PNG", dot included.
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\')
            name = p + 1;
    const char* dot = std::strrchr(name, '.');
    if (!dot || !dot[1] || std::strlen(dot + 1) > 8)
        return std::string();
    // isalnum depends on the locale, so bytes from 0x80 up are turned down by a test of their own.
    for (const char* p = dot + 1; *p; ++p)
        if (!std::isalnum(static_cast<unsigned char>(*p)) || static_cast<unsigned char>(*p) >= 0x80)
            return std::string();
    return dot;
}

}  // namespace

CRichEditBase::CRichEditBase()
    : defaultFontSize(kDefaultFontPoints * GetScreenStateServices().GetDesignScales().y),
      fontName(kDefaultFontName),
      fontSize(defaultFontSize),
      m_lines(CCArray::create()),
      m_lineLayers(CCArray::create()),
      m_designScale(GetScreenStateServices().GetDesignScales().y),
      m_designScaleX(GetScreenStateServices().GetDesignScales().x) {
    // CCArray::create returns an autoreleased array; these references keep both arrays until the
    // destructor releases them.
    m_lines->retain();
    m_lineLayers->retain();
    LoadMarkSymbols();
}

CRichEditBase::~CRichEditBase() {
    // The touch layer may be gone already: the items only leave the display.
    m_pTouchLayer = nullptr;
    CC_SAFE_RELEASE(m_pCursor);
    CC_SAFE_RELEASE(m_pCurrentLink);
    m_lines->release();
    m_lineLayers->release();
    // Balances the retain each spare got in KeepSpareText.
    for (CRECIText* spare : m_spareTexts)
        spare->release();
}

bool CRichEditBase::init() {
    if (!CEventScrollView::init())
        return false;
    setDirection(cocos2d::extension::kCCScrollViewDirectionVertical);
    return true;
}

void CRichEditBase::onEnter() {
    CEventScrollView::onEnter();
    // Before the first layout the items have no positions to judge visibility by.
    if (layoutDone)
        UpdateVisibleItems();
}

// Item sprites and line layers each carry their own registration flag, so both sets are walked,
// and this is done before the base class leaves the scene. Items without a sprite have nothing to
// unregister.
void CRichEditBase::onExit() {
    for (CCObject* object : *m_lines)
        for (CCObject* item : *static_cast<CRichEditLine*>(object)) {
            auto* entry = static_cast<CRECIBase*>(item);
            if (entry->sprite)
                UnregisterNode(entry->sprite, &entry->touchRegistered);
        }
    for (CCObject* layer : *m_lineLayers)
        UnregisterNode(static_cast<CRichEditLineLayer*>(layer),
                       &static_cast<CRichEditLineLayer*>(layer)->touchRegistered);
    CEventScrollView::onExit();
}

bool CRichEditBase::IsMarkSymbol(const std::string& utf8Char) {
    const std::vector<std::string>& symbols = MarkSymbols();
    return std::binary_search(symbols.begin(), symbols.end(), utf8Char);
}

// Ends with a first line in place and the caret at its start. It can be called again: the old
// cursor is released before a new one is made.
bool CRichEditBase::InitWithSize(const CCSize& size) {
    setAnchorPoint(CCPoint(0, 0));
    setViewSize(size);
    CC_SAFE_RELEASE_NULL(m_pCursor);
    m_pCursor = CCCursor::create();
    if (!m_pCursor)
        return false;
    m_pCursor->retain();
    m_pCursor->setColor(cursorColor);
    // Spacings are fractions of the font size unless fixed: a ratio of 0.1 at size 50 gives 5.
    if (!fixedSpacing) {
        charSpacing = charSpacingRatio * defaultFontSize;
        lineSpacing = lineSpacingRatio * defaultFontSize;
    }
    Relayout(true);
    SetCaret(0, 0);
    return true;
}

// Empty means no line or a single line without items. Two empty lines are not empty, as they hold
// a line break, though IsBlank is true for them.
bool CRichEditBase::IsEmpty() const {
    return m_lines->count() == 0 || (m_lines->count() == 1 && GetLine(0)->Count() == 0);
}

bool CRichEditBase::IsBlank() const {
    for (CCObject* line : *m_lines)
        if (static_cast<CRichEditLine*>(line)->Count() > 0)
            return false;
    return true;
}

// The base class counts nothing, so a positive `maxItems` does not bite until a subclass overrides
// this.
int CRichEditBase::GetItemCount() const {
    return 0;
}

CRichEditLine* CRichEditBase::GetLine(int line) const {
    return line >= 0 ? static_cast<CRichEditLine*>(m_lines->objectAtIndex(static_cast<unsigned>(line))) : nullptr;
}

// Appends a line when the caret stands past the last one, so editing methods can work on the
// result even while the text has no lines.
CRichEditLine* CRichEditBase::CaretLine() {
    if (m_caretLine >= GetLineCount())
        m_lines->addObject(CRichEditLine::create());
    return GetLine(m_caretLine);
}

void CRichEditBase::FireChanged() {
    if (!m_bHoldChanged)
        Fire(kEventChanged, this, nullptr);
}

bool CRichEditBase::OpenItem(CRECIBase* item, CCPoint* point) {
    return item->Open(point);
}

// The line may equal the line count, which appends an empty line where only index 0 passes. The
// index may equal the item count, which is the place after the last item. A caret that is already
// there returns true without a new layout.
bool CRichEditBase::SetCaret(int line, int index) {
    if (line > GetLineCount() || line < 0 || index < 0)
        return false;
    if (line == GetLineCount())
        m_lines->addObject(CRichEditLine::create());
    if (index > GetLine(line)->Count())
        return false;
    if (line == m_caretLine && index == m_caretIndex)
        return true;
    m_caretLine = line;
    m_caretIndex = index;
    if (autoLayout)
        Relayout(true);
    return true;
}

// The item to the right of the caret, or null when the caret is at the line's end.
CRECIBase* CRichEditBase::GetItemAtCaret() const {
    CRichEditLine* line = GetLine(m_caretLine);
    return line && m_caretIndex < line->Count() ? line->Item(static_cast<unsigned>(m_caretIndex)) : nullptr;
}

// The common end of the insertions of characters, pictures and nodes. A full line refuses the
// item, with no change event; otherwise the caret steps past it, so consecutive calls add items in
// reading order.
bool CRichEditBase::InsertItem(CRECIBase* item) {
    HidePlaceHolder();
    CRichEditLine* line = CaretLine();
    if (line->Count() >= maxItemsPerLine)
        return false;
    // Items are placed by their lower left corner.
    if (item->sprite)
        item->sprite->setAnchorPoint(CCPoint(0, 0));
    line->insertObject(item, static_cast<unsigned>(m_caretIndex));
    ++m_nInserted;
    SetCaret(m_caretLine, m_caretIndex + 1);
    FireChanged();
    return true;
}

bool CRichEditBase::AddChar(const char* utf8Char, const char* font, float size, float scale, bool bold,
                            bool italic, const ccColor3B* color) {
    // Tested before the placeholder is hidden, so a refused character leaves it on show.
    if (IsRefusedChar(utf8Char))
        return false;
    // The placeholder's characters do not count against the limit of what is typed.
    HidePlaceHolder();
    // A `maxItems` of 0 means no limit.
    if (maxItems && GetItemCount() >= maxItems)
        return false;
    // An open link's colour wins over the colour passed in, and that wins over the editor's text
    // colour.
    const ccColor3B shown = m_pCurrentLink ? linkColor : (color ? *color : textColor);
    CRECIText* item = TakeSpareText(utf8Char, font ? font : fontName, size, scale, bold, italic, shown);
    if (!item)
        item = CRECIText::create(utf8Char, font ? font : fontName, size, scale, bold, italic, shown,
                                 passwordMode, m_pCurrentLink);
    return item && InsertItem(item);
}

CRECIText* CRichEditBase::TakeSpareText(const char* utf8Char, const std::string& font, float size,
                                        float scale, bool bold, bool italic, ccColor3B color) {
    // Takes spares from the back until one can be reused. The autorelease gives up the reference
    // KeepSpareText added: a spare that fits lives on once a line holds it, and one that does not
    // is dropped.
    while (!m_spareTexts.empty()) {
        CRECIText* spare = m_spareTexts.back();
        m_spareTexts.pop_back();
        spare->autorelease();
        if (spare->Reuse(utf8Char, font, size, scale, bold, italic, color, passwordMode, m_pCurrentLink))
            return spare;
    }
    return nullptr;
}

void CRichEditBase::KeepSpareText(CRECIBase* item) {
    // Only an item nobody else holds may come back as another character.
    if (!item->IsText() || !item->isSingleReference() || m_spareTexts.size() >= kMaxSpareTexts)
        return;
    // This reference lets the item outlive its removal from the line.
    item->retain();
    m_spareTexts.push_back(static_cast<CRECIText*>(item));
}

// Writes the sprite to a temporary file that the item then refers to; a failed write gives the
// name back.
bool CRichEditBase::InsertPicture(CCSprite* sprite) {
    if (!sprite)
        return false;
    const std::string path = GetAppFolderServices().MakeTempName(".jpg");
    if (path.empty())
        return false;
    if (!SaveNodeToImageFile(sprite, path.c_str())) {
        GetAppFolderServices().ReturnTempName(path);
        return false;
    }
    return InsertItem(CRECIImage::create(sprite, path, true, ".jpg"));
}

bool CRichEditBase::InsertPictureFile(const char* path, const CCSize* fit, const CCSize* maxSize, int) {
    if (!path || !*path)
        return false;
    CCSprite* sprite = CCSprite::create(path);
    if (!sprite)
        return false;
    const CCSize content = sprite->getContentSize();
    // One side over the limit is enough: a 300 by 100 picture is reduced for a limit of 200 by
    // 200.
    const bool reduce = maxSize && (content.width > maxSize->width || content.height > maxSize->height);
    if (reduce) {
        // The scaling call may replace the sprite, so the reference added here is given up on the
        // one it returns, which is the one saved and inserted below.
        sprite->retain();
        sprite = ScaleSpriteToFit(sprite, true, maxSize->width, maxSize->height);
        sprite->autorelease();
    }
    // The item keeps a copy of its own, so a picture moved or deleted later never empties a saved text.
    const std::string extension = reduce ? std::string(".jpg") : PictureExtension(path);
    const std::string copy = GetAppFolderServices().MakeTempName(extension.c_str());
    if (copy.empty())
        return false;
    // A reduced picture has to be written anew, as JPEG; one within the limit is copied as a file
    // and keeps its own format and extension.
    if (!(reduce ? SaveNodeToImageFile(sprite, copy.c_str()) : vq_copy_file(path, copy.c_str()))) {
        GetAppFolderServices().ReturnTempName(copy);
        return false;
    }
    // Done after the file is written, so the fit changes the displayed size and not the saved
    // picture.
    ScaleSpriteTo(sprite, fit);
    return InsertItem(CRECIImage::create(sprite, copy, true, extension));
}

bool CRichEditBase::InsertNode(CTaskNode* node) {
    return node && InsertItem(CRECITaskChar::create(node));
}

// Splits the caret's line: in "abcd" with the caret at 2, "ab" stays and "cd" moves to a new line,
// with the caret at its start. A line break is also held to `maxItems`, not just to `maxLines`.
bool CRichEditBase::InsertLineBreak() {
    HidePlaceHolder();
    if (GetLineCount() >= maxLines || (maxItems && GetItemCount() >= maxItems))
        return false;
    CRichEditLine* line = CaretLine();
    CRichEditLine* next = CRichEditLine::create();
    next->centred = newLinesCentred;
    while (line->Count() > m_caretIndex) {
        // Added to the new line before it leaves the old one, so that a reference remains
        // throughout. The index stays the same because the rest of the line moves up after each
        // removal.
        next->addObject(line->Item(static_cast<unsigned>(m_caretIndex)));
        line->removeObjectAtIndex(static_cast<unsigned>(m_caretIndex));
    }
    m_lines->insertObject(next, static_cast<unsigned>(m_caretLine + 1));
    ++m_nInserted;
    SetCaret(m_caretLine + 1, 0);
    FireChanged();
    return true;
}

// Takes an item out of touch handling, display and selection but leaves it in its line; the caller
// removes it afterwards, while the line still keeps it alive here.
void CRichEditBase::RetireItem(CRECIBase* item) {
    if (item->sprite)
        UnregisterNode(item->sprite, &item->touchRegistered);
    item->TakeOffDisplay();
    item->Deselect();
}

// Appends the next line's items to this one and drops the emptied line. It refuses when the sum
// would exceed `maxItemsPerLine`, and leaves caret, layout and change event to the caller.
bool CRichEditBase::JoinWithNext(int lineIndex) {
    CRichEditLine* line = GetLine(lineIndex);
    CRichEditLine* next = GetLine(lineIndex + 1);
    if (!line || !next || line->Count() + next->Count() > maxItemsPerLine)
        return false;
    // The items gain a reference here before the line they came from is removed.
    line->addObjectsFromArray(next);
    m_lines->removeObjectAtIndex(static_cast<unsigned>(lineIndex + 1));
    return true;
}

// Removes the selection if there is one, else the item before the caret, else the line break
// before the caret's line. At the very start of the text it returns false and fires nothing.
bool CRichEditBase::DeleteBackward() {
    if (HasSelection())
        return DeleteSelection(), true;
    CRichEditLine* line = CaretLine();
    if (m_caretIndex > 0) {
        CRECIBase* item = line->Item(static_cast<unsigned>(m_caretIndex - 1));
        RetireItem(item);
        line->removeObjectAtIndex(static_cast<unsigned>(m_caretIndex - 1));
        m_caretIndex -= 1;
        Relayout(true);
    } else {
        if (m_caretLine == 0)
            return false;
        // Read before the join, because it is where the caret belongs afterwards: joining a line
        // of 3 items with one of 2 leaves the caret at 3, not 5.
        const int joinAt = GetLine(m_caretLine - 1)->Count();
        if (!JoinWithNext(m_caretLine - 1))
            return false;
        m_caretLine -= 1;
        m_caretIndex = joinAt;
        Relayout(true);
    }
    FireChanged();
    return true;
}

// The caret keeps its line and index, since what followed the removed item or line break moves up
// to it.
bool CRichEditBase::DeleteForward() {
    if (HasSelection())
        return DeleteSelection(), true;
    CRichEditLine* line = GetLine(m_caretLine);
    if (!line)
        return false;
    if (m_caretIndex >= line->Count()) {
        if (!JoinWithNext(m_caretLine))
            return false;
    } else {
        RetireItem(line->Item(static_cast<unsigned>(m_caretIndex)));
        line->removeObjectAtIndex(static_cast<unsigned>(m_caretIndex));
    }
    Relayout(true);
    FireChanged();
    return true;
}

bool CRichEditBase::DeleteToStart() {
    CaretLine();
    for (int l = 0; l < m_caretLine; ++l)
        for (CCObject* item : *GetLine(l))
            RetireItem(static_cast<CRECIBase*>(item));
    for (int i = 0; i < m_caretLine; ++i)
        m_lines->removeObjectAtIndex(0);
    CRichEditLine* line = GetLine(0);
    for (int i = 0; i < m_caretIndex; ++i) {
        RetireItem(line->Item(0));
        line->removeObjectAtIndex(0);
    }
    m_caretLine = 0;
    m_caretIndex = 0;
    Relayout(true);
    FireChanged();
    return true;
}

// Later lines go first, then the rest of the caret's line; `line` stays valid because only lines
// after it are removed. The caret does not move.
bool CRichEditBase::DeleteToEnd() {
    CRichEditLine* line = CaretLine();
    while (GetLineCount() > m_caretLine + 1) {
        for (CCObject* item : *GetLine(m_caretLine + 1))
            RetireItem(static_cast<CRECIBase*>(item));
        m_lines->removeObjectAtIndex(static_cast<unsigned>(m_caretLine + 1));
    }
    while (line->Count() > m_caretIndex) {
        RetireItem(line->Item(static_cast<unsigned>(m_caretIndex)));
        line->removeObjectAtIndex(static_cast<unsigned>(m_caretIndex));
    }
    Relayout(true);
    FireChanged();
    return true;
}

// Leaves one empty line rather than none, and offers the characters for reuse by AddChar, which
// spares building them again when a text is replaced.
bool CRichEditBase::Clear() {
    for (CCObject* line : *m_lines)
        for (CCObject* item : *static_cast<CRichEditLine*>(line)) {
            RetireItem(static_cast<CRECIBase*>(item));
            // Has to come before the lines are emptied: the spare store takes only items with a
            // single reference, which here is the line's, and adds its own before that one goes.
            KeepSpareText(static_cast<CRECIBase*>(item));
        }
    m_lines->removeAllObjects();
    m_lines->addObject(CRichEditLine::create());
    m_caretLine = 0;
    m_caretIndex = 0;
    if (autoLayout)
        Relayout(true);
    FireChanged();
    return true;
}

bool CRichEditBase::HasSelection() const {
    Place first{}, last{};
    return SelectionSpan(&first, &last);
}

bool CRichEditBase::SelectionSpan(Place* first, Place* last) const {
    // False saves the scan of the whole text; true only means that a scan is worthwhile.
    if (!m_bMaySelect)
        return false;
    bool found = false;
    for (int l = 0; l < GetLineCount(); ++l) {
        CRichEditLine* line = GetLine(l);
        for (int i = 0; i < line->Count(); ++i) {
            if (!line->Item(static_cast<unsigned>(i))->IsSelected())
                continue;
            if (!found)
                *first = Place{l, i};
            *last = Place{l, i + 1};
            found = true;
        }
    }
    return found;
}

bool CRichEditBase::ClearSelection() {
    m_bMaySelect = false;
    for (CCObject* line : *m_lines)
        for (CCObject* item : *static_cast<CRichEditLine*>(line))
            static_cast<CRECIBase*>(item)->Deselect();
    return true;
}

// Selects from the anchor to the caret, so the caret must be moved before the call. The place
// passed in becomes the anchor only when nothing is selected yet. With the anchor at 2, a caret at
// 5 selects items 2 to 4; moving it on to 1 then selects just item 1.
bool CRichEditBase::SelectTo(int line, int index) {
    if (!HasSelection())
        m_anchor = Place{line, index};
    m_bMaySelect = true;
    Place from = m_anchor, to{m_caretLine, m_caretIndex};
    // The caret may lie before the anchor, so the two are put in text order; the anchor itself
    // stays unchanged for the next call.
    if (to.line < from.line || (to.line == from.line && to.index < from.index))
        std::swap(from, to);
    for (int l = 0; l < GetLineCount(); ++l) {
        CRichEditLine* entries = GetLine(l);
        for (int i = 0; i < entries->Count(); ++i) {
            const bool afterStart = l > from.line || (l == from.line && i >= from.index);
            const bool beforeEnd = l < to.line || (l == to.line && i < to.index);
            CRECIBase* item = entries->Item(static_cast<unsigned>(i));
            if (afterStart && beforeEnd)
                item->Select();
            else
                item->Deselect();
        }
    }
    // Selecting moves no item, so no layout is needed.
    UpdateVisibleItems();
    return true;
}

bool CRichEditBase::DeleteSelection() {
    Place first{}, last{};
    if (!SelectionSpan(&first, &last))
        return false;
    // Goes backwards so that a removal does not shift the items and indexes still to be visited.
    for (int l = last.line; l >= first.line; --l) {
        CRichEditLine* line = GetLine(l);
        for (int i = line->Count() - 1; i >= 0; --i) {
            CRECIBase* item = line->Item(static_cast<unsigned>(i));
            if (!item->IsSelected())
                continue;
            RetireItem(item);
            line->removeObjectAtIndex(static_cast<unsigned>(i));
        }
    }
    m_bMaySelect = false;
    // The lines the selection spanned become one, joined at the cut.
    for (int l = first.line; l < last.line; ++l)
        JoinWithNext(first.line);
    m_caretLine = first.line;
    m_caretIndex = first.index;
    Relayout(true);
    FireChanged();
    return true;
}

// Visits the lines that have at least one selected item, so an empty line inside the selection is
// passed over. The vector is reused from line to line; a visitor must not keep it.
void CRichEditBase::ForEachSelectedLine(
    const std::function<void(CRichEditLine*, const std::vector<CRECIBase*>&)>& visit) const {
    std::vector<CRECIBase*> selected;
    for (CCObject* object : *m_lines) {
        auto* line = static_cast<CRichEditLine*>(object);
        selected.clear();
        for (CCObject* entry : *line)
            if (static_cast<CRECIBase*>(entry)->IsSelected())
                selected.push_back(static_cast<CRECIBase*>(entry));
        if (!selected.empty())
            visit(line, selected);
    }
}

// Returns whether anything was selected, even if no style changed; SetBold and SetCentred use that
// to decide between the selection and the caret. Link characters keep their look, but centring
// still applies to their line.
bool CRichEditBase::ApplyStyle(int flags, bool on, const ccColor3B* color) {
    bool any = false;
    ForEachSelectedLine([&](CRichEditLine* line, const std::vector<CRECIBase*>& selected) {
        any = true;
        for (CRECIBase* item : selected) {
            auto* text = item->IsText() ? static_cast<CRECIText*>(item) : nullptr;
            if (!text || text->url)
                continue;
            bool rebuild = false;
            if ((flags & kStyleBold) && text->bold != on)
                text->bold = on, rebuild = true;
            if ((flags & kStyleItalic) && text->italic != on)
                text->italic = on, rebuild = true;
            if ((flags & kStyleColor) && color)
                text->SetColor(*color);
            // Bold and italic need a rebuild, done once even if both changed; a colour is set
            // directly.
            if (rebuild)
                text->Rebuild();
        }
        if (flags & kStyleCentred)
            line->centred = on;
    });
    if (any)
        Relayout(true);
    return any;
}

// Starts with all three styles and clears each one that a selected character or its line lacks, so
// one plain character among bold ones clears bold. With nothing selected all three remain, hence
// callers check HasSelection first.
int CRichEditBase::SelectionStyle() const {
    int style = kStyleBold | kStyleItalic | kStyleCentred;
    ForEachSelectedLine([&style](CRichEditLine* line, const std::vector<CRECIBase*>& selected) {
        for (CRECIBase* item : selected) {
            if (!item->IsText())
                continue;
            if (!static_cast<CRECIText*>(item)->bold)
                style &= ~kStyleBold;
            if (!static_cast<CRECIText*>(item)->italic)
                style &= ~kStyleItalic;
        }
        if (!line->centred)
            style &= ~kStyleCentred;
    });
    return style;
}

bool CRichEditBase::ToggleStyle(int flags) {
    if (!HasSelection())
        return false;
    const int asked = flags & (kStyleBold | kStyleItalic | kStyleCentred);
    // Switches the styles off only when the selection has all of those asked for. Asked for bold
    // and italic with a selection that is just bold, it turns both on.
    return ApplyStyle(flags, (SelectionStyle() & asked) != asked, nullptr);
}

int CRichEditBase::GetStyleAtCaret(ccColor3B* color) {
    if (HasSelection())
        return SelectionStyle();
    CRichEditLine* line = CaretLine();
    auto plainText = [line](int i) -> CRECIText* {
        CRECIBase* item = line->Item(static_cast<unsigned>(i));
        return item->IsText() && !static_cast<CRECIText*>(item)->url ? static_cast<CRECIText*>(item) : nullptr;
    };
    // The style comes from the nearest plain character on the left, then on the right; at the
    // start of a line, from the first one to the right. Links and pictures are passed over.
    CRECIText* reference = nullptr;
    if (m_caretIndex == 0)
        for (int i = 0; i < line->Count() && !reference; ++i)
            reference = plainText(i);
    for (int i = m_caretIndex - 1; i >= 0 && !reference; --i)
        reference = plainText(i);
    for (int i = m_caretIndex; i < line->Count() && !reference; ++i)
        reference = plainText(i);
    if (!reference)
        return line->centred ? kStyleCentred : 0;
    if (color)
        *color = reference->color;
    // kStyleFromItem tells the caller that a character supplied the style and the colour; without
    // it `color` was left untouched.
    return (reference->bold ? kStyleBold : 0) | (reference->italic ? kStyleItalic : 0) |
           (line->centred ? kStyleCentred : 0) | kStyleFromItem;
}

void CRichEditBase::SetCentred(bool centred, bool selectionFirst) {
    if (selectionFirst && ApplyStyle(kStyleCentred, centred, nullptr))
        return;
    CaretLine()->centred = centred;
    Relayout(true);
}

void CRichEditBase::SetBold(bool bold) {
    // Without a selection only the style for later input changes.
    if (!ApplyStyle(kStyleBold, bold, nullptr))
        inputBold = bold;
}

void CRichEditBase::SetTextColorAll(ccColor3B color) {
    for (CCObject* line : *m_lines)
        for (CCObject* item : *static_cast<CRichEditLine*>(line))
            if (static_cast<CRECIBase*>(item)->IsText())
                static_cast<CRECIText*>(item)->SetColor(color);
}

// Start and length are in bytes of the text with one byte per line break, as GetPlainText builds
// it. In "ab", "cd" on two lines, "c" is at offset 3. Items that are not text add nothing to the
// offset.
void CRichEditBase::SetTextColorOfRange(size_t start, size_t length, ccColor3B color) {
    size_t offset = 0;
    for (int l = 0; l < GetLineCount(); ++l, ++offset) {
        for (CCObject* object : *GetLine(l)) {
            auto* item = static_cast<CRECIBase*>(object);
            if (!item->IsText())
                continue;
            auto* character = static_cast<CRECIText*>(item);
            // The first test keeps the unsigned subtraction from wrapping round.
            if (offset >= start && offset - start < length)
                character->SetColor(color);
            offset += character->text.size();
        }
    }
}

void CRichEditBase::SetTextColor(ccColor3B color) {
    textColor = inputColor = color;
    SetTextColorAll(color);
}

// While a link is set, AddChar passes it to new characters and gives them the link colour. Null or
// an empty string ends the link.
void CRichEditBase::SetCurrentLink(const char* url) {
    CC_SAFE_RELEASE_NULL(m_pCurrentLink);
    if (url && *url) {
        m_pCurrentLink = CCString::create(url);
        m_pCurrentLink->retain();
    }
}

bool CRichEditBase::GetCaretLineCentred() {
    return CaretLine()->centred;
}

void CRichEditBase::SetCursorColor(ccColor3B color) {
    cursorColor = color;
    if (m_pCursor)
        m_pCursor->setColor(color);
}

// To be called after a change of font size or ratio; fixed spacings stay as they are, but the text
// is laid out in either case.
void CRichEditBase::UpdateSpacing() {
    if (!fixedSpacing) {
        charSpacing = charSpacingRatio * defaultFontSize;
        lineSpacing = lineSpacingRatio * defaultFontSize;
    }
    Relayout(true);
}

std::string CRichEditBase::GetPlainText() {
    std::string text;
    for (int l = 0; l < GetLineCount(); ++l) {
        if (l > 0)
            text += '\n';
        for (CCObject* item : *GetLine(l))
            if (static_cast<CRECIBase*>(item)->IsText())
                text += static_cast<CRECIText*>(item)->text;
    }
    return text;
}

std::string CRichEditBase::GetSelectedText() {
    Place first{}, last{};
    if (!SelectionSpan(&first, &last))
        return std::string();
    std::string text;
    for (int l = first.line; l <= last.line; ++l) {
        CRichEditLine* line = GetLine(l);
        // Only the first and last lines are cut: with "abc" and "def" selected from {0, 1} to {1,
        // 2}, the result is "bc", a line break and "de".
        const int from = l == first.line ? first.index : 0;
        const int to = l == last.line ? last.index : line->Count();
        for (int i = from; i < to; ++i) {
            CRECIBase* item = line->Item(static_cast<unsigned>(i));
            if (item->IsText())
                text += static_cast<CRECIText*>(item)->text;
        }
        if (l < last.line)
            text += '\n';
    }
    return text;
}

// Works on the last line alone and stops at the first item that is not a space. It neither lays
// out nor fires a change, which is left to the caller.
void CRichEditBase::TrimTrailingSpaces() {
    CRichEditLine* line = GetLine(GetLineCount() - 1);
    while (line && line->Count() > 0) {
        CRECIBase* item = line->Item(static_cast<unsigned>(line->Count() - 1));
        if (!item->IsText() || static_cast<CRECIText*>(item)->text != " ")
            break;
        RetireItem(item);
        line->removeLastObject();
    }
    // Keeps the caret within the shortened line: "hi" with two spaces and the caret at 4 ends with
    // the caret at 2.
    if (line && m_caretLine == GetLineCount() - 1 && m_caretIndex > line->Count())
        m_caretIndex = line->Count();
}
