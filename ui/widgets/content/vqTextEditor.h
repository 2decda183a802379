#pragma once

#include "engine/core/CCIMEDelegate.h"
#include "engine/core/CCLayer.h"
#include "runtime/CVQEvent.h"
#include "ui/widgets/content/vqColouredText.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCLabelTTF;
}
class vqEditAttachment;

// The text editor inside an edit control: typed, composed and deleted UTF-8 text in one size and colour
// (byte ranges that the owner marks keep colours of their own), kept with the inline markup of a content
// item. Attachment segments read from markup are kept as they
// stand and written back in place, so a content whose pictures this editor cannot show loses nothing.
//
// It reports through `event` (id, data1, data2): 101 content changed (data2 the editor), 102 Tab,
// 103 Enter in a one-line editor, 104 keyboard taken, 105 keyboard let go.
class vqTextEditor : public cocos2d::CCLayer, public cocos2d::CCIMEDelegate {
public:
    // Typed text keeps only ASCII letters, only digits, or both with both flags; everything else typed goes,
    // the keys included.
    static constexpr int kStyleLetters = 0x02;
    static constexpr int kStyleDigits = 0x04;
    static constexpr int kStylePassword = 0x10;
    static constexpr int kStyleMultiLine = 0x20;
    static constexpr int kDefaultMaxLines = 1048576;
    static constexpr int kDefaultTouchPriority = -128;
    enum Event {
        kEventChanged = 101,
        kEventTab = 102,
        kEventEnter = 103,
        kEventFocus = 104,
        kEventBlur = 105,
    };

    CREATE_FUNC(vqTextEditor);
    ~vqTextEditor() override;
    bool init() override;
    bool InitWithStyle(const cocos2d::CCSize& viewSize, int styleFlags);
    void SetStyleFlags(int styleFlags) { m_styleFlags = styleFlags; }
    int GetStyleFlags() const { return m_styleFlags; }

    void onExit() override;

    // Replaces the content as if the text were typed: the limits apply. Null or "" empties it.
    void SetText(const char* text);
    void SetPlaceHolder(const char* text, const cocos2d::ccColor3B& color);
    // The text runs, without the attachments.
    std::string GetPlainText() const;
    // The content as inline markup; "" when empty.
    std::string GetRichText() const;
    // Appends the content of markup; false (keeping what was read before the fault) on malformed markup.
    bool ParseRichText(const char* data, int length);
    bool IsEmpty() const { return m_items.empty(); }
    void ClearText();
    // As the keyboard would: text at the caret, and the key that deletes the character before it.
    void TypeText(const std::string& text) { insertText(text.data(), static_cast<int>(text.size())); }
    void DeleteBackward() { deleteBackward(); }
    // Adds an inserted object at the end: its node shows below the text, its segment is saved in place.
    void InsertAttachment(vqEditAttachment* node);
    // Characters of text plus one per attachment.
    int GetCharCount() const;
    int GetLineCount() const;

    // 0 lifts the limit.
    void SetMaxLength(int count) { m_maxLength = count; }
    int GetMaxLength() const { return m_maxLength; }
    void SetMaxCharCount(int count) { m_maxCharCount = count; }
    int GetMaxCharCount() const { return m_maxCharCount; }
    void SetMaxLines(int count) { m_maxLines = count > 0 ? count : kDefaultMaxLines; }
    int GetMaxLines() const { return m_maxLines; }

    void SetFontSize(float size);
    float GetFontSize() const { return m_fontSize; }
    void SetTextColor(const cocos2d::ccColor3B& color);
    const cocos2d::ccColor3B& GetTextColor() const { return m_textColor; }
    // Ranges of the plain text drawn in their own colour, until the next SetText or ClearText. Typing goes
    // on at the end, so the ranges stay where they were; text deleted from them leaves them shorter.
    void SetColouredRuns(std::vector<vqColouredRun> runs);
    const std::vector<vqColouredRun>& GetColouredRuns() const { return m_runs; }
    // The labels of the coloured text while ranges are shown; null otherwise.
    cocos2d::CCNode* GetColouredText() const { return m_pColoured; }

    // The visible box; the text wraps at its width and may be taller.
    void SetViewSize(const cocos2d::CCSize& size);
    const cocos2d::CCSize& GetViewSize() const { return m_viewSize; }
    // The height the text needs: at least one line.
    float GetContentHeight() const;
    // Shows the start of the text instead of its end.
    void ScrollToStart();
    void Relayout();

    void SetEditable(bool editable) { m_bEditable = editable; }
    bool IsEditable() const { return m_bEditable; }
    // Whether taps reach the editor; without, it cannot take the keyboard.
    void SetInputEnabled(bool enabled);
    bool IsInputEnabled() const { return m_bInputEnabled; }
    bool HasFocus() const { return m_bAttached; }
    // What is drawn: the text, stars for a password, the placeholder while empty.
    std::string GetShownText() const;
    cocos2d::CCLabelTTF* GetLabel() const { return m_pLabel; }

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    CVQEvent event;

protected:
    bool canAttachWithIME() override { return m_bEditable && m_bInputEnabled; }
    bool canDetachWithIME() override { return true; }
    void didAttachWithIME() override;
    void didDetachWithIME() override;
    void insertText(const char* text, int length) override;
    void setCompositionText(const char* text, int length) override;
    void deleteBackward() override;
    const char* getContentText() override;

private:
    // A run of text or an attachment segment kept as written.
    struct Item {
        bool isText;
        std::string bytes;
        cocos2d::CCNode* node = nullptr;  // a child: the shown form of an inserted object
    };

    // Typed Tab and Enter (in a one-line editor) are keys that report 102 and 103; in a text set from outside
    // they are characters of the text.
    enum class Input { Typed, Set };
    // Takes the characters until one does not fit; answers whether anything changed.
    bool InsertCharacters(const std::string& text, Input input);
    // The typed characters that the letter and digit flags let through; all of it without them.
    std::string FilterTyped(const std::string& text) const;
    void AppendText(const std::string& text);
    // The fewest characters that maxLength and maxCharCount allow; 0 for no limit.
    int CharacterLimit() const;
    bool ContainsTouch(cocos2d::CCTouch* touch) const;
    void ContentChanged();
    // Drops the items and the nodes of the inserted objects.
    void RemoveItems();
    float AttachmentsHeight() const;
    void ShowColouredRuns(const std::string& shown, bool showable);

    std::vector<Item> m_items;
    std::string m_composition;
    std::string m_placeholder;
    cocos2d::ccColor3B m_placeholderColor{166, 166, 166};
    cocos2d::ccColor3B m_textColor{33, 33, 33};
    float m_fontSize = 35;
    int m_styleFlags = 0;
    int m_maxLength = 0;
    int m_maxCharCount = 0;
    int m_maxLines = kDefaultMaxLines;
    cocos2d::CCSize m_viewSize;
    bool m_bShowStart = true;
    bool m_bEditable = true;
    bool m_bInputEnabled = true;
    bool m_bAttached = false;
    std::string m_contentText;
    cocos2d::CCLabelTTF* m_pLabel = nullptr;
    std::vector<vqColouredRun> m_runs;
    cocos2d::CCNode* m_pColoured = nullptr;  // a child in the label's place while runs are shown
};
