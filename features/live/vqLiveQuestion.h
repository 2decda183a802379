#pragma once

#include "base/vqHttpResponse.h"
#include "engine/core/CCObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CBottomListView;
class CLCEdit;
class CLCMultiNodeButton;
class vqJson;

namespace vqLiveVideoV2 {

// The kinds of an in-class question, by the "main_id" of its information.
enum vqLiveQuestionKind {
    kQuestionTrueFalse = 1,
    kQuestionSingle = 2,
    kQuestionMultiple = 3,
    kQuestionFillIn = 4
};

// The options chosen after a tap on option n: a multiple choice toggles n, any other kind keeps n alone.
std::vector<int32_t> ChooseLiveOption(int kind, std::vector<int32_t> chosen, int32_t n);

// The answer record of a question: given up, or the chosen options, or for a fill-in the text.
std::string LiveAnswerRecord(int32_t questionId, int64_t now, int32_t userId, bool giveUp, int kind,
                             const std::vector<int32_t>& chosen, const std::string& blank);

// The host's in-class question in a live room: the room hands it the "practise" records of its chat; a new
// question is acknowledged through the chat (again every second while that cannot be sent), its kind is
// asked from the statistics service and the answer pop-up shown at the bottom of the screen; the answer,
// or the user giving up, goes back through the chat. A question's records come from any room member, as
// the hosts and aides broadcast them; the question itself comes from the service by its id. UI thread only.
class vqLiveQuestion : public cocos2d::CCObject {
public:
    static constexpr const char* kInfoPath = "/statistic/qst/GetQstInfo?qst_id=";
    static constexpr float kRetrySeconds = 1;
    static constexpr int kMaxChoices = 26;
    static constexpr int kMinChoices = 2;
    static constexpr int kMaxBlankChars = 30;
    enum Button { kSubmit = 1, kGiveUp = 2 };

    struct Hooks {
        // Sends one chat line; false when it could not go out.
        std::function<bool(const std::string&)> send;
        // Whether the chat is in the room, so that sending may work.
        std::function<bool()> inRoom;
    };

    static vqLiveQuestion* create(Hooks hooks);
    ~vqLiveQuestion() override;

    // A "practise" record: "Working" 1 starts the question "ID", anything else ends the current one.
    void onPractise(vqJson& record);
    // Removes the pop-up and stops asking; for a room that goes.
    void close();

    int32_t questionId() const { return m_nQuestionId; }
    int kind() const { return m_nKind; }
    int choiceCount() const { return m_nChoices; }
    const std::vector<int32_t>& chosen() const { return m_chosen; }
    CBottomListView* popup() const { return m_pPopup; }
    CLCEdit* answerEdit() const { return m_pEdit; }

    // As a tap on option n of the pop-up.
    void choose(int32_t n);
    // As a tap on the pop-up's submit or give-up button.
    void answer(Button button);

    void retryAcknowledge(float);
    void onInfoReply(int status, vqHttpResponse* response, void* userData);
    bool onOptionTapped(int id, void* sender, void* data, void* userData);
    bool onButtonTapped(int id, void* sender, void* data, void* userData);
    bool onPopupEvent(int id, void* sender, void* data, void* userData);

private:
    explicit vqLiveQuestion(Hooks hooks);
    bool acknowledge();
    void requestInfo();
    void end();
    void showPopup();
    void buildOptions();
    void removePopup();
    void note(const char* key);

    Hooks m_hooks;
    int32_t m_nQuestionId = 0;
    int m_nKind = 0;
    int m_nChoices = 0;
    std::vector<int32_t> m_chosen;
    CBottomListView* m_pPopup = nullptr;
    CLCMultiNodeButton* m_pOptions = nullptr;
    CLCEdit* m_pEdit = nullptr;
};

// What a question's information reply ("GetQstInfo") asks: its kind (an unknown one is a single choice)
// and its number of options within 2 ... 26. False for a reply that shows nothing: not JSON, not a
// success, or without "data".
struct vqLiveQuestionInfo {
    int kind = kQuestionSingle;
    int choices = vqLiveQuestion::kMinChoices;
};
bool ReadLiveQuestionInfo(const std::string& body, vqLiveQuestionInfo* info);

}  // namespace vqLiveVideoV2
