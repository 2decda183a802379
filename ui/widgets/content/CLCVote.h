#pragma once

#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/vqItemEditRun.h"

#include <cstdint>
#include <string>
#include <vector>

class vqHttpResponse;

// One option of a vote.
class CVoteSelectLine : public cocos2d::CCObject {
public:
    static CVoteSelectLine* create(const std::string& text);

    std::string text;
    int total = 0;  // the vote's voters, copied into every option
    int count = 0;  // votes for this option
    bool mine = false;
    bool selected = false;
};

// A vote inside content: title, description, up to 26 options A to Z, single or multiple choice and an end
// time. A reader picks options and submits; after voting or once the vote ended every option shows its
// share as a bar. An author sees a preview; the vote is created on the server with the post's uploads.
class CLCVote : public CLCBase {
public:
    static constexpr int kTypeCode = 53;
    static constexpr int kMaxOptions = 26;
    static constexpr int kEndedStatus = 4;

    CREATE_FUNC(CLCVote);
    CLCVote();
    ~CLCVote() override;

    bool InitFromJson(vqJson* item, float width) override;
    bool SaveToJson(vqJson* json, const char* key) override;
    bool BuildContent() override;
    void ResetBeforeInit() override;
    bool IsEmpty() override;
    bool AddUploadFiles(cocos2d::CCObject* batch) override;

    // False when 26 options exist.
    bool AddOption(const char* text);
    bool LoadVote();
    void OnOptionTouch(cocos2d::CCNode* row, int phase);
    bool OnSubmitButtonEvent(int id, void* p1, void* p2, void* userData);
    // While editable: the vote editor on this vote (a new one while it is empty).
    bool OnEditButtonEvent(int id, void* p1, void* p2, void* userData);
    void OnEditTouch(cocos2d::CCNode* button, int phase);
    bool OpenEditor();
    void OnVoteReply(int status, vqHttpResponse* response, void* userData);
    void OnVoteLoaded(int status, vqHttpResponse* response, void* userData);
    void OnVotePosted(const std::string& voteId);

    int GetOptionCount() const;
    CVoteSelectLine* GetOption(int index) const;
    // The option rows of the last build, in option order.
    const std::vector<cocos2d::CCNode*>& GetRows() const { return rows; }

    bool preview = false;
    int appId = 0;
    int actionId = 0;
    std::string id;
    std::string title;
    std::string about;
    bool multiple = false;
    int64_t endTime = 0;  // without the local zone offset
    std::string afterVoteText;
    bool loading = false;
    bool loaded = false;
    bool posting = false;
    bool ended = false;
    bool voted = false;
    int total = 0;
    float titleFontSize = 45;
    float bodyFontSize = 35;
    cocos2d::ccColor3B titleColor = {33, 33, 33};
    cocos2d::ccColor3B aboutColor = {128, 128, 128};
    cocos2d::ccColor3B rowColor = {240, 240, 240};
    // The vote editor whose result is awaited.
    vqItemEditRun pendingEdit;

private:
    cocos2d::CCNode* MakeRow(int index, bool showResult, bool selectable, float width);
    bool BuildEditButton();
    void PollEditResult(float dt);
    cocos2d::CCNode* MakeButtonRow(const char* title, int style, const cocos2d::ccColor3B& textColour,
                                   SEL_EventHandler handler, float width);
    // The chosen letters in option order.
    std::string ChosenLetters() const;
    void ReadResults(vqJson* data);
    void Rebuild();

    cocos2d::CCArray* options = nullptr;  // of CVoteSelectLine, retained
    std::vector<cocos2d::CCNode*> rows;
};
