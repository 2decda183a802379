#pragma once

#include "engine/core/CCRetained.h"
#include "features/training/editors/CTrainingSubEditor.h"

#include <array>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCEdit;
class CLCImageList;
class CLCMultiEdit;
class CLCMultiNodeButton;
class CLCSwitchs;
class CTrainingInfo;
class CTrainingLessonInfo;
class CTrainingTeacherInfo;

// One lesson of an institution: its texts, kind (free audition, trial offered, regular), price with a
// discount and a note, refund options, posters, the institution's teachers who give it and an
// introduction. OK checks everything first and writes the lesson only when every part, the introduction
// included, was read; then the opener's changed flag is set and the screen closes.
class CTrainingEditLesson : public CTrainingSubEditor {
public:
    enum Kind { kRegular = 0, kAudition = 1, kTrial = 2 };
    enum Flag { kFlagAudition = 0x01, kFlagTrial = 0x02, kRefundAnytime = 0x04, kRefundExpiry = 0x08 };
    enum Text { kName, kAbstract, kType, kBase, kDuration, kClassSize, kAudience, kTextCount };
    enum Price { kPrice, kDiscount, kNote };

    // The lesson and the institution whose teachers it may name stay the opener's; changed (may be null)
    // is set to 1 by a successful OK.
    static CTrainingEditLesson* create(CTrainingInfo* institution, CTrainingLessonInfo* lesson, int* changed);
    static cocos2d::CCScene* scene(CTrainingInfo* institution, CTrainingLessonInfo* lesson, int* changed);
    ~CTrainingEditLesson() override;

    void BuildControls() override;
    // The price and refund rows show unless the lesson is a free audition.
    void UpdatePriceRows();
    // The institution's teachers the lesson does not name yet, offered in a menu at the teacher row.
    bool OfferTeachers();
    void ChooseTeacher(CTrainingTeacherInfo* teacher);
    bool Save() override;

    CLCEdit* GetEdit(int text) const { return m_edits[static_cast<size_t>(text)]; }
    CLCSwitchs* GetKinds() const { return m_kinds; }
    CLCMultiEdit* GetPrices() const { return m_prices.get(); }
    CLCSwitchs* GetRefunds() const { return m_refunds.get(); }
    CLCImageList* GetPosters() const { return m_posters; }
    CLCImageList* GetTeacherPictures() const { return m_teacherPictures; }
    const cocos2d::CCRetainedList<CTrainingTeacherInfo>& GetChosenTeachers() const { return m_chosen; }
    // The teachers the last menu offered, in its order.
    const std::vector<CTrainingTeacherInfo*>& GetOffered() const { return m_offered; }
    bool ShowsPriceRows() const;

private:
    CTrainingEditLesson(CTrainingInfo* institution, CTrainingLessonInfo* lesson, int* changed);
    void AddTeacherPicture(CTrainingTeacherInfo* teacher);
    bool OnKindEvent(int id, void* p1, void* p2, void* userData);
    bool OnTeacherListEvent(int id, void* list, void* entry, void* userData);
    bool OnTeacherPicked(int id, void* menu, void* p2, void* userData);
    int ChosenFlags() const;

    cocos2d::CCRetained<CTrainingInfo> m_institution;
    cocos2d::CCRetained<CTrainingLessonInfo> m_lesson;
    int* m_changed = nullptr;
    cocos2d::CCRetainedList<CTrainingTeacherInfo> m_chosen;
    std::vector<CTrainingTeacherInfo*> m_offered;
    std::array<CLCEdit*, kTextCount> m_edits{};
    CLCSwitchs* m_kinds = nullptr;
    cocos2d::CCRetained<CLCMultiEdit> m_prices;
    cocos2d::CCRetained<CLCSwitchs> m_refunds;
    CLCImageList* m_posters = nullptr;
    CLCImageList* m_teacherPictures = nullptr;
};
