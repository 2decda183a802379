#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <string>

class CFrameRichEdit;
class vqInsertTargetScene;
class CRichEdit;

// What a screen stores under "<widget>_Widget_EditParam" before loading its layout to style a named text
// field: flags (0 keeps 65), the editor option, the text and frame colours.
struct CLCEditParam {
    int flags = 0;
    bool editorOption = false;
    cocos2d::ccColor3B textColor{0, 0, 0};
    cocos2d::ccColor3B frameColor{255, 255, 255};
};

// The text-entry control: a framed editor made from a layout's text field or from a content item of
// type 10. Screens read what was typed with GetText (plain) or GetContent (markup). The strings outlive
// the editor: a control that scrolls out of its list keeps what was typed and shows it at the next build.
class CLCEdit : public CLCBase {
public:
    static constexpr int kTypeCode = 10;
    static constexpr int kDefaultFlags = 65;
    static constexpr int kFlagPassword = 0x10;
    // Input modes that limit what the edit takes: ASCII letters, or the digits of phone numbers.
    static constexpr int kInputLetters = 0x02;
    static constexpr int kInputPhoneNumber = 0x04;
    // With kInputLetters or kInputPhoneNumber, characters of more than one byte pass the filter too.
    static constexpr int kInputWideChars = 0x08;
    static constexpr int kWidgetTouchPriority = -200;
    static constexpr int kMaxLinesOfGrowth = 8;
    // Bits of menuFlags that are not insert entries: the colour and the font-size choice.
    static constexpr int kMenuColor = 0x80;
    static constexpr int kMenuFontSize = 0x100;
    // The screen's pick mode while the insert menu is open.
    static constexpr int kInsertPickMode = 9;
    enum EditorEvent {
        kEventChanged = 101,
        kEventFocus = 104,
        kEventBlur = 105,
        kEventPasteAddress = 106,
        kEventPastePicture = 107,
        kEventFetchAddress = 108,
    };

    CREATE_FUNC(CLCEdit);
    CLCEdit();

    bool InitFromJson(vqJson* item, float width) override;
    bool SaveToJson(vqJson* json, const char* key) override;
    bool InitFromWidget(cocos2d::ui::Widget* widget, const cocos2d::CCPoint& offset) override;
    bool CopyFrom(const CLCBase* src) override;
    bool BuildContent() override;
    bool KeepsContentBesideTagPicture() const override { return true; }
    bool OnContentBuilt() override;
    void Clear() override;
    void ResetBeforeInit() override;
    bool IsEmpty() override;
    // Adds the files of the "dlimage", "dlvoice" and "dldoc" segments, in that order; false at the first
    // kind that fails. True for an empty edit.
    bool AddUploadFiles(cocos2d::CCObject* batch) override;
    // The insert menu: the entries of menuFlags and of the control's permissions, then "@cancel".
    void OnDefaultClick() override;

    // Inserted objects go in at the editor's caret; nothing without an editor or for a name the markup
    // cannot carry.
    void InsertImage(const char* path, int width, int height) override;
    void InsertVoice(float seconds, const char* path) override;
    void InsertWebLink(const char* picture, int width, int height, const char* text1, const char* text2) override;
    void InsertDocument(const char* path, const char* name) override;

    virtual void InitWithContent(const char* markup, float width);
    // As SaveToJson, with the plain text under "text".
    virtual bool SaveTextToJson(vqJson* json, const char* key);
    virtual int GetCharCount();
    // Opens the colour and font-size box on a completed tap; OK gives the text typed from then on the choice.
    virtual void OnStyleMenu(cocos2d::CCNode* node, int phase);

    const char* GetText();
    const char* GetContent();
    // "@key" shows the "RscStrings" text; null empties the edit.
    void SetText(const char* value);
    // Shown as it stands, even when it begins with "@".
    void SetPlainText(const std::string& value);
    void SetContent(const char* markup);
    void SetEditSize(const cocos2d::CCSize& editSize);
    // "@key" is looked up in "RscStrings"; null gives "".
    void SetHint(const char* value);
    void SetMaxLength(int count);
    // Replaces the letter and digit filter of editFlags with the mode's (kInputLetters, kInputPhoneNumber),
    // for the editor now and at every build.
    void SetInputMode(int mode);
    // Stores the input option and hands it to the editor, now and at every build.
    void SetInputOption(int option);
    // The most characters the whole edit takes; 0 lifts the limit.
    void SetMaxTextCount(int count);
    void SetTouchPriority(int priority);
    // Also recolours the text already typed; an unbuilt edit keeps its content and shows it in the new
    // colour at the next build.
    void SetTextColor(const cocos2d::ccColor3B& color);
    // Gives the editor the keyboard.
    void Focus();
    // The editor's reports, passed on to the screen as this control's events.
    bool OnEditorEvent(int id, void* data1, void* data2);
    // The one-entry copy menu of a read-only edit at that point; false for an editable one.
    bool ShowCopyMenu(const cocos2d::CCPoint& at);
    bool OnCopyMenu(int id, void* p1, void* p2, void* userData);

    CFrameRichEdit* GetFrame() const { return frame; }
    CRichEdit* GetEditor() const { return editor; }

    std::string placeholder;
    std::string content;
    std::string text;
    bool pendingText = false;
    float frameMargin = 16;
    int editFlags = kDefaultFlags;
    bool editorOption = true;
    float fontSize = 35;
    cocos2d::ccColor3B textColor{33, 33, 33};
    cocos2d::ccColor3B frameColor{255, 255, 255};
    // The frame's outline, taken at the next build.
    cocos2d::ccColor3B frameBorderColor{211, 211, 211};
    float height = 100;
    float minHeight = 0;
    float maxHeight = 0;
    bool squareFrame = false;
    bool fixedLineFont = false;
    bool inputEnabled = true;
    bool editorOption2 = true;
    bool startWithBlank = false;
    int maxLength = 0;
    int maxLines = 0;
    int maxTextCount = 0;
    int inputOption = 0;
    int touchPriority = 0;
    int menuFlags = 0x7FFFFE7F;
    float baseFontSize = 50;
    float spacingRatio1 = 0.1f;
    float spacingRatio2 = 0.3f;
    bool absoluteSpacing = false;
    float spacing1 = 0;
    float spacing2 = 0;
    float spacingFactor = 1.0f;
    int topBarHeight = 0;
    cocos2d::ccColor3B topBarColor{0, 0, 0};

private:
    bool OnEditorEventHandler(int id, void* data1, void* data2, void* userData);
    bool OnStyleBoxEvent(int id, void* p1, void* p2, void* userData);
    void OnInsertMenu(cocos2d::CCObject* sender, int type);
    // A long press on a read-only edit opens the copy menu.
    void OnReadOnlyTouch(cocos2d::CCNode* node, int phase);
    vqInsertTargetScene* GetInsertScene();
    // A frame and editor for the control's current fields; false when none can be made.
    bool MakeFrame(const cocos2d::CCSize& frameSize);
    // The editor settings every way of making it shares: size, colours, placeholder and text.
    void SetUpEditor();
    // The font size, the base size under the spacings and the spacing fields, handed to the editor.
    void ApplyFontAndSpacing(float baseSize);
    void InsertSegment(const std::string& segment);
    // Input on: the editor takes taps and the keyboard, reporting to this control.
    void EnableInput();
    // Reads content into the editor, the caret after it and its start in view.
    void LoadContent();
    void FillEditor();
    bool SaveWithKey(vqJson* json, const char* key, const char* textKey);
    // Grows or shrinks the editor between minHeight and maxHeight to fit its text.
    void FitHeight();
    float FittedHeight() const;

    CFrameRichEdit* frame = nullptr;
    CRichEdit* editor = nullptr;
};
