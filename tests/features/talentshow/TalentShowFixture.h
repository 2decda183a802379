/*
 * Gives the talent show tests their common ground: a text table, a builder of works for list
 * replies, and a fixture with a signed-in user, a fake server and recorders in place of the
 * comment and person services. A test first scripts the session and server, lets a screen run,
 * then reads what the recorders and the server have kept. start must come before any screen is
 * opened, because it signs the user in and installs kTexts.
 */
#pragma once

#include "app/public/vqCommentServices.h"
#include "base/vqJson.h"
#include "testing/FakeDownloadImageNodes.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingPersonInfo.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talentshow_test {

inline constexpr const char* kTexts =
    R"({"RscStrings":{"labeltxt_artshow_name":"Talent show","labeltxt_artshow_range_all":"All works",
  "labeltxt_artshow_range_award":"Awarded","labeltxt_artshow_range_self":"Mine",
  "labeltxt_artshow_range_special":"Of %s","labeltxt_artshow_type_all":"All kinds",
  "labeltxt_artshow_type_photo":"Photo","artshow_redflower_reason":"Well done"},
  "MsgStrings":{"artshow_delete":"Delete?","artshow_deleted":"Deleted","artshow_moved":"Moved",
  "redflower_show_add_fail":"No flower","Share_Title_artshow":"A work"}})";

// The comment blocks asked for (none is made) and the share sheets opened.
class RecordingComments : public vqCommentServices {
public:
    struct Share {
        int appId, subId, kind;
        std::string link, title, summary, picture, programLink;
    };
    // Records the settings and hands back null, so a screen under test has to live without a
    // comment block.
    CLCBase* CreateCommentBlock(const vqCommentBlockSettings& settings, CListView*, cocos2d::CCObject*,
                                SEL_EventHandler) override {
        blocks.push_back(settings);
        return nullptr;
    }
    bool OpenShareSheetWithLinks(int appId, int subId, int kind, const std::string& link,
                                 const std::string& title, const std::string& summary,
                                 const std::string& picture, const std::string& programLink) override {
        shares.push_back({appId, subId, kind, link, title, summary, picture, programLink});
        return true;
    }
    std::vector<vqCommentBlockSettings> blocks;
    std::vector<Share> shares;
};

// One work of the list reply: the members given over a pupil's photo of class 601.
inline std::string WorkJson(int id, const std::string& members, const std::string& content) {
    // The members are spliced in as raw JSON text, so pass them without a leading comma. With none
    // given, id 9 yields talent_id 9, user 2002, class 601 and school 501.
    vqJson work;
    work.parse(("{\"talent_id\":" + std::to_string(id) +
                ",\"user_id\":2002,\"class_id\":601,\"school_id\":501" +
                (members.empty() ? "" : "," + members) + "}")
                   .c_str());
    // Set as a string and not parsed in, so the content travels as JSON text inside the JSON of
    // the work, with its quotes escaped.
    work.setStdString("talent_content", content);
    std::string text;
    work.toString(&text);
    return text;
}

inline const char* kPhoto = R"({"type":0,"name":"Kite","rsc":"k.png","w":64,"h":48})";

class TalentShowFixture : public vqtest::SignedInScreenFixture {
protected:
    // A fatal failure in here leaves just this helper, so callers wrap start in
    // ASSERT_NO_FATAL_FAILURE as well.
    void start(const vqtest::SessionUser& user) {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user, kTexts));
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    RecordingComments comments;
    // Must stay below comments: members are built in order of declaration and destroyed in
    // reverse, so the recorder outlives its registration.
    vqtest::ScopedService<vqCommentServices> commentsRegistered{comments};
    vqtest::FakeDownloadImageNodes pictures;
    vqtest::RecordingPersonInfo person;
    vqtest::ScopedService<vqPersonInfoServices> personRegistered{person};
};

}  // namespace talentshow_test
