/*
 * Opens the resource picker over a running scene, with the fake HTTP server answering for the
 * user's stored lists and the resource centre, and drives it through taps, direct calls and fired
 * events. Ticks go into a working selection that reaches the page's own set only through Confirm,
 * while favourites are sent at once. The fixture sets default replies first, so a test must change
 * a reply before it opens the picker, as loading starts on opening. Replies arrive over later
 * frames, so checks wait with stepUntil. The last tests use the same picker to drive the preview
 * it contains.
 */
#include "app/public/vqAppSettings.h"
#include "app/public/CSchoolInfo.h"
#include "app/common/vqSessionStoreHost.h"
#include "base/vqClock.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCSprite.h"
#include "features/ebook/book/CBookKPInfo.h"
#include "features/ebook/picker/CBookRscActionIcon.h"
#include "features/ebook/picker/CBookRscKindPopup.h"
#include "features/ebook/picker/CBookRscSelectFrame.h"
#include "features/ebook/picker/CBookRscSelectLayer.h"
#include "features/ebook/picker/CBookRscSelectListView.h"
#include "features/ebook/picker/CLCBookRscCell.h"
#include "features/ebook/preview/CClassRscPreview.h"
#include "features/ebook/rsc/CBookKPRscFromKV.h"
#include "features/ebook/rsc/CBookKPRscGroup.h"
#include "features/ebook/rsc/CBookRscBase.h"
#include "features/ebook/rsc/CBookRscMainInfo.h"
#include "features/ebook/rsc/CRscCountMsg.h"
#include "features/ebook/rsc/CRscDownloadHistroyMng.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingShell.h"
#include "testing/RecordingWebViews.h"
#include "tests/features/ebook/EbookFixture.h"
#include "ui/scene/CCommonEditHelper.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCNodeContainer.h"
#include "ui/widgets/popups/CBottomListView.h"
#include "ui/widgets/popups/CNodeSelect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using ebooktest::Quoted;
namespace fs = std::filesystem;

// What the picker told its opener.
class PickerEvents : public cocos2d::CCObject {
public:
    // Receives the events of the frame, and in one test those of the select layer as well; the ids
    // are kept in order.
    bool On(int id, void*, void*, void*) {
        ids.push_back(id);
        return true;
    }
    std::vector<int> ids;
};

// The centre's reply listing these resource-centre contents (JSON texts) as records 1, 2, ...
std::string CentreReply(const std::vector<std::string>& contents) {
    // Contents take the record ids 1, 2 and so on by their place, all with author 8. Without
    // contents the reply is still a success with an empty list.
    std::string records;
    for (size_t i = 0; i < contents.size(); ++i)
        records += (i ? "," : "") + std::string(R"({"res_id":)") + std::to_string(i + 1) +
                   R"(,"author":8,"content":)" + Quoted(contents[i]) + "}";
    return R"({"result":0,"data":{"LstResource":[)" + records + "]}}";
}

// One record with two resources: the picker shows plan.doc in group 1 and pic.jpg in group 3.
const char* const kPlanAndPicture =
    R"([{"type":700,"doclist":[{"rsc":"plan.doc","name":"Plan.doc"}]},)"
    R"({"type":803,"doclist":[{"rsc":"pic.jpg","name":"Pic.jpg","w":60,"h":80}]}])";

// A teacher's picker on page 1 of a book whose chapter 31 (a point of section 21 of unit 11) covers it.
class ResourcePicker : public ebooktest::EbookScreen {
protected:
    // The base SetUp starts the app and the server. The replies set here are the quiet defaults:
    // empty lists, accepted saves and no counts.
    void SetUp() override {
        EbookScreen::SetUp();
        server.on("POST", "/ebook/get_beike", vqtest::jsonReply(R"({"result":0,"data":{"content":""}})"));
        server.on("POST", "/ebook/add_beike", vqtest::jsonReply(R"({"result":0})"));
        server.on("POST", "/ebook/res_favorite", vqtest::jsonReply(R"({"result":0})"));
        server.on("POST", "/ebook/get_res_stats", vqtest::jsonReply(R"({"result":0,"data":[]})"));
        // Three nested chapters all start on page 1. The picker works for the deepest one, so 31
        // is the id expected in requests and saved lists, with 21 as its parent and 11 above that.
        shown = book("[" + ebooktest::Page(1, "") + "," + ebooktest::Page(2, "") + "]",
                     R"([{"index_id":11,"name":"Unit","page":"1","sub":[{"index_id":21,"name":"Section",)"
                     R"("page":"1","sub":[{"index_id":31,"name":"Point","page":"1"}]}]}])");
        // The book has to outlive the stepped frames; TearDown gives this reference back last,
        // after the picker that uses it.
        shown->retain();
    }
    void TearDown() override {
        if (frame)
            frame->release();
        // The session's pointer is cleared before the school is released, so that it never points
        // to a freed object.
        session.school = nullptr;
        if (school)
            school->release();
        shown->release();
    }
    void centreLists(const std::vector<std::string>& contents) {
        server.on("POST", "/resc/v2/Resource/GetResList", vqtest::jsonReply(CentreReply(contents)));
    }
    // The user's school zone 500 in county 31 and city 30.
    void inSchool() {
        // The county has the same number, 31, as the chapter; a test that looks for it must look
        // at the area field and not just at the number.
        school = new CSchoolInfo(std::make_shared<const vqSessionStoreHost>());
        school->m_nZoneId = 500;
        school->m_nCounty = 31;
        school->m_nCity = 30;
        school->m_nProvince = 3;
        session.school = school;
    }
    // The picker over the running scene; its recommended tab shown.
    CBookRscSelectLayer* open() {
        frame = CBookRscSelectFrame::create();
        // The picker is made for page 1, so its lists follow the chapter that covers this page.
        if (!frame || !frame->InitWithBook(shown, shown->GetPages()[0], cocos2d::CCSize(1000, 1800)))
            return nullptr;
        // The fixture keeps its own reference beside the scene's. A test that opens a second
        // picker must take the first from the scene and release it, since the pointer is
        // overwritten here.
        frame->retain();
        frame->SetHandler(&events, event_selector(PickerEvents::On), nullptr);
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(frame);
        harness.step(0);
        return frame->GetSelectLayer();
    }
    // The shown list once its source loaded.
    CBookRscSelectListView* loadedList(CBookRscSelectLayer* picker) {
        // The tab's list is null when the user has no such tab; that ends here with null.
        CBookRscSelectListView* list = picker->FindTabList(picker->GetCurrentTab());
        if (!list ||
            !harness.stepUntil([&] { return list->GetSource()->loaded && !list->GetSource()->requested; }))
            return nullptr;
        // One more frame after the load, so the list can lay out its cells before the test looks
        // at them.
        harness.step(0);
        return list;
    }
    // The picker open on that tab, once its list loaded.
    CBookRscSelectListView* openOn(int tab) {
        // Gives null when the picker cannot open or the tab cannot be shown, so callers assert on
        // the result.
        CBookRscSelectLayer* picker = open();
        if (!picker || !picker->SwitchTab(tab))
            return nullptr;
        return loadedList(picker);
    }
    // Finds the first tile row of a group. Headers are other cell types and drop out at the cast;
    // a tile row carries its group as user data. Null means the group has no row in the list.
    static CLCBookRscCell* cellOf(CBookRscSelectListView* list, int type) {
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* cell = dynamic_cast<CLCBookRscCell*>(list->GetNodeAt(i));
            auto* group = cell ? static_cast<CBookKPRscGroup*>(cell->getUserData()) : nullptr;
            if (group && group->GetType() == type)
                return cell;
        }
        return nullptr;
    }
    // A tap on a button of the first tile of the list's plan group.
    void tapTileButton(CBookRscSelectListView* list, int button) {
        CLCBookRscCell* cell = cellOf(list, CBookKPRscGroup::kPlan);
        // The buttons are found by tag inside the tile's button bar. A missing cell or bar leads
        // to a null mark, which the assertion below reports.
        cocos2d::CCNode* bar =
            cell ? cell->GetItems()[0]->getChildByTag(CLCBookRscCell::kButtonBarTag) : nullptr;
        cocos2d::CCNode* mark = bar ? bar->getChildByTag(button) : nullptr;
        ASSERT_NE(nullptr, mark);
        tap(mark);
    }
    // Writes "type:path" pairs in list order, such as "1:a.doc 1:b.docx". Empty groups leave no
    // trace, so "" means that no group holds a resource.
    static std::string paths(const CBookKPRsc* list) {
        std::string out;
        for (const CBookKPRscGroup* group : list->GetGroups())
            for (const CBookRscBase* rsc : group->GetResources())
                out += (out.empty() ? "" : " ") + std::to_string(group->GetType()) + ":" + rsc->GetPath();
        return out;
    }
    // The saved list is JSON text within the request's JSON, so it takes two parses. Null means
    // that one of them failed.
    static std::unique_ptr<vqJson> savedContent(const vqtest::RecordedRequest& request) {
        vqJson body;
        auto content = std::make_unique<vqJson>();
        if (!body.parse(request.body.c_str()) || !content->parse(body.getString("content", "")))
            return nullptr;
        return content;
    }

    CBookInfo* shown = nullptr;
    CBookRscSelectFrame* frame = nullptr;
    CSchoolInfo* school = nullptr;
    PickerEvents events;
};

// The tool bar's hint never shrinks past reading: it wraps in a narrower picker, keeping whole words, and
// stays out of one too narrow for its words.
TEST_F(ResourcePicker, TheHintWrapsInANarrowPickerAndStaysOutWhereNoWordFits) {
    // The same words as the text table's ctb_rsc_hint, so the label is checked against the whole
    // hint and a shortened one fails.
    const std::string text = "Tick resources to use them with this page, then press OK.";
    const float fontScale = GetScreenStateServices().GetFontScale();
    const struct {
        // Three picker widths; at 560 the hint must be left out instead of being cut or shrunk.
        float width;
        bool shown;
    } cases[] = {{2400, true}, {1000, true}, {560, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        CBookRscSelectFrame* narrow = CBookRscSelectFrame::create();
        ASSERT_TRUE(narrow->InitWithBook(shown, shown->GetPages()[0], cocos2d::CCSize(c.width, 1200)));
        cocos2d::CCLabelTTF* hint = nullptr;
        // Ends as the left edge of the leftmost tool bar part that is not a label. It starts at
        // the bar's width in case there is no such part.
        float icons = c.width;
        cocos2d::CCArray* parts = narrow->GetToolbar()->getChildren();
        for (unsigned i = 0; i < parts->count(); ++i) {
            auto* part = static_cast<cocos2d::CCNode*>(parts->objectAtIndex(i));
            if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(part))
                hint = label;
            else
                icons = std::min(icons, part->boundingBox().getMinX());
        }
        EXPECT_EQ(c.shown, hint != nullptr);
        if (!hint)
            continue;
        EXPECT_EQ(text, hint->getString());
        // Scale 1 and a font of at least 20 units together rule out both ways of shrinking. The
        // checks after them keep the wrapped text left of the icons and within the bar's height.
        EXPECT_FLOAT_EQ(1, hint->getScale());
        EXPECT_GE(hint->getFontSize(), 20 * fontScale);
        EXPECT_LE(hint->boundingBox().getMaxX(), icons);
        EXPECT_LE(hint->boundingBox().size.height, narrow->GetToolbar()->getContentSize().height);
    }
}

TEST_F(ResourcePicker, SchoolTabsNeedASchoolZoneAndTheirListsAskForItsAreas) {
    struct Case {
        bool inSchool;
        std::set<int> tabs;
    };
    // A school zone adds the tabs 5, 6, 7 and 11 and takes none away.
    const Case cases[] = {
        {false, {1, 2, 3, 4, 9}},
        {true, {1, 2, 3, 4, 5, 6, 7, 9, 11}},
    };
    centreLists({});
    for (const Case& c : cases) {
        // Closes the picker of the former round before open() replaces the pointer: off the scene
        // first, then the fixture's reference.
        if (frame) {
            frame->removeFromParent();
            frame->release();
            frame = nullptr;
        }
        // The school has to be in the session before the picker opens, because the set of tabs is
        // checked right after opening.
        if (c.inSchool)
            inSchool();
        CBookRscSelectLayer* picker = open();
        ASSERT_NE(nullptr, picker);
        std::set<int> tabs;
        // Runs over 8 and 10 too, numbers that neither case expects, so an unexpected tab would be
        // noticed.
        for (int tab = 1; tab <= 11; ++tab)
            if (picker->FindTabList(tab))
                tabs.insert(tab);
        EXPECT_EQ(c.tabs, tabs) << c.inSchool;
        // The choice of area is remembered even when the user has no such tab; only the list is
        // missing then.
        picker->ChooseTab(CBookRscSelectLayer::kTabCounty);
        EXPECT_EQ(CBookRscSelectLayer::kTabCounty, picker->GetAreaChoice());
        if (!c.inSchool) {
            EXPECT_EQ(nullptr, picker->FindTabList(CBookRscSelectLayer::kTabCounty));
            continue;
        }
        // Other tabs use the same address, so the request is recognised by its body: area type 7
        // with the county's id 31.
        ASSERT_TRUE(harness.stepUntil([&] {
            for (const auto& request : server.requestsTo("/resc/v2/Resource/GetResList"))
                if (request.body.find("\"AreaType\":7") != std::string::npos &&
                    request.body.find("\"AreaId\":31") != std::string::npos)
                    return true;
            return false;
        })) << "the county tab asks for the school's county";
    }
}

TEST_F(ResourcePicker, TheShownFixedTabDoesNothingAndAFamilyTabOffersItsMembers) {
    centreLists({});
    CBookRscSelectLayer* picker = open();
    ASSERT_NE(nullptr, picker);
    // Listens to the select layer itself here, where the switching of tabs is reported.
    picker->SetHandler(&events, event_selector(PickerEvents::On), nullptr);
    for (int tab : {1, 2, 3}) {
        // The first tap makes the tab the shown one. The counts taken after it are the base for
        // the second tap, which must add neither an event nor a node to the scene.
        picker->OnTabTapped(tab);
        const size_t switched = events.ids.size();
        const unsigned children =
            cocos2d::CCDirector::sharedDirector()->getRunningScene()->getChildrenCount();
        picker->OnTabTapped(tab);
        EXPECT_EQ(switched, events.ids.size()) << tab;
        EXPECT_EQ(children, cocos2d::CCDirector::sharedDirector()->getRunningScene()->getChildrenCount())
            << tab;
    }
    // This tab belongs to a family of areas. The first tap shows it, and the second tap on the
    // shown tab puts a menu, one more child, into the scene.
    picker->OnTabTapped(CBookRscSelectLayer::kTabOwn);
    const unsigned before = cocos2d::CCDirector::sharedDirector()->getRunningScene()->getChildrenCount();
    picker->OnTabTapped(CBookRscSelectLayer::kTabOwn);
    EXPECT_EQ(before + 1, cocos2d::CCDirector::sharedDirector()->getRunningScene()->getChildrenCount())
        << "the shown area tab offers the other areas";
}

TEST_F(ResourcePicker, ATickedResourceReachesThePageOnlyWhenConfirmSavesIt) {
    centreLists({kPlanAndPicture});
    CBookRscSelectLayer* picker = open();
    ASSERT_NE(nullptr, picker);
    CBookRscSelectListView* list = loadedList(picker);
    ASSERT_NE(nullptr, list);
    CLCBookRscCell* pictures = cellOf(list, CBookKPRscGroup::kImage);
    ASSERT_NE(nullptr, pictures);
    ASSERT_EQ(1u, pictures->GetIcons().size());
    EXPECT_EQ(CBookRscActionIcon::kNotSelected, pictures->GetIcons()[0]->GetState());

    // A real tap on the tile's icon, so the whole way from touch to selection is covered.
    tap(pictures->GetIcons()[0]);
    ASSERT_TRUE(harness.stepUntil([&] { return picker->IsSelected("pic.jpg"); }));
    EXPECT_EQ("3:pic.jpg", paths(picker->GetSelection()));
    EXPECT_EQ("", paths(picker->GetBookSet())) << "the page's own set waits for Confirm";
    // The row is looked up again, since a tick may make the list build its cells anew.
    CLCBookRscCell* after = cellOf(list, CBookKPRscGroup::kImage);
    ASSERT_NE(nullptr, after);
    EXPECT_EQ(CBookRscActionIcon::kSelected, after->GetIcons()[0]->GetState());
    // Both lists know the path but hold different objects, so a change to the selection cannot
    // reach into the centre's list.
    EXPECT_NE(list->GetSource()->FindResourceByPath("pic.jpg", nullptr),
              picker->GetSelection()->FindResourceByPath("pic.jpg", nullptr))
        << "the selection holds its own copy";

    // Confirm sends nothing over a list that has not been read, so the test waits for the page's
    // stored selection first.
    ASSERT_TRUE(harness.stepUntil([&] { return picker->GetSelection()->IsLoadSucceeded(); }))
        << "the page's selection is read first";
    picker->Confirm();
    ASSERT_TRUE(harness.stepUntil([&] { return !events.ids.empty(); }));
    EXPECT_EQ(std::vector<int>{CBookRscSelectFrame::kSaved}, events.ids);
    const auto saves = server.requestsTo("/ebook/add_beike");
    ASSERT_EQ(1u, saves.size());
    // The request must carry the chapter's id and the ticked picture. The page's own set holds the
    // picture once the save is reported.
    std::unique_ptr<vqJson> content = savedContent(saves[0]);
    ASSERT_NE(nullptr, content);
    EXPECT_EQ(31, content->getInt64("kpid", 0));
    std::string text;
    content->toString(&text);
    EXPECT_NE(std::string::npos, text.find("pic.jpg")) << text;
    EXPECT_EQ("3:pic.jpg", paths(picker->GetBookSet()));
}

TEST_F(ResourcePicker, ConfirmReportsAtOnceWithNothingChangedAndStaysOpenOverAListItCouldNotRead) {
    centreLists({kPlanAndPicture});
    // Refused from the start: the page's selection asks as soon as the picker opens.
    server.on("POST", "/ebook/get_beike", vqtest::jsonReply(R"({"result":5})"));
    CBookRscSelectLayer* picker = open();
    ASSERT_NE(nullptr, picker);
    // With nothing ticked, Confirm reports kSaved within the call itself, without a request and
    // without needing the failed list.
    picker->Confirm();
    EXPECT_EQ(std::vector<int>{CBookRscSelectFrame::kSaved}, events.ids) << "nothing to save";
    EXPECT_TRUE(server.requestsTo("/ebook/add_beike").empty());

    events.ids.clear();
    // Showing the selected tab lets loadedList wait for the refused load to end: loaded is set
    // after a failure too. The picker then goes back to the tab with the centre's resources.
    picker->SwitchTab(CBookRscSelectLayer::kTabSelected);
    ASSERT_NE(nullptr, loadedList(picker));
    picker->SwitchTab(CBookRscSelectLayer::kTabRecommended);
    ASSERT_NE(nullptr, loadedList(picker));
    // Now there is a change to save, but the server's list is still unread. Confirm must neither
    // save nor report.
    picker->ToggleSelect("plan.doc");
    ASSERT_TRUE(picker->IsSelected("plan.doc"));
    picker->Confirm();
    harness.step(0);
    EXPECT_TRUE(events.ids.empty()) << "the picker stays open";
    EXPECT_TRUE(server.requestsTo("/ebook/add_beike").empty())
        << "the server's unread list is not written over";
}

TEST_F(ResourcePicker, AFavouriteIsSentEachWayAndItsCountNeverGoesBelowZero) {
    centreLists({kPlanAndPicture});
    CBookRscSelectLayer* picker = open();
    ASSERT_NE(nullptr, picker);
    ASSERT_NE(nullptr, loadedList(picker));
    CBookRscBase* plan = picker->FindTabList(3)->GetSource()->FindResourceByPath("plan.doc", nullptr);
    ASSERT_NE(nullptr, plan);
    // The counters live in one shared object and are found by path, so this is the counter that
    // the picker itself changes.
    CRscCountInfo* counter = CRscCountMsg::Get()->GetCounter("plan.doc");

    ASSERT_TRUE(picker->ToggleFavorite(plan));
    EXPECT_TRUE(picker->IsFavourite("plan.doc"));
    EXPECT_EQ("1:plan.doc", paths(picker->GetFavourites()));
    EXPECT_EQ(1, counter->favourites);
    // Put to 0 by hand while the resource is still a favourite: taking the mark away would now
    // give -1 without a lower bound.
    counter->favourites = 0;
    // The second call passes the favourites' own object and not the centre's, so the two must be
    // matched by path.
    ASSERT_TRUE(picker->ToggleFavorite(picker->GetFavourites()->FindResourceByPath("plan.doc", nullptr)));
    EXPECT_FALSE(picker->IsFavourite("plan.doc"));
    EXPECT_EQ(0, counter->favourites);

    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo("/ebook/res_favorite").size() == 2; }));
    // Both requests go at once: the server may take them in either order.
    std::multiset<int> opts;
    for (const vqtest::RecordedRequest& sent : server.requestsTo("/ebook/res_favorite")) {
        vqJson body;
        ASSERT_TRUE(body.parse(sent.body.c_str()));
        EXPECT_EQ(31, body.getInt64("index_id", 0));
        // The default of -1 keeps a request without "opt" from counting as one of the two expected
        // values.
        opts.insert(body.getInt("opt", -1));
        EXPECT_STREQ("plan.doc", body.getString("res", ""));
    }
    EXPECT_EQ((std::multiset<int>{0, 1}), opts);
}

TEST_F(ResourcePicker, EditedContentBecomesNewResourcesOfItsKindThatUploadOnConfirm) {
    struct Case {
        const char* json;
        int kind;
        const char* paths;
    };
    // Expected paths per edited content: documents and image lists give one resource per entry,
    // the types 22 and 23 give one from the object itself, and the unknown type 99 gives none. The
    // group follows the kind passed in, so a JPG added as kind 7 lands in group 7.
    const Case cases[] = {
        {R"({"type":51,"doclist":[{"rsc":"a.doc","name":"A.doc"},{"rsc":"b.docx"}]})", 1, "1:a.doc 1:b.docx"},
        {R"({"type":21,"imagelist":[{"rsc":"p1.jpg","w":4,"h":3},{"rsc":"p2.jpg","w":4,"h":3}]})", 3,
         "3:p1.jpg 3:p2.jpg"},
        {R"({"type":22,"rsc":"r.mp3","duration":3})", 4, "4:r.mp3"},
        {R"({"type":23,"rsc":"one.jpg","w":4,"h":3})", 7, "7:one.jpg"},
        {R"({"type":99,"rsc":"x.bin"})", 1, ""},
    };
    centreLists({});
    CBookRscSelectListView* list = openOn(CBookRscSelectLayer::kTabSelected);
    ASSERT_NE(nullptr, list);
    CBookRscSelectLayer* picker = frame->GetSelectLayer();
    for (const Case& c : cases) {
        // Each case starts from an empty selection without groups, so the first resource must also
        // create its group. The flag is set by hand because no load follows the Clear here.
        picker->GetSelection()->Clear();
        picker->GetSelection()->loaded = true;
        vqJson json;
        ASSERT_TRUE(json.parse(c.json));
        // An empty string of expected paths stands for content that must be refused: its first
        // character is the end mark, which makes the condition false.
        EXPECT_EQ(*c.paths != 0, list->AddEditedContent(json, c.kind)) << c.json;
        EXPECT_EQ(c.paths, paths(picker->GetSelection()))
            << "the first of its kind makes its group: " << c.json;
        for (const CBookKPRscGroup* group : picker->GetSelection()->GetGroups())
            for (const CBookRscBase* rsc : group->GetResources()) {
                // New resources exist only on this device until Confirm, so they must be marked
                // for upload and carry the signed-in teacher, 7001, as author.
                EXPECT_TRUE(rsc->needsUpload) << rsc->GetPath();
                ASSERT_NE(nullptr, rsc->GetOrigin());
                EXPECT_EQ(7001, rsc->GetOrigin()->authorId);
            }
    }
    // The last case left the selection empty, so the first pass adds one.jpg and the second finds
    // it there and refuses.
    for (bool first : {true, false}) {
        vqJson again;
        ASSERT_TRUE(again.parse(R"({"type":23,"rsc":"one.jpg","w":4,"h":3})"));
        EXPECT_EQ(first, list->AddEditedContent(again, 7)) << "the same file is not added twice";
    }
}

TEST_F(ResourcePicker, UploadPagesOpenAsTheirAppsAndAReportedChangeReloadsTheAreaLists) {
    // The recording shell and web views stand in for the real services until the end of the test:
    // opened addresses and registered listeners are kept and nothing is launched.
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    vqtest::RecordingWebViews webViews;
    vqtest::ScopedService<vqWebViewServices> webViewsRegistered{webViews};
    // Needed for the tabs 5, 6, 7 and 11 in the table below.
    inSchool();
    centreLists({});
    CBookRscSelectLayer* picker = open();
    ASSERT_NE(nullptr, picker);
    ASSERT_NE(nullptr, loadedList(picker));
    struct Case {
        int tab;
        const char* uri;
    };
    // startindex is the chapter in each area row, while areaid follows the tab: 0, the teacher
    // 7001, the zone 500, the county 31 and the city 30. The preparation tabs 9 and 11 open
    // another app and differ in QueryType only.
    const Case cases[] = {
        {3, "vqshell://vqapp?appid=1176&_reactParam=/?startindex=31:areatype=3:areaid=0"},
        {4, "vqshell://vqapp?appid=1176&_reactParam=/?startindex=31:areatype=4:areaid=7001"},
        {5, "vqshell://vqapp?appid=1176&_reactParam=/?startindex=31:areatype=1:areaid=500"},
        {6, "vqshell://vqapp?appid=1176&_reactParam=/?startindex=31:areatype=7:areaid=31"},
        {7, "vqshell://vqapp?appid=1176&_reactParam=/?startindex=31:areatype=6:areaid=30"},
        {9, R"(vqshell://vqapp?appid=1069&_reactParam=/Home/{"index_id":31,"QueryType":0})"},
        {11, R"(vqshell://vqapp?appid=1069&_reactParam=/Home/{"index_id":31,"QueryType":1})"},
    };
    for (const Case& c : cases) {
        picker->SwitchTab(c.tab);
        // Switching tabs comes before the clearing, so just the address opened by the upload
        // command is compared.
        shell.uris.clear();
        frame->DoCommand(CBookRscSelectFrame::kUpload);
        EXPECT_EQ(std::vector<std::string>{c.uri}, shell.uris) << c.tab;
    }
    picker->SwitchTab(CBookRscSelectLayer::kTabRecommended);
    ASSERT_NE(nullptr, loadedList(picker));
    frame->DoCommand(CBookRscSelectFrame::kUpload);
    ASSERT_TRUE(webViews.listeners.count(CBookRscSelectFrame::kChangedEvent));
    // Counted just before the event, because opening the picker and switching tabs have already
    // sent list requests to this address.
    const size_t asked = server.requestsTo("/resc/v2/Resource/GetResList").size();
    // Plays the web page's report of a change by calling the registered listener directly.
    webViews.listeners[CBookRscSelectFrame::kChangedEvent](1, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] {
        return server.requestsTo("/resc/v2/Resource/GetResList").size() > asked;
    })) << "the shown area list loads again";
    // The reload has started, so no refresh may be left waiting for later.
    EXPECT_FALSE(frame->IsRefreshPending());
}

TEST_F(ResourcePicker, AnEmptyPointShowsItsSectionButNeverAWholeUnit) {
    // The reply depends on the chapter asked for: section 21 has resources, and any other chapter
    // answers with an empty list.
    server.on("POST", "/resc/v2/Resource/GetResList", [](const vqtest::RecordedRequest& request) {
        // Only the section holds resources.
        return vqtest::jsonReply(request.body.find("\"StartIndex\":21") != std::string::npos
                                     ? CentreReply({kPlanAndPicture})
                                     : CentreReply({}));
    });
    CBookRscSelectLayer* picker = open();
    ASSERT_NE(nullptr, picker);
    CBookRscSelectListView* list = picker->FindTabList(CBookRscSelectLayer::kTabRecommended);
    // The wait is for cells and not for the end of a load, since the first load, for the point
    // itself, ends without any resource.
    ASSERT_TRUE(harness.stepUntil([&] { return list->GetCellCount() > 0; }));
    const auto asked = server.requestsTo("/resc/v2/Resource/GetResList");
    // Exactly two requests: the second is the one for section 21, and no third one follows for the
    // unit 11.
    ASSERT_EQ(2u, asked.size());
    EXPECT_NE(std::string::npos, asked[1].body.find("\"StartIndex\":21"));
    EXPECT_NE(nullptr, cellOf(list, CBookKPRscGroup::kPlan));
}

TEST_F(ResourcePicker, AnEmptyGroupShowsNothingAndTheGridHasTwoOrThreeColumns) {
    // The width of one tile, 280 at a font scale of 1. Seven tiles' width would hold more than
    // three columns and is limited to 3; one tile's width is raised to 2; exactly three tiles'
    // width gives 3.
    const float tile = 8 * 35 * GetScreenStateServices().GetFontScale();
    EXPECT_EQ(3, CLCBookRscCell::ColumnsFor(7 * tile));
    EXPECT_EQ(2, CLCBookRscCell::ColumnsFor(tile));
    EXPECT_EQ(3, CLCBookRscCell::ColumnsFor(3 * tile));

    centreLists({});
    CBookRscSelectListView* list = openOn(CBookRscSelectLayer::kTabSelected);
    ASSERT_NE(nullptr, list);
    CBookRscSelectLayer* picker = frame->GetSelectLayer();
    // True creates the group when it is missing, which leaves an empty video group in the
    // selection.
    picker->GetSelection()->FindGroup(CBookKPRscGroup::kVideo, true);
    vqJson doc;
    ASSERT_TRUE(doc.parse(R"({"type":51,"doclist":[{"rsc":"a.doc"}]})"));
    ASSERT_TRUE(list->AddEditedContent(doc, CBookKPRscGroup::kPlan));
    EXPECT_EQ(2, list->GetCellCount()) << "one header and one grid: the empty video group shows nothing";
    EXPECT_EQ(nullptr, cellOf(list, CBookKPRscGroup::kVideo));
}

}  // namespace

namespace {

TEST_F(ResourcePicker, TicksShowWhatThePagesSelectionHeldOnceItArrives) {
    // The page's stored selection already holds pic.jpg, which the centre also lists; plan.doc is
    // in the centre's list alone.
    const std::string selection =
        R"({"kpid":31,"image":{"list":[{"medtype":2,"rsc":"pic.jpg","w":60,"h":80}]}})";
    server.on("POST", "/ebook/get_beike",
              vqtest::jsonReply(R"({"result":0,"data":{"content":)" + Quoted(selection) + "}}"));
    centreLists({kPlanAndPicture});
    CBookRscSelectLayer* picker = open();
    ASSERT_NE(nullptr, picker);
    CBookRscSelectListView* list = picker->FindTabList(CBookRscSelectLayer::kTabRecommended);
    // The selection and the centre's list come in separate replies, in either order. The wait is
    // therefore for the tick itself, and the row is looked up afresh on each try, as it may be
    // missing or replaced.
    ASSERT_TRUE(harness.stepUntil([&] {
        CLCBookRscCell* pictures = cellOf(list, CBookKPRscGroup::kImage);
        return pictures && pictures->GetIcons()[0]->GetState() == CBookRscActionIcon::kSelected;
    }));
    EXPECT_EQ(CBookRscActionIcon::kNotSelected,
              cellOf(list, CBookKPRscGroup::kPlan)->GetIcons()[0]->GetState());
}

// A tick made while the page's own selection is still on its way is kept when it arrives, beside what it
// held.
TEST_F(ResourcePicker, ATickBeforeThePagesSelectionArrivesIsKeptBesideIt) {
    // The stored selection holds other.jpg, which the centre does not list, so it can get into the
    // result only through the held reply.
    const std::string selection =
        R"({"kpid":31,"image":{"list":[{"medtype":2,"rsc":"other.jpg","w":60,"h":80}]}})";
    vqtest::CannedReply held =
        vqtest::jsonReply(R"({"result":0,"data":{"content":)" + Quoted(selection) + "}}");
    held.holdUntilReleased = true;
    server.on("POST", "/ebook/get_beike", held);
    centreLists({kPlanAndPicture});
    CBookRscSelectLayer* picker = open();
    ASSERT_NE(nullptr, picker);
    CBookRscSelectListView* list = loadedList(picker);
    ASSERT_NE(nullptr, list);
    // Makes sure that the tick below really falls before the selection's arrival; otherwise the
    // test would prove nothing about merging.
    ASSERT_FALSE(picker->GetSelection()->IsLoadSucceeded());
    tap(cellOf(list, CBookKPRscGroup::kImage)->GetIcons()[0]);
    ASSERT_TRUE(picker->IsSelected("pic.jpg"));
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return picker->GetSelection()->IsLoadSucceeded(); }));
    // The arriving list is merged with the tick: replacing the selection would lose pic.jpg, and
    // ignoring the reply would lose other.jpg.
    EXPECT_TRUE(picker->IsSelected("pic.jpg"));
    EXPECT_TRUE(picker->IsSelected("other.jpg"));
    picker->Confirm();
    ASSERT_TRUE(harness.stepUntil([&] { return !server.requestsTo("/ebook/add_beike").empty(); }));
    // The save must carry both pictures, so the merge reaches the server and not just the screen.
    std::unique_ptr<vqJson> content = savedContent(server.requestsTo("/ebook/add_beike")[0]);
    ASSERT_NE(nullptr, content);
    std::string text;
    content->toString(&text);
    EXPECT_NE(std::string::npos, text.find("pic.jpg")) << text;
    EXPECT_NE(std::string::npos, text.find("other.jpg")) << text;
}

// A picture upload offers the camera, the album and a screen capture; an extension's picture comes from the
// album alone, with no menu to choose from.
TEST_F(ResourcePicker, APictureUploadOffersItsSourcesAndAnExtensionsPictureOnlyTheAlbum) {
    struct Case {
        int kind;
        int fileKind;  // 0: none asked
        bool sourceMenu;
    };
    // Kind 3 leads straight to the menu of sources. Kind 7 first asks for the kind of file, here
    // 2, and must then show no such menu.
    const Case cases[] = {{3, 0, true}, {7, 2, false}};
    centreLists({});
    CBookRscSelectListView* list = openOn(CBookRscSelectLayer::kTabFavourites);
    ASSERT_NE(nullptr, list);
    cocos2d::CCNode* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    // Popups are direct children of the scene; the first one of this class is taken, or null when
    // none is open.
    auto shownPopup = [&]() -> CBookRscKindPopup* {
        for (unsigned i = 0; i < scene->getChildrenCount(); ++i)
            if (auto* popup = dynamic_cast<CBookRscKindPopup*>(scene->getChildren()->objectAtIndex(i)))
                return popup;
        return nullptr;
    };
    // A std::function because the lambda calls itself to search the whole tree below the scene,
    // where the menu may sit at any depth.
    std::function<bool(cocos2d::CCNode*)> holdsSourceMenu = [&](cocos2d::CCNode* node) {
        if (dynamic_cast<CBottomListView*>(node))
            return true;
        cocos2d::CCArray* children = node->getChildren();
        // A node without children may have no array at all, so the pointer is checked in the
        // loop's condition.
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (holdsSourceMenu(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i))))
                return true;
        return false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_TRUE(list->ShowUploadKindPopup());
        CBookRscKindPopup* kinds = shownPopup();
        ASSERT_NE(nullptr, kinds);
        // The panel grows as it pops in. Until its scale reaches 1 the item is not yet at its
        // final place, and a tap could miss it.
        ASSERT_TRUE(harness.stepUntil([&] { return kinds->GetItem(c.kind)->getParent()->getScale() >= 1; }));
        tap(kinds->GetItem(c.kind));
        if (c.fileKind) {
            // The second popup has the same class as the first, so it is told apart by its
            // address: a popup must be open and must not be the one just tapped.
            ASSERT_TRUE(harness.stepUntil([&] { return shownPopup() && shownPopup() != kinds; }));
            CBookRscKindPopup* files = shownPopup();
            ASSERT_TRUE(harness.stepUntil([&] { return files->GetItem(c.fileKind)->getParent()->getScale() >= 1; }));
            tap(files->GetItem(c.fileKind));
        }
        // A few frames give the menu the time to appear, which the case without a menu needs just
        // as much to be meaningful.
        harness.steps(3);
        EXPECT_EQ(holdsSourceMenu(cocos2d::CCDirector::sharedDirector()->getRunningScene()), c.sourceMenu);
        // Ends the edit that the tap started, so the next case does not find its menu still in the
        // scene.
        CCommonEditHelper::EndCurrent();
        harness.steps(3);
    }
}

TEST_F(ResourcePicker, TheUploadKindsOfReadingAndExtensionAskForTheKindOfFile) {
    struct Case {
        int kind;
        std::vector<int> fileKinds;
        int notOffered;
    };
    // Kind 4 offers the file kinds 16 and 11 and must not offer 80. Kind 7 offers four, 80 among
    // them, and must not offer 17.
    const Case cases[] = {{4, {16, 11}, 80}, {7, {80, 2, 16, 11}, 17}};
    centreLists({});
    CBookRscSelectListView* list = openOn(CBookRscSelectLayer::kTabFavourites);
    ASSERT_NE(nullptr, list);
    CBookRscSelectLayer* picker = frame->GetSelectLayer();
    cocos2d::CCNode* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    auto shownPopup = [&]() -> CBookRscKindPopup* {
        for (unsigned i = 0; i < scene->getChildrenCount(); ++i)
            if (auto* popup = dynamic_cast<CBookRscKindPopup*>(scene->getChildren()->objectAtIndex(i)))
                return popup;
        return nullptr;
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(list->ShowUploadKindPopup());
        CBookRscKindPopup* kinds = shownPopup();
        ASSERT_NE(nullptr, kinds);
        ASSERT_TRUE(harness.stepUntil([&] { return kinds->GetItem(c.kind)->getParent()->getScale() >= 1; }))
            << "the panel has popped in";
        tap(kinds->GetItem(c.kind));
        // Waits for the second panel, which replaces or follows the first one and is recognised by
        // being another object.
        ASSERT_TRUE(harness.stepUntil([&] { return shownPopup() && shownPopup() != kinds; })) << c.kind;
        CBookRscKindPopup* files = shownPopup();
        for (int fileKind : c.fileKinds)
            EXPECT_NE(nullptr, files->GetItem(fileKind)) << c.kind << " " << fileKind;
        EXPECT_EQ(nullptr, files->GetItem(c.notOffered)) << "only the kinds of that upload";
        // The close mark lies one level deeper than the items, so the node that scales is its
        // parent's parent here.
        ASSERT_TRUE(harness.stepUntil(
            [&] { return files->GetCloseMark()->getParent()->getParent()->getScale() >= 1; }));
        tap(files->GetCloseMark());
        // The panel must be gone before the next round, where shownPopup would otherwise return
        // the old one.
        ASSERT_TRUE(harness.stepUntil([&] { return shownPopup() == nullptr; }));
    }
    EXPECT_FALSE(picker->FindTabList(CBookRscSelectLayer::kTabRecommended)->ShowUploadKindPopup())
        << "only the selection and the favourites take new resources here";
}

}  // namespace

namespace {

// The search page is a setting of the deployment; without one the user is told and nothing opens.
TEST_F(ResourcePicker, TheWebSearchCarriesTheChaptersNameEncodedOnItsOwn) {
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    // The name holds characters that would break a query if sent as they are: an ampersand, an
    // equals sign, a space and a letter outside ASCII.
    shown->FindChapterById(31)->name = "A&B=1 ü";
    centreLists({});
    ASSERT_NE(nullptr, open());
    vqJson* settings = vqApp::GetShareSettings();
    ASSERT_NE(settings, nullptr);
    // The address is not set yet: one dialog tells the user, and the shell is not asked to open
    // anything.
    frame->DoCommand(CBookRscSelectFrame::kSearch);
    EXPECT_TRUE(shell.uris.empty());
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    // True creates the "setting" object when it is missing. The second command reads the new
    // address without the picker being opened again.
    settings->getObject("setting", true)->setString("rsc_search_url", "https://search.test/?q=");
    frame->DoCommand(CBookRscSelectFrame::kSearch);
    ASSERT_EQ(1u, shell.uris.size());
    // The configured address stays as it is and the name alone is encoded: & becomes %26, =
    // becomes %3D, the space %20, and ü its two UTF-8 bytes %C3%BC.
    EXPECT_EQ(shell.uris[0], "https://search.test/?q=A%26B%3D1%20%C3%BC");
}

TEST_F(ResourcePicker, AReloadKeepsTheDistanceFromTheTop) {
    std::vector<std::string> many;
    // Each of the twelve records holds one picture and one document, so both groups end up with
    // twelve tiles.
    for (int i = 0; i < 12; ++i)
        many.push_back(R"([{"type":803,"doclist":[{"rsc":"p)" + std::to_string(i) +
                       R"(.jpg","w":6,"h":8}]},)" + R"({"type":700,"doclist":[{"rsc":"d)" +
                       std::to_string(i) + R"(.doc"}]}])");
    centreLists(many);
    CBookRscSelectLayer* picker = open();
    ASSERT_NE(nullptr, picker);
    CBookRscSelectListView* list = loadedList(picker);
    ASSERT_NE(nullptr, list);
    // Two groups, each a header and its rows of twelve tiles.
    const int columns = CLCBookRscCell::ColumnsFor(list->getViewSize().width);
    // Rounds up: with 3 columns (12 + 2) / 3 gives 4 rows, with 2 columns (12 + 1) / 2 gives 6.
    // With a header for each group the list then has 10 or 14 cells.
    const int rows = (12 + columns - 1) / columns;
    ASSERT_TRUE(harness.stepUntil([&] { return list->GetCellCount() == 2 * (1 + rows); }));
    // The scroll offset is 0 at the bottom and negative at the top, so half of the opening offset
    // lies midway. A list shorter than its view would not give a negative value.
    const float halfway = list->getContentOffset().y / 2;
    ASSERT_LT(halfway, 0) << "the list is longer than its view";
    list->setContentOffset(ccp(0, halfway));
    // Offset plus content height is the height of the content's top edge above the view's bottom.
    // With a content of 3000 and an offset of -1000 it is 2000, and it stays the same for the same
    // distance from the top even if the content's height changes.
    const float fromTop = halfway + list->getContentSize().height;
    list->Reload();
    EXPECT_FLOAT_EQ(fromTop, list->getContentOffset().y + list->getContentSize().height);
}

// A global, because the clock takes a plain function, which cannot carry the test's state.
int64_t g_pinnedSeconds = 0;
int64_t PinnedNow() {
    return g_pinnedSeconds;
}

// Tiles are made as their rows come into view; new counts reach the tiles at the next check, which
// neither rebuilds the list nor moves it.
TEST_F(ResourcePicker, NewCountsReachTheTilesInViewWithoutRebuildingTheList) {
    g_pinnedSeconds = 1'900'000'000;
    // The clock is pinned before the picker opens, so time passes for it just when the test says
    // so.
    vq_set_now_source(&PinnedNow);
    std::vector<std::string> many;
    // Thirty records with one document each fill a single group that is longer than the view.
    for (int i = 0; i < 30; ++i)
        many.push_back(R"([{"type":700,"doclist":[{"rsc":"n)" + std::to_string(i) + R"(.doc"}]}])");
    centreLists(many);
    CBookRscSelectLayer* picker = open();
    ASSERT_NE(nullptr, picker);
    CBookRscSelectListView* list = loadedList(picker);
    ASSERT_NE(nullptr, list);
    harness.step();
    // Node 0 is the group's header, so node 1 is the first row of tiles and its first tile shows
    // n0.doc.
    auto* first = dynamic_cast<CLCBookRscCell*>(list->GetNodeAt(1));
    auto* last = dynamic_cast<CLCBookRscCell*>(list->GetNodeAt(list->GetCellCount() - 1));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, last);
    EXPECT_TRUE(first->IsBuilt());
    EXPECT_FALSE(last->IsBuilt()) << "a row below the view has no tiles yet";
    // The first label in the button bar of the row's first tile, or "" when the tile shows no
    // count.
    auto countsOf = [](CLCBookRscCell* cell) {
        cocos2d::CCNode* bar = cell->GetItems()[0]->getChildByTag(CLCBookRscCell::kButtonBarTag);
        for (unsigned i = 0; bar && i < bar->getChildrenCount(); ++i) {
            if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(bar->getChildren()->objectAtIndex(i)))
                return std::string(label->getString());
        }
        return std::string();
    };
    EXPECT_EQ("", countsOf(first));

    // The offset is noted to show later that the update did not scroll the list.
    const float offset = list->getContentOffset().y;
    // One second on, the next check for new counts is due; it picks up the 12 set on the shared
    // counter in the following frame.
    g_pinnedSeconds += 1;
    CRscCountMsg::Get()->GetCounter("n0.doc")->SetCounts(12, 0);
    harness.step();
    EXPECT_EQ("12", countsOf(first));
    // The same cell object at the same place means that the tile was updated and the list was not
    // built again. The last row must also remain without tiles.
    EXPECT_EQ(first, list->GetNodeAt(1)) << "the row itself stays";
    EXPECT_FLOAT_EQ(offset, list->getContentOffset().y);
    EXPECT_FALSE(last->IsBuilt());
    // Gives the real clock back, as the pinned one would otherwise stay for the tests that follow.
    vq_set_now_source(nullptr);
}

}  // namespace

// The preview's half of an open picker showing resources made from their JSON forms.
// Whether the tile of the cell's first resource shows that image as its button's mark.
// The page bars whose star is the filled one, by their place.
std::vector<int> FilledStars(const std::vector<CLCNodeContainer*>& bars) {
    // The engine's cache gives sprites of the same image file the same texture, so comparing
    // texture pointers tells which image a star shows.
    cocos2d::CCSprite* filled = cocos2d::CCSprite::create("images/ico/favorite2.png");
    // Searches a bar's whole tree for the filled star, as the star need not be a direct child of
    // the bar.
    std::function<bool(cocos2d::CCNode*)> shows = [&](cocos2d::CCNode* node) {
        auto* sprite = dynamic_cast<cocos2d::CCSprite*>(node);
        if (sprite && sprite->getTexture() == filled->getTexture())
            return true;
        cocos2d::CCArray* children = node->getChildren();
        for (unsigned k = 0; children && k < children->count(); ++k)
            if (shows(static_cast<cocos2d::CCNode*>(children->objectAtIndex(k))))
                return true;
        return false;
    };
    std::vector<int> places;
    // Places count from 0, so a filled star on the third page gives {2}.
    for (size_t i = 0; filled && i < bars.size(); ++i)
        if (shows(bars[i]))
            places.push_back(static_cast<int>(i));
    return places;
}

// Tells whether the button with this tag on the row's first tile draws the given image, compared
// by texture. A missing cell, tile, bar, button or image gives false, so it can be called on the
// result of cellOf unchecked.
bool TileMarkIs(CLCBookRscCell* cell, int button, const char* image) {
    cocos2d::CCNode* bar = cell && !cell->GetItems().empty()
                               ? cell->GetItems()[0]->getChildByTag(CLCBookRscCell::kButtonBarTag)
                               : nullptr;
    auto* mark = bar ? dynamic_cast<cocos2d::CCSprite*>(bar->getChildByTag(button)) : nullptr;
    cocos2d::CCSprite* expected = cocos2d::CCSprite::create(image);
    return mark && expected && mark->getTexture() == expected->getTexture();
}

TEST_F(ResourcePicker, ATilesButtonsMarkItAFavouriteAndDownloadItsFileOrOpenTheOneDownloaded) {
    const fs::path folder = harness.home().root() / "saved";
    fs::create_directories(folder);
    // The download folder is a setting; pointing it into the test's home keeps files out of the
    // user's own folders.
    vqApp::GetShareSettings()->setChildString("setting", "book_rsc_folder", folder.string().c_str());
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    const std::string url = server.baseUrl() + "/f/plan.doc";
    const std::string kept = (folder / "plan.doc").string();
    // The file must exist for the second case, in which the tile opens the copy already
    // downloaded.
    ASSERT_TRUE(vq_write_file(kept.c_str(), "x", 1));
    shown->book_name = "Reader";
    centreLists({R"([{"type":700,"doclist":[{"rsc":")" + url + R"(","name":"Plan.doc"}]}])"});
    const struct {
        bool downloadedBefore;
        const char* mark;
    } cases[] = {{false, "ui/teachtool/ico/download1.png"}, {true, "ui/teachtool/ico/open1.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark);
        // The download history is shared by the whole process, so each case starts from an empty
        // one.
        CRscDownloadHistroyMng::Get().Reset();
        // The record ties the address to the kept file. It is added before the picker opens, so
        // the tile is built with the open mark.
        if (c.downloadedBefore)
            CRscDownloadHistroyMng::Get().AddAll({CRscDownloadHistroy::create(url, kept, 1)});
        // The former case's picker goes before open() takes the pointer; the second picker builds
        // its tiles from the new history.
        if (frame) {
            frame->removeFromParent();
            frame->release();
        }
        CBookRscSelectLayer* picker = open();
        ASSERT_NE(nullptr, picker);
        CBookRscSelectListView* list = loadedList(picker);
        ASSERT_NE(nullptr, list);
        EXPECT_TRUE(TileMarkIs(cellOf(list, CBookKPRscGroup::kPlan), CLCBookRscCell::kFavouriteButton,
                               "images/ico/favorite1.png"));
        ASSERT_TRUE(
            TileMarkIs(cellOf(list, CBookKPRscGroup::kPlan), CLCBookRscCell::kDownloadButton, c.mark));

        // Toasts of earlier steps are dropped, so the count below concerns this tap alone.
        dialogs.toasts.clear();
        tapTileButton(list, CLCBookRscCell::kDownloadButton);
        // The same button does two things: with a record it opens the kept file through the
        // platform, and without one it announces the download and opens nothing.
        if (c.downloadedBefore) {
            EXPECT_EQ(std::vector<std::string>{kept}, platform.opened);
        } else {
            const std::vector<std::string> toasts = dialogs.toastTexts();
            EXPECT_EQ(1, std::count(toasts.begin(), toasts.end(), std::string("@msg_downloadingrsc")));
            EXPECT_TRUE(platform.opened.empty());
        }
    }

    // The picker of the last case is still open and serves for the favourite.
    CBookRscSelectListView* list = loadedList(frame->GetSelectLayer());
    // The teacher's favourites are read first: a mark made earlier would be read over.
    ASSERT_TRUE(
        harness.stepUntil([&] { return frame->GetSelectLayer()->GetFavourites()->IsLoadSucceeded(); }));
    tapTileButton(list, CLCBookRscCell::kFavouriteButton);
    EXPECT_TRUE(frame->GetSelectLayer()->IsFavourite(url.c_str()));
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo("/ebook/res_favorite").size() == 1; }));
    // The row is looked up again after the tap, and its star must now be the filled image instead
    // of the empty one seen before.
    EXPECT_TRUE(TileMarkIs(cellOf(list, CBookKPRscGroup::kPlan), CLCBookRscCell::kFavouriteButton,
                           "images/ico/favorite2.png"));
    // Leaves no download record behind for other tests.
    CRscDownloadHistroyMng::Get().Reset();
}

// Adds the helpers for the preview, which is part of the picker's frame; the replies, the book and
// the cleanup come from the picker's fixture.
class ResourcePreview : public ResourcePicker {
protected:
    // Opens the picker on the first call and reuses an open one, so a test may open it on a
    // certain tab beforehand.
    CClassRscPreview* preview() {
        if (!frame && !open())
            return nullptr;
        return frame->GetPreview();
    }
    // Makes a resource outside any list. It is autoreleased, so a test hands it to the preview
    // before stepping frames.
    static CBookRscBase* resource(const std::string& form) {
        vqJson json;
        EXPECT_TRUE(json.parse(form.c_str())) << form;
        return CBookRscBase::CreateFromJson(json, false);
    }
    static std::string message(CClassRscPreview* shown) {
        cocos2d::CCLabelTTF* label = shown->GetMessageLabel();
        // A label taken off its parent counts as no message, as it may still exist with its old
        // text.
        return label && label->getParent() ? label->getString() : std::string();
    }
    static std::vector<std::string> barTexts(CClassRscPreview* shown) {
        std::vector<std::string> texts;
        for (CLCNodeContainer* bar : shown->GetPageBars())
            texts.push_back(CClassRscPreview::PageBarText(bar));
        return texts;
    }
    // The converter has the document as these page images.
    void converted(int pages) {
        // For two pages the text is two entries, page1.jpg and page2.jpg, each 60 by 80. The list
        // goes into the reply as a quoted string and not as an array.
        std::string info;
        for (int i = 1; i <= pages; ++i)
            info += std::string(i > 1 ? "," : "") + R"({"file":"page)" + std::to_string(i) +
                    R"(.jpg","w":60,"h":80})";
        const std::string state = R"({"result":0,"data":[{"res_state":200,"img_pg":)" +
                                  std::to_string(pages) + R"(,"img_info":)" + Quoted("[" + info + "]") +
                                  "}]}";
        // Must be set before the document is shown, because the preview asks this address for the
        // pages.
        server.on("GET", "/rest/resource/load.ashx", vqtest::jsonReply(state));
    }
};

TEST_F(ResourcePreview, KindsWithoutAPreviewSayWhyAndAnEmptyPreviewAsksForATap) {
    CClassRscPreview* shown = preview();
    ASSERT_TRUE(shown);
    // No resource has been chosen yet, so the preview shows its opening message.
    EXPECT_EQ(message(shown), GetMsgString("@bookpreview_empty"));
    const struct {
        const char* form;
        bool needsUpload;
        const char* message;
        bool result;
    } cases[] = {
        {R"({"medtype":1,"rsc":"plan.docx"})", true, "@docpreview_noupload", false},
        {R"({"medtype":1,"rsc":"movie.swf"})", false, "@docpreview_notsupport", false},
        {R"({"medtype":6,"note":"Quiz","list":[7,8]})", false, "@docpreview_notsupport", true},
    };
    for (const auto& c : cases) {
        CBookRscBase* rsc = resource(c.form);
        ASSERT_TRUE(rsc) << c.form;
        // Set on the object after parsing, since the preview decides on this flag and not on the
        // path alone.
        rsc->needsUpload = c.needsUpload;
        EXPECT_EQ(shown->SetResource(rsc), c.result) << c.form;
        EXPECT_EQ(message(shown), GetMsgString(c.message)) << c.form;
        EXPECT_EQ(shown->GetContent()->GetCellCount(), 0) << c.form;
    }
    // None of the three may reach the converter, not even the document that still has to be
    // uploaded.
    EXPECT_TRUE(server.requestsTo("/rest/resource/load.ashx").empty());
}

TEST_F(ResourcePreview, ALoneMediaControlIsCentredWhileALonePictureGetsItsPageBar) {
    CClassRscPreview* shown = preview();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(shown->SetResource(resource(R"({"medtype":4,"rsc":"a.mp3","d":3000})")));
    // One frame for the preview to lay out its content before the cells are counted.
    harness.step(0);
    ASSERT_EQ(shown->GetContent()->GetCellCount(), 2);
    // The first of the two cells is an empty one that pushes the control down to the middle; media
    // gets no page bar.
    EXPECT_TRUE(dynamic_cast<CLCEmpty*>(shown->GetContent()->GetNodeAt(0)));
    EXPECT_TRUE(barTexts(shown).empty());

    // The second resource replaces the first in the same preview. Here the two cells are the
    // picture and, below it, its bar with "1/1".
    ASSERT_TRUE(shown->SetResource(resource(R"({"medtype":2,"image":"p.jpg","w":30,"h":20})")));
    harness.step(0);
    ASSERT_EQ(shown->GetContent()->GetCellCount(), 2);
    EXPECT_TRUE(dynamic_cast<CLCImage*>(shown->GetContent()->GetNodeAt(0)));
    EXPECT_EQ(barTexts(shown), std::vector<std::string>{"1/1"});
}

TEST_F(ResourcePreview, ADocumentShowsItsConvertedPagesAndAPageFavouriteGoesBackToTheEmptyStar) {
    converted(5);
    CClassRscPreview* shown = preview();
    ASSERT_TRUE(shown);
    // The path holds a space and an ampersand. Unless both are encoded in the query, the res_id
    // read back below would end at the ampersand.
    ASSERT_TRUE(shown->SetResource(resource(R"({"medtype":1,"rsc":"doc 9&x.pdf"})")));
    ASSERT_TRUE(harness.stepUntil([&] { return shown->GetPageBars().size() == 5; }));
    EXPECT_EQ(barTexts(shown), (std::vector<std::string>{"1/5", "2/5", "3/5", "4/5", "5/5"}));
    const auto loads = server.requestsTo("/rest/resource/load.ashx");
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads[0].queryValue("res_id"), "doc 9&x.pdf") << loads[0].query;

    CBookRscSelectLayer* picker = frame->GetSelectLayer();
    CLCNodeContainer* third = shown->GetPageBars()[2];
    // Fires the bar's event as a tap on the star would. The part tapped travels as a number inside
    // the pointer argument.
    third->event.Fire(CLCNodeContainer::kEventNodeTapped, third,
                      reinterpret_cast<void*>(static_cast<intptr_t>(CClassRscPreview::kPageFavourite)));
    // The favourite is the page's image and not the document, and tapping page 3 must leave the
    // other pages' stars empty.
    EXPECT_TRUE(picker->IsFavourite("page3.jpg"));
    EXPECT_EQ(CClassRscPreview::PageBarText(shown->GetPageBars()[2]), "3/5");
    EXPECT_EQ(FilledStars(shown->GetPageBars()), std::vector<int>{2});
    // Removed from the favourites tab, as the list does it.
    CBookRscBase* favourite = picker->GetFavourites()->FindResourceByPath("page3.jpg", nullptr);
    ASSERT_TRUE(favourite);
    // The mark is taken away through the picker and not through the preview, so the preview has to
    // learn of it and redraw the star.
    picker->ToggleFavorite(favourite);
    EXPECT_FALSE(picker->IsFavourite("page3.jpg"));
    EXPECT_EQ(barTexts(shown), (std::vector<std::string>{"1/5", "2/5", "3/5", "4/5", "5/5"}));
    EXPECT_TRUE(FilledStars(shown->GetPageBars()).empty()) << "the third page's star is empty again";
    // The content alternates picture and bar, so the third page, place 2, has its picture at cell
    // 2 * 2 = 4. The bar must still point to that cell after its star was redrawn.
    EXPECT_EQ(shown->GetPageBars()[2]->getUserData(), shown->GetContent()->GetNodeAt(4));
}

TEST_F(ResourcePreview, ATappedCellIsShownInThePreviewWithItsUploaderHeader) {
    // The school tab exists for a user with a school zone alone, so the school comes before the
    // picker.
    inSchool();
    centreLists({kPlanAndPicture});
    CBookRscSelectListView* list = openOn(CBookRscSelectLayer::kTabSchool);
    ASSERT_TRUE(list);
    CLCBookRscCell* cell = cellOf(list, CBookKPRscGroup::kImage);
    ASSERT_TRUE(cell);
    // The object held by the list itself, so that the check below can compare the previewed
    // resource by address.
    CBookRscBase* picture = static_cast<CBookKPRscGroup*>(cell->getUserData())->GetResources()[0];
    list->PreviewRsc(picture);
    CClassRscPreview* shown = frame->GetPreview();
    EXPECT_EQ(shown->GetResource(), picture);
    ASSERT_TRUE(shown->GetHeaderRow());
    const cocos2d::CCSize size = shown->getContentSize();
    // The header takes its height from the content, whose view must be lower than the whole
    // preview.
    EXPECT_LT(shown->GetContent()->getViewSize().height, size.height);
    EXPECT_EQ(barTexts(shown), std::vector<std::string>{"1/1"});

    CLCNodeContainer* header = shown->GetHeaderRow();
    const cocos2d::CCRect row = header->boundingBox();
    EXPECT_GE(row.getMinY(), 0) << "the row stays inside its header";
    EXPECT_LE(row.getMaxY(), header->getParent()->getContentSize().height);
    EXPECT_FLOAT_EQ(size.height,
                    header->getParent()->getPositionY() + header->getParent()->getContentSize().height)
        << "the header ends at the preview's top, under the picker's title";
    // The star in the header works like the one on a page bar but marks the whole resource, by its
    // own path.
    header->event.Fire(CLCNodeContainer::kEventNodeTapped, header,
                       reinterpret_cast<void*>(static_cast<intptr_t>(CClassRscPreview::kHeaderFavourite)));
    EXPECT_TRUE(frame->GetSelectLayer()->IsFavourite(picture->GetPath()));
    // The favourite is sent without Confirm; the request arrives some frames later.
    EXPECT_TRUE(harness.stepUntil([&] { return !server.requestsTo("/ebook/res_favorite").empty(); }));
}
