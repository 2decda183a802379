#include "app/names/vqDisplayNames.h"
#include "engine/core/CCLabelTTF.h"
#include "testing/LoginSessionStores.h"
#include "testing/RecordingUserList.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/common/CDynaTextMng.h"
#include "ui/layers/CNickNameLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>

namespace {

// The nickname texts of a signed-in pupil over the program's name services and the demo platform.
class DemoPlatformNicknameTexts : public vqtest::DemoPlatformSession {
protected:
    vqtest::RecordingUserList database;
    vqtest::ScopedService<vqUserDatabaseServices> databaseRegistered{database};
    vqtest::LoginSessionStores stores;
    CDynaTextMng texts;
    vqtest::ScopedService<vqDynaTextServices> textsRegistered{&texts};
};

// Two texts and a name label wait for classmates the client has never named: one batch of names comes
// from the platform and every one of them shows the names.
TEST_F(DemoPlatformNicknameTexts, TextsAndLabelsNamingClassmatesShowTheFetchedNames) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    database.storeTime = std::time(nullptr);

    cocos2d::CCLabelTTF* notice = cocos2d::CCLabelTTF::create("#(U2002) and #(U2003) joined", "Arial", 20);
    cocos2d::CCLabelTTF* reply = cocos2d::CCLabelTTF::create("Reply to #(U2002)", "Arial", 20);
    CNickNameLabel* author = CNickNameLabel::createForUser(2003, 20);
    for (cocos2d::CCObject* shown :
         {static_cast<cocos2d::CCObject*>(notice), static_cast<cocos2d::CCObject*>(reply),
          static_cast<cocos2d::CCObject*>(author)})
        shown->retain();
    texts.BindLabelTTF(notice);
    texts.BindLabelTTF(reply);
    EXPECT_STREQ(notice->getString(), "#(U2002) and #(U2003) joined");

    ASSERT_TRUE(harness.stepUntil([&] {
        return std::string(notice->getString()) == "Ben Pupil and Chen Pupil joined" &&
               std::string(author->getString()) == "Chen Pupil";
    })) << notice->getString()
        << " / " << author->getString();
    EXPECT_STREQ(reply->getString(), "Reply to Ben Pupil");
    EXPECT_EQ(std::count(database.storedUids.begin(), database.storedUids.end(), 2002), 1)
        << "one answer serves both texts";
    EXPECT_TRUE(texts.GetPendingIds().empty());
    for (cocos2d::CCObject* shown :
         {static_cast<cocos2d::CCObject*>(notice), static_cast<cocos2d::CCObject*>(reply),
          static_cast<cocos2d::CCObject*>(author)})
        shown->release();
}

}  // namespace
