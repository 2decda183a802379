/*
 * Works out which entries a blog's menu gets. FactsOf() gathers the signed-in user's relation to
 * the blog and the user's powers, and Bits() turns such facts into a bit mask without looking
 * anything up itself.
 */
#include "features/blogs/show/vqBlogMenu.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"

namespace {

constexpr int kDeleted = 0x10;
constexpr int kRecommended = 0x8;
constexpr int kStaffWriter = 0x40;

}  // namespace

int vqBlogMenu::Bits(const Facts& f) {
    int bits = 0;
    if (!f.titled || f.explicitShowFlag)
        return bits;
    // With nobody signed in me is 0, which must not match a writer or proxy of 0.
    const bool own = f.me != 0 && (f.writer == f.me || f.proxy == f.me);
    if (own)
        bits |= kDelete | ((f.tag & kDeleted) ? 0 : kEdit);
    const bool pupilOrParent = f.userType == 1 || f.userType == 2;
    if (!(f.tag & kStaffWriter) && !pupilOrParent && f.teachesClass)
        bits |= kManagerDelete | (f.awarded ? 0 : kAward);
    if (f.tag & kStaffWriter)
        bits &= ~kAward;
    if (f.firstPowerZone == 0) {
        bits |= kRecommend | kEdit | kManagerDelete | ((f.tag & kRecommended) ? kCancelRecommend : 0) |
                (f.awarded ? 0 : kAward);
    } else if (f.hasAreaPower) {
        bits |= kManagerDelete | (f.awarded ? 0 : kAward);
    }
    // These removals come last, since the power rules above may have added the bits. A writer with
    // firstPowerZone 0, tag 0 and no award yet has collected 59; without kAward that is 58, and
    // without kManagerDelete 26.
    if (f.writer == f.me)
        bits &= ~kAward;
    if (bits & kDelete)
        bits &= ~kManagerDelete;
    return bits;
}

bool vqBlogMenu::IsTeacherInZone(int zoneId) {
    // Zone 0 counts as no zone and is not looked up.
    CGroupInfo* zone = zoneId != 0 ? GetSessionDataServices().FindZone(zoneId) : nullptr;
    return zone && zone->IsTeacherMember(GetSessionDataServices().HasGlobalLobbyPower());
}

vqBlogMenu::Facts vqBlogMenu::FactsOf(int writer, int proxy, int tag, bool awarded, int classId, int area,
                                      int schoolId, int appId) {
    // titled and explicitShowFlag keep their defaults here; a caller that needs other values sets
    // them before calling Bits().
    Facts facts;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    facts.me = user ? user->m_nUserID : 0;
    facts.userType = user ? user->m_nUserType : 0;
    facts.writer = writer;
    facts.proxy = proxy;
    facts.tag = tag;
    facts.awarded = awarded;
    facts.classId = classId;
    facts.teachesClass = IsTeacherInZone(classId);
    vqSessionDataServices& session = GetSessionDataServices();
    facts.firstPowerZone = session.GetFirstPowerZone(appId, true);
    facts.hasAreaPower = session.HasAppPower(appId, area, schoolId);
    return facts;
}
