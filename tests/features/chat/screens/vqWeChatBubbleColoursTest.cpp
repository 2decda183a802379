/*
 * Draws a chat conversation into an offscreen GL framebuffer and compares the pixels inside its
 * message bubbles with the fills named in the layout file. The fixture gives the harness director
 * a renderer bound to that framebuffer; each test then seeds the fake server, waits for the sync,
 * opens the chat and steps frames before it reads pixels. Expected colours come from the JSON at
 * run time, so a recoloured panel needs no change here. A colour that can't be found is an empty
 * Rgb, which the tests rule out before they trust a match.
 */
#include "engine/core/CCDirector.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/OffscreenContext.h"
#include "features/chat/screens/vqWeChatDetailScene.h"
#include "features/chat/screens/vqWeChatMessageCell.h"
#include "features/chat/screens/vqRichEditTaskNode.h"
#include "tests/features/chat/screens/ChatScreenFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using chattest::ChatScreenFixture;
constexpr int kTeacher = 7;
constexpr const char* kPair = "3-7";

// The -1 defaults lie outside 0 to 255, so a default Rgb means "no colour" and can't equal a drawn
// pixel.
struct Rgb {
    int r = -1, g = -1, b = -1;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// The fill of a style panel as the shipped layout gives it.
Rgb layoutFill(const char* panel) {
    const char* source = std::getenv("VQ_SOURCE_DIR");
    std::ifstream file(std::string(source ? source : ".") + "/res/ui/WeChat/chat_particulars.json");
    std::stringstream text;
    text << file.rdbuf();
    const std::string layout = text.str();
    const size_t name = layout.find(std::string("\"") + panel + "\"");
    // A failed search passes npos down the chain, so an unreadable file or an unknown panel ends
    // in the empty result below.
    const size_t colour = name == std::string::npos ? name : layout.find("\"bgColor\"", name);
    const size_t open = colour == std::string::npos ? colour : layout.find('[', colour);
    Rgb fill;
    // A '}' between the panel's name and the '[' means its object closed without a bgColor, and
    // the colour found belongs to a later panel. Fewer than three numbers also gives the empty
    // result, not a half-filled one.
    if (open == std::string::npos || layout.find('}', name) < open ||
        std::sscanf(layout.c_str() + open, "[ %d , %d , %d", &fill.r, &fill.g, &fill.b) != 3)
        return {};
    return fill;
}

// The conversation drawn offscreen, as the window would show it.
class BubbleColours : public ChatScreenFixture {
protected:
    void SetUp() override {
        ChatScreenFixture::SetUp();
        const cocos2d::CCSize window = cocos2d::CCDirector::sharedDirector()->getWinSize();
        std::string error;
        // The frame has the window's size, so that fillOf can use world coordinates directly as
        // pixel positions.
        context = engine::gl::OffscreenContext::create(static_cast<int>(window.width),
                                                       static_cast<int>(window.height), &error);
        ASSERT_TRUE(context) << error;
        auto renderer = std::make_unique<engine::gl::GlRenderer>(context->framebuffer());
        // Ownership moves to the director below; this pointer only borrows the renderer.
        gl = renderer.get();
        harness.director().setRenderer(std::move(renderer));
    }
    void TearDown() override {
        // The renderer is detached while the context, a member that lives until the fixture is
        // destroyed, still exists.
        harness.director().setRenderer(nullptr);
        ChatScreenFixture::TearDown();
    }
    // The colour drawn just inside the bubble's left edge, beside its text.
    Rgb fillOf(const cocos2d::image::Pixels& pixels, cocos2d::CCNode* bubble) {
        const cocos2d::CCPoint at =
            bubble->convertToWorldSpace(cocos2d::CCPoint(4, bubble->getContentSize().height / 2));
        const int x = static_cast<int>(at.x);
        const int y = static_cast<int>(at.y);
        if (x < 0 || y < 0 || x >= pixels.width || y >= pixels.height)
            return {};
        // World y counts up from the bottom while the rows are stored from the top, four bytes a
        // pixel. In a 200 by 100 frame, the point (4, 0) is in row 99, at byte (99 * 200 + 4) * 4
        // = 79216.
        const size_t i = (static_cast<size_t>(pixels.height - 1 - y) * pixels.width + x) * 4;
        return {pixels.rgba[i], pixels.rgba[i + 1], pixels.rgba[i + 2]};
    }

    std::unique_ptr<engine::gl::OffscreenContext> context;
    engine::gl::GlRenderer* gl = nullptr;
};

TEST_F(BubbleColours, OwnAndOthersBubblesAreFilledWithTheLayoutsStylePanels) {
    server.withHistory([&](vqtest::FakeChatHistory& history) {
        history.add(kPair, kTeacher, R"({"Type":"text","Text":"Homework is on the board"})", kMe);
        history.add(kPair, kMe, R"({"Type":"text","Text":"Thank you"})", kTeacher);
    });
    ASSERT_TRUE(synced(kPair, 2));
    ASSERT_TRUE(vqChatEntry::OpenChatWithUser(kTeacher));
    harness.step();
    vqWeChatDetailScene* screen = runningScreen<vqWeChatDetailScene>();
    ASSERT_NE(screen, nullptr);
    std::vector<vqRichEditTaskNode*> texts = bubbles<vqRichEditTaskNode>(screen);
    ASSERT_EQ(texts.size(), 2u);
    harness.step();
    // A GL error is reported first, since it could explain wrong colours below.
    EXPECT_EQ(gl->lastError(), "");
    const cocos2d::image::Pixels pixels = gl->readFrame();
    const Rgb others = layoutFill("Panel_white");
    const Rgb own = layoutFill("Panel_green");
    ASSERT_NE(others, Rgb{});
    ASSERT_NE(own, others) << "the check needs two different fills";
    EXPECT_EQ(fillOf(pixels, texts[0]), others);
    EXPECT_EQ(fillOf(pixels, texts[1]), own);
}

// A staff member's message in a class group takes the staff panel's fill once the members are known.
TEST_F(BubbleColours, AStaffMembersBubbleIsFilledWithTheStaffPanel) {
    constexpr int kStaffGroup = 880;
    addGroupWithMembers(kStaffGroup, R"({"result":0,"zm":[{"user_id":7,"edu_role":16}]})");
    const std::string group = std::to_string(kStaffGroup);
    addToServer(group, kTeacher, "Staff news", 0, kStaffGroup);
    ASSERT_TRUE(synced(group.c_str(), 1));
    ASSERT_TRUE(vqChatEntry::OpenChatBySessionId(kStaffGroup, false, 0));
    harness.step();
    vqWeChatDetailScene* screen = runningScreen<vqWeChatDetailScene>();
    ASSERT_NE(screen, nullptr);
    const Rgb staff = layoutFill("Panel_red_0");
    ASSERT_NE(staff, Rgb{});
    // Were the two fills equal, a bubble drawn before the members are known would already pass.
    ASSERT_NE(staff, layoutFill("Panel_white")) << "the check needs two different fills";
    // Kept outside the lambda so that a timeout prints the last colour sampled.
    Rgb drawn;
    ASSERT_TRUE(harness.stepUntil([&] {
        // The row and its bubble are looked up again on each step, and a row not built yet just
        // means another try.
        cocos2d::CCNode* cell = screen->messageList()->listView->GetCellAt(0)->GetNode();
        cocos2d::CCNode* text = cell ? cell->getChildByTag(vqWeChatMessageCell::kContentTag) : nullptr;
        if (text == nullptr)
            return false;
        drawn = fillOf(gl->readFrame(), text);
        return drawn == staff;
    })) << drawn;
}

}  // namespace
