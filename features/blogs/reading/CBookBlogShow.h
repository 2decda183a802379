#pragma once

#include "features/blogs/show/CBlogShow.h"

class CBookBlogInfo;

// The reading screen of one reading blog: the blog reading screen on the reading service ("/reader/react/"),
// with app 1133's powers, gifts and comments and app 1094's sharing; the tutor's choice in its menu, no
// follow, no table of contents and no list of the writer's other blogs. The writer link opens the writer's
// reading blogs. Made while "ShowContentInfo" holds the reading blog's filled record.
class CBookBlogShow : public CBlogShow {
public:
    static constexpr int kShareAppId = 1094;

    static CBookBlogShow* create(CBookBlogInfo* blog);

    void OnAuthorTapped() override;
    void OnInterestTapped() override {}
    bool IsBlogManager() const override;

protected:
    friend class CBlogShow;
    CBookBlogShow() = default;

    const char* ServiceRoot() const override { return "/reader/react/"; }
    int ServiceAppId() const override;
    const char* LinkName() const override { return "bookblog"; }
    void Broadcast(Change change, int value) override;
    void UpdateMenu() override;
    const std::vector<int>& MenuOrder() const override;
    const char* MenuText(int bit) const override;
    const char* QuestionFor(int choice) override;
    void ApplyChoice(int choice) override;
    int ManagerDeleteTag() const override;
    bool SkipsGift() const override { return false; }
    const char* AwardReason() const override { return "@bblog_award_reason"; }
    bool DeleteShowsWaitingBox() const override { return false; }
    void OnFirstEnter() override;
    void FillCommentSettings(vqCommentBlockSettings* settings) override;
    std::string WebShareAddress() const override;
    int ShareAppId() const override { return kShareAppId; }
    std::vector<CBlogShow*>& ShownScreens() const override;
    void OpenEditor() override;

private:
    CBookBlogInfo* Book() const;
};
