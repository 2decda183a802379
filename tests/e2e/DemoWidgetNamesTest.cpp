#include "app/names/vqDisplayNames.h"
#include "engine/core/CCLabelTTF.h"
#include "testing/LoginSessionStores.h"
#include "testing/RecordingUserList.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/widgets/content/CLCCreatorInfo.h"
#include "ui/widgets/content/CLCUserInfo.h"
#include "ui/widgets/controls/CLCShowIDList.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

// The name-showing widgets of a signed-in pupil over the program's name services and the demo platform.
class DemoWidgetNames : public vqtest::DemoPlatformSession {
protected:
    vqtest::RecordingUserList database;
    vqtest::ScopedService<vqUserDatabaseServices> databaseRegistered{database};
    vqtest::LoginSessionStores stores;
};

std::vector<std::string> Texts(CLCShowIDList* list) {
    std::vector<std::string> texts;
    for (cocos2d::CCLabelTTF* label : list->GetLabels())
        texts.push_back(label->getString());
    return texts;
}

// An id list, an author line and a who-made-it line name classmates and a class the client has never
// named: the names come from the platform and each widget shows them.
TEST_F(DemoWidgetNames, IdListsAndNameLinesShowTheNamesThePlatformGives) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    database.storeTime = std::time(nullptr);

    CLCShowIDList* classmates = CLCShowIDList::create();
    classmates->retain();  // as a screen holds it
    classmates->InitWithSize(cocos2d::CCSize(600, 40), cocos2d::CCPoint(0, 0), {255, 255, 255});
    classmates->SetIDList({2002, 2003}, false);
    CLCCreatorInfo* author = CLCCreatorInfo::create();
    author->retain();
    author->parts = 0;
    ASSERT_TRUE(author->Init(2003, 0, "", 20, {33, 33, 33}, 600));
    ASSERT_TRUE(author->Build());
    CLCUserInfo* maker = CLCUserInfo::create();
    maker->retain();
    maker->InitUserInfo(0, 601, 0, 2002, true, 2000);
    ASSERT_TRUE(maker->Build());

    ASSERT_TRUE(harness.stepUntil([&] {
        return Texts(classmates) == std::vector<std::string>{"Ben Pupil", ",", "Chen Pupil"} &&
               std::string(author->lineLabel->getString()) == "Chen Pupil" && maker->nameLabels[3] &&
               std::string(maker->nameLabels[3]->getString()) == "Ben Pupil" && maker->nameLabels[1] &&
               std::string(maker->nameLabels[1]->getString()) == "Primary 3, Class 1";
    })) << Texts(classmates).size() << " / " << author->lineLabel->getString();
    for (CLCBase* control : {static_cast<CLCBase*>(classmates), static_cast<CLCBase*>(author),
                             static_cast<CLCBase*>(maker)})
        control->release();
}

}  // namespace
