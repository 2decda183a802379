#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/CCRetained.h"
#include "features/training/detail/CTrainingCommentHelper.h"

#include <string>
#include <vector>

class CCommonScene;
class CEasyBottomPopLayer;
class CLCEdit;
class CListView;
class CTrainingInfo;
class CTrainingLessonInfo;
class CTrainingTeacherInfo;
class vqHttpResponse;

// The words of a phone text split at runs of blanks, at most max of them.
std::vector<std::string> SplitTrainingPhones(const std::string& text, size_t max);

// What the detail pages share besides their comment section: the bottom bar with comment, call and consult
// and a reservation button, the numbered page actions, the phone and reservation sheets, and the usage log
// of visitors' actions.
class CTrainingHelper : public cocos2d::CCObject {
public:
    enum Action { kMap = 1, kPhones = 2, kReserve = 3, kComment = 5, kChat = 6, kToComments = 7 };
    // What the reservation button stands for (the reservation's log entry carries it).
    enum Source { kNoSource = 0, kPhoneGift = 1, kAudition = 2, kTrial = 3, kFormal = 4 };
    static constexpr size_t kMaxPhoneRows = 20;
    static constexpr int kPhoneChars = 15;
    static constexpr float kToastSeconds = 4;

    static CTrainingHelper* create();
    ~CTrainingHelper() override;

    void SetRecords(CTrainingInfo* institution, CTrainingLessonInfo* lesson, CTrainingTeacherInfo* teacher);
    // Pins the bar below the page's list and points the comment section at the list.
    bool BuildBottomBar(CCommonScene* scene, CListView* list);
    // The screen is going: drops requests and the open sheets' links.
    void Detach();
    bool DoAction(int action);
    bool LogAction(int action, int extra);
    void ShowPhoneSheet();
    void ShowReserveSheet();
    bool OnBottomBarEvent(int id, void* p1, void* p2, void* userData);
    bool OnPhonePicked(int id, void* p1, void* p2, void* userData);
    bool OnReserveSheetButton(int id, void* p1, void* p2, void* userData);
    void OnReserveReply(int status, vqHttpResponse* response, void* userData);

    CTrainingCommentHelper* GetComments() const { return m_comments.get(); }
    int GetReservationSource() const { return m_source; }
    const std::string& GetReserveButtonText() const { return m_buttonText; }
    CLCEdit* GetPhoneInput() const { return m_phoneInput; }
    CEasyBottomPopLayer* GetReserveSheet() const { return m_reserveSheet.get(); }
    CEasyBottomPopLayer* GetPhoneSheet() const { return m_phoneSheet.get(); }

private:
    void chooseReservation();
    std::string reservingName() const;
    void sendReservation(const std::string& phone);

    CTrainingInfo* m_institution = nullptr;
    CTrainingLessonInfo* m_lesson = nullptr;
    CTrainingTeacherInfo* m_teacher = nullptr;
    cocos2d::CCRetained<CTrainingCommentHelper> m_comments{CTrainingCommentHelper::create()};
    int m_source = kNoSource;
    std::string m_giftText;
    std::string m_buttonText;
    // The open sheets, held while a request for them is under way too.
    cocos2d::CCRetained<CEasyBottomPopLayer> m_reserveSheet;
    cocos2d::CCRetained<CEasyBottomPopLayer> m_phoneSheet;
    CLCEdit* m_phoneInput = nullptr;
    cocos2d::CCRetained<CLCEdit> m_heldInput;
    bool m_reserving = false;
};
