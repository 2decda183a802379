#pragma once

#include "features/blogs/edit/CBlogEdit.h"

// The screen on which a reading blog about one book is written or a published one changed: the blog
// editor without a publish target, options page or leave question, on the reading service, with the book
// carried in the post. Made while "BookBlogInfo" names the post to change, or else "BookBlog_Param" the
// book (with "DraftNo", the draft's index + 1, for a saved draft); no book, no screen.
class CBookBlogEdit : public CBlogEdit {
public:
    static constexpr int kAppId = 1133;
    static constexpr const char* kAddPath = "/reader/react/addtalent.ashx";
    static constexpr const char* kModifyPath = "/reader/react/modifyblog.ashx";
    static constexpr const char* kBlogParam = "BookBlogInfo";
    static constexpr int kBarEmpty = -1;

    static CBookBlogEdit* create();
    static cocos2d::CCScene* scene();

    // Leaves at once: the draft button keeps what is worth keeping.
    void OnBackButton(cocos2d::CCObject* sender, int phase) override;

    int GetBookId() const { return bookId; }
    const std::string& GetBookName() const { return bookName; }

protected:
    friend class CBlogEdit;
    CBookBlogEdit() = default;
    bool ReadParams() override;
    void AddBarItems(float scale) override;
    bool HasReleaseFor() const override { return false; }
    int ContentAppId() const override { return kAppId; }
    int ContentFlags() const override;
    bool PrepareTag() override { return true; }
    std::string MakeTitleJson(vqJson* content) override;
    const char* AddPostFields(vqHttpParams* form) override;
    void AddFieldsAfterContent(vqHttpParams*) override {}
    void UpdateLists() override;

private:
    int bookId = 0;
    std::string bookName;
};
