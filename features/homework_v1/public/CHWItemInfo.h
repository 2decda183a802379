#pragma once

#include "engine/core/CCObject.h"

#include <string>

namespace cocos2d {
class CCArray;
}
class vqJson;
class vqHttpResponse;
class CListView;
class CLCBase;
class CLCSwitchs;
class CLCEdit;
class CLCVoiceImage;
class CLCVoice;
class CLCImageList;
class CLCDocList;
class CLCClickList;
class CLCMultiEdit;
class CHWItemAnswer;
class CHWClassStatInfo;

// One question item of a first-design homework: what the teacher asked (kind, content, options, answer
// key, explanation), what the shown pupil answered and whether it is right, and the item's statistics per
// class. The classroom logs fill items from their own data and show their content.
class CHWItemInfo : public cocos2d::CCObject {
public:
    static CHWItemInfo* create();
    ~CHWItemInfo() override;

    // Reads the item's keys; a vote's explanation carries its settings and is emptied. Always true.
    virtual bool ParseJson(vqJson* item);
    // Writes what a new homework sends of the item. Always true.
    virtual bool SaveJson(vqJson* out);

    // The kind's title from the text tables; shortForm cuts it before a "(" that is not its first
    // character.
    static std::string GetKindTitle(int item_type, int sub_type, bool shortForm);

    bool IsAnswerable() const;
    bool HasCorrectAnswer() const;
    // 1 + the "|" of the key, bounded so that a hostile key cannot ask for thousands of inputs.
    int GetBlankCount() const;
    // Options offered and shown: options_count within 0 to 26.
    int GetOptionCount() const;

    std::string GetCorrectAnswerText() const;
    std::string GetMyAnswerText() const;
    // The text key of answerState.
    const char* GetAnswerStateText() const;

    // Takes the entry of classId (or appends one) and reads its counts from stat. Always true.
    bool SetClassItemStat(int classId, vqJson* stat);
    // The entry of classId, else the one of all classes (0), else null.
    class CHWClassItemStatInfo* FindClassItemStat(int classId) const;

    // Option bits of AddContentRows.
    enum ShowOption : unsigned {
        kShowContent = 1,
        kShowKey = 2,
        kShowStatistics = 4,
        kShowAnswer = 8,
        kShowInputs = 16,
        kStateFixed = 32,
    };
    // Appends the item's controls (not yet in a list) to rows, each with the group *rowId and the next
    // index; false when the content or a handed-in answer has no elements.
    virtual bool AddContentRows(cocos2d::CCArray* rows, int* rowId, int* nextOrder, unsigned options);
    virtual void AddExplainRows(cocos2d::CCArray* rows, int* rowId, int* nextOrder);
    // The answer in the input controls, in the kind's encoding; "" when nothing was answered.
    std::string GetInputAnswer();
    bool IsInputEmpty();
    std::string GetFillAnswerText();
    // Keeps the input answer in the unsent-answers object under the item's priority: an empty input
    // removes a kept one. True when the object changed.
    bool SaveUnsentAnswer(vqJson* hwtmp);
    // Puts the kept answer back into the input controls (upload controls join the list); true when
    // something was restored. The caller checks the object belongs to this homework and pupil.
    bool RestoreUnsentAnswer(CListView* list, vqJson* hwtmp);
    // Adds the files of the upload controls in the list to the batch. Always true.
    bool CollectUploadFiles(cocos2d::CCObject* uploader);
    void ReleaseControls();
    bool OnUploadKindChanged(int id, void* p1, void* p2, void* userData);
    // Marking an answer that has no usable key: the state row's tap, the chosen state, the server's reply.
    bool OnAnswerStateClicked(int id, void* p1, void* p2, void* userData);
    bool OnAnswerStateChosen(int id, void* p1, void* p2, void* userData);
    void OnUpdateItemReply(int status, vqHttpResponse* response, void* userData);

    // What the classroom logs read of a question record: false when it names no question.
    bool ReadJson(vqJson* json);
    // The content as display controls, not built, appended to out in order; returns how many. Text
    // items that name no size of their own take the item's font size. Read in the restricted mode.
    int CreateShowControls(cocos2d::CCArray* out) const;
    bool IsTrueFalse() const { return item_type == 3; }
    bool HasOptionDigits() const { return item_type <= 5; }

    std::string hw_id;
    std::string item_md5;
    int item_id = 0;
    int item_type = 0;
    int sub_type = 0;
    int item_score = 0;
    int priority = 0;
    // 1 right, 2 wrong, 3 undecided.
    int answerState = 3;
    // JSON text {"list":[content items]}; an upload item adds "extra", its preselected upload kinds.
    std::string item_context;
    int options_count = 0;
    std::string correct_answer;
    std::string explain;
    // Upload kinds preselected for the pupil: 1 text, 2 picture with voice, 4 voice, 8 picture list,
    // 16 documents; 0 means 4.
    int uploadKinds = 0;
    bool voteMulti = false;
    int voteResultMode = 2;
    // CHWClassItemStatInfo entries, owned.
    cocos2d::CCArray* classItemStats = nullptr;
    CHWClassStatInfo* classStat = nullptr;
    CHWItemAnswer* myAnswer = nullptr;
    int answerUserId = 0;
    // An answer kept locally, shown when myAnswer is absent.
    std::string answerText;
    float designScale = 1.0f;
    float fontSize = 0;

    // The controls the item reads its answer from, held by it.
    CLCSwitchs* kindSwitch = nullptr;
    CLCEdit* textEdit = nullptr;
    CLCVoiceImage* voiceImage = nullptr;
    CLCVoice* voice = nullptr;
    CLCImageList* imageList = nullptr;
    CLCDocList* docList = nullptr;
    CLCSwitchs* choiceSwitch = nullptr;
    CLCClickList* summaryList = nullptr;
    CLCMultiEdit* fillEdit = nullptr;

    // The class test's own question id, which its logs key questions by.
    std::string questionId;
    // Set once a log record was made for the question, so that it is logged once.
    int loggedByUserId = 0;

protected:
    CHWItemInfo();

private:
    // The five upload controls in chooser order: text, picture with voice, voice, picture list, documents.
    CLCBase* UploadControl(int kind) const;
    void AddRow(cocos2d::CCArray* rows, CLCBase* control, int* rowId, int* nextOrder, bool owned);
    bool AddContentOf(const std::string& json, cocos2d::CCArray* rows, int* rowId, int* nextOrder,
                      const char* firstCaption);
    void AddSummary(cocos2d::CCArray* rows, int* rowId, int* nextOrder, unsigned options, bool* ok);
    void AddInputs(cocos2d::CCArray* rows, int* rowId, int* nextOrder);
    void AddStatistics(cocos2d::CCArray* rows, int* rowId, int* nextOrder);
};
