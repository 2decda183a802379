/*
 * Signs two users in one after the other on the same running app and checks that what the first
 * left in a per-login store is gone for the second. Each row of a table pairs a step that puts
 * something in a store with a query that looks for it, and both tests walk that table. They differ
 * in how the session changes: one logs out in between, the other signs in over the open session.
 * Within a round the order is fixed: sign in, fill, confirm the query sees the data, change user,
 * ask again.
 */
#include "app/counters/CClassMomentNotice.h"
#include "app/counters/CFriendlistNotice.h"
#include "app/counters/CRedFlowerNotice.h"
#include "app/counters/CShareNotice.h"
#include "app/public/CFriendUserInfo.h"
#include "app/public/vqSchoolMgrContext.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "features/chat/binding/vqWeChatBinding.h"
#include "features/chat/screens/vqChatEntry.h"
#include "features/chat/vqChatFeature.h"
#include "features/home/vqNewAppCell.h"
#include "features/live/vqLiveVisitFlags.h"
#include "features/news/public/vqNewsReadList.h"
#include "features/notices/officialdoc/vqOfficialDocCandidates.h"
#include "features/notices/officialdoc/vqOfficialDocData.h"
#include "testing/LoginSessionStores.h"
#include "testing/ScopedService.h"
#include "testing/ScopedSourceResources.h"
#include "tests/e2e/DemoShellFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using vqLiveVideoV2::vqLiveVisitFlags;

// The head teacher of class 601 signs in first; the next login is a pupil of another school's class, who
// shares none of her classes, friends or institutions.
constexpr const char* kFirst = "teacher.wang";
constexpr const char* kFirstPassword = "teach123";
constexpr const char* kNext = "pupil16";
constexpr const char* kNextPassword = "pupil123";
// A classmate of the first user's class whose notices she hears.
constexpr int kSender = 2001;
// The type of the moments' notice of a new share.
constexpr int kNewShareNotice = 0;

// One store a feature keeps for a login: filled for the first user the way the feature fills it, then
// asked whether what was put there can still be seen.
struct StoreCase {
    const char* name;
    // Returns nothing because the ASSERT macros inside need a void function. A failed one leaves
    // just the lambda, so the tests wrap the call in ASSERT_NO_FATAL_FAILURE to stop there.
    std::function<void()> fill;
    // Asked under both logins: it must be true after fill and false for the next user, so it has
    // to cope with a store that is missing or empty.
    std::function<bool()> holds;
};

// The student client with the real chat and the login's real stores against the demo platform.
class DemoNextLogin : public vqtest::DemoPlatformShell {
protected:
    // Many of the lambdas capture this, so the table must not outlive the fixture.
    std::vector<StoreCase> storeCases() {
        return {
            {"chat: the sessions and records of the IM service",
             [this] {
                 stores->ReadZoneList();
                 // The session turns up some steps after the zone list is requested, so the fill
                 // has to wait or the first check would come too early.
                 ASSERT_TRUE(
                     harness.stepUntil([] { return vqChatEntry::FindChatSession("601") != nullptr; }));
             },
             [] { return vqChatEntry::FindChatSession("601") != nullptr; }},
            {"chat: the conversation the screens work on", [this] { realChat.SetCurrentSessionKey("601"); },
             [this] { return realChat.GetCurrentSessionKey() == "601"; }},
            {"chat: the messenger binding's awaited answer",
             [this] {
                 ASSERT_TRUE(realChat.RequestWeChatSubscribePage());
                 // A negative scene counts as no answer being awaited; the row is filled once the
                 // scene is zero or more.
                 ASSERT_TRUE(
                     harness.stepUntil([] { return vqWeChatBinding::GetInstance()->expectedScene() >= 0; }));
             },
             [] { return vqWeChatBinding::GetInstance()->expectedScene() >= 0; }},
            {"contacts: the friend list",
             [this] {
                 stores->ReadFriendList();
                 ASSERT_TRUE(harness.stepUntil([this] { return !stores->GetFriendList().empty(); }));
                 // Ids are remembered instead of the info pointers, so the later comparison never
                 // touches an entry of the first login's list.
                 firstFriends.clear();
                 for (CFriendUserInfo* info : stores->GetFriendList())
                     firstFriends.push_back(info->m_nUserId);
             },
             [this] {
                 // Without session stores there is no list to read. An empty firstFriends must
                 // answer false too, since the loop below would otherwise run zero times and
                 // report the friends as held.
                 if (!CurrentSessionStores() || firstFriends.empty())
                     return false;
                 // One missing id is enough for false: with 2001 and 2002 remembered and just 2002
                 // listed, none_of is true for 2001 and the search ends there.
                 for (int id : firstFriends) {
                     const auto& list = stores->GetFriendList();
                     if (std::none_of(list.begin(), list.end(),
                                      [id](CFriendUserInfo* info) { return info->m_nUserId == id; }))
                         return false;
                 }
                 return true;
             }},
            {"news: the articles read", [] { vqNewsReadList::ForSession()->markRead("first-users-article"); },
             [] {
                 const vqNewsReadList* read = vqNewsReadList::ForSession();
                 // A null list counts as not read, so the query also works when the login has no
                 // list.
                 return read && read->isRead("first-users-article");
             }},
            {"official documents: the institution and its receiver candidates",
             [] {
                 vqOfficialDocData& store = *vqOfficialDocData::getInstance();
                 store.setInstitutionKind(vqOfficialDocScope::kBureau);
                 // The reply is written out here and handed to Fill directly, so this row needs no
                 // harness steps.
                 vqJson reply;
                 ASSERT_TRUE(reply.parse(
                     R"({"result":0,"data":{"edu_infos":[{"zone_id":440106,"name":"Tianhe"}]}})"));
                 vqOfficialDocCandidates::Fill(vqOfficialDocCandidates::kLists[1], reply, store);
             },
             [] {
                 const vqOfficialDocData& store = *vqOfficialDocData::getInstance();
                 // Any one of the three left over counts as held, so the next login passes only
                 // with all of them cleared.
                 return store.hasCandidates() || store.canSend || store.instKnown;
             }},
            {"school management: the SMS verification",
             [] {
                 vqSchoolMgrContext& context = vqSchoolMgrContext::getInstance();
                 context.RememberSmsCode("2468");
                 context.GrantVerification(3600);
             },
             [] { return !vqSchoolMgrContext::getInstance().NeedsSmsVerification(); }},
            {"live lessons: the supervisor's visit flags",
             [] {
                 // Both flags are set because the query reports either one; the next user must
                 // find neither.
                 vqLiveVisitFlags::SetSupervising(true);
                 vqLiveVisitFlags::SetPatrolPermission(true);
             },
             [] { return vqLiveVisitFlags::IsSupervising() || vqLiveVisitFlags::HasPatrolPermission(); }},
            {"class moments: the new posts counted from the notices",
             [this] { shell.GetClassMomentNotice().AddItem(601, CClassMomentNotice::kPhoto); },
             [this] { return shell.GetClassMomentNotice().GetPhotoCount(601) > 0; }},
            {"moments: the new shares counted from the notices",
             [this] { shell.GetShareNotice().AddNotice(kSender, kNewShareNotice, 0, 0); },
             [this] { return shell.GetShareNotice().GetInteractionCount() > 0; }},
            {"contacts: the friend requests heard",
             [this] { shell.GetFriendlistNotice().AddRequest(77, kSender, 0, "Hello from class"); },
             [this] { return !shell.GetFriendlistNotice().GetRequests().empty(); }},
            {"red flowers: the flowers counted from the notices",
             [this] { shell.GetRedFlowerNotice().AddFlower(); },
             [this] { return shell.GetRedFlowerNotice().GetCount() > 0; }},
            {"home: the apps the home grid shows",
             [] {
                 // The query just asks whether the list is non-empty, so any ids will do.
                 vqNewAppCell::SetHomeAppIds({1005, 1026});
             },
             [] { return !vqNewAppCell::GetHomeAppIds().empty(); }},
        };
    }

    void signInFirst(const StoreCase& c) { ASSERT_TRUE(signIn(kFirst, kFirstPassword)) << c.name; }
    void signInNext(const StoreCase& c) { ASSERT_TRUE(signIn(kNext, kNextPassword)) << c.name; }

    // The binding is a singleton that outlives the fixture; destroying it keeps an awaited answer
    // from reaching the next test.
    void TearDown() override { vqWeChatBinding::DestroyInstance(); }

    vqtest::ScopedSourceResources resources;
    vqtest::LoginSessionStores stores;
    vqChatFeature realChat;
    // Declared after realChat, so it is destroyed first and does not outlive the feature it was
    // given.
    vqtest::ScopedService<vqChatServices> realChatRegistered{realChat};
    // Belongs to the fixture and not to a login, so the ids survive the change of user.
    std::vector<int> firstFriends;
};

TEST_F(DemoNextLogin, NothingOfASignedOutUserReachesTheNextOne) {
    for (const StoreCase& c : storeCases()) {
        ASSERT_NO_FATAL_FAILURE(signInFirst(c));
        ASSERT_NO_FATAL_FAILURE(c.fill()) << c.name;
        // Guards the check below: if fill had stored nothing, the final EXPECT_FALSE would pass
        // without proving anything.
        ASSERT_TRUE(c.holds()) << c.name;
        app->Logout(false, false, false);
        ASSERT_NO_FATAL_FAILURE(signInNext(c));
        // EXPECT lets the remaining rows run after a leftover is found, and the name tells which
        // store kept it.
        EXPECT_FALSE(c.holds()) << c.name;
        // Ends the second login so that the next row does not sign in over an open session.
        app->Logout(false, false, false);
    }
}

// A sign-in over a session left for the login screen: the same user keeps what he had, another finds
// nothing of it.
TEST_F(DemoNextLogin, ASignInOfAnotherUserOverTheLoginScreenFindsNothingOfTheFirst) {
    for (const StoreCase& c : storeCases()) {
        ASSERT_NO_FATAL_FAILURE(signInFirst(c));
        ASSERT_NO_FATAL_FAILURE(c.fill()) << c.name;
        // No Logout comes before this, so the same user signs in over his own open session and
        // must find his data again.
        ASSERT_NO_FATAL_FAILURE(signInFirst(c));
        EXPECT_TRUE(c.holds()) << c.name << ": the same user signed in again";
        // Still no Logout: the change of user alone has to clear the store.
        ASSERT_NO_FATAL_FAILURE(signInNext(c));
        EXPECT_FALSE(c.holds()) << c.name;
        app->Logout(false, false, false);
    }
}

}  // namespace
