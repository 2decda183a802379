/*
 * Works out the menu bits of a reading blog by adding what the writer, a class teacher and a power
 * holder may each do, then removing what does not fit together.
 */
#include "features/blogs/reading/vqBookBlogMenu.h"

namespace {

constexpr int kDeleted = 0x10;
constexpr int kRecommended = 0x8;

}  // namespace

int vqBookBlogMenu::Bits(const vqBlogMenu::Facts& f) {
    // Once awarded, this is 0, so no branch below can offer the award again.
    const int award = f.awarded ? 0 : vqBlogMenu::kAward;
    int bits = 0;
    if (f.me != 0 && f.writer == f.me)
        bits |= vqBlogMenu::kDelete | ((f.tag & kDeleted) ? 0 : vqBlogMenu::kEdit);
    const bool pupilOrParent = f.userType == 1 || f.userType == 2;
    if (!pupilOrParent && f.teachesClass)
        bits |= vqBlogMenu::kManagerDelete | award;
    if (f.firstPowerZone == 0) {
        bits |= vqBlogMenu::kRecommend | vqBlogMenu::kEdit | vqBlogMenu::kManagerDelete | kTutor | award |
                ((f.tag & kRecommended) ? vqBlogMenu::kCancelRecommend : 0) |
                ((f.tag & kTutorRecommended) ? kCancelTutor : 0);
    } else if (f.hasAreaPower) {
        bits |= vqBlogMenu::kManagerDelete | award;
    }
    // Corrections come last because several branches may have set these bits: writers cannot award
    // themselves, and their own delete replaces the manager's.
    if (f.writer == f.me)
        bits &= ~vqBlogMenu::kAward;
    if (bits & vqBlogMenu::kDelete)
        bits &= ~vqBlogMenu::kManagerDelete;
    return bits;
}
