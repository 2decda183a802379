/*
 * Opens the earlier homework list twice in a started app, once with an app entry that makes the
 * scene and once with one that answers null. The recorded entry keeps the parameters it was called
 * with, so the test can see that the switch was set during the call and gone after it.
 */
#include "features/homework/student/vqHWEarlierHomework.h"

#include "engine/core/CCDirector.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingAppEntries.h"
#include "testing/ShellAppFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using EarlierHomework = vqtest::ShellAppFixture<>;

// The first-design list is made while its switch is set and only then; without it the user is told.
TEST_F(EarlierHomework, TheListIsMadeWhileItsSwitchIsSetOrTheUserIsTold) {
    ASSERT_NO_FATAL_FAILURE(startApp());
    installTextTables(R"({"RscStrings":{"hw_txt_earlier":"Earlier homework"},)"
                      R"("MsgStrings":{"msg_feature_not_in_version":"%s is not in this version"}})");
    vqtest::RecordingAppEntries entries({kHWEarlierAppId});
    for (bool made : {true, false}) {
        SCOPED_TRACE(made ? "made" : "not in this version");
        // Calls and dialog boxes pile up across rounds, so both are emptied before each one; the
        // checks below expect exact contents.
        entries.calls.clear();
        entries.answersNull = !made;
        dialogs.boxes.clear();
        cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
        const int scenesBefore = director->getSceneStackCount();
        OpenEarlierHomeworkList();
        ASSERT_EQ(entries.calls.size(), 1u);
        EXPECT_EQ(entries.calls[0].entry.entry, "CHomeWorkListScene::scene");
        EXPECT_EQ(entries.calls[0].numbers["NEW.HOMEWORK.ENABLED"], 1);
        EXPECT_EQ(GetGlobalParam(kHWEarlierParam), nullptr)
            << "the switch is set only while the list is made";
        // A scene that was made raises the stack by one. Without one the stack stays as it was,
        // and the message's %s is filled with the text of hw_txt_earlier.
        EXPECT_EQ(director->getSceneStackCount(), scenesBefore + (made ? 1 : 0));
        EXPECT_EQ(dialogs.boxTexts(),
                  made ? std::vector<std::string>{}
                       : std::vector<std::string>{"Earlier homework is not in this version"});
    }
}

}  // namespace
