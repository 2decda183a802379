/*
 * Checks the campaign manager's row builders, its shared layout prototypes and its event dispatch
 * by reading labels, sizes and children back from what they produce. The row tests hold the
 * templates, build rows from campaigns parsed out of JSON text and then let the templates go. The
 * manager is one shared instance, so retain and release calls are paired within a test and the
 * fixture shuts it down afterwards. Rows are copied from the prototypes, so a test that wants a
 * special layout changes the prototype before building. The last test calls the remaining-time
 * calculation directly and launches no application.
 */
#include "features/newcampaign/kit/vqCampaignMgr.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/newcampaign/records/CampaignData.h"
#include "testing/PinnedLocalTime.h"
#include "tests/features/newcampaign/CampaignFixture.h"
#include "ui/layers/CHorMenuBar.h"
#include "ui/widgets/CLCShowText.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The time texts are joined from two entries: the sentence with its number, then the unit, which
// brings its own leading space. "Ends in %d" with 2 and " days" reads "Ends in 2 days". The
// expected strings further down depend on these exact words and spaces.
constexpr const char* kTexts =
    R"({"RscStrings": {"cam_n_m_publisher": "By ", "cam_n_m_cam_cnt": "%d joined, %d works",
    "cam_n_m_remain_over": "Ends in %d", "cam_n_m_remain_start": "Starts in %d", "cam_n_m_remain_none": "Finished",
    "common_day": " days", "common_hour": " hours", "common_min": " minutes"}})";

// GoogleTest builds a new fixture object for each test, so each one launches its own application
// and gets its own fake server. The campaign manager is reached through a static accessor instead
// and has to be reset by hand.
class CampaignKit : public vqtest::CampaignFixture {
protected:
    void SetUp() override {
        // User 1001 is the creator named in several campaigns below, which makes this teacher
        // their owner; another create_user, such as 9, makes the teacher a visitor. The call also
        // launches the application, and the text table goes in after that.
        switchTo(vqtest::SessionUser::teacher(1001, "Wang Fang"));
        installTextTables(kTexts);
    }
    void TearDown() override {
        // Comes before the base teardown, so the manager is shut down while the fixture's
        // application still exists. Holds or listeners left by a test that stopped early should
        // not reach the next one.
        vqCampaignMgr::shutDown();
        vqtest::CampaignFixture::TearDown();
    }
    vqCampaignMgr& kit() { return *vqCampaignMgr::getInstance(); }
    // Looks through the row's direct children and gives the first download node, or null if there
    // is none. A poster nested deeper in the row would not be found.
    static CDownloadImageNode* PosterOf(CLCBase* row) {
        cocos2d::CCArray* children = row->getChildren();
        // getChildren can be null for a node that has had no child, so the array is tested before
        // its count is read.
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* node = dynamic_cast<CDownloadImageNode*>(children->objectAtIndex(i)))
                return node;
        return nullptr;
    }
};

// Records the events it hears; may take another delegate out when it hears one.
class Listener : public vqCampaignMgr::vqCampaignEventDelegate {
public:
    Listener(std::vector<std::string>* heard, const char* name) : heard_(heard), name_(name) {}
    // Notes the event before touching the delegate set, so a listener that removes another still
    // appears in the record. The entry holds name, event number and campaign id: listener a
    // hearing event 1 for campaign 7 leaves "a 1 7".
    bool onCampaignEvent(int event, int campaignId, CampaignData*) override {
        heard_->push_back(name_ + " " + std::to_string(event) + " " + std::to_string(campaignId));
        if (removes)
            vqCampaignMgr::getInstance()->removeDelegate(removes);
        return true;
    }
    // Null removes nobody. The value stays set after use, so a later event asks to remove the same
    // delegate again.
    vqCampaignEventDelegate* removes = nullptr;

private:
    // Borrowed from the test and shared by its listeners, so the order of entries across listeners
    // is the order of the calls. The vector has to outlive the listeners.
    std::vector<std::string>* heard_;
    std::string name_;
};

// Holds are counted: two retains bring the count to 2, the first release to 1 with the prototypes
// still alive, the second to 0, where prototypes and home root go together. Pointers from
// prototype() or homeRoot() must not be kept past the last release.
TEST_F(CampaignKit, ThePrototypesLiveWhileAScreenHoldsThem) {
    EXPECT_EQ(kit().prototype(vqCampaignMgr::kCardTitleRow), nullptr);
    kit().retainTemplates();
    // Runs up to kPrototypeCount, so a prototype added to the enum is covered without a change
    // here.
    for (int i = 0; i < vqCampaignMgr::kPrototypeCount; ++i)
        EXPECT_NE(kit().prototype(static_cast<vqCampaignMgr::Prototype>(i)), nullptr) << i;
    EXPECT_NE(kit().homeRoot(), nullptr);
    // Both sides of the split are probed. A search that found nothing at all would satisfy this
    // check, so the return button must still turn up under the same root.
    EXPECT_EQ(kit().homeRoot()->FindByName("ListView_7"), nullptr) << "the parts left the root frame";
    EXPECT_NE(kit().homeRoot()->FindByName("Button_return"), nullptr);
    EXPECT_EQ(kit().prototype(vqCampaignMgr::kClassListItem)->FindByName("Label_18"), nullptr);
    EXPECT_GT(kit().metrics().popMenuSize.width, 0);
    EXPECT_GT(kit().metrics().cardWidth, 0);
    kit().retainTemplates();
    kit().releaseTemplates();
    EXPECT_NE(kit().prototype(vqCampaignMgr::kCardTitleRow), nullptr) << "the second screen still holds them";
    kit().releaseTemplates();
    EXPECT_EQ(kit().prototype(vqCampaignMgr::kCardTitleRow), nullptr);
    EXPECT_EQ(kit().homeRoot(), nullptr);
    kit().retainTemplates();
    EXPECT_NE(kit().prototype(vqCampaignMgr::kCardTitleRow), nullptr) << "a new screen loads them again";
    kit().releaseTemplates();
}

// A copy of the layouts with one renamed panel makes the load fail partway. Prototypes made before
// the failure stay, the sort row and the card title row are null, and a builder that lacks its
// prototype returns null, so its caller has to test the cell it gets.
TEST_F(CampaignKit, ALayoutLackingAPartLeavesItsPrototypesNull) {
    const std::filesystem::path folder = std::filesystem::path(dataFolder()) / "broken-res";
    // VQ_SOURCE_DIR names the source tree; without it the path starts at the working directory, so
    // the test must then be run from the root of that tree.
    const char* source = std::getenv("VQ_SOURCE_DIR");
    const std::filesystem::path shipped = std::filesystem::path(source ? source : ".") / "res/ui/NewCampaign";
    std::filesystem::create_directories(folder / "ui/NewCampaign");
    for (const char* name : {"pop.json", "result.json", "xiangqing.json"})
        std::filesystem::copy_file(shipped / name, folder / "ui/NewCampaign" / name,
                                   std::filesystem::copy_options::overwrite_existing);
    std::ifstream in(shipped / "home.json");
    // The extra parentheses keep this from being read as a function declaration, and the empty
    // braces give the end iterator, so the whole file lands in the string.
    std::string home((std::istreambuf_iterator<char>(in)), {});
    // The quotes belong to the searched text: they keep longer names that start with Panel_sort
    // from matching, and they make up 2 of the 12 characters replaced below.
    const size_t at = home.find("\"Panel_sort\"");
    // Stops the test if the name is absent, since replace throws for a position of npos.
    ASSERT_NE(at, std::string::npos);
    home.replace(at, 12, "\"Panel_sorts\"");
    // The unnamed stream is closed at the end of this statement, so the file is complete on disk
    // before the kit reads it.
    std::ofstream(folder / "ui/NewCampaign/home.json") << home;
    // The resource root has to change before the first retain, because that call loads the
    // layouts.
    cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(folder.string() + "/");

    kit().retainTemplates();
    EXPECT_EQ(kit().prototype(vqCampaignMgr::kSortRow), nullptr);
    EXPECT_EQ(kit().homeRoot(), nullptr) << "the failed parse drops the root";
    EXPECT_NE(kit().prototype(vqCampaignMgr::kDetailTitleRow), nullptr) << "what was made before stays";
    EXPECT_EQ(kit().prototype(vqCampaignMgr::kCardTitleRow), nullptr);
    EXPECT_NE(kit().prototype(vqCampaignMgr::kPopMenuItem), nullptr);
    CampaignData* campaign = vqtest::CampaignOf(R"({"active_id": 7})");
    EXPECT_EQ(kit().createCardPictureCell(*campaign, 300, true), nullptr);
    // Each retain needs its release whether or not the prototypes came out. The failed attempt
    // above counted 1, this call makes 2, and the two releases below bring the count back to 0.
    kit().retainTemplates();
    EXPECT_EQ(kit().useCount(), 2) << "the failed load counts its holder";
    kit().releaseTemplates();
    kit().releaseTemplates();
}

TEST_F(CampaignKit, EventsReachEveryListenerInSetOrder) {
    std::vector<std::string> heard;
    Listener a(&heard, "a"), b(&heard, "b"), c(&heard, "c");
    std::vector<Listener*> ordered{&a, &b, &c};
    // The manager walks its delegates in ascending pointer order, and nothing fixes how a, b and c
    // lie in memory, so the expected order comes from sorting the addresses rather than from their
    // names.
    std::sort(ordered.begin(), ordered.end());
    for (Listener* listener : ordered)
        kit().addDelegate(listener);
    // A second registration of the same listener must not double its calls: the first walk is
    // expected to give three entries, not four.
    kit().addDelegate(&a);
    kit().notifyCampaignEvent(vqCampaignMgr::CampaignEventDeleted, 7, nullptr);
    std::vector<std::string> expected;
    for (Listener* listener : ordered)
        expected.push_back(std::string(listener == &a ? "a" : listener == &b ? "b" : "c") + " 1 7");
    EXPECT_EQ(heard, expected);

    heard.clear();
    // The first listener in walk order takes out the last while the walk is still running, so the
    // walk has to cope with a set that shrinks under it. Three registered listeners then give two
    // entries.
    ordered[0]->removes = ordered[2];
    kit().notifyCampaignEvent(vqCampaignMgr::CampaignEventReload, 0, nullptr);
    EXPECT_EQ(heard.size(), 2u) << "a listener taken out during the walk is not called";
    heard.clear();
    // The removal holds for later events as well, and the first listener's repeated request to
    // remove an absent delegate changes nothing: two entries again.
    kit().notifyCampaignEvent(vqCampaignMgr::CampaignEventChanged, 7, nullptr);
    EXPECT_EQ(heard.size(), 2u);
    // The listeners are locals of this test and the manager refers to them by address, so they
    // have to be taken out before they go. One is out of the set already, which its second removal
    // must tolerate.
    for (Listener* listener : ordered)
        kit().removeDelegate(listener);
}

TEST_F(CampaignKit, TheTabBarTakesTheLayoutsLook) {
    kit().retainTemplates();
    CHorMenuBar* bar = kit().createMenuBar();
    ASSERT_NE(bar, nullptr);
    // Sizes and position are compared with the loaded metrics, so the layout can be resized
    // without touching this test. The two colour values are fixed numbers and have to be changed
    // here if the layout's colours change.
    const vqCampaignMgr::Metrics& m = kit().metrics();
    EXPECT_EQ(bar->getContentSize().width, m.tabBarSize.width);
    EXPECT_EQ(bar->getContentSize().height, m.tabBarSize.height);
    EXPECT_EQ(bar->getPositionY(), m.tabBarPosition.y);
    EXPECT_EQ(bar->fontSize, m.tabFontSize);
    EXPECT_GT(m.tabFontSize, 0);
    EXPECT_EQ(bar->selectedTextColour.r, 254) << "the red label's colour";
    EXPECT_EQ(bar->normalTextColour.r, 51);
    EXPECT_EQ(bar->selectedBackOpacity, 0) << "no selection box";
    kit().releaseTemplates();
}

// With a publish_user the label gets finished text. Without one it gets the creator's id and a
// name format and is left to fill in the nickname itself, so for "By %s" the test looks at the id
// and the format, not at the label's text.
TEST_F(CampaignKit, ThePublisherRowNamesThePublisherOrTheCreator) {
    kit().retainTemplates();
    const struct {
        const char* campaign;
        std::string text;
    } cases[] = {
        {R"({"publish_user": "Green School", "create_user": 1001})", "By Green School"},
        {R"({"create_user": 1001})", "By %s"},
    };
    for (const auto& c : cases) {
        // The detail row and the card row go through the same checks, so the two builders have to
        // agree on the label's name and on how it is filled.
        for (CLCBase* row : {kit().createPublisherCell(*vqtest::CampaignOf(c.campaign)),
                             kit().createCardPublisherCell(*vqtest::CampaignOf(c.campaign))}) {
            auto* label = row ? FindChildAs<CLCText>(row, "Label_29") : nullptr;
            ASSERT_NE(label, nullptr) << c.campaign;
            if (c.text == "By %s") {
                EXPECT_EQ(label->userId, 1001) << "the creator's nickname";
                EXPECT_EQ(label->nameFormat, "By %s");
            } else {
                EXPECT_EQ(label->text, c.text);
            }
        }
    }
    kit().releaseTemplates();
}

// The poster takes the image's width and a proportional height, then is narrowed if that height
// exceeds the cap. For 1000 by 2000 in an image 400 wide the height is 800; a cap of 300 makes it
// 300 high and 150 wide, and the left edge moves by (400 - 150) / 2 = 125 to keep it centred. A
// cap of 10 is not applied, and a missing or zero side falls back to the image's own 400 by 300.
TEST_F(CampaignKit, ThePosterFitsTheImageAndTheCap) {
    kit().retainTemplates();
    CLCBase* image = kit().prototype(vqCampaignMgr::kCardPictureRow)->FindByName("Image_picture");
    ASSERT_NE(image, nullptr);
    // Set on the prototype because rows are copied from it, so each row below starts from a 400 by
    // 300 image whatever the layout file says.
    image->setContentSize(cocos2d::CCSize(400, 300));
    const float x0 = image->getPositionX();
    const struct {
        const char* poster;
        float cap;
        float width, height, shift;
    } cases[] = {
        {R"(\"w\": 1000, \"h\": 2000)", 300, 150, 300, 125},
        {R"(\"w\": 1000, \"h\": 2000)", 10, 400, 800, 0},
        {R"(\"w\": 1000, \"h\": 500)", 300, 400, 200, 0},
        {"", 300, 400, 300, 0},  // unknown size: the image's own
        {R"(\"w\": 0, \"h\": 500)", 0, 400, 300, 0},
        {R"(\"w\": 1000, \"h\": 0)", 300, 400, 300, 0},
    };
    for (const auto& c : cases) {
        // active_content is a string that itself holds JSON, hence the escaped quotes. The comma
        // is added only when a size follows, so the case without one still parses.
        const std::string object =
            std::string(R"({"client_ver": 121, "active_content": "{\"poster\": {\"image\": )"
                        R"(\"p.png\")") +
            (*c.poster ? ", " : "") + c.poster + "}}\"}";
        CLCBase* row = kit().createCardPictureCell(*vqtest::CampaignOf(object), c.cap, false);
        ASSERT_NE(row, nullptr) << object;
        CDownloadImageNode* poster = PosterOf(row);
        ASSERT_NE(poster, nullptr) << object;
        EXPECT_FLOAT_EQ(poster->getContentSize().width, c.width) << object;
        EXPECT_FLOAT_EQ(poster->getContentSize().height, c.height) << object;
        EXPECT_FLOAT_EQ(poster->getPositionX(), x0 + c.shift) << object;
        // Dividing by a zero side from the poster's data would give infinity or NaN, and a row of
        // such a height would upset the layout of the whole card.
        EXPECT_TRUE(std::isfinite(row->getContentSize().height)) << object;
        EXPECT_FLOAT_EQ(row->getContentSize().height, c.height) << object;
        // The download node takes the place of the layout's image, so the two must not stand in
        // the row together.
        EXPECT_EQ(row->FindByName("Image_picture"), nullptr);
    }
    // The campaigns above carry client_ver 121 and get a download node; 122 keeps the layout's
    // image, so the split lies between these two values.
    CLCBase* newer = kit().createCardPictureCell(
        *vqtest::CampaignOf(
            R"({"client_ver": 122, "active_content": "{\"poster\": {\"image\": \"p.png\"}}"})"),
        300, false);
    EXPECT_NE(newer->FindByName("Image_picture"), nullptr)
        << "a newer campaign's poster shows by its address";
    EXPECT_EQ(PosterOf(newer), nullptr);
    kit().releaseTemplates();
}

TEST_F(CampaignKit, TheStatusShowsAwardsCountsAndTimeLeft) {
    // Static so that the captureless lambda on the next line can read it. A later assignment to it
    // moves the pinned clock.
    static int64_t now = 0;
    vqtest::PinnedLocalTime pinned([] { return now; });
    now = 1700000000;
    kit().retainTemplates();
    // Eight hours are 28800 seconds, so 1700000000 becomes 1700028800. The table's begin and end
    // times are built from this value; built from now they would lie 28800 seconds too early, and
    // the campaign with 59 seconds left would count as finished.
    const int64_t local = now + 8 * 3600;  // the service's clock reading of now
    // The edges are met on both sides: a begin equal to the present counts as running, an end
    // equal to the present as finished. 59 seconds left come to 0 whole minutes, and the label is
    // hidden instead of showing a zero. In the first case 2 * 86400 + 5 seconds give 2 days, the
    // odd 5 seconds being dropped.
    const struct {
        std::string campaign;
        bool award;
        const char* left;  // null: hidden
    } cases[] = {
        {R"({"award_role": 512, "cnt_join": 3, "cnt_works": 5, "begin_time": )" + std::to_string(local - 10) +
             R"(, "end_time": )" + std::to_string(local + 2 * 86400 + 5) + "}",
         true, "Ends in 2 days"},
        {R"({"cnt_join": 3, "cnt_works": 5, "begin_time": )" + std::to_string(local + 7200) +
             R"(, "end_time": )" + std::to_string(local + 86400 * 9) + "}",
         false, "Starts in 2 hours"},
        // Running from its first second on.
        {R"({"cnt_join": 3, "cnt_works": 5, "begin_time": )" + std::to_string(local) + R"(, "end_time": )" +
             std::to_string(local + 3 * 86400 + 5) + "}",
         false, "Ends in 3 days"},
        {R"({"cnt_join": 3, "cnt_works": 5, "begin_time": )" + std::to_string(local - 10) +
             R"(, "end_time": )" + std::to_string(local + 59) + "}",
         false, nullptr},
        {R"({"cnt_join": 3, "cnt_works": 5, "begin_time": )" + std::to_string(local - 100) +
             R"(, "end_time": )" + std::to_string(local) + "}",
         false, "Finished"},
    };
    for (const auto& c : cases) {
        CLCBase* row = kit().createCardPictureCell(*vqtest::CampaignOf(c.campaign), 300, true);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->FindByName("Panel_61")->isVisible(), c.award) << c.campaign;
        EXPECT_EQ(FindChildAs<CLCText>(row, "Label_31_0")->text, "3 joined, 5 works");
        auto* left = FindChildAs<CLCText>(row, "Label_31");
        EXPECT_EQ(left->isVisible(), c.left != nullptr) << c.campaign;
        if (c.left) {
            EXPECT_EQ(left->text, c.left) << c.campaign;
        }
        EXPECT_NE(row->FindByName("Panel_30"), nullptr) << "the status strip stays";
    }
    kit().releaseTemplates();
}

// The show-text a row builder added; null when none.
CLCShowText* TextOf(CLCBase* row) {
    // A null row is accepted and gives null, so a builder that returned nothing shows up as a
    // failed assertion in the caller and not as a crash here.
    cocos2d::CCArray* children = row ? row->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i)
        if (auto* text = dynamic_cast<CLCShowText*>(children->objectAtIndex(i)))
            return text;
    return nullptr;
}

// The more button needs both canEdit and a creator who is the signed-in user. Either one alone
// gives the wide title without a button, which the second and third cases show.
TEST_F(CampaignKit, TitlesAreCutToTwoLinesAndOnlyAnOwnerKeepsTheMoreButton) {
    kit().retainTemplates();
    const vqCampaignMgr::Metrics& m = kit().metrics();
    const std::string longName =
        "A campaign whose name is far too long to stand on two lines of a card in this "
        "layout however wide the title may be, and then some more words for the cut";
    const struct {
        const char* situation;
        std::string campaign;
        bool canEdit, owner;
    } cases[] = {
        {"the creator editing",
         R"({"active_id": 7, "create_user": 1001, "active_name": ")" + longName + "\"}", true, true},
        {"the creator only looking",
         R"({"active_id": 7, "create_user": 1001, "active_name": ")" + longName + "\"}", false, false},
        {"anybody else", R"({"active_id": 7, "create_user": 9, "active_name": ")" + longName + "\"}", true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        CLCBase* row = kit().createDetailTitleCell(*vqtest::CampaignOf(c.campaign), c.canEdit);
        CLCShowText* text = TextOf(row);
        ASSERT_NE(text, nullptr);
        EXPECT_FLOAT_EQ(text->getViewSize().width,
                        c.owner ? m.detailTitleSize.width : m.wideDetailTitleRect.size.width);
        // The container keeps the text at its full height while the view is shortened, so
        // comparing the two proves the cut, and GetLinesHeight tells how much of that height the
        // first two lines take.
        const float full = text->getContainer()->getContentSize().height;
        EXPECT_LT(text->getViewSize().height, full) << "the name is cut";
        EXPECT_FLOAT_EQ(text->getViewSize().height, text->GetLinesHeight(full, 2));
        EXPECT_FLOAT_EQ(row->getContentSize().height, m.detailTitleMargin + text->getViewSize().height);
        EXPECT_EQ(row->FindByName("Button_111"), nullptr);
        CLCBase* more = row->FindByName("Button_more");
        EXPECT_EQ(more != nullptr, c.owner);
        if (more) {
            // The row grows or shrinks with the title while y runs upwards from the bottom, so the
            // button moves by the row's change in height to keep its distance from the top. A row
            // going from 100 to 130 would lift it by 30.
            const float shift = m.detailTitleMargin + text->getViewSize().height - m.detailTitleRowHeight;
            EXPECT_FLOAT_EQ(
                more->getPositionY(),
                kit().prototype(vqCampaignMgr::kDetailTitleRow)->FindByName("Button_more")->getPositionY() +
                    shift);
        }
    }
    CLCBase* card = kit().createCardTitleCell(
        *vqtest::CampaignOf(R"({"active_id": 7, "create_user": 9, "active_name": ")" + longName + "\"}"));
    ASSERT_NE(TextOf(card), nullptr);
    EXPECT_FLOAT_EQ(TextOf(card)->getViewSize().width, m.cardSummarySize.width) << "a visitor's card title";
    EXPECT_EQ(card->FindByName("Button_more"), nullptr);
    // The long name stands in twice so that the text exceeds three lines, the limit for summaries,
    // where titles stop at two.
    CLCBase* summary = kit().createSummaryCell(*vqtest::CampaignOf(R"({"active_content": "{\"summary\": \")" +
                                                                   longName + " " + longName + R"(\"}"})"));
    CLCShowText* summaryText = TextOf(summary);
    ASSERT_NE(summaryText, nullptr);
    const float full = summaryText->getContainer()->getContentSize().height;
    EXPECT_FLOAT_EQ(summaryText->getViewSize().height, summaryText->GetLinesHeight(full, 3));
    EXPECT_LT(summaryText->getViewSize().height, full);
    EXPECT_FLOAT_EQ(summary->getContentSize().height,
                    m.cardSummaryMargin + summaryText->getViewSize().height);
    kit().releaseTemplates();
}

// The characters of the text's line pieces on display inside its view, top line first; one entry a piece.
std::vector<unsigned> CharsInView(CLCShowText* text) {
    // Negating the container's offset gives the visible rectangle in the container's own
    // coordinates: an offset of -120 with a view 40 high shows y from 120 to 160.
    const cocos2d::CCPoint offset = text->getContentOffset();
    const cocos2d::CCRect view(-offset.x, -offset.y, text->getViewSize().width, text->getViewSize().height);
    std::vector<unsigned> shown;
    cocos2d::CCArray* layers = text->GetLineLayers();
    for (unsigned i = 0; i < layers->count(); ++i) {
        auto* layer = static_cast<cocos2d::CCNode*>(layers->objectAtIndex(i));
        const cocos2d::CCRect box = layer->boundingBox();
        // A piece counts only if its whole box is inside, so half-cut lines are left out. The
        // right, top and bottom edges allow one unit of slack for rounding; the left edge has
        // none.
        if (box.getMinX() >= view.getMinX() && box.getMaxX() <= view.getMaxX() + 1 &&
            box.getMinY() >= view.getMinY() - 1 && box.getMaxY() <= view.getMaxY() + 1)
            shown.push_back(layer->getChildrenCount());
    }
    return shown;
}

// The rows' labels are empty in the layout: the text takes the box the layout gives them, not the
// nothing an empty label shrinks to, and shows on screen.
TEST_F(CampaignKit, ShortTitlesAndSummariesShowWholeOnTheirFirstLine) {
    kit().retainTemplates();
    const std::string name = "Spring reading";
    const std::string summary = "Read a book";
    CampaignData* visitors = vqtest::CampaignOf(R"({"active_id": 7, "create_user": 9, "active_name": ")" + name +
                                                R"(", "active_content": "{\"summary\": \")" + summary + R"(\"}"})");
    CampaignData* owners = vqtest::CampaignOf(R"({"active_id": 7, "create_user": 1001, "active_name": ")" + name + "\"}");
    const struct {
        const char* row;
        CLCBase* cell;
        size_t chars;
    } cases[] = {
        {"a visitor's card title", kit().createCardTitleCell(*visitors), name.size()},
        {"an owner's card title", kit().createCardTitleCell(*owners), name.size()},
        {"a card summary", kit().createSummaryCell(*visitors), summary.size()},
        {"a visitor's detail title", kit().createDetailTitleCell(*visitors, true), name.size()},
        {"an editing owner's detail title", kit().createDetailTitleCell(*owners, true), name.size()},
    };
    cocos2d::CCNode* screen = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        CLCShowText* text = TextOf(c.cell);
        ASSERT_NE(text, nullptr);
        screen->addChild(c.cell);
        // A single entry means one unbroken line, and its count includes spaces: 14 for "Spring
        // reading", 11 for "Read a book". A wrapped title would give two entries, and a text lying
        // outside its view none.
        EXPECT_EQ(CharsInView(text), std::vector<unsigned>{static_cast<unsigned>(c.chars)});
        c.cell->removeFromParent();
    }
    kit().releaseTemplates();
}

// The attachment is JSON inside a string, like active_content. Text that does not parse and a
// campaign without the field both give a row with no documents rather than a null row.
TEST_F(CampaignKit, TheAttachmentRowListsTheDocumentsReadOnly) {
    kit().retainTemplates();
    const struct {
        const char* campaign;
        int documents;
    } cases[] = {
        {R"({"attachment": "{\"type\": 51, \"doclist\": [{\"rsc\": \"http://f/a.doc\", \"name\": \"a.doc\"}, )"
         R"({\"rsc\": \"http://f/b.pdf\", \"name\": \"b.pdf\"}]}"})",
         2},
        {R"({"attachment": "not json {"})", 0},
        {"{}", 0},
    };
    for (const auto& c : cases) {
        auto* documents =
            dynamic_cast<CLCDocList*>(kit().createAttachmentCell(*vqtest::CampaignOf(c.campaign)));
        ASSERT_NE(documents, nullptr) << c.campaign;
        EXPECT_EQ(documents->GetDocumentCount(), c.documents) << c.campaign;
        EXPECT_FALSE(documents->editable);
    }
    kit().releaseTemplates();
}

// Units are 1 for days, 2 for hours and 3 for minutes. Days are used once more than a day is left:
// 86400 seconds give 24 hours, 86401 give 1 day. Fractions are dropped, so 3599 seconds give 59
// minutes. Passing 3 in rules minutes out, and 59 seconds become 0 hours. An end already past
// gives 0 with unit 0.
TEST(CampaignRemainTime, OneUnitOfWhatIsLeft) {
    const struct {
        int unitIn;
        int64_t seconds;
        int value, unit;
    } cases[] = {
        {0, 86400, 24, 2}, {0, 86401, 1, 1}, {0, 59, 0, 3},
        {0, 3599, 59, 3},  {3, 59, 0, 2},  // minutes not allowed
        {0, -1, 0, 0},
    };
    for (const auto& c : cases) {
        // The argument works both ways, bringing the restriction in and taking the chosen unit
        // out, so each case hands over a copy of its table value.
        int unit = c.unitIn;
        EXPECT_EQ(CalcRemainTime(&unit, 1000, 1000 + c.seconds), c.value) << c.seconds;
        EXPECT_EQ(unit, c.unit) << c.seconds;
    }
}

}  // namespace
