/*
 * Feeds JSON message bodies to the content factory and checks the objects that come back. Making a
 * content takes two steps: create() chooses the class from the body, or gives null for a body it
 * has no class for, and parse() then fills the object from the same body. One table covers kind,
 * chat type, text and listed media, and a second covers command names and the parameters of a
 * mute.
 */
#include "features/chat/core/vqWeChatContentFactory.h"

#include "base/vqJson.h"
#include "features/chat/core/vqWeChatContentBaseInfor.h"
#include "features/chat/core/vqWeChatContentCmdInfo.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Content = vqWeChatContentBaseInfor;

struct Case {
    const char* body;
    int kind;  // kNoKind: no content at all
    int chatType;
    const char* text;
    const char* media;  // the listed media, "" when nothing is listed
};

// An ext object decides what a text body becomes: type 1 gives a share, 2 a video and 3 no content
// at all, and the body's Text is then not reported. A duration of 12.7 is listed as 12, and an
// image with action 2 is listed as a doc without width and height.
const Case kCases[] = {
    {R"({"Type":"TEXT","Text":"a"})", Content::kText, Content::kChatText, "a", ""},
    {R"({"Type":"text","Text":"x","ext":{"type":1,"title":"t","url":"u"}})", Content::kShare, 0, "", ""},
    {R"({"Type":"text","Text":"x","ext":{"type":2,"video":"v","width":4,"height":3,"duration":12.7}})",
     Content::kVideo, Content::kChatVideo, "",
     R"([{"type":"video","res":"v","width":4,"height":3,"duration":12}])"},
    {R"({"Type":"text","Text":"x","ext":{"type":3}})", Content::kNoKind, 0, "", ""},
    {R"({"Type":"image","Name":"imfile:1","Width":5,"Height":6})", Content::kPicture, Content::kChatPicture,
     "", R"([{"type":"image","res":"imfile:1","width":5,"height":6}])"},
    {R"({"Type":"image","Name":"imfile:2","action":2,"title":"a.pdf"})", Content::kPicture,
     Content::kChatPicture, "", R"([{"type":"doc","res":"imfile:2"}])"},
    {R"({"Type":"voice","Name":"imfile:3","Duration":1500})", Content::kVoice, 0, "", ""},
    {R"({"Type":"cmd","Cmd":"CancleMessage","P1":"5"})", Content::kCommand, Content::kChatCommand, "", ""},
    {R"({"Type":"sticker"})", Content::kNoKind, 0, "", ""},
    {R"({"Text":"no type"})", Content::kNoKind, 0, "", ""},
};

TEST(WeChatContent, KindTypeTextAndMediaFollowTheBody) {
    vqtest::EngineHarness harness;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.body);
        vqJson body;
        ASSERT_TRUE(body.parse(c.body));
        Content* content = vqWeChatContentFactory::create(&body);
        if (c.kind == Content::kNoKind) {
            EXPECT_EQ(content, nullptr);
            continue;
        }
        ASSERT_NE(content, nullptr);
        ASSERT_TRUE(content->parse(&body));
        EXPECT_EQ(content->getKind(), c.kind);
        EXPECT_EQ(content->getChatType(), c.chatType);
        EXPECT_EQ(content->getText(), c.text);
        vqJson list;
        bool listed = content->appendResource(&list);
        std::string media;
        list.toString(&media);
        EXPECT_EQ(media, c.media);
        // An expected text that starts with the terminator means nothing is listed, and
        // appendResource must then return false and leave the list printing as "".
        EXPECT_EQ(listed, *c.media != '\0');
        // A null list is refused for the kinds that do have media, too.
        EXPECT_FALSE(content->appendResource(nullptr));
    }
}

TEST(WeChatContent, CommandNamesAreExactAndBadMuteParametersGiveNothing) {
    vqtest::EngineHarness harness;
    struct CmdCase {
        const char* body;
        int code;
        std::vector<int32_t> banned;
        int length;
    } cases[] = {
        {R"({"Type":"cmd","Cmd":"deletemessage","P1":"[1]"})", vqWeChatContentCmdInfo::kUnknown, {}, 0},
        {R"({"Type":"cmd","Cmd":"DeleteMessage","P1":"[1]"})", vqWeChatContentCmdInfo::kDeleteMessage, {}, 0},
        {R"({"Type":"cmd","Cmd":"BanUser","P1":"{\"banned_user\":[4,9],\"ban_minutes\":600}"})",
         vqWeChatContentCmdInfo::kBanUser,
         {4, 9},
         600},
        {R"({"Type":"cmd","Cmd":"BanUser","P1":""})", vqWeChatContentCmdInfo::kBanUser, {}, 0},
        {R"({"Type":"cmd","Cmd":"BanUser","P1":"not json"})", vqWeChatContentCmdInfo::kBanUser, {}, 0},
    };
    // P1 is JSON text inside a JSON string, so it needs a parse of its own. When that fails or P1
    // is empty, the command keeps its code, parse() still succeeds, and the user list stays empty
    // with length 0. Lower-case "deletemessage" gives kUnknown, because command names must match
    // in case.
    for (const CmdCase& c : cases) {
        SCOPED_TRACE(c.body);
        vqJson body;
        ASSERT_TRUE(body.parse(c.body));
        // The cast gives null for a content of another class as well as for no content, so the
        // next check covers both.
        auto* content = dynamic_cast<vqWeChatContentCmdInfo*>(vqWeChatContentFactory::create(&body));
        ASSERT_NE(content, nullptr);
        EXPECT_TRUE(content->parse(&body));
        EXPECT_EQ(content->code(), c.code);
        EXPECT_EQ(content->bannedUsers(), c.banned);
        EXPECT_EQ(content->banLength(), c.length);
    }
}

}  // namespace
