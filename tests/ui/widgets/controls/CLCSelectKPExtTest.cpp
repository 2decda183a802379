/*
 * Checks the picker for a two-level tree of areas and points, including the menus with which
 * managers create, rename and delete nodes. The fixture fakes the server replies and can write a
 * cached tree to kpext.json in the share folder. A change runs from a menu choice through a name
 * box or question to a request; its reply updates the selection, and the tree is then loaded
 * again. Tests wait on the waiting dialog for saves and on prefetchPending for background loads,
 * since replies arrive only while frames run.
 */
#include "ui/widgets/controls/CLCSelectKPExt.h"

#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "tests/ui/widgets/controls/KpPickerFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCSelectKP.h"
#include "ui/widgets/popups/CMsgBox.h"
#include "ui/widgets/popups/CPopListView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

using kppicker::kSection;
// The course is the root of the tree: requests send it as node_1 and the cache file uses it as the
// key of its areas.
constexpr int kTreeCourse = 10010001;
// Areas are held in versionId and shown in row 0; points are held in volumeId and shown in row 1.
// The server calls these levels 2 and 3.
constexpr int kArea = CLCSelectKPBase::kVersion;
constexpr int kPoint = CLCSelectKPBase::kVolume;

vqtest::CannedReply Json(const std::string& body, int status = 200) {
    vqtest::CannedReply reply;
    reply.status = status;
    reply.contentType = "application/json";
    reply.body = body;
    return reply;
}

class KpTreePickerTest : public kppicker::KpFixture {
protected:
    void SetUp() override {
        KpFixture::SetUp();
        UseTextTables(R"({"RscStrings":{"lc_kp_notselected":"-","lc_kp_reading":"Reading...",
            "lc_kp_type2":"Area","lc_kp_type3":"Point","lc_kp_create":"New","lc_kp_rename":"Rename",
            "lc_kp_delete":"Delete","lc_kp_edit":"Name","btntxt_ok":"OK","btntxt_cancel":"Cancel",
            "labeltxt_common_all":"All"},
            "MsgStrings":{"lc_kp_selectparent":"Choose an area first","lc_kp_delete":"Delete %s?"}})");
    }
    // A manager's picker with those ids; without stepAfter no frame runs, so no reply can have arrived.
    CLCSelectKPExt* Make(int area, int point, bool editable = true, bool stepAfter = true) {
        CLCSelectKPExt* picker = CLCSelectKPExt::create();
        picker->manage = true;
        picker->editable = editable;
        picker->courseId = kTreeCourse;
        EXPECT_TRUE(picker->Setup(kSection, 30, 900));
        // The ids are put in after Setup and before Build, so the first build already works with
        // them.
        picker->versionId = area;
        picker->volumeId = point;
        scene->addChild(picker);
        picker->Build();
        if (stepAfter)
            harness.step();
        return picker;
    }
    void WriteTree(const char* json) { std::ofstream(app.shareDir + "/kpext.json") << json; }
    // The tree the server keeps: area 5 with the points 7 and 9.
    void ServeTree() {
        // One route serves both levels and tells them apart by the level in the query. The answers
        // are fixed: they don't change when a test adds, renames or removes a node.
        api.on("GET", "/rest/knowpot/get.ashx", [](const vqtest::RecordedRequest& request) {
            if (request.queryValue("level") == "2")
                return Json(R"({"result":0,"ver":0,"data":[{"id":5,"name":"Area five"}]})");
            return Json(R"({"result":0,"ver":0,"data":[{"id":7,"name":"Point"},{"id":9,"name":"Typed"}]})");
        });
    }
    // Fires the box's button event directly instead of tapping. The assertion ends only this
    // helper, so the calling test runs on after a missing box.
    void PressNameBox(CLCSelectKPExt* picker, int button) {
        ASSERT_NE(picker->nameBox, nullptr);
        picker->nameBox->event.Fire(CPopNode::kButtonEvent, reinterpret_cast<void*>(intptr_t{button}),
                                    picker->nameBox);
    }
    // The answer of the request that the action sends.
    vqtest::RecordedRequest Sent(const std::function<void()>& action) {
        // The old count is also the index of the new request: with three sent before, it waits for
        // a fourth and returns requests()[3]. If nothing is sent, an empty request comes back, so
        // the caller's checks fail without reading past the end.
        const size_t before = api.requests().size();
        action();
        if (!WaitForRequests(before + 1)) {
            ADD_FAILURE() << "nothing sent";
            return {};
        }
        return api.requests()[before];
    }
    // Watches the waiting dialog, so call it only once the request is known to have been sent;
    // before that it could return at once.
    bool WaitForReply() {
        return harness.stepUntil([&] { return !dialogs.waitingShown; });
    }
};

TEST_F(KpTreePickerTest, ACourseWithoutNodesOpensAMenuThatOnlyOffersToCreate) {
    // A successful reply without a data array stands for a course that has no nodes yet.
    api.on("GET", "/rest/knowpot/get.ashx", Json(R"({"result":0,"ver":0})"));
    CLCSelectKPExt* picker = Make(-1, -1);
    ASSERT_EQ(picker->GetItemCount(), 2);
    EXPECT_STREQ(picker->GetItemText(0), "-");
    const vqtest::RecordedRequest asked = Sent([&] { picker->OnRowClicked(0); });
    EXPECT_EQ(asked.query, "level=2&node_1=10010001");
    // The menu can't open at the click, as nothing is loaded yet; it appears once the reply has
    // been handled.
    ASSERT_TRUE(harness.stepUntil([&] { return Shown<CLabelSelect>() != nullptr; }));
    EXPECT_EQ(MenuTexts(), (std::vector<std::string>{"-", "New"}));
    EXPECT_EQ(picker->versionId, 0) << "loaded, without nodes";
    CloseMenu();

    // Without the manage right the "New" entry goes too. No frame runs between this click and the
    // check, so the menu comes from memory.
    picker->manage = false;
    picker->OnRowClicked(0);
    EXPECT_EQ(MenuTexts(), (std::vector<std::string>{"-"})) << "opened from what was loaded";
    CloseMenu();
    const size_t before = api.requests().size();
    picker->OnRowClicked(1);
    EXPECT_EQ(Notice(), "Choose an area first");
    // The step gives a wrongly sent request the chance to go out before the count is compared.
    harness.step();
    EXPECT_EQ(api.requests().size(), before);
}

TEST_F(KpTreePickerTest, ManagersCreateRenameAndDeleteNodesAndTheTreeIsLoadedAgain) {
    // The cached tree has only point 7, while the server also knows point 9. The first menu
    // therefore shows "Point" alone, and "Typed" can come only from a later reload.
    WriteTree(R"({"version":0,"10010001":[{"id":5,"name":"Area five","list":[{"id":7,"name":"Point"}]}]})");
    ServeTree();
    api.on("POST", "/rest/knowpot/add.ashx", Json(R"({"result":0,"data":9})"));
    api.on("POST", "/rest/knowpot/modify.ashx", Json(R"({"result":0})"));
    api.on("GET", "/rest/knowpot/remove.ashx", Json(R"({"result":0})"));
    CLCSelectKPExt* picker = Make(5, 7);
    picker->OnRowClicked(1);
    // "Rename" and "Delete" are offered here because a point is chosen, unlike in the menu of an
    // empty course.
    EXPECT_EQ(MenuTexts(), (std::vector<std::string>{"-", "Point", "New", "Rename", "Delete"}));

    Choose(picker, kPoint, CLCSelectKPExt::kCreate);
    ASSERT_NE(Shown<CPopListView>(), nullptr);
    // Percent sign, ampersand, spaces and a line break would each damage a form body if sent
    // unescaped.
    const std::string typed = "50% & more\nsecond line";
    picker->nameField->SetPlainText(typed);
    const vqtest::RecordedRequest created = Sent([&] { PressNameBox(picker, CPopNode::kButtonOk); });
    EXPECT_EQ(created.path, "/rest/knowpot/add.ashx");
    EXPECT_EQ(created.formValue("node_name"), typed);
    // Looks at the raw body, since the decoded value alone wouldn't show how it was escaped. The
    // "=" and "&" at the ends make sure the whole value is matched.
    EXPECT_NE(created.body.find("=50%25%20%26%20more%0Asecond%20line&"), std::string::npos) << created.body;
    EXPECT_EQ(created.formValue("level"), "3");
    EXPECT_EQ(created.formValue("node_1"), "10010001");
    // A new point is sent with its parent area; the area is the one chosen in row 0.
    EXPECT_EQ(created.formValue("node_2"), "5");
    ASSERT_TRUE(WaitForReply());
    // The reply's data is the id of the new node, here 9.
    EXPECT_EQ(picker->volumeId, 9) << "the new node is chosen";
    EXPECT_EQ(picker->nameBox, nullptr);
    vqJson onDisk;
    ASSERT_TRUE(onDisk.loadFromFile((app.shareDir + "/kpext.json").c_str()));
    EXPECT_EQ(onDisk.getArray("10010001"), nullptr) << "the cached tree is thrown away";
    // The next build loads the tree again, level by level.
    ASSERT_TRUE(harness.stepUntil([&] { return !picker->prefetchPending && picker->GetVolumeName() == "Typed"; }));

    picker->OnRowClicked(1);
    Choose(picker, kPoint, CLCSelectKPExt::kRename);
    ASSERT_NE(picker->nameField, nullptr);
    // The box opens with the current name filled in, so a rename starts from it.
    EXPECT_STREQ(picker->nameField->GetText(), "Typed");
    picker->nameField->SetPlainText("Renamed");
    const vqtest::RecordedRequest renamed = Sent([&] { PressNameBox(picker, CPopNode::kButtonOk); });
    EXPECT_EQ(renamed.path, "/rest/knowpot/modify.ashx");
    EXPECT_EQ(renamed.formValue("node_name"), "Renamed");
    EXPECT_EQ(renamed.formValue("node_id"), "9");
    ASSERT_TRUE(WaitForReply());
    EXPECT_EQ(picker->volumeId, 9) << "a rename keeps the selection";
    // The fixed server answer still calls node 9 "Typed", so this name, and not "Renamed", shows
    // that the tree was loaded again. The delete question below uses it as well.
    ASSERT_TRUE(harness.stepUntil([&] { return !picker->prefetchPending && picker->GetVolumeName() == "Typed"; }));

    picker->OnRowClicked(1);
    Choose(picker, kPoint, CLCSelectKPExt::kDelete);
    // Choosing "Delete" only asks; the request goes out when the question is answered with OK.
    CMsgBox* question = Shown<CMsgBox>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->message, "Delete Typed?");
    const vqtest::RecordedRequest removed = Sent([&] {
        question->event.Fire(CPopNode::kButtonEvent, reinterpret_cast<void*>(intptr_t{CPopNode::kButtonOk}),
                             question);
    });
    EXPECT_EQ(removed.path, "/rest/knowpot/remove.ashx");
    // Removal is a GET with the id in the query, whereas adding and renaming post a form.
    EXPECT_EQ(removed.query, "node_id=9");
    ASSERT_TRUE(WaitForReply());
    EXPECT_EQ(picker->volumeId, -1);
    EXPECT_EQ(picker->versionId, 5) << "deleting a point keeps its area";
}

TEST_F(KpTreePickerTest, TheNameBoxStaysOpenForAnEmptyNameAFailedSaveAndWhileASaveRuns) {
    WriteTree(R"({"version":0,"10010001":[{"id":5,"name":"Area five"}]})");
    ServeTree();
    vqtest::CannedReply refused = Json(R"({"result":-1,"msg":"No right to change the tree"})");
    // The reply is held back so that the save is still running when OK is pressed a second time.
    refused.holdUntilReleased = true;
    api.on("POST", "/rest/knowpot/add.ashx", refused);
    CLCSelectKPExt* picker = Make(5, -1);
    picker->OnRowClicked(0);
    Choose(picker, kArea, CLCSelectKPExt::kCreate);
    CPopListView* box = picker->nameBox;
    ASSERT_NE(box, nullptr);

    // The name field is still empty, so OK must bring up a message and send nothing. The cached
    // tree answered the menu, so the request list has to be empty.
    PressNameBox(picker, CPopNode::kButtonOk);
    CMsgBox* refusal = Shown<CMsgBox>();
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->message, "New");
    EXPECT_TRUE(refusal->flags & MsgBoxFlag::ExclamationIcon);
    refusal->Close();
    harness.step();
    EXPECT_FALSE(box->IsClosed());
    EXPECT_TRUE(api.requests().empty());

    picker->nameField->SetPlainText("Another area");
    Sent([&] { PressNameBox(picker, CPopNode::kButtonOk); });
    // The first save is still waiting for its reply; if this press got through, two requests would
    // be counted below.
    PressNameBox(picker, CPopNode::kButtonOk);
    api.release();
    ASSERT_TRUE(WaitForReply());
    harness.step();
    EXPECT_EQ(api.requests().size(), 1u) << "OK does nothing while a save runs";
    EXPECT_EQ(dialogs.boxTexts().size(), 1u);
    EXPECT_FALSE(box->IsClosed()) << "a failed save leaves the box open";
    EXPECT_EQ(picker->versionId, 5);

    // Once the save has failed, Cancel works again, closes the box and clears the picker's pointer
    // to it.
    PressNameBox(picker, CPopNode::kButtonCancel);
    EXPECT_TRUE(box->IsClosed());
    EXPECT_EQ(picker->nameBox, nullptr);
}

TEST_F(KpTreePickerTest, ACreateAnsweredAfterItsBoxClosedStillChoosesTheNodeUnlessTheIdIsNoNumber) {
    // Both replies report success, but only the first gives the id as a JSON number. The string
    // "12" isn't converted: area 5 stays chosen and a notice is shown.
    struct Case {
        const char* body;
        int areaAfter;
        std::string notice;
    } cases[] = {
        {R"({"result":0,"data":12})", 12, ""},
        {R"({"result":0,"data":"12"})", 5, "no id"},
    };
    UseTextTables(R"({"RscStrings":{"lc_kp_notselected":"-","lc_kp_create":"New","btntxt_ok":"OK",
        "btntxt_cancel":"Cancel","lc_kp_edit":"Name"},"MsgStrings":{"lc_kp_noid":"no id"}})");
    for (const Case& c : cases) {
        // Each case gets its own folder, so a cache file from the case before can't answer for it.
        UseNewShareFolder();
        WriteTree(R"({"version":0,"10010001":[{"id":5,"name":"Area five"}]})");
        vqtest::CannedReply held = Json(c.body);
        held.holdUntilReleased = true;
        api.on("POST", "/rest/knowpot/add.ashx", held);
        CLCSelectKPExt* picker = Make(5, -1);
        picker->OnRowClicked(0);
        Choose(picker, kArea, CLCSelectKPExt::kCreate);
        CPopListView* box = picker->nameBox;
        ASSERT_NE(box, nullptr);
        picker->nameField->SetPlainText("Late area");
        const size_t before = api.requests().size();
        PressNameBox(picker, CPopNode::kButtonOk);
        // The request has to be on its way before Cancel, as this case is about a reply that finds
        // its box gone.
        ASSERT_TRUE(WaitForRequests(before + 1)) << c.body;
        PressNameBox(picker, CPopNode::kButtonCancel);
        EXPECT_TRUE(box->IsClosed()) << c.body;
        api.release();
        ASSERT_TRUE(WaitForReply()) << c.body;
        EXPECT_EQ(picker->versionId, c.areaAfter) << c.body;
        EXPECT_EQ(Notice(), c.notice) << c.body;
        picker->removeFromParent();
        harness.step();
    }
}

TEST_F(KpTreePickerTest, TheBackgroundCheckDropsOnlyANodeTheServerNoLongerHas) {
    // Only a successful reply whose list lacks area 5 resets it to -1. An error or a broken
    // transfer says nothing about the node, so the choice is kept.
    struct Case {
        const char* what;
        vqtest::CannedReply reply;
        int areaAfter;
    } cases[] = {
        {"the area is gone", Json(R"({"result":0,"ver":0,"data":[{"id":6,"name":"Other"}]})"), -1},
        {"the area is there", Json(R"({"result":0,"ver":0,"data":[{"id":5,"name":"Area five"}]})"), 5},
        {"an error reply keeps it", Json(R"({"result":-1,"msg":"busy"})"), 5},
        {"a failed transfer keeps it", Json("oops", 500), 5},
    };
    for (const Case& c : cases) {
        UseNewShareFolder();
        api.on("GET", "/rest/knowpot/get.ashx", c.reply);
        const size_t before = api.requests().size();
        // No tree is written and no frame is run, so the picker has to ask the server and its
        // placeholder text can be seen before the reply.
        CLCSelectKPExt* picker = Make(5, -1, false, false);
        EXPECT_STREQ(static_cast<cocos2d::CCLabelTTF*>(picker->contentNode)->getString(), "Reading...") << c.what;
        ASSERT_TRUE(WaitForRequests(before + 1)) << c.what;
        EXPECT_EQ(api.requests()[before].query, "level=2&node_1=10010001") << c.what;
        ASSERT_TRUE(harness.stepUntil([&] { return !picker->prefetchPending; })) << c.what;
        EXPECT_EQ(picker->versionId, c.areaAfter) << c.what;
        // contentNode is read again here because loading may have replaced the label seen before.
        EXPECT_STRNE(static_cast<cocos2d::CCLabelTTF*>(picker->contentNode)->getString(), "Reading...") << c.what;
        picker->removeFromParent();
        harness.step();
    }
}

TEST_F(KpTreePickerTest, TemplateCoursesGetTheTreePickerAndOthersTheTextbookPicker) {
    // The course decides which class is created: this one gets the tree picker, and 10101 the
    // textbook picker. The id 9 given here must arrive in volumeId.
    CLCSelectKPBase* tree = CLCSelectKPBase::Create("In: %s", kTreeCourse, 30, 5, 9, -1, -1);
    EXPECT_NE(dynamic_cast<CLCSelectKPExt*>(tree), nullptr);
    EXPECT_EQ(tree->volumeId, 9);
    EXPECT_NE(dynamic_cast<CLCSelectKP*>(CLCSelectKPBase::Create(nullptr, 10101, 30, 1, -1, -1, -1)), nullptr);

    CLCSelectKPBase* chooser = CLCSelectKPBase::CreateForSelect(kSection, kTreeCourse, 30);
    ASSERT_NE(dynamic_cast<CLCSelectKPExt*>(chooser), nullptr);
    // A picker made for selecting shows "All" when nothing is chosen, where the others show the
    // "not selected" text.
    EXPECT_STREQ(chooser->GetItemText(0), "All");
    EXPECT_NE(dynamic_cast<CLCSelectKP*>(CLCSelectKPBase::CreateForSelect(kSection, 0, 30)), nullptr);
    CLCSelectKPExt* withoutCourse = CLCSelectKPExt::create();
    // No courseId was set on this picker, and Setup has to refuse it.
    EXPECT_FALSE(withoutCourse->Setup(kSection, 30, 0));
}

}  // namespace
