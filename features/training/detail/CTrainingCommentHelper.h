#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/CCRetained.h"
#include "features/training/comments/CTrainingCommentInfo.h"

class CListView;
class CTrainingInfo;
class CTrainingLessonInfo;
class CTrainingTeacherInfo;
class vqHttpResponse;

// The comment section at the bottom of a detail page: pages of the comments on the shown institution,
// lesson or teacher under a header with the count, keyed in group 200 of the page's list, the count kept
// right as comments are deleted. A reload from the start supersedes a page still under way.
class CTrainingCommentHelper : public cocos2d::CCObject {
public:
    static constexpr int kGroup = 200;
    static constexpr int kPageSize = 10;
    // A page answering far more than it was asked for is read no further than this.
    static constexpr size_t kMaxPageElements = 100;

    static CTrainingCommentHelper* create();
    ~CTrainingCommentHelper() override;

    // Points the section at the page's list and records; empties it without touching the list.
    void Reset(CListView* list, CTrainingInfo* institution, CTrainingLessonInfo* lesson, CTrainingTeacherInfo* teacher);
    // Drops the requests under way and forgets the list (its screen is going).
    void Detach();

    // The next page, or the first when the cursor is 0.
    void LoadComments(bool showWaiting);
    void UpdateHeader();
    bool ScrollToComments();
    bool OpenCommentEditor();
    void OnCommentListReply(int status, vqHttpResponse* response, void* userData);
    bool OnCommentCellEvent(int id, void* cell, void* comment, void* userData);

    // The comment count of the counted object: the lesson, else the teacher, else the institution.
    int CommentCount() const;
    int GetCursor() const { return m_cursor; }
    bool IsBusy() const { return m_busy; }
    const cocos2d::CCRetainedList<CTrainingCommentInfo>& GetComments() const { return m_comments; }

private:
    int* countField() const;
    void readPage(vqJson* data);

    CListView* m_list = nullptr;
    CTrainingInfo* m_institution = nullptr;
    CTrainingLessonInfo* m_lesson = nullptr;
    CTrainingTeacherInfo* m_teacher = nullptr;
    int m_cursor = 0;
    bool m_busy = false;
    // Raised by every reload from the start: a reply of an earlier load is dropped.
    int m_loadNumber = 0;
    cocos2d::CCRetainedList<CTrainingCommentInfo> m_comments;
};
