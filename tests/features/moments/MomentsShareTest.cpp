/*
 * Checks how a shared item is read from JSON and how the share screen sends it to the moments
 * service. The first two tests need no screen: they feed tables of cases to
 * vqMomentsShareItem::Read and compare the names, labels and titles that result. The others open
 * the real screen above an empty scene, tap its send control and look at the recorded form, the
 * message box, the scene on top and the global update parameter. Closing the message box is a step
 * of its own, since the screen reacts to the share's outcome only after that.
 */
#include "features/moments/cells/vqMomentsCell.h"
#include "features/moments/records/vqMomentsShareItem.h"
#include "features/moments/screens/vqMomentsShare.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/moments/MomentsScreenFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCText.h"

namespace moments_test {
namespace {

constexpr const char* kAddPath = "/rest/sns/add.ashx";

// The caller owns the JSON, and Read and scene() get a bare pointer to it. The defaults give an
// item with a title and nothing else optional.
std::unique_ptr<vqJson> Share(int type, const std::string& url, const std::string& title = "Title",
                              const std::string& description = "", const std::string& resource = "",
                              int flags = 0) {
    auto share = std::make_unique<vqJson>();
    share->setInt("type", type);
    share->setInt("flags", flags);
    share->setStdString("url", url);
    share->setStdString("title", title);
    share->setStdString("description", description);
    share->setStdString("resource", resource);
    return share;
}

// Types 2, 3 and 7 are refused even with a link, while type 8 is taken without one. The resource
// is cut to what follows the last slash or backslash, so "../../etc/passwd" becomes "passwd", and
// a last part of ".." leaves an empty name. The final row shows that a link of over a million
// characters is refused and not shortened.
TEST(MomentsShareItem, OnlyShareableKindsWithTheirLinkAndTheResourceAsAName) {
    struct Case {
        int type;
        std::string url;
        std::string resource;
        bool taken;
        const char* name;
    } cases[] = {
        {2, "https://a/", "", false, ""},
        {3, "https://a/", "", false, ""},
        {7, "https://a/", "", false, ""},
        {0, "", "", false, ""},
        {6, "", "", false, ""},
        {8, "", "", true, ""},
        {4, "https://a/", "a/b/c.png", true, "c.png"},
        {4, "https://a/", "c.png", true, "c.png"},
        {4, "https://a/", "../../etc/passwd", true, "passwd"},
        {4, "https://a/", "C:\\Users\\me\\p.png", true, "p.png"},
        {4, "https://a/", "a/..", true, ""},
        {4, "https://a/" + std::string(1 << 20, 'x'), "", false, ""},
    };
    for (const Case& c : cases) {
        // The JSON lives only to the end of this statement; the checks below use the item alone.
        std::optional<vqMomentsShareItem> item = vqMomentsShareItem::Read(Share(c.type, c.url, "T", "", c.resource).get());
        // Only the first 20 characters of the link go into the message, because one row's link is
        // a megabyte long.
        ASSERT_EQ(item.has_value(), c.taken) << c.type << " " << c.url.substr(0, 20) << " " << c.resource;
        if (item) {
            EXPECT_EQ(item->resource, c.name) << c.resource;
        }
    }
    EXPECT_FALSE(vqMomentsShareItem::Read(nullptr));
    std::string huge;
    // Each round adds one character of three bytes, 600,000 bytes in all. A limit counted in bytes
    // would show up here: 140 bytes would end inside a character, whereas 140 characters make 420
    // bytes.
    for (int i = 0; i < 200000; ++i)
        huge += "\xe4\xb8\xad";
    std::optional<vqMomentsShareItem> cut = vqMomentsShareItem::Read(Share(4, "https://a/", huge, huge).get());
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->title.size(), 140u * 3) << "cut to 140 whole characters";
    EXPECT_EQ(cut->description.size(), 140u * 3);
}

// The label joins title and description with " - ", the post title with a bare "-", and an empty
// part takes its separator with it. With flag 0x100 an outside link loses the title "Shared", but
// a link of the app's own loses it only in the row whose description carries the given phrase. So
// "Come along" under an own link still reads "Shared - Come along".
TEST(MomentsShareItem, TheMomentsTitleIsDroppedAndTheTextsAreJoined) {
    const std::string own = "vqshell://moment";
    struct Case {
        int flags;
        std::string url, title, description;
        bool momentsTitle;
        const char* label;
        const char* post;
    } cases[] = {
        {0, "https://a/", "Fair", "Come along", false, "Fair - Come along", "Fair-Come along"},
        {0, "https://a/", "Fair", "", false, "Fair", "Fair"},
        {0, "https://a/", "", "Come along", false, "Come along", "Come along"},
        {0x100, "https://a/", "Shared", "Come along", true, "Come along", "Come along"},
        {0x100, "vqshell://moment?id=3", "Shared", "Come along", false, "Shared - Come along", "Shared-Come along"},
        {0x100, "vqshell://moment?id=3", "Shared", "Shared from my class: snow", true, "Shared from my class: snow",
         "Shared from my class: snow"},
    };
    for (const Case& c : cases) {
        std::optional<vqMomentsShareItem> item =
            vqMomentsShareItem::Read(Share(4, c.url, c.title, c.description, "", c.flags).get());
        ASSERT_TRUE(item);
        // The answer is passed on to both text methods, which drop the title when it is true.
        const bool moments = item->IsMomentsTitle(own, "Shared from my class");
        EXPECT_EQ(moments, c.momentsTitle) << c.url << " " << c.description;
        EXPECT_EQ(item->Label(moments), c.label);
        EXPECT_EQ(item->PostTitle(moments), c.post);
    }
}

class MomentsShareTest : public MomentsScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(start());
        // The reply is read at each request, so a test can change it after SetUp has registered
        // the route.
        server.on("POST", kAddPath, [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex);
            return vqtest::jsonReply(reply);
        });
    }
    vqMomentsShare* open(const vqJson* share) {
        // An empty scene goes underneath, so the share screen has something to return to when it
        // closes, and onTop() can tell the two apart.
        runScene(cocos2d::CCScene::create());
        cocos2d::CCScene* scene = vqMomentsShare::scene(share);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.steps(2, 0);
        // The scene carries its screen as an untyped pointer. It is cast to CCObject first because
        // dynamic_cast cannot start from void*.
        auto* screen = dynamic_cast<vqMomentsShare*>(static_cast<cocos2d::CCObject*>(scene->getUserData()));
        // The tests go on asking the screen after it has closed, when the scene may no longer keep
        // it alive. TearDown releases this reference.
        screen->retain();
        held.push_back(screen);
        return screen;
    }
    void TearDown() override {
        // The parameter is global and would outlast the test; a leftover value would break the
        // check that a refused share sets none.
        RemoveGlobalParam(vqMomentsCell::kUpdateParam);
        for (vqMomentsShare* screen : held)
            screen->release();
    }
    bool onTop(vqMomentsShare* screen) const {
        // The screen is a child of the scene that was pushed, so the comparison is with its parent
        // and not with the screen itself.
        return cocos2d::CCDirector::sharedDirector()->getRunningScene() == screen->getParent();
    }
    bool sendAndWait(vqMomentsShare* screen) {
        // The count is taken before the tap, so an earlier request cannot pass for this one.
        const size_t before = server.requestsTo(kAddPath).size();
        // Despite its name, this is the control that sends the share.
        tap(screen->FindControl("cancel_0"));
        // The request has to be seen first, as IsSending() may still be false right after the tap
        // and would end the wait too soon. The result is false if either wait runs out of time.
        const bool sent = waitFor([&] { return server.requestsTo(kAddPath).size() > before; }) &&
                          waitFor([&] { return !screen->IsSending(); });
        settle();
        return sent;
    }

    std::string reply = R"({"result":0,"sns_id":90})";
    std::vector<vqMomentsShare*> held;
};

// The link form with the item's picture name, joined title and link; no comment field for an empty comment;
// a share that went through reloads the moments screens once its message is closed.
TEST_F(MomentsShareTest, TheItemGoesAsALinkPostAndTheScreenClosesAfterTheMessage) {
    // The JSON stays owned by the test for as long as the screen is in use.
    std::unique_ptr<vqJson> share = Share(4, "https://example.org/fair", "Fair", "Come along", "pics/fair.png");
    vqMomentsShare* screen = open(share.get());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetTitleLabel()->text, "Fair - Come along");
    ASSERT_TRUE(sendAndWait(screen));
    const vqtest::RecordedRequest form = server.requestsTo(kAddPath).back();
    EXPECT_EQ(form.formValue("key"), "https://example.org/fair");
    EXPECT_EQ(form.formValue("name"), "fair.png");
    EXPECT_EQ(form.formValue("title"), "Fair-Come along");
    EXPECT_EQ(form.formValue("from"), "1");
    // The raw body is searched because the point is that the field is absent, not that its value
    // is empty.
    EXPECT_EQ(form.body.find("cont="), std::string::npos) << "no comment, no field";
    EXPECT_EQ(form.body.find("mume="), std::string::npos);
    ASSERT_FALSE(dialogs.boxes.empty());
    // Success alone must not close the screen: it is still on top here, and goes only after the
    // press and two more frames.
    EXPECT_TRUE(onTop(screen)) << "the message first";
    dialogs.press(vqAnswers::kOk);
    harness.steps(2, 0);
    EXPECT_FALSE(onTop(screen));
    // The mark that makes the moments screens reload is set to 1 by the time the screen has
    // closed.
    EXPECT_EQ(GetGlobalParam(vqMomentsCell::kUpdateParam), GlobalParamInt(1));
}

// A share the server refused keeps the screen and the comment, and reloads nothing.
TEST_F(MomentsShareTest, ARefusedShareKeepsTheScreenAndTheComment) {
    // Set before the screen opens, so the first request already gets the refusal.
    reply = R"({"result":4,"msg":"No"})";
    std::unique_ptr<vqJson> share = Share(1, "https://example.org/a");
    vqMomentsShare* screen = open(share.get());
    ASSERT_NE(screen, nullptr);
    screen->GetComment()->SetPlainText("Look at this");
    ASSERT_TRUE(sendAndWait(screen));
    // The counterpart to the test above: a comment that is not empty does go out, as plain text in
    // "cont".
    EXPECT_EQ(server.requestsTo(kAddPath).back().formValue("cont"), "Look at this");
    ASSERT_FALSE(dialogs.boxes.empty());
    dialogs.press(vqAnswers::kOk);
    harness.steps(2, 0);
    // The same press that closes the screen after a success leaves it open here, with the typed
    // text still in the field for another try.
    EXPECT_TRUE(onTop(screen));
    EXPECT_STREQ(screen->GetComment()->GetText(), "Look at this");
    EXPECT_EQ(GetGlobalParam(vqMomentsCell::kUpdateParam), nullptr);
}

}  // namespace
}  // namespace moments_test
