#pragma once

#include "engine/core/CCRetained.h"
#include "ui/scene/CEasyScene.h"

#include <string>

class CLCEdit;
class vqHttpResponse;
class vqSchoolMngData;

// Adding a person to the bureau's staff by mobile number: the number is looked up, and the account's role
// and organisation decide whether the result page (to add or only to show), the online registration (no
// account) or a message follows. The outcome goes into the staff list's record (`searchState`).
class vqBureauAddTeacherScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/BureauManager/tjry.json";
    // Outcomes of a look-up, kept as the record's `searchState`.
    enum AddState {
        kNoOutcome = 0,
        kNoAccount = 1,
        kOfASchool = 3,
        kAddable = 4,
        kPupil = 5,
        kInThisBureau = 7,
        kInAnotherBureau = 8,
    };

    static vqBureauAddTeacherScene* create();
    ~vqBureauAddTeacherScene() override;
    // The staff list's record, retained; set before the push.
    void setMngData(vqSchoolMngData* record);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool lookUp(int id, void* p1, void* p2, void* userData);
    void onUserInfoReply(int status, vqHttpResponse* response, void* userData);
    void onMembershipReply(int status, vqHttpResponse* response, void* userData);

private:
    vqBureauAddTeacherScene() = default;
    bool IsLatest(void* userData) const;
    void RequestMembership(int userId, bool bureau);
    void StopWaiting();
    void OpenNext();

    cocos2d::CCRetained<vqSchoolMngData> mngData;
    CLCEdit* numberField = nullptr;
    // The number the newest look-up sent; its replies carry the look-up's number, older ones change nothing.
    std::string m_sent;
    int m_nLookUp = 0;
    bool m_bureauLookUp = false;
    int m_nWaiting = 0;
};
