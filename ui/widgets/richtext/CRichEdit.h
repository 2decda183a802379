#pragma once

#include "engine/core/CCIMEDelegate.h"
#include "engine/core/ui/Widget.h"
#include "ui/widgets/richtext/CRichEditBase.h"

#include <cstdint>
#include <string>

class CCLayerRound;

// The editable rich-text control of message boxes, note and search fields and the content editors:
// typing and input-method composition with the editing keys, character filters and password display,
// a placeholder while empty, copy, cut and paste, a long-press menu and the picture viewer. One editor
// of the program holds the keyboard at a time.
//
// Events besides 101: 102 Tab, 103 Enter in a one-line editor, 104 attached, 105 detached, 106 a pasted
// web address (p1 the text), 107 a pasted picture text "copyimage:..." (p1 the text), 109 the bold key,
// 110 Ctrl+Tab, 111 the layout changed. A handler answering true for 106, 107, 109 or 110 takes it over.
class CRichEdit : public CRichEditBase, public cocos2d::CCIMEDelegate {
public:
    enum Event {
        kEventTab = 102,
        kEventEnter = 103,
        kEventAttached = 104,
        kEventDetached = 105,
        kEventPasteLink = 106,
        kEventPasteImage = 107,
        kEventBold = 109,
        kEventCtrlTab = 110,
        kEventLayout = 111,
    };
    enum InputFlag {
        kInputLetters = 0x02,
        kInputDigits = 0x04,
        // With the letter or digit filter on, characters of more than one byte still pass it.
        kInputWideChars = 0x08,
        kInputPassword = 0x10,
        kInputMultiLine = 0x20,
        kInputCentreVertically = 0x40,
        kInputCentreHorizontally = 0x80,
    };
    // A paste inserts at most this many characters.
    static constexpr int kPasteCharLimit = 20001;
    static constexpr int64_t kViewerGuardMs = 1000;

    CREATE_FUNC(CRichEdit);
    CRichEdit();
    ~CRichEdit() override;

    virtual bool InitWithStyle(const cocos2d::CCSize& size, int flags);
    // The text as it stands, line breaks and tabs included, within the limits; an empty text shows the
    // placeholder.
    void SetText(const char* text);
    void SetTextStd(const std::string& text) { SetText(text.c_str()); }
    void InsertText(const char* text);
    // The size of text set or typed from now on and of an empty line; the spacings follow unless fixed.
    void SetFontSize(float size);
    void SetPlaceHolder(const char* text, cocos2d::ccColor3B color);
    void ShowPlaceHolder();
    void SetInputFontName(const char* name) { inputFontName = name ? name : ""; }
    const char* GetInputFontName() const { return inputFontName.c_str(); }
    bool IsPlaceHolderShown() const { return placeHolderShown; }
    // Whether inserting the text adds exactly its characters, each drawn as a label of its own: no emote,
    // no line break, tab or other control byte, no editing key, no broken or refused character.
    static bool TakesAsPlainText(const std::string& text);
    // Lets the editor that holds the keyboard go; true when there is none.
    static bool DetachActiveEdit();
    static CRichEdit* GetActiveEdit();
    bool ShowImageViewer(CRECIBase* item);
    cocos2d::CCNode* GetContextMenu() const;

    bool IsEmpty() const override;
    std::string GetPlainText() override;
    void* GetRichText(int* outLength, bool base64, const char* folder, std::vector<std::string>* files) override;
    int GetStyleAtCaret(cocos2d::ccColor3B* color) override;
    bool MoveCaretToPoint(const cocos2d::CCPoint& point) override;
    int GetItemCount() const override;
    void HidePlaceHolder() override;
    bool OnTap(const cocos2d::CCPoint& world) override;
    void OnTouchOutside() override;
    bool OpenItem(CRECIBase* item, cocos2d::CCPoint* point) override;
    void OnLayoutChanged() override;
    void OnLongPress() override;
    void ShowContextMenu() override;
    void HideContextMenu() override;
    bool OnEvent(int id, void* p1, void* p2) override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onExit() override;

    bool attachWithIME() override;
    bool detachWithIME() override;

    void OnMenuCopy(cocos2d::CCObject* sender, int type);
    void OnMenuClear(cocos2d::CCObject* sender, int type);
    void OnMenuPaste(cocos2d::CCObject* sender, int type);
    void OnMenuView(cocos2d::CCObject* sender, int type);
    void OnMenuSave(cocos2d::CCObject* sender, int type);

    int inputFlags = 0;
    // The input option its edit control was given (1 for the contacts' search and pop-up boxes).
    int inputOption = 0;
    std::string inputFontName;
    float inputFontSize;
    float inputFontScale = 1;
    bool detachOnEnter = false;
    bool detachOnTouchOutside = true;
    std::string placeHolderText;
    cocos2d::ccColor3B placeHolderColor{166, 166, 166};
    float keyboardGap = 0;
    bool contextMenuEnabled = true;

protected:
    bool canAttachWithIME() override { return true; }
    bool canDetachWithIME() override { return true; }
    void didAttachWithIME() override;
    void didDetachWithIME() override;
    void insertText(const char* text, int length) override;
    void setCompositionText(const char* text, int length) override;
    void deleteBackward() override { DeleteBackward(); }
    const char* getContentText() override { return nullptr; }

private:
    // The text being composed in an input method and the input style it replaced.
    struct Composition {
        bool active = false;
        int startIndex = -1;
        bool busy = false;
        bool bold = false;
        bool italic = false;
        cocos2d::ccColor3B color{0, 0, 0};
        bool centred = false;
    };

    bool IsMultiLine() const { return (inputFlags & kInputMultiLine) != 0; }
    // Typed text goes through the filters and its keys act; a text set from outside keeps every character,
    // its line breaks and tabs too (limits still apply).
    enum class Source { Typed, Set };
    void InsertTyped(const char* text, int length, Source source = Source::Typed);
    // One editing key (the code after a 0x04 byte), with the Ctrl and Shift keys as held now.
    void EditKey(int code);
    // The whole text selected, the caret at its end.
    void SelectAll();
    void MoveWithSelection(bool (CRichEditBase::*move)(), bool shift);
    void RemoveComposed();
    void EndComposition();
    void Copy();
    void Paste();
    void DetachLater(float dt);

    bool placeHolderShown = false;
    int savedImeOpen = -1;
    Composition m_composition;
    CCLayerRound* m_pMenu = nullptr;
    // Where the context menu was asked for, in world space.
    cocos2d::CCPoint m_menuPoint;
    int64_t m_lastViewerMs = -kViewerGuardMs - 1;
};
