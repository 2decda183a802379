#pragma once

#include "features/homework_v1/records/CHWInfo.h"

// A first-design homework as its sender sees it in the sent lists.
class CSHWInfo : public CHWInfo {
public:
    static CSHWInfo* create();
    ~CSHWInfo() override;

    bool IsSent() const override { return true; }
    bool IsReceived() const override { return false; }
    // One element of a sent list's page; false when it reaches nobody (a delayed send without "to", any
    // other without pupils).
    virtual bool ParseSummary(vqJson* hw, bool delayed);
    // The opened homework's class rows and items; false when they cannot be shown.
    virtual bool ParseDetail(vqJson* reply, bool withSchool);
    // The rows of this homework in a list. Always true.
    virtual bool AddToList(CListView* list);

    // The list's title row: the name with the sender (when not the user) and the time in parentheses.
    std::string GetTitleText() const;
    // The list's details row: classes and pupils reached, then the read, hand-in and confirmation rates.
    std::string GetDetailsText() const;
    // The read rate, then the hand-in and confirmation rates that the behaviour bits ask for, in whole
    // percent of the pupils reached (0 without pupils).
    std::vector<int> GetRates() const;
    // Shows the class rows of classId (0: all classes) in shownClassStats.
    void SelectClass(int classId);

    bool delayed = false;
    int auth_user = 0;
    int recv_range = 0;
    std::vector<int> to;
    int status = 0;
    int check_status = 0;
    int check_score_max = 0;
    int province = 0, city = 0, county = 0, school_id = 0;
    int cnt_class = 0;
    int cnt_stu = 0, cnt_stu_read = 0, cnt_stu_submit = 0, cnt_stu_approve = 0, cnt_stu_check = 0;
    int cnt_copy = 0;
    // CHWClassStatInfo rows of list type 1, not owned beyond this array.
    cocos2d::CCArray* shownClassStats = nullptr;
    // Set by the teacher's view when it cancels the homework: the sent list drops it on return.
    bool removed = false;

protected:
    CSHWInfo();
};
