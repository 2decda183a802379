#pragma once

#include "engine/core/CCObject.h"

class CLCEdit;
class CLCSwitchs;
class CPopListView;
class CRscInfo;
class vqHttpResponse;

// A reviewer's pop-up that asks for a reason before it sends: passing or rejecting a resource (a reject
// needs a reason), or keeping an author off the library for a chosen time. It stays open until the
// service accepts, so that a refused request can be corrected.
class vqRscReviewBox : public cocos2d::CCObject {
public:
    enum Kind { kAudit, kBlacklist };
    static constexpr int kReject = 1003;
    static constexpr int kDefaultDays = 365;

    // Shown; null when it could not be. The pop-up holds the box while it is open.
    static vqRscReviewBox* ShowAudit(CRscInfo* record);
    static vqRscReviewBox* ShowBlacklist(int userId);
    ~vqRscReviewBox() override;

    // The pop-up's buttons (2001, the button's id).
    bool OnButton(int id, void* buttonId, void* p2, void* userData);
    bool IsOpen() const { return popup != nullptr; }
    CLCEdit* GetReasonEdit() const { return reasonEdit; }
    CLCSwitchs* GetDurationSwitch() const { return durationSwitch; }

private:
    vqRscReviewBox(Kind kind, CRscInfo* record, int userId);
    bool Open();
    void AddReasonEdit(const char* caption, float gapScale);
    void AddDurations();
    bool Send(int button);
    void OnReply(int status, vqHttpResponse* response, void* userData);
    void Close();

    Kind kind;
    CRscInfo* record = nullptr;  // retained, audits only
    int userId = 0;
    CPopListView* popup = nullptr;
    CLCEdit* reasonEdit = nullptr;
    CLCSwitchs* durationSwitch = nullptr;
};
