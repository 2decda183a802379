#pragma once

#include "ui/scene/CDraftMng.h"

struct CBookBlogParam;

// The reading blogs' drafts ("bookblog_draft.json" in the user's own folder) behind a reading list's "new"
// button: a draft chosen, or a new one, opens the reading-blog editor on the list's book with "DraftNo"
// (the draft's index + 1; absent for a new one).
class CNewBookBlog : public CDraftMng {
public:
    static constexpr const char* kDraftNoParam = "DraftNo";

    // The list's query, which outlives the draft object; the editor takes the book from it.
    explicit CNewBookBlog(const CBookBlogParam* book = nullptr) : book(book) {}

    std::string GetDraftFileName() const override { return "bookblog_draft.json"; }
    cocos2d::CCScene* CreateScene() override;
    // The editor's own draft object on the draft "DraftNo" named.
    void SelectDraft(int index) { SetCurrentIndex(index); }

private:
    const CBookBlogParam* book;
};
