#pragma once

#include "ui/widgets/richtext/CRichEditLine.h"
#include "ui/widgets/views/CEventScrollView.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cocos2d {
class CCSprite;
class CCString;
}  // namespace cocos2d
class CCCursor;
class CTaskNode;
class CTouchLayerColor;

// The scrollable rich-text view: lines of styled characters, pictures and attachment nodes, wrapped at
// the view width with punctuation kept off line starts, a caret and a selection, styles, taps on links
// and attachments, and the inline markup read and written. Only visible items are on display.
//
// Fires 101 on its event (with itself as the second value) whenever its content changed.
class CRichEditBase : public CEventScrollView {
public:
    static constexpr int kEventChanged = 101;
    enum StyleFlag { kStyleBold = 1, kStyleItalic = 2, kStyleCentred = 4, kStyleColor = 8 };
    // GetStyleAtCaret: the answer describes a text item.
    static constexpr int kStyleFromItem = 0x100;
    static constexpr int kDefaultMaxLines = 1048576;
    static constexpr int kDefaultMaxItemsPerLine = 10240;
    // One markup read makes at most this many attachment nodes and items.
    static constexpr int kMaxReadNodes = 1000;
    static constexpr int kMaxReadItems = 200000;
    // Characters of a cleared text kept to show the next text with.
    static constexpr size_t kMaxSpareTexts = 512;
    // The font the program's texts are written in, by its Windows family name (fontconfig maps it).
    static constexpr const char* kDefaultFontName = "宋体";
    // The gaps between characters and between lines, as parts of the font size.
    static constexpr float kCharSpacingRatio = 0.1f;
    static constexpr float kLineSpacingRatio = 0.3f;

    CREATE_FUNC(CRichEditBase);
    CRichEditBase();
    ~CRichEditBase() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void scrollViewDidScroll(cocos2d::extension::CCScrollView* view) override;

    bool OnTap(const cocos2d::CCPoint& world) override;
    void OnLongPress() override { ShowContextMenu(); }
    virtual void ShowContextMenu() {}
    virtual void HideContextMenu() { CloseOverlay(); }
    virtual bool InitWithSize(const cocos2d::CCSize& size);
    virtual bool IsEmpty() const;
    virtual bool OpenItem(CRECIBase* item, cocos2d::CCPoint* point);
    virtual void Relayout(bool scrollToCaret);
    virtual void OnLayoutChanged() {}
    virtual int GetItemCount() const;
    virtual bool MoveCaretToPoint(const cocos2d::CCPoint& point);
    virtual bool SetCaret(int line, int index);
    virtual void HidePlaceHolder() {}
    virtual bool DeleteSelection();
    virtual bool ToggleStyle(int flags);
    virtual bool ApplyStyle(int flags, bool on, const cocos2d::ccColor3B* color);
    virtual bool ClearSelection();
    virtual bool SelectTo(int line, int index);
    virtual int GetStyleAtCaret(cocos2d::ccColor3B* color);
    virtual bool InsertItem(CRECIBase* item);
    virtual bool AddChar(const char* utf8Char, const char* fontName, float fontSize, float fontScale, bool bold,
                         bool italic, const cocos2d::ccColor3B* color);
    virtual bool InsertPictureFile(const char* path, const cocos2d::CCSize* fit, const cocos2d::CCSize* maxSize,
                                   int reduceMode);
    virtual bool InsertPicture(cocos2d::CCSprite* sprite);
    virtual bool InsertNode(CTaskNode* node);
    virtual bool DeleteBackward();
    virtual bool DeleteForward();
    virtual bool DeleteToStart();
    virtual bool DeleteToEnd();
    virtual bool InsertLineBreak();
    virtual bool Clear();
    virtual std::string GetPlainText();
    virtual std::string GetSelectedText();
    // The content as markup in a malloc'd buffer the caller frees. Null with *outLength 0 when there is
    // nothing to write, null with -1 when an item could not be written. With a folder, pictures go to files
    // named by their SHA-1 there (listed in files) instead of into the markup.
    virtual void* GetRichText(int* outLength, bool base64, const char* folder, std::vector<std::string>* files);
    // The same markup as a string, pictures inline; empty when there is nothing or it could not be written.
    std::string GetRichTextString(bool base64);

    // Appends the items of markup at the caret. False when anything was skipped or the markup was cut or
    // broken (what was read stays); the editor is laid out either way.
    bool ParseRichText(const char* data, int length, int reserved = 0);
    // Adds the characters of the text in one style; a line feed breaks the line, other control bytes and
    // bytes that begin no character are dropped.
    bool AppendStyledText(const char* text, int length, const char* fontName, float fontSize, float fontScale,
                          bool bold, bool italic, const cocos2d::ccColor3B* color);

    void SetTouchLayer(CTouchLayerColor* layer);
    CTouchLayerColor* GetTouchLayer() const { return m_pTouchLayer; }
    void SetCursorColor(cocos2d::ccColor3B color);
    void UpdateSpacing();
    void SetCentred(bool centred, bool selectionFirst);
    void SetBold(bool bold);
    void SetTextColorAll(cocos2d::ccColor3B color);
    // Recolours the characters whose bytes of the plain text begin in [start, start + length).
    void SetTextColorOfRange(size_t start, size_t length, cocos2d::ccColor3B color);
    // The colour of the text there is, of text typed from now on and of text set later.
    void SetTextColor(cocos2d::ccColor3B color);
    void SetCurrentLink(const char* url);
    bool GetCaretLineCentred();
    CRECIBase* GetItemAtCaret() const;
    bool IsBlank() const;
    bool MoveCaretLeft();
    bool MoveCaretRight();
    bool MoveCaretUp();
    bool MoveCaretDown();
    bool MoveCaretToLineStart();
    bool MoveCaretToLineEnd();
    bool MoveCaretToEnd();
    bool MoveCaretToStart() { return SetCaret(0, 0); }

    int GetCaretLine() const { return m_caretLine; }
    int GetCaretIndex() const { return m_caretIndex; }
    int GetLineCount() const { return static_cast<int>(m_lines->count()); }
    // The height the lines take at the last layout, however tall the view.
    float GetTextHeight() const { return m_textHeight; }
    // Shows the first line without moving the caret.
    void ScrollToStart();
    CRichEditLine* GetLine(int line) const;
    bool HasSelection() const;
    // In content coordinates (origin bottom-left of the content).
    const cocos2d::CCPoint& GetCaretPosition() const { return m_caretPosition; }
    const cocos2d::CCSize& GetCaretSize() const { return m_caretSize; }
    CCCursor* GetCursor() const { return m_pCursor; }
    int GetLayoutCount() const { return m_nLayouts; }
    cocos2d::CCArray* GetLineLayers() const { return m_lineLayers; }
    // Received content (the default) may not name files of this computer; the user's own may.
    void SetOwnContent(bool own) { m_bOwnContent = own; }
    // A letter or digit of an alphabetic script, told by its bytes: words of these break as a whole.
    static bool IsWordChar(const char* utf8Char, size_t length);
    // Whether the character is one that must not begin a visual line.
    static bool IsMarkSymbol(const std::string& utf8Char);
    // Reads the mark symbols from the text table when they are not read yet.
    static void LoadMarkSymbols();
    // Characters the editor never takes (invisible joiners and selectors).
    static bool IsRefusedChar(const char* utf8Char);

    bool editable = true;
    float defaultFontSize;
    float charSpacingRatio = kCharSpacingRatio;
    float lineSpacingRatio = kLineSpacingRatio;
    float paragraphSpacingFactor = 1.0f;
    bool fixedSpacing = false;
    float charSpacing = 0;
    float lineSpacing = 0;
    bool centreVertically = false;
    bool centreHorizontally = false;
    bool inputBold = false;
    bool inputItalic = false;
    cocos2d::ccColor3B inputColor{0, 0, 0};
    int maxLines = kDefaultMaxLines;
    int maxItemsPerLine = kDefaultMaxItemsPerLine;
    int maxItems = 0;
    bool passwordMode = false;
    bool wrap = true;
    bool autoLayout = true;
    bool newLinesCentred = false;
    bool fixedFontSize = false;
    bool trimTrailingSpaces = true;
    bool autoIndent = false;
    cocos2d::ccColor3B cursorColor{33, 33, 33};
    bool layoutDone = true;
    std::string fontName;
    float fontSize;
    cocos2d::ccColor3B textColor{0, 0, 0};
    cocos2d::ccColor3B linkCardTitleColor{32, 32, 32};
    cocos2d::ccColor3B linkCardBackColor{236, 236, 236};
    bool squeezePunctuation = true;
    float italicOverlap = 0.33f;
    cocos2d::ccColor3B linkColor{0, 0, 255};

protected:
    // The caret's line, appended when the caret stands after the last line.
    CRichEditLine* CaretLine();
    void FireChanged();
    // While held, changes are not reported one by one: the holder reports them once, laid out.
    void HoldChanged(bool hold) { m_bHoldChanged = hold; }
    // Takes an item off the display and out of the touch layer; the caller drops it.
    void RetireItem(CRECIBase* item);
    void UpdateCursor();
    float DesignScale() const { return m_designScale; }
    float HorizontalDesignScale() const { return m_designScaleX; }

    cocos2d::CCArray* m_lines;
    cocos2d::CCString* m_pCurrentLink = nullptr;

private:
    struct Place {
        int line;
        int index;
    };
    // The selected span [first, last) in caret places; false without a selection.
    bool SelectionSpan(Place* first, Place* last) const;
    // Each line holding selected items, with those items in order.
    void ForEachSelectedLine(
        const std::function<void(CRichEditLine*, const std::vector<CRECIBase*>&)>& visit) const;
    // Bold, italic and centred when every selected item and line has it.
    int SelectionStyle() const;
    void UpdateVisibleItems();
    void RegisterItem(CRECIBase* item);
    void UnregisterNode(cocos2d::CCNode* node, bool* registered);
    void DropLineLayers();
    void OnItemTouched(cocos2d::CCNode* node, int phase);
    void ScrollToCaret();
    void TrimTrailingSpaces();
    bool JoinWithNext(int line);
    // Up and down: the caret's visual line and the line it is on.
    int CaretVisualLine() const;
    bool MoveCaretToVisualLine(int target, int searchLine);
    // Markup reading, one segment's items at a time.
    struct ReadState;
    bool ReadSegment(ReadState& state, const char* data, int length, size_t* pos);
    bool ReadPicture(ReadState& state, const char* payload);
    bool ReadAttachment(ReadState& state);
    CRECIText* TakeSpareText(const char* utf8Char, const std::string& font, float size, float scale,
                             bool bold, bool italic, cocos2d::ccColor3B color);
    void KeepSpareText(CRECIBase* item);

    cocos2d::CCArray* m_lineLayers;
    int m_caretLine = 0;
    int m_caretIndex = 0;
    Place m_anchor{0, 0};
    // False while no item can be selected: typing need not look for a selection to replace.
    bool m_bMaySelect = false;
    cocos2d::CCPoint m_caretPosition;
    cocos2d::CCSize m_caretSize;
    int m_caretVisualLine = 0;
    CCCursor* m_pCursor = nullptr;
    CTouchLayerColor* m_pTouchLayer = nullptr;
    float m_designScale = 1;
    float m_designScaleX = 1;
    float m_textHeight = 0;
    bool m_bHoldChanged = false;
    int m_nLayouts = 0;
    bool m_bOwnContent = false;
    // Items and line breaks ever added: bounds what one markup read may add.
    int64_t m_nInserted = 0;
    std::vector<CRECIText*> m_spareTexts;
};
