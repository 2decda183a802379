/*
 * Checks how an image control turns user ids, group ids, addresses, files and content items into
 * picture nodes, and how it replaces, releases and copies them. The fixture fakes the application,
 * the signed-in user and the download nodes; a test sets a picture on a control, then reads the
 * node made last. Nothing arrives by itself: a test calls Arrive(), Answer() or AnswerMembers() to
 * deliver a download or a reply, so the order of those calls decides what is stale. Two tests do
 * without the fixture and check the default pictures' pixels and the mosaic geometry.
 */
#include "ui/widgets/content/CLCImage.h"

#include "base/vqEdition.h"
#include "base/vqJson.h"
#include "engine/core/CCClippingNode.h"
#include "engine/core/CCImage.h"
#include "engine/core/CCSprite.h"
#include "engine/core/ui/ImageView.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqResourcePlaceServices.h"
#include "runtime/vqUserLogoServices.h"
#include "testing/FakeDownloadImageNodes.h"
#include "testing/FakeScreenApp.h"
#include "testing/RecordingNames.h"
#include "testing/RecordingSessionUser.h"
#include "testing/ScopedAppServices.h"
#include "tests/ui/UiTestScene.h"
#include "ui/common/vqImageViewerTool.h"
#include "ui/widgets/content/CLCUserVipLogoNode.h"
#include "ui/widgets/content/vqLogoMosaic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

using cocos2d::CCRect;
using cocos2d::CCSize;

namespace {

// The application's side of logos: where a logo is cached, the built-in default and the own-logo list.
class LogoApp : public vqtest::FakeScreenApp, public vqResourcePlaceServices, public vqUserLogoServices {
public:
    // Succeeds even for a reference that is not cached and then gives an empty path, so "nothing
    // cached yet" reaches the control as an empty string, not as a failure. The count() test keeps
    // the lookup from adding an entry to the map.
    bool LocateDownload(const std::string& reference, const std::string&, int, vqDownloadPlace* place) override {
        place->localPath = cached.count(reference) ? cached[reference] : "";
        return true;
    }
    // Only groups have a built-in default here; for another type the path is empty.
    std::string GetDefaultLogo(const std::string& type) override { return type == "grouplogo" ? defaultGroup : ""; }
    void AddLogoListener(cocos2d::CCObject* image, SEL_vqUserLogo) override { listed.push_back(image); }
    void RemoveLogoListener(cocos2d::CCObject* image) override { std::erase(listed, image); }
    // Keeps the question instead of answering it, so a test can change the control between the
    // question and the reply.
    bool GetServerValue(const char* key, cocos2d::CCObject* target, SEL_ServerValue answer, void* userData) override {
        asked.push_back({key, target, answer, userData});
        return true;
    }
    struct Ask {
        std::string key;
        cocos2d::CCObject* target;
        SEL_ServerValue answer;
        void* userData;
        // Calls the stored member function on a raw pointer, so the control that asked must still
        // be alive.
        void Answer(int result, const char* text) const { (target->*answer)(result, userData, text); }
    };
    std::vector<Ask> asked;

    // Local path by reference, such as "userlogo:8" or "grouplogo:5". A group whose path here
    // equals defaultGroup counts as having no logo of its own.
    std::map<std::string, std::string> cached;
    std::string defaultGroup;
    std::vector<cocos2d::CCObject*> listed;

private:
    // FakeScreenApp registers only its own interfaces.
    vqtest::ScopedAppServices ownServices_{this};
};

class EventLog : public cocos2d::CCObject {
public:
    // Records the id alone and returns false. The control is given the log's address, so no report
    // may be fired once the log has gone out of scope.
    bool OnEvent(int id, void*, void*, void*) {
        ids.push_back(id);
        return false;
    }
    std::vector<int> ids;
};

// A text that does not parse fails the test but still returns an object, so the caller never gets
// null.
std::unique_ptr<vqJson> Parse(const char* text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text)) << text;
    return json;
}

class ImageControlTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        // The round clip names its stencil and its ring by these paths, so the files are written
        // before a control is made.
        for (const char* picture : {"images/btn/circleclip.png", "images/btn/circleon.png", "images/addshare.png"})
            SavePicture(picture, 20, 20);
    }
    // The scene holds the control from here on, so a test may use the returned pointer until it
    // removes the control.
    CLCImage* MakeImage(CCSize size = CCSize(90, 90)) {
        CLCImage* image = CLCImage::create();
        image->setContentSize(size);
        scene->addChild(image);
        return image;
    }
    // Nodes are recorded in the order they are made, so this is the newest one of any control,
    // badge and mosaic nodes included. Take the pointer before another picture is set if the older
    // node is still needed.
    vqtest::FakeDownloadImageNode* LastNode() {
        return nodes.made.empty() ? nullptr : nodes.made.back();
    }

    LogoApp app;
    vqtest::RecordingSessionUser user;
    vqtest::FakeDownloadImageNodes nodes;
};

// The default pictures are shown cut round, often in a white ring: a figure reaching the round's edge
// runs into the ring, which then looks cut there.
TEST(DefaultLogoPictures, TheFigureKeepsOffTheRoundsEdgeSoTheRingShowsWhole) {
    const char* source = std::getenv("VQ_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    for (const char* name : {"res/default/userlogo", "res/default/grouplogo", "res/images/home/avatar.png"}) {
        cocos2d::CCImage image;
        ASSERT_TRUE(image.initWithImageFile((std::filesystem::path(source) / name).c_str())) << name;
        const int side = image.getWidth();
        // The sampling uses one centre and one radius for both axes, and rows are side pixels
        // long, so it holds only for a square picture.
        ASSERT_EQ(image.getHeight(), side) << name;
        // Four bytes a pixel, rows one after another: in a picture 200 wide, pixel (3, 2) starts
        // at byte (2 * 200 + 3) * 4 = 1612.
        const auto pixel = [&image, side](int x, int y) { return image.getData() + (y * side + x) * 4; };
        const double centre = side / 2.0;
        // The round's own colour, just inside its top.
        const unsigned char* ground = pixel(side / 2, side / 20);
        // Samples five rings, at 0.80, 0.84, 0.88, 0.92 and 0.96 of the radius, each at 120
        // angles. The ground pixel lies at about 0.9 of the radius, so it falls within the same
        // band. A channel may differ by 8, which lets small colour variations pass while a figure
        // of another colour fails.
        for (double band = 0.8; band < 0.97; band += 0.04) {
            for (int degree = 0; degree < 360; degree += 3) {
                const double angle = degree * M_PI / 180;
                const int x = static_cast<int>(centre + std::cos(angle) * band * centre);
                const int y = static_cast<int>(centre + std::sin(angle) * band * centre);
                const unsigned char* at = pixel(x, y);
                for (int channel = 0; channel < 4; ++channel)
                    ASSERT_NEAR(at[channel], ground[channel], 8) << name << " at " << x << "," << y;
            }
        }
    }
}

// The origin is at the bottom left, so the first cell in reading order has the greatest y. A row
// that is not full comes first and is centred: with five members the top row is 2 * 92 + 6 = 190
// wide and starts at (300 - 190) / 2 = 55. The rows as a block are centred too, which puts two
// members at y = (300 - 141) / 2 = 79.5.
TEST(LogoMosaic, PlacesUpToNineSquareCellsInReadingOrder) {
    struct Case {
        int members;
        std::vector<CCRect> cells;
    };
    // A 300 x 300 box with gap 6: cells of 288 (one), 141 (two to four) and 92 (five and more).
    const Case cases[] = {
        {0, {}},
        {1, {{6, 6, 288, 288}}},
        {2, {{6, 79.5f, 141, 141}, {153, 79.5f, 141, 141}}},
        {3, {{79.5f, 153, 141, 141}, {6, 6, 141, 141}, {153, 6, 141, 141}}},
        {4, {{6, 153, 141, 141}, {153, 153, 141, 141}, {6, 6, 141, 141}, {153, 6, 141, 141}}},
        {5, {{55, 153, 92, 92}, {153, 153, 92, 92}, {6, 55, 92, 92}, {104, 55, 92, 92}, {202, 55, 92, 92}}},
        {6, {{6, 153, 92, 92}, {104, 153, 92, 92}, {202, 153, 92, 92}, {6, 55, 92, 92}, {104, 55, 92, 92},
             {202, 55, 92, 92}}},
        {7, {{104, 202, 92, 92}, {6, 104, 92, 92}, {104, 104, 92, 92}, {202, 104, 92, 92}, {6, 6, 92, 92},
             {104, 6, 92, 92}, {202, 6, 92, 92}}},
        {8, {{55, 202, 92, 92}, {153, 202, 92, 92}, {6, 104, 92, 92}, {104, 104, 92, 92}, {202, 104, 92, 92},
             {6, 6, 92, 92}, {104, 6, 92, 92}, {202, 6, 92, 92}}},
        {9, {{6, 202, 92, 92}, {104, 202, 92, 92}, {202, 202, 92, 92}, {6, 104, 92, 92}, {104, 104, 92, 92},
             {202, 104, 92, 92}, {6, 6, 92, 92}, {104, 6, 92, 92}, {202, 6, 92, 92}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        const std::vector<CCRect> cells = LogoMosaicCells(c.members, 300, 300, 6);
        ASSERT_EQ(cells.size(), c.cells.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_FLOAT_EQ(cells[i].origin.x, c.cells[i].origin.x) << i;
            EXPECT_FLOAT_EQ(cells[i].origin.y, c.cells[i].origin.y) << i;
            EXPECT_FLOAT_EQ(cells[i].size.width, c.cells[i].size.width) << i;
            EXPECT_FLOAT_EQ(cells[i].size.height, c.cells[i].size.height) << i;
        }
    }
    // Members past the ninth get no cell; the layout does not shrink to take them.
    EXPECT_EQ(LogoMosaicCells(12, 300, 300, 6).size(), 9u);
}

TEST_F(ImageControlTest, AUserLogoIsClippedToACircleAndAGroupLogoIsNot) {
    // The same id as the logo set below, which is what puts the control on the own-logo list.
    user.userId = 7;
    CLCImage* image = MakeImage();
    EventLog log;
    image->event.SetHandler(&log, event_selector(EventLog::OnEvent), nullptr);
    image->SetUserLogo(7, false);
    auto* node = LastNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->initPath, "userlogo:7");
    EXPECT_EQ(node->getTag(), CLCImage::kPictureTag);
    EXPECT_EQ(node->starts, 1);
    EXPECT_EQ(node->opacity, 255) << "a control made in code shows its picture";
    EXPECT_EQ(image->clipStencilPath, "images/btn/circleclip.png");
    EXPECT_EQ(image->clipFramePath, "images/btn/circleon.png");
    ASSERT_NE(image->clipNode, nullptr);
    // The picture hangs under the clip node and not directly under the control, otherwise the
    // stencil would not cut it. The group's picture further down is a direct child.
    EXPECT_EQ(node->getParent(), image->clipNode);
    ASSERT_NE(image->clipFrame, nullptr);
    EXPECT_EQ(image->clipFrame->getTag(), CLCImage::kClipFrameTag);
    EXPECT_EQ(app.listed, (std::vector<cocos2d::CCObject*>{image}));  // the signed-in user's own logo
    node->Arrive();
    EXPECT_EQ(log.ids, (std::vector<int>{4002}));
    EXPECT_FALSE(image->downloading);

    CLCImage* group = MakeImage();
    group->SetUserLogo(5, true);
    EXPECT_EQ(LastNode()->initPath, "grouplogo:5");
    EXPECT_EQ(group->clipNode, nullptr);
    EXPECT_EQ(LastNode()->getParent(), group);
    // A control shows either a user or a group: setting one leaves the other id at 0.
    EXPECT_EQ(group->userId, 0);
    EXPECT_EQ(group->groupId, 5);

    image->ClearImage();  // the picture goes and the own-logo list lets the control go
    EXPECT_TRUE(app.listed.empty());
    EXPECT_EQ(image->imageNode, nullptr);
    node->Arrive();  // a node it no longer shows reports to nobody
    EXPECT_EQ(log.ids.size(), 1u);
}

TEST_F(ImageControlTest, AUserLogoWearsItsBadgesAndAChangedProfileFetchesTheLogoAnew) {
    vqtest::RecordingNames names;
    names.vipKinds[8] = {3};
    // The same number as the group shown below. A group id looked up as if it were a user id would
    // find this kind and wrongly give the group a badge.
    names.vipKinds[5] = {3};
    const std::string cachedLogo = SavePicture("cache/userlogo8.png", 4, 4);
    app.cached["userlogo:8"] = cachedLogo;
    // Marks user 8 as changed. The first SetUserLogo() takes the mark and deletes the cached file;
    // without a mark the second call has nothing to delete.
    names.updateMarks = {8};

    CLCImage* image = MakeImage();
    image->SetUserLogo(8, false);
    EXPECT_FALSE(std::filesystem::exists(cachedLogo));  // the changed user's old logo is gone
    ASSERT_NE(image->vipNode, nullptr);
    EXPECT_EQ(image->vipNode->getParent(), image);
    EXPECT_EQ(image->vipNode->getContentSize().width, 90);
    ASSERT_EQ(image->vipNode->badges.size(), 1u);
    // The badge has a picture node of its own, made after the logo's, so the last node is now the
    // badge's.
    EXPECT_EQ(LastNode()->initPath, "userviplogo:3");

    // The first call deleted this file, so it is written again; only then does its presence after
    // the second call prove anything.
    SavePicture("cache/userlogo8.png", 4, 4);
    image->SetUserLogo(8, false);  // the mark was taken: the cached logo stays
    EXPECT_TRUE(std::filesystem::exists(cachedLogo));

    CLCImage* group = MakeImage();
    group->SetUserLogo(5, true);
    EXPECT_EQ(group->vipNode, nullptr);
    EXPECT_EQ(LastNode()->initPath, "grouplogo:5");

    CLCImage::CLCUserVipLogoNode* badges = image->vipNode;
    // Keeps the badge node alive past ClearImage(), which lets go of it, so that its parent can
    // still be read.
    badges->retain();
    image->ClearImage();
    EXPECT_EQ(image->vipNode, nullptr);
    EXPECT_EQ(badges->getParent(), nullptr);
    badges->release();
}

// The student program's control passes on every report of its picture node; the parent program's only
// that the picture shows (101).
TEST_F(ImageControlTest, OnlyTheStudentProgramPassesOnEveryReportOfItsPicture) {
    const struct {
        Edition edition;
        std::vector<int> heard;
    } cases[] = {{Edition::Student, {4002, 4101, 4007}}, {Edition::Parent, {4101}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.edition));
        const vqEdition::ScopedForTest edition(c.edition);
        CLCImage* image = MakeImage();
        EventLog log;
        image->event.SetHandler(&log, event_selector(EventLog::OnEvent), nullptr);
        image->SetImageURL("https://pics.test/a.jpg");
        vqtest::FakeDownloadImageNode* node = LastNode();
        ASSERT_NE(node, nullptr);
        node->Arrive();
        // The control adds 4000 to what its node reports: the 7 fired here is heard as 4007 by the
        // student program and not at all by the parent program.
        for (int id : {vqDownloadImageNode::kEventProgress, 7})
            node->event.Fire(id, node, nullptr);
        EXPECT_EQ(log.ids, c.heard);
        EXPECT_FALSE(image->downloading) << "the control takes the reports either way";
        // The control stays in the scene after this pass, but the log ends with it, so the handler
        // is cleared before it would point to a dead object.
        image->event.SetHandler(nullptr, nullptr, nullptr);
    }
}

TEST_F(ImageControlTest, AGroupWhoseLogoIsTheDefaultShowsItsMembers) {
    const std::string standard = SavePicture("default/group.png", 4, 4);
    const std::string own = SavePicture("cache/own.png", 5, 5);
    app.defaultGroup = standard;
    // Group 5's cached logo is the very path of the default, so its members are shown; group 6 has
    // a file of its own and keeps it.
    app.cached["grouplogo:5"] = standard;
    app.cached["grouplogo:6"] = own;
    const int members[] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};

    struct Case {
        int group;
        int count;
        size_t cells;
    };
    // Twelve members are cut to nine cells, five give five, and a group with its own logo gets
    // none however many members it has.
    for (const Case& c : {Case{5, 12, 9}, Case{5, 5, 5}, Case{6, 12, 0}}) {
        SCOPED_TRACE(c.group * 100 + c.count);
        CLCImage* image = MakeImage(CCSize(300, 300));
        image->SetMemberIds(c.count, members);
        image->SetUserLogo(c.group, true);
        LastNode()->Arrive();
        ASSERT_EQ(image->mosaicNodes->count(), c.cells);
        if (c.cells == 0)
            continue;
        EXPECT_EQ(image->imageNode, nullptr);
        // The cells' nodes are the last ones made, in member order. With nine cells the first is
        // nine from the end and shows user 11, and the last shows user 10 + 9 = 19.
        EXPECT_EQ(nodes.made[nodes.made.size() - c.cells]->initPath, "userlogo:11");
        EXPECT_EQ(LastNode()->initPath, "userlogo:" + std::to_string(10 + c.cells));
    }

    CLCImage* none = MakeImage();  // nothing cached yet counts as default; a missing file does not
    // The id is set directly, without SetUserLogo(), so IsDefaultLogo() is asked about a group
    // with no picture node involved.
    none->groupId = 8;
    EXPECT_TRUE(none->IsDefaultLogo());
    app.cached["grouplogo:8"] = (harness.home().root() / "missing.png").string();
    EXPECT_FALSE(none->IsDefaultLogo());
}

TEST_F(ImageControlTest, WithoutMemberIdsTheZoneNamesTheMembersUnlessTheAnswerIsStale) {
    const std::string standard = SavePicture("default/group.png", 4, 4);
    app.defaultGroup = standard;
    app.cached["grouplogo:5"] = standard;
    std::vector<int> twelve;
    for (int id = 31; id <= 42; ++id)
        twelve.push_back(id);

    CLCImage* image = MakeImage(CCSize(300, 300));
    image->SetUserLogo(5, true);
    LastNode()->Arrive();
    ASSERT_EQ(user.reads.size(), 1u);
    // No member ids were given, so the control asks for them, using the group id as the zone id.
    EXPECT_EQ(user.reads[0].zoneId, 5);
    user.AnswerMembers(true, twelve);
    ASSERT_EQ(image->mosaicNodes->count(), 9u);
    // The ids run from 31, so the ninth and last cell shows user 39.
    EXPECT_EQ(LastNode()->initPath, "userlogo:39");

    struct Case {
        const char* what;
        bool ok;
        bool replaced;  // another picture was set before the answer
        bool dropped;   // the control is gone before the answer
    };
    for (const Case& c : {Case{"failed read", false, false, false}, Case{"another picture", true, true, false},
                          Case{"control gone", true, false, true}}) {
        SCOPED_TRACE(c.what);
        CLCImage* late = MakeImage(CCSize(300, 300));
        late->SetUserLogo(5, true);
        LastNode()->Arrive();
        // Counted after the logo has arrived and before the answer, so any mosaic cell the answer
        // caused would show up as an extra node.
        const size_t made = nodes.made.size();
        if (c.replaced)
            late->SetImageURL("pictures/other.png");
        if (c.dropped) {
            harness.step();
            late->removeFromParent();
        }
        user.AnswerMembers(c.ok, twelve);
        // The replacement picture makes one node of its own; the answer must add none in any of
        // the cases.
        EXPECT_EQ(nodes.made.size(), made + (c.replaced ? 1 : 0));
        // A dropped control may already be destroyed, so its fields are read only in the other
        // cases.
        if (!c.dropped) {
            EXPECT_EQ(late->mosaicNodes->count(), 0u);
        }
    }
}

// A picture whose natural size is known ahead starts with it and shows at once; one whose node cannot
// take the address says so and shows nothing.
TEST_F(ImageControlTest, APictureOfKnownSizeStartsWithItOrSaysItCannot) {
    CLCImage* image = MakeImage(CCSize(300, 200));
    ASSERT_TRUE(image->SetImageURLWithSize("http://x/cover.png", 600, 400));
    ASSERT_NE(LastNode(), nullptr);
    EXPECT_EQ(LastNode()->initPath, "http://x/cover.png");
    // The node is given the picture's own size, not the control's 300 x 200.
    EXPECT_EQ(LastNode()->naturalWidth, 600);
    EXPECT_EQ(LastNode()->naturalHeight, 400);
    EXPECT_EQ(LastNode()->starts, 1);
    EXPECT_EQ(LastNode()->getParent(), image);

    // The factory still makes and records a node, but its init fails. So the last node below is
    // the refused one, and it was never started.
    nodes.failInit = true;
    CLCImage* refused = MakeImage(CCSize(300, 200));
    EXPECT_FALSE(refused->SetImageURLWithSize("http://x/other.png", 600, 400));
    EXPECT_EQ(LastNode()->starts, 0);
}

TEST_F(ImageControlTest, ContentPicturesFitTheContentWidthAndSaveBack) {
    // At a content width of 600 the picture is 600 * 200 / 400 = 300 high.
    const auto item = Parse(R"({"type":20,"rsc":"userdata/p1.jpg","w":400,"h":200})");
    CLCBase* control = CLCBase::CreateFromJson(item.get(), 600);
    auto* image = dynamic_cast<CLCImage*>(control);
    ASSERT_NE(image, nullptr);
    scene->addChild(image);
    image->contentWidth = 600;
    ASSERT_TRUE(image->BuildContent());
    auto* node = LastNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getContentSize().width, 600);
    EXPECT_EQ(node->getContentSize().height, 300);
    EXPECT_EQ(node->naturalWidth, 400);
    EXPECT_EQ(node->placeholderColor.r, 211);
    EXPECT_NE(image->imageViewer, nullptr);  // read-only: a tap opens the viewer
    EventLog log;
    image->event.SetHandler(&log, event_selector(EventLog::OnEvent), nullptr);
    node->Arrive();
    // A content picture's arrival is heard as plain 2, without the 4000 that is added for a logo.
    EXPECT_EQ(log.ids, (std::vector<int>{2}));

    vqJson saved;
    ASSERT_TRUE(image->SaveToJson(&saved, nullptr));
    EXPECT_STREQ(saved.getString("rsc", ""), "userdata/p1.jpg");
    // Saving writes back the picture's own width, not the 600 it is drawn at, so a saved item can
    // be laid out again at another width.
    EXPECT_EQ(saved.getInt("w", 0), 400);
    EXPECT_EQ(saved.getInt("type", 0), 20);
    EXPECT_FALSE(image->IsEmpty());
}

TEST_F(ImageControlTest, BadSizesAndLocalPathsFromOutsideContentGiveAPlaceholderOrNothing) {
    struct Case {
        const char* item;
        bool builds;
        float height;
    };
    // A size that is zero, negative or absurd is dropped, and the picture becomes a square as wide
    // as the content; taken literally, the third item would be 600 * 5 / 1000000000 high, which is
    // nothing to see. The last four items name no picture this content may show: a path that
    // climbs out of its folder, an absolute path, an address with a local file attached, and no
    // address at all. For those BuildContent() returns false.
    const Case cases[] = {
        {R"({"type":20,"rsc":"userdata/a.jpg","w":0,"h":200})", true, 600},    // unknown: square
        {R"({"type":20,"rsc":"userdata/a.jpg","w":-5,"h":-5})", true, 600},
        {R"({"type":20,"rsc":"userdata/a.jpg","w":1000000000,"h":5})", true, 600},
        {R"({"type":20,"rsc":"../../etc/passwd","w":10,"h":10})", false, 0},
        {R"({"type":20,"rsc":"/home/other/secret.png","w":10,"h":10})", false, 0},
        {R"({"type":20,"rsc":"userdata/a.jpg?local=/tmp/x.png","w":10,"h":10})", false, 0},
        {R"({"type":20})", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const auto item = Parse(c.item);
        auto* image = dynamic_cast<CLCImage*>(CLCBase::CreateFromJson(item.get(), 600));
        ASSERT_NE(image, nullptr);
        image->contentWidth = 600;
        const size_t before = nodes.made.size();
        EXPECT_EQ(image->BuildContent(), c.builds);
        if (c.builds)
            EXPECT_EQ(LastNode()->getContentSize().height, c.height);
        else
            EXPECT_EQ(nodes.made.size(), before);
    }
}

TEST_F(ImageControlTest, PicturesOfTheUsersOwnContentMayShowItsFilesAndOthersNever) {
    // A picture just picked is a file of this computer until it is uploaded.
    struct Case {
        const char* item;
        vqContentOrigin origin;
        bool ownFiles;
    };
    // Type 20 names its picture under "rsc" and type 23 under "image"; both must follow the origin
    // in the same way.
    const Case cases[] = {
        {R"({"type":20,"rsc":"/home/me/picked.png","w":40,"h":20})", vqContentOrigin::Own, true},
        {R"({"type":23,"image":"/home/me/picked.png","w":40,"h":20})", vqContentOrigin::Own, true},
        {R"({"type":20,"rsc":"userdata/a.jpg","w":40,"h":20})", vqContentOrigin::Outside, false},
        {R"({"type":23,"image":"userdata/a.jpg","w":40,"h":20})", vqContentOrigin::Outside, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const auto item = Parse(c.item);
        // In force until the end of this pass, so it covers both creating the control and building
        // its content.
        CLCContentOriginScope origin(c.origin);
        CLCBase* control = CLCBase::CreateFromJson(item.get(), 600);
        ASSERT_NE(control, nullptr);
        scene->addChild(control);
        control->contentWidth = 600;
        const size_t before = nodes.made.size();
        ASSERT_TRUE(control->BuildContent());
        ASSERT_GT(nodes.made.size(), before);
        // The node itself carries the permission, so it has to be set right on each node the
        // control makes.
        EXPECT_EQ(LastNode()->ownContent, c.ownFiles);
    }
}

TEST_F(ImageControlTest, AnEditablePictureOffersToAddOneAndTakesAReplacement) {
    UseTextTables(R"({"RscStrings":{"lc_topbutton_reselect":"Replace"}})");
    CLCImage* image = MakeImage();
    image->layoutWidth = 600;
    // The same control is built twice: the first call refuses, and switching on editable is all it
    // takes for the second to succeed.
    EXPECT_FALSE(image->BuildContent());  // read-only and empty: nothing
    image->editable = true;
    ASSERT_TRUE(image->BuildContent());
    ASSERT_NE(image->contentNode, nullptr);
    auto* add = dynamic_cast<cocos2d::CCSprite*>(image->contentNode->getChildren()->objectAtIndex(0));
    ASSERT_NE(add, nullptr);

    // One call swaps the offer for the picture and changes the tag, whose words come from the text
    // table loaded above.
    image->InsertImage("userdata/new.jpg", 300, 300);
    EXPECT_EQ(image->tagText, "Replace");
    EXPECT_EQ(image->path, "userdata/new.jpg");
    EXPECT_EQ(LastNode()->initPath, "userdata/new.jpg");
}

TEST_F(ImageControlTest, AKeyValuePictureShowsOnlyAReplyThatNamesOneAndIsStillWanted) {
    struct Case {
        int result;
        const char* text;
        const char* shown;  // null: nothing changes
    };
    // A reply counts only if the result is 0 and the text is JSON with a string under "resname"
    // that is an address the control accepts. The others leave the control as it was.
    const Case cases[] = {
        {0, R"({"resname":"https://school.example/p.png"})", "https://school.example/p.png"},
        {-1, R"({"resname":"https://school.example/p.png"})", nullptr},
        {0, "not json", nullptr},
        {0, R"({"other":1})", nullptr},
        {0, R"({"resname":5})", nullptr},
        {0, R"({"resname":"/etc/passwd"})", nullptr},
        {0, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CLCImage* image = MakeImage();
        EXPECT_TRUE(image->LoadKeyValueImage(3));
        ASSERT_FALSE(app.asked.empty());
        // The number passed to LoadKeyValueImage() ends the key.
        EXPECT_EQ(app.asked.back().key, "vqimage0-3");
        const size_t before = nodes.made.size();
        app.asked.back().Answer(c.result, c.text);
        if (c.shown) {
            ASSERT_EQ(nodes.made.size(), before + 1);
            EXPECT_EQ(LastNode()->initPath, c.shown);
            EXPECT_EQ(image->path, c.shown);
        } else {
            EXPECT_EQ(nodes.made.size(), before);
            EXPECT_TRUE(image->path.empty());
        }
    }

    CLCImage* image = MakeImage();  // another picture set meanwhile wins over a late answer
    image->LoadKeyValueImage(1);
    image->SetUserLogo(9, true);
    app.asked.back().Answer(0, R"({"resname":"https://school.example/late.png"})");
    // A logo's reference is kept in path as well, so an unchanged path shows that the late reply
    // was ignored.
    EXPECT_EQ(image->path, "grouplogo:9");
}

TEST_F(ImageControlTest, AMissingFileLeavesTheControlEmptyButKeepsItsPath) {
    CLCImage* image = MakeImage();
    image->SetImageFile((harness.home().root() / "none.png").c_str());
    EXPECT_EQ(image->imageNode, nullptr);
    // Emptiness goes by the path and not by the picture node, so a missing file does not make the
    // control count as empty.
    EXPECT_FALSE(image->IsEmpty());

    const std::string file = SavePicture("pictures/p.png", 30, 15);
    image->SetImageFile(file.c_str());
    auto* sprite = dynamic_cast<cocos2d::CCSprite*>(image->imageNode);
    ASSERT_NE(sprite, nullptr);
    // The picture is stretched to fill the control, each axis for itself: 90 / 30 = 3 across and
    // 90 / 15 = 6 up. GetImageSize() still gives the unscaled 30.
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 3);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 6);
    image->setOpacity(100);
    EXPECT_EQ(sprite->getOpacity(), 100);
    EXPECT_EQ(image->getOpacity(), 100);
    EXPECT_EQ(image->GetImageSize().width, 30);

    image->ReleaseContent(true);  // scrolled away: the picture goes, and comes back with its opacity
    EXPECT_EQ(image->imageNode, nullptr);
    image->RestoreContent(true);
    // Fetched again because releasing dropped the earlier sprite; the old pointer must not be used
    // after that.
    sprite = dynamic_cast<cocos2d::CCSprite*>(image->imageNode);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getOpacity(), 100);
}

TEST_F(ImageControlTest, ALayoutPictureBecomesAnImageControlShowingItsUserOrFile) {
    const std::string file = SavePicture("pictures/w.png", 10, 10);
    auto* widget = cocos2d::ui::ImageView::create();
    widget->setName("_userImage");
    widget->setSize(CCSize(80, 80));
    widget->loadTexture(file.c_str());
    // The id is looked up under the widget's name followed by "_Widget_UserID". It wins over the
    // texture: the control shows the user's logo although the widget has a file loaded.
    SetGlobalParam("_userImage_Widget_UserID", GlobalParamInt(42));
    auto* image = dynamic_cast<CLCImage*>(CLCBase::CreateFromWidget(cocos2d::CCPointZero, widget));
    // The parameter is global and would still be there for later controls and tests.
    RemoveGlobalParam("_userImage_Widget_UserID");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->userId, 42);
    EXPECT_EQ(LastNode()->initPath, "userlogo:42");

    // There is no user id under this name, so the same widget now gives a control that shows its
    // file.
    widget->setName("photo");
    auto* plain = dynamic_cast<CLCImage*>(CLCBase::CreateFromWidget(cocos2d::CCPointZero, widget));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->path, file);
    EXPECT_NE(dynamic_cast<cocos2d::CCSprite*>(plain->imageNode), nullptr);

    auto* copy = dynamic_cast<CLCImage*>(CLCBase::Clone(plain));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->path, file);

    // A copy of a control showing a logo shows that logo, never a file named after its resource.
    widget->setName("ren");
    auto* logo = dynamic_cast<CLCImage*>(CLCBase::CreateFromWidget(cocos2d::CCPointZero, widget));
    ASSERT_NE(logo, nullptr);
    // The same control goes from a user's logo to a group's, so the copy must follow what is shown
    // now and not an id left from before.
    for (bool isGroup : {false, true}) {
        logo->SetUserLogo(43, isGroup);
        auto* logoCopy = dynamic_cast<CLCImage*>(CLCBase::Clone(logo));
        ASSERT_NE(logoCopy, nullptr);
        EXPECT_EQ(isGroup ? logoCopy->groupId : logoCopy->userId, 43);
        EXPECT_EQ(logoCopy->imageNode, LastNode()) << "the copy's own logo node";
        EXPECT_EQ(LastNode()->initPath, isGroup ? "grouplogo:43" : "userlogo:43");
    }
}

}  // namespace
