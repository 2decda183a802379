#pragma once

#include "features/homework_v1/records/CHWInfo.h"

#include <string>

// A first-design homework as a pupil, or a parent for a child, received it.
class CRHWInfo : public CHWInfo {
public:
    static CRHWInfo* create();

    bool IsSent() const override { return false; }
    bool IsReceived() const override { return true; }
    // One element of the received list's page. Always true.
    virtual bool ParseSummary(vqJson* hw);
    // The opened homework's rows of its own class and its items; false when they cannot be shown.
    virtual bool ParseDetail(vqJson* reply, bool withSchool);
    // The rows of this homework in a list. Always true.
    virtual bool AddToList(CListView* list);

    // The publisher line: class, sender and time; names written as codes of their ids.
    std::string GetDetailsText() const;
    // The receiver line of an account with several children: class and pupil.
    std::string GetReceiverText() const;
    // Read, handed-in and confirmed states joined by ", "; missing tells whether one is still to do.
    std::string GetProgressText(bool* missing) const;

    int class_id = 0;
    int64_t time_read = 0, time_submit = 0, time_approve = 0, time_check = 0;
    int duration = 0;
    // In the server's unit; never negative.
    int correct_rate = 0;
    int stu_id = 0;
    int read_user_id = 0, submit_user_id = 0, approve_user_id = 0;
    int check_score = 0;
    std::string check_remark;
    int cnt_stu = 0, cnt_stu_read = 0, cnt_stu_submit = 0, cnt_stu_approve = 0, cnt_stu_check = 0;

protected:
    CRHWInfo() = default;
};
