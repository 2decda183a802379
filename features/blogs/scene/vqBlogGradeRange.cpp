/*
 * Turns the signed-in pupil's groups into one span of grades. Groups of the two accepted forms are
 * each sorted into a school stage, and the stages met are marked in a flag array. Exactly one
 * marked stage gives a span; none or several leave the default 0..0, as does a user who is no
 * pupil.
 */
#include "features/blogs/scene/vqBlogGradeRange.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "runtime/vqGradeMasks.h"
#include "runtime/vqSchoolTableServices.h"

namespace {

constexpr int kPupil = 1;
constexpr int kClassForm = 201;
constexpr int kParentsForm = 302;

}  // namespace

vqBlogGradeRange::Stage vqBlogGradeRange::ClassifyZoneGrade(int grade, bool zoneSixYears) {
    if (grade >= 101 && grade <= 104)
        return kKindergarten;
    if (grade >= 201 && grade <= 209)
        return kFifth;
    if (GradeToMask(grade) == 0)
        return kNone;
    const int code = GetSchoolTableServices().GetSchoolSystemCode();
    // The last decimal digit of a non-zero code decides and overrides the flag: a code ending in 6
    // means six primary years, any other ending five.
    const bool sixYears = code != 0 ? code % 10 == 6 : zoneSixYears;
    if (grade >= 1 && grade <= (sixYears ? 6 : 5))
        return kPrimary;
    if (IsJuniorGrade(grade, sixYears))
        return kJunior;
    if (IsSeniorGrade(grade))
        return kSenior;
    return kNone;
}

vqBlogGradeRange vqBlogGradeRange::GetBlogGradeRange() {
    vqBlogGradeRange range;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!user || user->m_nUserType != kPupil)
        return range;
    bool stages[kFifth + 1] = {};
    bool anySixYears = false;
    bool anyFiveYears = false;
    for (CGroupInfo* zone : GetSessionDataServices().GetZoneList()) {
        if (!zone || (zone->m_nModeForm != kClassForm && zone->m_nModeForm != kParentsForm))
            continue;
        // Grades that fit no stage mark stages[kNone], which the count below skips, so they
        // neither give nor block a range.
        stages[ClassifyZoneGrade(zone->m_nYearNum, zone->m_bSixYearPrimary)] = true;
        anySixYears = anySixYears || zone->m_bSixYearPrimary;
        anyFiveYears = anyFiveYears || !zone->m_bSixYearPrimary;
    }
    int found = kNone;
    int count = 0;
    for (int stage = kKindergarten; stage <= kFifth; ++stage)
        if (stages[stage]) {
            found = stage;
            ++count;
        }
    if (count != 1)
        return range;
    switch (found) {
        case kKindergarten:
            range = {101, 104};
            break;
        case kPrimary:
            range = {1, anySixYears ? 6 : 5};
            break;
        case kJunior:
        case kSenior:
            // Where primary ends at 5, grade 6 must be inside the span, so one five-year class
            // moves the start from 7 to 6.
            range = {anyFiveYears ? 6 : 7, 12};
            break;
        case kFifth:
            range = {201, 209};
            break;
        default:
            break;
    }
    return range;
}
