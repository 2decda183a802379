#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <cstdint>
#include <deque>
#include <string>

// One piece of text on a screen: made from a "Label" widget, from a content item of type 1 or in code.
// In fixed-size mode the control keeps its size (growing only to fit) and aligns the label inside it; in
// auto-size mode it takes the label's size and keeps its aligned edge where it was, or, across, for a label
// widget laid out without a size, the point its anchor names.
class CLCText : public CLCBase {
public:
    static constexpr int kTypeCode = 1;
    enum Event { kEventPairTapped = 2001, kEventLinkTapped = 2002 };

    CREATE_FUNC(CLCText);
    CLCText();

    // A list row of a text at the font size in its colour, heavy, bold when asked, with the caption beside it
    // in grey (no line between): built and appended to the list; null, and nothing appended, for no text.
    static CLCText* AddCaptionedText(cocos2d::CCArray* list, const char* caption, float fontSize,
                                     const char* text, const cocos2d::ccColor3B& textColor, bool bold);
    ~CLCText() override;

    void onEnter() override;

    bool InitFromJson(vqJson* item, float width) override;
    bool InitFromWidget(cocos2d::ui::Widget* widget, const cocos2d::CCPoint& offset) override;
    bool CopyFrom(const CLCBase* src) override;
    bool BuildContent() override;
    void Clear() override;
    void ResetBeforeInit() override;
    bool IsEmpty() override { return text.empty(); }
    // "@key" texts are looked up in "RscStrings".
    virtual bool InitText(const char* value, float size, int hAlign, const cocos2d::ccColor3B& colour,
                          float width);

    // Shows the text as it is, "@" included, and leaves nickname mode.
    bool SetText(const char* value);
    // Shows the display name of a user or a group through the format ("%s" stands for the name).
    bool SetNickName(int id, bool isGroup, const char* format);
    // Reads the display name again, fetching it when missing or stale.
    void RefreshNickName();
    bool IsNickNameMode() const { return userId > 0 || groupId > 0; }
    // Looks "@key" up in "RscStrings"; shown at the next label or build.
    bool SetDynamicText(const char* value);
    // Shows the text with its nickname codes ("#(U12)") as the names known now, and again as missing names
    // arrive; no "@key" look-up.
    bool SetNameCodedText(const char* value);
    void SetTextColor(const cocos2d::ccColor3B& colour);
    void SetOverflowEllipsis(bool on, const char* suffix);
    // At most limit UTF-8 characters shown, then the suffix (below 0: no cut); applies at the next build of
    // the shown text.
    void SetEllipsisLimit(int limit, const char* suffix);
    const char* GetFontName() const { return fontName.c_str(); }
    // The height a text takes in this control's font across its width, on as many lines as it needs.
    float MeasureHeight(const char* value) const;
    // Shrinks the font by tenths, to about half at most, until the text takes one line of the width.
    void ShrinkToOneLine();
    // The text cut after maxChars characters with the overflow suffix (maxChars -1: never cut).
    std::string GetDisplayText() const;
    cocos2d::CCLabelTTF* CreateLabel();
    void LayoutLabel();
    cocos2d::CCLabelTTF* GetLabel() const { return m_pLabel; }
    void OnLinkTouch(cocos2d::CCNode* node, int phase);
    void OnPairValueTouch(cocos2d::CCNode* node, int phase);
    // Label/value pairs shown by the content build; "@key" texts are looked up in "RscStrings".
    void AddTextPair(const char* label, const char* value, bool tappable);
    bool SetPairValue(int index, const char* value);

    struct TextPair {
        std::string label;
        std::string value;
        bool tappable = false;
    };
    std::deque<TextPair> pairs;  // the values stay where they are while bound
    float pairGap = 0;
    int pairDirection = 2;  // non-zero: right to left from x = 0

    std::string text;
    // Nickname mode: a group id wins over a user id; the stamp is the user store's update time of the
    // shown user.
    int userId = 0;
    int groupId = 0;
    int64_t nameStamp = 0;
    std::string nameFormat = "%s";
    float fontSize = 35;
    std::string fontName = kControlFont;
    int hAlign = 1;  // 0 left, 1 centre, 2 right; 3 (content build) centre one line, else left
    int vAlign = 1;  // 0 top, 1 centre, 2 bottom
    cocos2d::ccColor3B textColor = {33, 33, 33};
    bool isLink = false;
    bool fixedSize = true;
    // Auto-size mode: the fraction of the width that stays put as the text changes; negative: the edge the
    // horizontal alignment names.
    float keptX = -1;
    float vMargin = 0;
    float hMargin = 0;
    bool multiLine = false;
    bool limitInRect = false;
    int maxChars = -1;
    std::string overflowSuffix = "..";
    bool bold = false;
    bool italic = false;
    int boldWeight = kControlFontWeight;

private:
    void ApplyWidgetParameters(const std::string& widgetName);
    // "_UserNickName" and "_groupName" widgets take their ids from the screen's widget parameters.
    void TakeNickNameIds(const std::string& widgetName);
    // The formatted display name of the shown id; queues a fetch into the label when it is missing or stale.
    std::string ReadNickName();
    // The shown text cut with the overflow suffix so that it fits the box (one line unless multi-line).
    std::string CutToFit(const std::string& shown, const cocos2d::CCSize& box) const;
    // The fractions of the width and height that stay put in auto-size mode.
    cocos2d::CCPoint KeptFractions() const;
    // Places the pairs on the row y = 0 of the layer; answers the tallest value's height.
    float AddPairs(cocos2d::CCNode* layer);

    cocos2d::CCLabelTTF* m_pLabel = nullptr;  // a child while shown
};

// Sets the text of the text control of that name under parent; false for a null parent or no such control.
bool SetChildText(CLCBase* parent, const char* name, const std::string& text);
