#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"
#include "runtime/CVQEvent.h"
#include "ui/widgets/base/CLCContentOrigin.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CLCBase;
class CLCCheckButton;
class CLCLayout;
class CLCListView;
class CLCText;
class CMultiContentEdit;
class vqJson;
class vqTopicAnswerEditor;
class vqTopicSavedMembers;
class vqTopicView;

// One question of a homework or an online exercise, shared by the authoring screens and by answering and
// checking: its text and media, the kind's correct answer, the explanation, the statistics of a checked
// homework, the student's answer and the result. It loads from and saves to the server's question JSON,
// keeps the editors' draft, registers its media for upload and shows itself in display modes 0 to 10.
//
// Events through `event` (id, the object): 1000 tapped in the editor's list (mode 0), 1001 delete icon,
// 1002 tapped while touchable, 1003 report icon.
class vqTopicObject : public cocos2d::CCObject {
public:
    enum ItemType { kNotice = 1, kSubject = 2, kTruefalse = 3, kSingleChoice = 4, kMultiChoice = 5, kFill = 6 };
    enum Which { kQuestion = 10, kExplanation = 11 };
    enum Mode {
        kModeEditList = 0,
        kModeAnswer = 1,
        kModeChecked = 2,
        kModeAnswerLine = 3,
        kModeFull = 4,
        kModeNoExplanation = 5,
        kModeAnswerLineToo = 6,
        kModePreview = 7,
        kModeStatistics = 8,
        kModeCompact = 9,
        kModeQuestionOnly = 10,
    };
    enum Event { kEventEdit = 1000, kEventDelete = 1001, kEventTapped = 1002, kEventReport = 1003 };
    enum AnswerState { kNotAnswered = 0, kAnswered = 1, kAskedByScreen = 2 };
    // Layout orders and tags of a view's parts.
    enum Part {
        kInnerArea = 1000,
        kTitleRow = 2000,
        kQuestionContent = 3000,
        kAnswerRow = 4000,
        kAnswerLine = 5000,
        kExplanationTitle = 6000,
        kExplanationContent = 6001,
        kStatisticsLine = 7000,
    };
    // Tags of the title row's pictures.
    enum TitlePicture { kResultMark = 2001, kDeleteIcon = 2002, kReportIcon = 2003 };

    // A new autoreleased object of the kind's class for item types 1 to 6; null for any other.
    static vqTopicObject* Create(int itemType);
    // Null for a null item; the object is returned even when loading fails.
    static vqTopicObject* CreateFromJson(vqJson* item);
    // Checks one question of a teaching resource and writes the fields of a question JSON into out; false
    // for a question that cannot be imported.
    static bool ConvertResourceItem(vqJson* resourceItem, vqJson* out);
    // Removes the list item whose view carries the question; false only for a null view.
    static bool RemoveFromListView(vqTopicObject* question, CLCListView* view);

    vqTopicObject();
    ~vqTopicObject() override;
    vqTopicObject(const vqTopicObject&) = delete;
    vqTopicObject& operator=(const vqTopicObject&) = delete;

    virtual int GetItemType() = 0;
    // The rebuilt record, still owned by the object; null when the question cannot be expressed.
    vqJson* SaveToJson();
    // The saved members, in the record's order; false when the question cannot be expressed.
    virtual bool SaveMembers(vqTopicSavedMembers* out);
    virtual vqJson* SaveToJsonWithDraft();
    virtual bool LoadFromJson(vqJson* item);
    virtual CLCLayout* CreateView(float width, int mode);
    virtual bool HasAnswer() { return true; }
    virtual void WriteAnswerJson(std::string* out) = 0;
    virtual void LoadAnswer(const char* text) = 0;
    virtual std::string GetAnswerText(bool forDisplay) = 0;
    virtual std::string GetCorrectAnswerText() { return std::string(); }
    virtual std::string GetKindName() = 0;
    // The explanation content's view, null when it has no items; the flag is not read.
    virtual CLCLayout* CreateExplanationView(float width, float margin, int flag);
    virtual bool AddUploads(cocos2d::CCObject* batch);
    virtual bool UpdateAnswerState() { return true; }
    virtual bool IsBlankCorrect(int /*blank*/) { return true; }
    virtual int GetResult() { return result; }
    virtual void SetBlankResults(const char* /*flags*/) {}
    virtual void SetResult(int value) { result = value; }

    std::string GetQuestionText() const { return questionText; }
    void SetQuestionText(const std::string& text) { questionText = text; }
    std::string GetExplanationText() const { return explanationText; }
    void SetExplanationText(const std::string& text) { explanationText = text; }
    // The question (10) or explanation (11) editor, made empty when missing; null for other values.
    CMultiContentEdit* GetContentEditor(int which, bool recreate);
    // That side's content, refreshed from its editor when the editor holds content; null for other values.
    vqJson* GetContentJson(int which);
    void SetContentJson(int which, vqJson* content);
    bool SetDraftQuestion(vqJson* content);
    bool SaveEditorToDraft(int which, bool alsoContent);
    vqJson* GetDraft() const { return draft.get(); }
    bool AddToListView(CLCListView* view, int order, int mode);
    bool LoadAnswerState(vqJson* item);
    // The stored text's leading tag put in front of the new markup's text (change detection of editors).
    std::string MergeLeadingTag(int which, const std::string& markup) const;
    // The answering screen's editor (retained; null clears it).
    void SetAnswerEditor(vqTopicAnswerEditor* editor);
    vqTopicAnswerEditor* GetAnswerEditor() const { return answerEditor; }
    // The record of the last SaveToJson; null before the first.
    vqJson* GetRecord() const { return record.get(); }
    // The origin content of a side was read under; controls made from it carry that origin.
    vqContentOrigin OriginOf(int which) const;
    // Whether the side's content list starts with its text, put there by the last save.
    bool LeadsWithItsText(int which) const {
        return which == kExplanation ? explanationTextInserted : which == kQuestion && questionTextInserted;
    }
    CLCListView* GetListView() const { return listView; }

    CVQEvent event;

    int32_t itemId = 0;
    std::string itemMd5;
    int32_t order = 0;
    int32_t mode = 0;
    float margin = 0;
    float padding = 16;
    float width = 0;
    float textInset = 16;
    float spacerHeight = 16;
    bool touchable = true;
    std::string fontName = "宋体";
    float fontSize = 35;
    cocos2d::ccColor3B textColour = {0, 0, 0};
    int32_t answerState = kNotAnswered;
    int32_t studentCount = 0;
    int32_t correctCount = 0;
    int32_t score = 0;
    int32_t result = 0;
    int32_t masterState = 0;
    int32_t number = 0;
    std::string hwId;
    std::string itemMd5Read;
    bool showCorrectAnswer = false;
    bool showExplanation = false;
    CLCBase* resourceVideo = nullptr;
    int32_t referId = 0;
    int32_t referIndex = -1;

protected:
    // Parts of a view the kinds add theirs to.
    CLCText* CreateTextRow(const char* text);
    CLCText* CreateTitleRow();
    CLCLayout* CreateContentView(vqJson* content);
    CLCLayout* CreateAnswerRow();
    // The base view with the answer line of the kind in the modes that show one; null on failure.
    CLCLayout* CreateViewWithAnswerLine(float width, int mode, const std::string& line);
    // "Answer: " and the correct answer, as choice and true/false questions show it.
    std::string LabelledCorrectAnswer();
    // The index an answer button's finished tap carries as user value; -1 for other events.
    static int TappedIndex(int id, void* userValue);
    // Puts the kind's answer row into the view's inner area.
    static void AddAnswerRow(CLCLayout* view, CLCLayout* row);
    // A child layout of the view by tag (the inner area is kInnerArea).
    static CLCLayout* InnerArea(CLCLayout* view);
    // Lays out the inner area and the view again.
    static void FinishView(CLCLayout* view);
    // Modes that show the correct answer line, and those with answer controls.
    static bool ShowsAnswerLine(int mode);
    static bool ShowsAnswerControls(int mode);
    void SetAnswerStateFor(bool answered);
    // {"item_id", key: text} as JSON text into out.
    void WriteAnswer(std::string* out, const char* key, const std::string& text);
    // A square answer button at the row's vertical middle, its left edge at x; in answer mode a tap calls
    // the handler with the index as user value, in the other modes the button keeps its state.
    CLCCheckButton* CreateAnswerButton(const char* normal, const char* checked, float side, float x, CLCLayout* row,
                                       bool interactive, SEL_EventHandler handler, int index);
    float DesignScaleX() const;
    float DesignScaleY() const;

    std::string questionText;
    std::string explanationText;
    CMultiContentEdit* questionEditor = nullptr;
    CMultiContentEdit* explanationEditor = nullptr;
    std::unique_ptr<vqJson> questionContent;
    std::unique_ptr<vqJson> explanationContent;
    std::unique_ptr<vqJson> record;
    std::unique_ptr<vqJson> draft;
    vqTopicAnswerEditor* answerEditor = nullptr;
    CLCListView* listView = nullptr;
    // A new question is the user's own until content is loaded into it.
    vqContentOrigin questionOrigin = vqContentOrigin::Own;
    vqContentOrigin explanationOrigin = vqContentOrigin::Own;
    vqContentOrigin draftOrigin = vqContentOrigin::Own;
    // Whether a side's first element is the text this object put there when it last saved: only that one
    // is replaced, so a text element of the content itself stays.
    bool questionTextInserted = false;
    bool explanationTextInserted = false;
    // The views showing this object; each forgets it when it is released first.
    std::vector<vqTopicView*> views;

private:
    friend class vqTopicView;

    // The text a side was last written as, kept until its content or its leading text changes.
    struct WrittenSide {
        bool valid = false;
        std::string leadingText;
        std::string text;
    };

    bool WriteSide(CMultiContentEdit* editor, vqJson* content, const std::string& text,
                   vqContentOrigin* origin, bool* textInserted, WrittenSide* written);

    WrittenSide questionWritten;
    WrittenSide explanationWritten;

    bool SaveSide(CMultiContentEdit* editor, vqJson* content, const std::string& text, vqContentOrigin* origin,
                  bool* textInserted);
    bool LoadSide(const char* text, vqJson* content, std::string* textOut, WrittenSide* written);
    bool AddSideUploads(cocos2d::CCObject* batch, CMultiContentEdit* editor, const char* draftKey, vqJson* content,
                        const std::string& text, vqContentOrigin origin);
    bool AddResultMark(CLCText* row);
    void AddExplanation(CLCLayout* inner);
    void AddStatistics(CLCLayout* inner);
    void OnDeleteTouch(cocos2d::CCNode* node, int phase);
    void OnReportTouch(cocos2d::CCNode* node, int phase);
};
