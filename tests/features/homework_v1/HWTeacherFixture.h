/*
 * Gives the teacher tests a signed-in session on a fake server and records built from canned JSON.
 * SetUp registers the default replies before signing in and starting a scene; derived fixtures add
 * their own handlers afterwards. A test gets a record from Record, which parses a detail reply and
 * holds a reference until TearDown, and passes it to open, which hands it to the view's scene
 * through a global parameter. Headings and Row turn the shown widgets into strings that a test can
 * compare.
 */
#pragma once

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework_v1/records/CSHWInfo.h"
#include "features/homework_v1/teacher/CHomeWorkShow.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/homework_v1/HWTestTexts.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCTable.h"
#include "ui/widgets/content/CTableCellInfo.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A signed-in teacher (50) before a loopback homework service, with sent records to open.
namespace hwtest {

constexpr int kTeacher = 50;

// Two classes of 4 and 3 pupils; class 7 has 3 readers, 3 hand-ins and correct rates summing to 250.
inline const char* const kTwoClasses =
    R"({"result":0,"hw_list_type":1,"hw_class_array":[)"
    R"({"class_id":7,"cnt_stu":4,"cnt_read":3,"cnt_submit":3,"sum_correct_rate":25000},)"
    R"({"class_id":8,"cnt_stu":3,"cnt_read":1,"cnt_submit":1,"sum_correct_rate":10000}],"item_array":[)"
    R"({"item_id":11,"item_type":4,"priority":1,"options_count":3,"correct_answer":"1","item_context":"{\"list\":[{\"type\":1,\"text\":\"Pick\"}]}"},)"
    R"({"item_id":12,"item_type":1,"priority":2,"item_context":"{\"list\":[{\"type\":1,\"text\":\"Read\"}]}"}]})";

// Neither cnt_submit nor correct_answer is given here, unlike in the reply above.
inline const char* const kOneItem =
    R"({"result":0,"hw_list_type":1,"hw_class_array":[{"class_id":7,"cnt_stu":4,"cnt_read":2}],"item_array":[)"
    R"({"item_id":11,"item_type":4,"priority":1,"options_count":3,"item_context":"{\"list\":[{\"type\":1,\"text\":\"Pick\"}]}"}]})";

// The entry with class_id 0 holds the total of the other two: 9 is 5 + 4.
inline const char* const kProvinces =
    R"({"result":0,"hw_list_type":6,"hw_class_array":[{"class_id":0,"cnt_stu":9},{"class_id":31,"cnt_stu":5},)"
    R"({"class_id":32,"cnt_stu":4}],"item_array":[)"
    R"({"item_id":21,"item_type":4,"priority":1,"options_count":2,"item_context":"{\"list\":[{\"type\":1,\"text\":\"P\"}]}"}]})";

inline const char* const kCities =
    R"({"result":0,"hw_list_type":5,"hw_class_array":[{"class_id":41,"cnt_stu":5}],"item_array":[)"
    R"({"item_id":22,"item_type":4,"priority":1,"options_count":2,"item_context":"{\"list\":[{\"type\":1,\"text\":\"C\"}]}"}]})";

class HWTeacherView : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        server.on("GET", "/hw2/cancel_hw.ashx", vqtest::jsonReply(R"({"result":0})"));
        server.on("GET", "/hw2/list_view_hw.ashx", vqtest::jsonReply(kCities));
        // The trailing 7 is no object, so whoever reads the array has to cope with an entry of the
        // wrong type.
        server.on("GET", "/hw2/list_view_hw_item_stat.ashx",
                  vqtest::jsonReply(R"({"result":0,"item_stat_array":[{"item_id":11,"cnt_stu":2,"cnt_correct":1},7]})"));
        // The parameter points at a member of the fixture, so TearDown has to remove it before the
        // fixture goes away.
        SetGlobalParam("ForceUpdate", &forceUpdate);
        // A fatal failure inside startSignedIn leaves only that function; the macro makes SetUp
        // stop too, before runScene.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(kTeacher)));
        runScene();
    }
    void TearDown() override {
        RemoveGlobalParam("ForceUpdate");
        for (CSHWInfo* record : records)
            record->release();
    }
    CSHWInfo* Record(const char* detail, int behf, int owner = kTeacher) {
        CSHWInfo* record = CSHWInfo::create();
        // This reference is the one TearDown drops, so a test may use the pointer to its end
        // without releasing it.
        record->retain();
        records.push_back(record);
        // The space and the ampersand make an id that was not encoded stand out in a recorded
        // query.
        record->hw_id = "H 1&x";
        record->hw_name = "Seasons";
        record->owner = owner;
        record->tag_behf = behf;
        record->cnt_stu = 7;
        vqJson reply;
        EXPECT_TRUE(reply.parse(detail));
        EXPECT_TRUE(record->ParseDetail(&reply, false));
        record->SelectClass(0);
        return record;
    }
    CHomeWorkShow* open(CSHWInfo* record) {
        SetGlobalParam("HomeWorkInfo", record);
        cocos2d::CCScene* scene = CHomeWorkShow::scene();
        // Removed as soon as the scene is built, so that no later screen picks up this record.
        RemoveGlobalParam("HomeWorkInfo");
        EXPECT_NE(scene, nullptr);
        if (scene == nullptr)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        // A pushed scene becomes the running one only with the next frame, and running() looks at
        // the running scene.
        harness.steps(3);
        return running();
    }
    CHomeWorkShow* running() { return runningAs<CHomeWorkShow>(); }
    // Each heading is cut after its first dot, so "2.Vote" gives "2."; one without a dot gives an
    // empty string, because npos + 1 wraps to 0.
    static std::vector<std::string> Headings(CHomeWorkShow* view) {
        std::vector<std::string> headings;
        for (int i = 0; i < view->listView->GetCellCount(); ++i)
            // The headings stand on their light grey ground.
            if (auto* text = dynamic_cast<CLCText*>(view->listView->GetNodeAt(i)); text && text->layerColor.r == 250)
                headings.push_back(text->text.substr(0, text->text.find('.') + 1));
        return headings;
    }
    static std::vector<std::string> Row(CLCTable* table, int row) {
        std::vector<std::string> cells;
        for (size_t c = 0; c < table->GetColumns().size(); ++c)
            cells.push_back(table->GetCell(row, static_cast<int>(c))->GetText());
        return cells;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    HWTestTexts texts;
    bool forceUpdate = false;
    std::vector<CSHWInfo*> records;

    // Takes the first child of the running scene as the view. Another kind of screen gives null,
    // which lets a test step until the screen it waits for is up.
    template <class View>
    View* runningAs() {
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        if (scene == nullptr || scene->getChildren() == nullptr || scene->getChildren()->count() == 0)
            return nullptr;
        return dynamic_cast<View*>(scene->getChildren()->objectAtIndex(0));
    }
};

}  // namespace hwtest
