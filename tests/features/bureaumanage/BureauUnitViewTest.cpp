/*
 * Checks the view of one organisation, a child bureau or a school, which two factory calls build
 * on the same view class. The fixture signs in with its own text tables, so expected labels come
 * from this test's tables. The tests push the view and check its rows, its banner with the fade,
 * and the pages opened from it. Loops run their cases in one fixture, so each case pops the scenes
 * it pushed and must not count requests or opened links left by the one before.
 */
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bureaumanage/lists/vqBureauDepartmentMngScene.h"
#include "features/bureaumanage/lists/vqBureauListPages.h"
#include "features/bureaumanage/lists/vqBureauSchoolTeacherLevelMngScene.h"
#include "features/bureaumanage/lists/vqChildBureauShowViewScene.h"
#include "features/schoolmgr/public/vqSchoolMgrTeacherInfo.h"
#include "features/bureaumanage/staff/vqBureauTeacherMngScene.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/schoolmgr/public/vqSchoolDepartmentInfo.h"
#include "features/schoolmgr/public/vqSchoolInfo.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "testing/FakeDownloadImageNodes.h"
#include "testing/RecordingShell.h"
#include "tests/features/bureaumanage/BureauTestSupport.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vqtest::jsonReply;
using View = vqChildBureauShowViewScene;

constexpr const char* kBanner = "/rest/zonegarden/getBannerInf.ashx";
// The count text is a format, so 12 members read "12 people"; title and row label are compared
// with the other entries.
constexpr const char* kTexts = R"json({
 "RscStrings": {"choolMgr_member_count": "%d people", "bureaMgr_school_detail": "School",
   "bureaMgr_teacher_label": "Teachers"},
 "MsgStrings": {"msg_feature_not_in_version": "%s: not here"}})json";

// A county of 0 stands for a city's bureau, while province and city stay the same in both cases.
// The id is passed separately and has to fit the area: 440100 for the city, 440106 for the county.
vqSchoolDepartmentInfo* Bureau(int id, const char* name, int county, int members) {
    vqSchoolDepartmentInfo* bureau = vqSchoolDepartmentInfo::create();
    bureau->id = id;
    bureau->name = name;
    bureau->province = 440000;
    bureau->city = 440100;
    bureau->county = county;
    bureau->memberCount = members;
    return bureau;
}

class BureauUnitView : public bureautest::BureauFixture {
protected:
    // The tables are installed before the first scene runs, so they are in place when a view
    // builds its labels.
    void SetUp() override { signInBureauUser(4, kTexts); }
    // The empty scene replaces the view while the server, shell and other services still exist,
    // since fixture members are destroyed only after this returns.
    void TearDown() override {
        // The requests on their way hold their pages until they are answered.
        EXPECT_TRUE(harness.stepUntil([] { return vqClassMgrWaiting::Count() == 0; }));
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }
    // Takes the scene from either factory and gives null, after a recorded failure, if it does not
    // carry this view. The step lets the pushed scene become the running one.
    View* show(cocos2d::CCScene* scene) {
        auto* view = scene ? dynamic_cast<View*>(scene->getUserObject()) : nullptr;
        EXPECT_NE(nullptr, view);
        if (view) {
            harness.director().pushScene(scene);
            harness.step();
        }
        return view;
    }
    // Null when the running scene belongs to another type of page, so one call both finds a page
    // and proves that it is on top.
    template <class Page>
    Page* running() {
        return dynamic_cast<Page*>(harness.director().getRunningScene()->getUserObject());
    }
    // The names of the view's rows in their order.
    static std::vector<std::string> rows(View* view) {
        std::vector<std::string> names;
        for (int i = 0; i < view->GetList()->GetCellCount(); ++i) {
            CLCBase* row = CLCBase::AsControl(view->GetList()->listView->GetNodeAt(i));
            // The "?" keeps the place of an entry without a control, so the comparison fails at
            // that entry and later names do not shift.
            names.push_back(row ? row->name : "?");
        }
        return names;
    }

    // The shell is declared before its registration: members are destroyed in reverse order, so
    // the registration ends while the shell is still alive.
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
};

TEST_F(BureauUnitView, AChildBureauShowsItsAreasBannerNameMembersAndChildBureausAboveCountyLevel) {
    // The county decides two things. With 0 the query has area=0 and names the city, sch=[440100],
    // and the extra row Panel_33 appears; with 440106 both area and sch carry the county and that
    // row is absent.
    struct Case {
        const char* what;
        int county;
        std::string query;
        std::vector<std::string> rows;
    } const cases[] = {
        {"a city's bureau", 0, "pro=440000&city=440100&area=0&sch=[440100]&btype=0",
         {"Panel_73", "Panel_25", "Button_62", "Panel_33"}},
        {"a county's bureau", 440106, "pro=440000&city=440100&area=440106&sch=[440106]&btype=0",
         {"Panel_73", "Panel_25", "Button_62"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.on("GET", kBanner, jsonReply(R"({"result":0,"data":[]})"));
        // The second case finds the first one's request already recorded, so it waits for one more
        // than this count; waiting for any request would end at once.
        const size_t asked = server.requestsTo(kBanner).size();
        vqSchoolDepartmentInfo* bureau = Bureau(c.county ? c.county : 440100, "Lower Bureau", c.county, 12);
        View* view = show(vqBureauListPages::ChildBureau(bureau));
        ASSERT_NE(nullptr, view);
        ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kBanner).size() == asked + 1; }));
        // The query is decoded before comparing, so the expected text can hold plain brackets
        // however they were escaped.
        EXPECT_EQ(c.query, vq_url_decode(server.requestsTo(kBanner).back().query));
        EXPECT_EQ("Lower Bureau", view->GetNameLabel()->text);
        EXPECT_EQ("12 people", view->GetCountLabel()->text);
        EXPECT_EQ(c.rows, rows(view));
        // The call's result tells whether a page was opened: true for the city's bureau, false for
        // the county's, which has no row for it either.
        EXPECT_EQ(c.county == 0, view->openChildBureaus());
        if (c.county == 0) {
            harness.step();
            auto* list = running<vqBureauDepartmentMngScene>();
            ASSERT_NE(nullptr, list);
            EXPECT_EQ(vqBureauDepartmentMngScene::kChildBureaus, list->GetMode());
            EXPECT_EQ(440100, list->GetOrganisationId());
            // Back to the view itself, because the members page is opened from it next.
            harness.director().popScene();
            harness.step();
        }
        ASSERT_TRUE(view->openMembers());
        harness.step();
        EXPECT_NE(nullptr, running<vqBureauTeacherMngScene>());
        // The first pop leaves the members page and the second the view, so the next case starts
        // on the scene this one started on.
        harness.director().popScene();
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(BureauUnitView, TheBannerLoadsANewPictureOnlyAndItsLinkOpensWhenItIsOneToOpen) {
    // The view shows school 501. A banner for 501 gives its link and picture, either of which may
    // be empty, while the one for 777 belongs to another school and leaves both empty. `opened`
    // tells whether a tap on the picture reaches the shell.
    struct Case {
        const char* what;
        std::string banner;
        std::string link;
        std::string image;
        bool opened;
    } const cases[] = {
        {"a picture and a web link",
         R"({"schzone_id":501,"img_name":"https://img.example/b.png","banner_url":"https://x.example"})",
         "https://x.example", "https://img.example/b.png", true},
        {"no picture but a link", R"({"schzone_id":501,"img_name":"","banner_url":"https://x.example"})",
         "https://x.example", "", true},
        {"a file link is never opened", R"({"schzone_id":501,"img_name":"p.png","banner_url":"file:///etc/passwd"})",
         "file:///etc/passwd", "p.png", false},
        {"another school's banner", R"({"schzone_id":777,"img_name":"o.png","banner_url":"https://o.example"})", "",
         "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.on("GET", kBanner, jsonReply(R"({"result":0,"data":[)" + c.banner + "]}"));
        vqJson json;
        json.parse(R"({"zone_id":501,"name":"Demo School","member_count":30,
                      "area":{"province":440000,"city":440100,"county":440106}})");
        View* view = show(vqBureauListPages::School(vqSchoolInfo::create(&json)));
        ASSERT_NE(nullptr, view);
        EXPECT_EQ("School", view->GetTitle()->text);
        EXPECT_EQ("Demo School", view->GetNameLabel()->text);
        // Index 2 is the third row, whose label takes the school's wording here.
        EXPECT_EQ("Teachers", FindChildAs<CLCText>(CLCBase::AsControl(view->GetList()->listView->GetNodeAt(2)),
                                                   "Label_85")->text);
        ASSERT_TRUE(harness.stepUntil([&] { return view->GetBannerLink() == c.link; }));
        EXPECT_EQ(c.image, view->GetShownImage());
        // The shell lives as long as the fixture, so links recorded by earlier cases are dropped
        // before the tap.
        shell.uris.clear();
        tap(view->GetBannerImage());
        harness.step();
        // The link is kept as received, so the file address can still be read from the view; the
        // choice falls at the tap, which passes the https links on and not that one.
        EXPECT_EQ(c.opened ? 1u : 0u, shell.uris.size());
        harness.director().popScene();
        harness.step();
    }
}

// The picture fades in over the layout's only once it is there: a slow download never shows half a fade.
TEST_F(BureauUnitView, TheNewBannerFadesInOverThePlaceholderOnceItsPictureHasArrived) {
    // Stands in for the download nodes, so the test itself decides with `Arrive` when the picture
    // is there.
    vqtest::FakeDownloadImageNodes nodes;
    server.on("GET", kBanner, jsonReply(R"({"result":0,"data":[
        {"schzone_id":501,"img_name":"https://img.example/b.png","banner_url":""}]})"));
    vqJson json;
    json.parse(R"({"zone_id":501,"name":"Demo School","member_count":30})");
    View* view = show(vqBureauListPages::School(vqSchoolInfo::create(&json)));
    ASSERT_NE(nullptr, view);
    // A shown image name means that the banner reply was handled and the download asked for, not
    // that the picture has come.
    ASSERT_TRUE(harness.stepUntil([&] { return !view->GetShownImage().empty(); }));
    ASSERT_FALSE(nodes.made.empty());
    // Stepping by the fade's own interval makes the step counts below count fade ticks. These 40
    // pass without a picture and must not move the fade.
    harness.steps(40, vqBureauBannerFade::kInterval);
    EXPECT_EQ(255, view->GetBannerPlaceholder()->getOpacity()) << "nothing fades before the picture is there";
    nodes.made.back()->Arrive();
    harness.step();
    EXPECT_LE(view->GetBannerImage()->getOpacity(), 110);
    // Places the end of the fade between two bounds: 151 steps after the arrival both pictures are
    // still partly visible, and by step 161 the new one is at 255 and the placeholder at 0. A
    // change to the fade's step or interval has to be matched here.
    harness.steps(150, vqBureauBannerFade::kInterval);
    EXPECT_LT(view->GetBannerImage()->getOpacity(), 255);
    EXPECT_GT(view->GetBannerPlaceholder()->getOpacity(), 0);
    harness.steps(10, vqBureauBannerFade::kInterval);
    EXPECT_EQ(255, view->GetBannerImage()->getOpacity());
    EXPECT_EQ(0, view->GetBannerPlaceholder()->getOpacity());
    harness.director().popScene();
    harness.step();
}

TEST_F(BureauUnitView, ASchoolsViewKeepsItsSchoolAfterTheSharedListWasRefilled) {
    server.on("GET", kBanner, jsonReply(R"({"result":0,"data":[]})"));
    vqSchoolMgrInfo* requests = vqSchoolMgrInfo::create();
    // Keeps the list alive over the frames stepped below; the release at the end of the test pairs
    // with it.
    requests->retain();
    vqJson json;
    json.parse(R"({"zone_id":501,"name":"Demo School","member_count":30})");
    requests->schools.push_back(vqSchoolInfo::create(&json));
    View* view = show(vqBureauListPages::School(requests->schools[0]));
    ASSERT_NE(nullptr, view);
    // Drops the list's hold on the school while the view is open, so from here on the view depends
    // on its own.
    requests->clear();
    EXPECT_TRUE(requests->schools.empty()) << "the list page's records are gone";
    // Covering the view with another scene and uncovering it makes it enter again, which would
    // read a freed record if the view had kept a bare pointer.
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    harness.director().popScene();
    harness.step();
    EXPECT_EQ("Demo School", view->GetNameLabel()->text) << "shown again from the record the view holds";
    // Set up before the members page opens, since that page asks for its teachers on its own.
    server.on("POST", "/platform/school/getteacherlist", jsonReply(R"({"result":0,"data":{"teachers":[]}})"));
    ASSERT_TRUE(view->openMembers());
    harness.step();
    // The same call that opens the staff list for a bureau leads to the teachers by level for a
    // school.
    auto* teachers = running<vqBureauSchoolTeacherLevelMngScene>();
    ASSERT_NE(nullptr, teachers) << "the school's teachers by level";
    ASSERT_TRUE(harness.stepUntil([&] { return teachers->GetTeacherInfo()->teachersLoaded(); }));
    // The id in the request has to come from the held record too, as the list no longer has one.
    EXPECT_EQ("501", server.requestsTo("/platform/school/getteacherlist").back().formValue("zone_id"));
    requests->release();
}

}  // namespace
