#pragma once

#include "engine/core/CCRetained.h"
#include "features/training/editors/CTrainingReviewerZone.h"
#include "ui/scene/CCommonScene.h"

#include <array>
#include <string>

namespace cocos2d {
class CCScene;
}
class CLCEdit;
class CLCImageList;
class CLCNodeContainer;
class CLCSwitchs;
class CListView;
class CTrainingInfo;
class CTrainingLessonInfo;
class CTrainingTeacherInfo;
class CUploadFiles;
class vqHttpResponse;

// A review of an institution, one of its lessons or one of its teachers: a star score, three face scores,
// a text of at least kMinLetters characters, pictures and the progress question. The pictures go up
// first; the reviewer's area, school and class are gathered once; then the review is posted once per
// submit to "/around/comment".
class CTrainingEditComment : public CCommonScene {
public:
    enum Row { kStar, kEffect, kTeacher, kEnvironment, kRowCount };
    static constexpr int kMinLetters = 15;
    static constexpr int kMaxLetters = 1024;
    static constexpr int kSubmit = 1;

    static CTrainingEditComment* create(CTrainingInfo* institution, CTrainingLessonInfo* lesson,
                                        CTrainingTeacherInfo* teacher);
    static cocos2d::CCScene* scene(CTrainingInfo* institution, CTrainingLessonInfo* lesson,
                                   CTrainingTeacherInfo* teacher);
    ~CTrainingEditComment() override;

    bool init() override;
    void onEnter() override;

    void BuildScoreRow(int row);
    // Checks, then uploads and sends; false when a check refused.
    bool OnSubmit();
    void GatherZone();
    void SendComment();

    int GetScore(int row) const { return m_scores[static_cast<size_t>(row)]; }
    CLCNodeContainer* GetScoreRow(int row) const { return m_rows[static_cast<size_t>(row)]; }
    // The pictures a row shows, first to last.
    const std::array<std::string, 5>& ShownIcons(int row) const { return m_icons[static_cast<size_t>(row)]; }
    CLCEdit* GetCommentEdit() const { return m_edit; }
    CLCImageList* GetPictures() const { return m_pictures; }
    CLCSwitchs* GetProgress() const { return m_progress; }
    CLCNodeContainer* GetSubmitBar() const { return m_bar; }
    const CTrainingReviewerZone& GetZone() const { return m_zone; }

private:
    CTrainingEditComment(CTrainingInfo* institution, CTrainingLessonInfo* lesson, CTrainingTeacherInfo* teacher);
    void BuildRows();
    void AddSeparator(float height);
    void AddRow(CLCBase* row);
    bool OnScoreRowEvent(int id, void* row, void* value, void* userData);
    bool OnBarEvent(int id, void* bar, void* value, void* userData);
    void OnUploadEvent(int code, void* userData);
    void OnZoneReply(int status, vqHttpResponse* response, void* userData);
    void OnCommentReply(int status, vqHttpResponse* response, void* userData);
    void CountReview();

    cocos2d::CCRetained<CTrainingInfo> m_institution;
    cocos2d::CCRetained<CTrainingLessonInfo> m_lesson;
    cocos2d::CCRetained<CTrainingTeacherInfo> m_teacher;
    std::array<int, kRowCount> m_scores{};
    std::array<CLCNodeContainer*, kRowCount> m_rows{};
    std::array<std::array<std::string, 5>, kRowCount> m_icons{};
    CTrainingReviewerZone m_zone;
    CUploadFiles* m_uploads = nullptr;  // retained
    CListView* m_list = nullptr;
    CLCNodeContainer* m_bar = nullptr;
    CLCEdit* m_edit = nullptr;
    CLCImageList* m_pictures = nullptr;
    CLCSwitchs* m_progress = nullptr;
    int m_order = 0;
    bool m_entered = false;
    bool m_sending = false;
    float m_scale = 1;
    float m_font = 35;
};
