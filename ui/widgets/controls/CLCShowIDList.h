#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <string>
#include <unordered_map>
#include <vector>

class CLCText;

// Users or groups by their display names, separated by commas, each name a label a tap reports. Names
// the client does not know yet are fetched and replace their labels in place as they arrive. The names
// lie on one line that sizes the control, or wrap within its width.
//
// The content comes from the ids and the name answers, not from Build; owners set the size before the
// ids, since every size change asks for the names again.
class CLCShowIDList : public CLCBase {
public:
    static constexpr int kTypeCode = 25;
    // After a layout, to a control with a parent: (this, null).
    static constexpr int kEventLaidOut = 1001;
    // A tapped name: (id, isGroup). Unhandled, the person's or group's page opens.
    static constexpr int kEventNameTapped = 1002;

    CREATE_FUNC(CLCShowIDList);
    CLCShowIDList();
    ~CLCShowIDList() override;

    // An empty list clears the control and keeps isGroup.
    bool SetIDList(const std::vector<int>& ids, bool isGroup);
    // The text between two names; shown names are laid out again with it.
    void SetJoinText(const std::string& text);
    // Drops every label and asks for the names again.
    bool Refresh();
    // Every style field back to its default, the gaps 0.
    virtual bool InitWithSize(const cocos2d::CCSize& size, const cocos2d::CCPoint& position,
                              const cocos2d::ccColor3B& color);
    // The look of a text control of a layout: its box, colours, font and alignment.
    virtual bool CopyStyleFrom(const CLCText* text);
    // The widget's box and background; the names come later from SetIDList.
    bool InitFromWidget(cocos2d::ui::Widget* widget, const cocos2d::CCPoint& offset) override;
    bool CopyFrom(const CLCBase* src) override;
    void setContentSize(const cocos2d::CCSize& size) override;
    void visit() override;

    void OnNameTouch(cocos2d::CCNode* node, int phase);
    // -1 names are on their way, 0 all known, an id its name arrived (laid out at the next frame while the
    // list is on screen).
    void OnNamesArrived(int value);
    void LayOutArrivedNames(float dt);

    const std::vector<int>& GetIDs() const { return ids; }
    // The name and separator labels in display order, the "..." of a cut list and the suffix's labels.
    const std::vector<cocos2d::CCLabelTTF*>& GetLabels() const { return labels; }
    cocos2d::CCLabelTTF* GetEllipsisLabel() const { return ellipsisLabel; }
    const std::vector<cocos2d::CCLabelTTF*>& GetSuffixLabels() const { return extraLabels; }

    bool isGroup = false;
    bool autoWidth = true;
    bool wrapLines = true;
    bool fixedHeight = false;
    int hAlign = 0;  // 0 left, 1 centre, 2 right
    int vAlign = 0;  // 0 top, 1 centre, 2 bottom
    cocos2d::ccColor3B separatorColor = {0, 0, 0};
    std::string separatorText = ",";
    bool suffixVisibleFlags[2] = {false, true};
    cocos2d::ccColor3B suffixColor = {0, 0, 0};
    std::string suffixText;
    float spacing = 0;
    float lineSpacing = 20;
    float fontSize = 35;
    std::string fontName = kControlFont;
    cocos2d::ccColor3B nameColor = {33, 33, 33};

private:
    void ResetStyle();
    bool SingleLineMode() const { return autoWidth || !wrapLines; }
    cocos2d::CCLabelTTF* MakeLabel(const std::string& text, const cocos2d::ccColor3B& color);
    cocos2d::CCLabelTTF* MakeNameLabel(int id);
    void RemoveLabel(cocos2d::CCLabelTTF* label);
    void RemoveSuffixAndEllipsis();
    void ReplaceNameLabels(int id);
    void MakeAllLabels();
    void LayOut();
    float LineY(float height, float lineHeight) const;
    // Places labels left to right from x on y; answers the x after the last one.
    float PlaceInRow(float x, float y);
    void LayOutOneLine(float lineHeight);
    void LayOutWrapping(float lineHeight);
    void LayOutLines(float lineHeight);
    // The suffix after the names at (x, y) of the top-down layout; answers the y of its last line.
    float PlaceSuffixWrapped(float x, float y, float lineHeight, bool moreLines,
                             std::vector<cocos2d::CCPoint>* positions);
    void Finish(const cocos2d::CCSize& size);
    // A long list draws only the labels within the window, so a frame costs what can show.
    void HideLabelsOutsideWindow();

    std::vector<int> ids;
    std::vector<cocos2d::CCLabelTTF*> labels;
    // The name labels of each id (an id may be listed more than once).
    std::unordered_map<int, std::vector<cocos2d::CCLabelTTF*>> labelsById;
    cocos2d::CCLabelTTF* ellipsisLabel = nullptr;
    std::vector<cocos2d::CCLabelTTF*> extraLabels;
    bool layoutPending = false;
    // Names arriving frame after frame: the arrivals since the last layout, whether one came since the
    // last frame's look, and whether they stream (the first of a stream is laid out at once).
    size_t arrivalsSinceLayout = 0;
    bool arrivedSinceLook = false;
    bool streaming = false;
    // Whether the last layout showed each label (a cut list hides the rest).
    std::vector<bool> laidOutShown;
    // The window in the control's space when the labels were last sorted out; none after a layout.
    cocos2d::CCRect windowSeen;
    bool windowSeenValid = false;
};
