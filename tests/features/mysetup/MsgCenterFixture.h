/*
 * Plays the part of the content apps for the message centre's tests and builds the server's list
 * pages. The fixture registers a factory for one app id; the parsers it hands out point to one
 * shared script, answer a request from it before the call returns, and note there what was asked,
 * opened and replied to. A test fills the script, builds its pages with the fixture's helpers and
 * then compares what was recorded. Unread totals are gathered apart from this, by a listener.
 */
#pragma once

#include "base/vqJson.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqAppContentParser.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingPersonInfo.h"
#include "tests/features/mysetup/MySetupPageFixture.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vqtest {

// The pieces join into one JSON document. The raw strings carry the delimiter t because the text "
// (open)" puts a closing bracket right before a quote, which would end a plain raw string there.
constexpr const char* kMsgCenterTexts =
    R"t({"RscStrings":{"msg_center_system_news":"System","app_comment":"Comments","labeltxt_share_good":"Likes",)t"
    R"t("msg_center_prize":"Rewards","msgcenter_click":" (open)","msgcenter_content_delete":"%s gone",)t"
    R"t("msgcenter_content_erro":"Not loaded","labeltxt_common_comment":"Comment","prize_text":"Like",)t"
    R"t("msgcenter_reply":"Reply to %s","comment_label_edit_count":"%d/%d","btntxt_ok":"OK"},)t"
    R"t("MsgStrings":{"msg_share_too_short_comment":"At least %d","msg_share_too_long_comment":"At most %d"}})t";

// What one content answers when it is asked for: its result, title and picture.
struct ScriptedContent {
    int result = 0;
    std::string title;
    std::string image;
};

// The content parser of one app: it answers at once from the test's table (a reference not in it fails),
// and records what is opened and replied to.
class TableContentParser : public vqAppContentParser {
public:
    struct Opened {
        std::string reference;
        int commentId, commentSubId, commentUserId;
        std::string commentText;
        bool operator==(const Opened&) const = default;
    };
    struct Reply {
        std::string reference;
        int commentId, commentSubId, commentUserId;
        std::string commentText, replyText;
        bool operator==(const Reply&) const = default;
    };
    // Shared by the parsers of one factory: they hold a plain pointer to it, so it has to outlive
    // them, and a later parser adds to what an earlier one recorded.
    struct Script {
        std::map<std::string, ScriptedContent> contents;
        std::vector<std::string> asked;
        std::vector<Opened> opened;
        std::vector<Reply> replies;
        // What ReplyComment returns; the reply is recorded either way.
        bool replyStarts = true;
    };

    static TableContentParser* create(Script* script) {
        auto* parser = new TableContentParser();
        parser->m_script = script;
        parser->autorelease();
        return parser;
    }
    bool RequestContent(int, std::string reference, cocos2d::CCObject* target, SEL_ContentParsed callback,
                        void* userData) override {
        m_script->asked.push_back(reference);
        // Target and callback have to be in place before NotifyResult, because the answer goes out
        // within this very call.
        KeepTarget(target, callback, userData);
        auto found = m_script->contents.find(reference);
        // A reference not in the table gets result 1, and with a result other than 0 no record is
        // passed on.
        const ScriptedContent answer = found == m_script->contents.end() ? ScriptedContent{1} : found->second;
        // The raw form is title, bar, picture, such as "Cat|cat.png". The string is gone when this
        // function returns, so ParseContent has to copy it and not keep the pointer.
        std::string record = answer.title + "|" + answer.image;
        NotifyResult(answer.result, "", answer.result == 0 ? &record : nullptr, GetUserData());
        return true;
    }
    void* ParseContent(int, void* data) override {
        // The copy is on the heap and has to come back through FreeContent; null data gives a null
        // record.
        return data ? new std::string(*static_cast<std::string*>(data)) : nullptr;
    }
    bool FreeContent(void* record) override {
        delete static_cast<std::string*>(record);
        return true;
    }
    std::string GetTitle(void* record) override {
        const std::string& text = *static_cast<std::string*>(record);
        // Splits at the first bar: "Cat|cat.png" gives "Cat" here and "cat.png" in GetImage. A
        // title with a bar of its own would spill into the picture.
        return text.substr(0, text.find('|'));
    }
    std::string GetImage(void* record) override {
        const std::string& text = *static_cast<std::string*>(record);
        return text.substr(text.find('|') + 1);
    }
    bool OpenContentScene(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                          const std::string& commentText) override {
        m_script->opened.push_back({reference, commentId, commentSubId, commentUserId, commentText});
        return true;
    }
    bool ReplyComment(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                      const std::string& commentText, const std::string& replyText) override {
        m_script->replies.push_back({reference, commentId, commentSubId, commentUserId, commentText, replyText});
        return m_script->replyStarts;
    }

private:
    Script* m_script = nullptr;
};

class TableContentParsers : public vqContentParserServices {
public:
    explicit TableContentParsers(int appId) : m_appId(appId) {}
    vqAppContentParser* CreateForApp(int appId) override {
        return appId == m_appId ? TableContentParser::create(&script) : nullptr;
    }
    TableContentParser::Script script;

private:
    int m_appId;
};

// The totals announced as the message centre's unread count (event 1012's second value).
class UnreadTotals : public cocos2d::CCObject {
public:
    UnreadTotals() {
        // The listener names this object, so the destructor takes it off again; a later event
        // would otherwise reach a dead object.
        CGlobalEvent::AddListener(vqEvents::kUnreadMessages, 0, this, globalevent_selector(UnreadTotals::OnEvent),
                                  nullptr);
    }
    ~UnreadTotals() override { CGlobalEvent::RemoveListenersOf(this); }
    // The total travels as a number inside the pointer argument, so it is cast back and not
    // dereferenced.
    void OnEvent(int, void*, void* p2, void*) { values.push_back(reinterpret_cast<intptr_t>(p2)); }
    std::vector<intptr_t> values;
};

// A signed-in user with the message centre's texts, the content of app kContentApp and a person page.
class MsgCenterFixture : public MySetupPageFixture {
protected:
    static constexpr int kContentApp = 1104;
    static constexpr int kMe = 42;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, api, SessionUser::pupil(kMe, "Ann"), kMsgCenterTexts));
    }
    // A message element of a list page.
    static std::string message(int64_t time, const std::string& text, const std::string& subId = "{}",
                               int fromUser = 7, int appId = kContentApp) {
        vqJson element;
        element.setInt64("msg_time", time);
        element.setStdString("text", text);
        element.setInt("app_id", appId);
        // sub_id is a string that itself holds JSON, not a nested object.
        element.setStdString("sub_id", subId);
        element.setInt("from_user", fromUser);
        std::string json;
        element.toString(&json);
        return json;
    }
    static std::string contentSubId(const std::string& content, int commentId = 0, int commentIdSelf = 0) {
        // The content id is pasted in unescaped, so it must not contain quotes or backslashes.
        // contentSubId("c1", 5) gives {"content_id":"c1","comment_id":5,"comment_id_self":0}.
        return R"({"content_id":")" + content + R"(","comment_id":)" + std::to_string(commentId) +
               R"(,"comment_id_self":)" + std::to_string(commentIdSelf) + "}";
    }
    // total is independent of the number of messages, so a page can announce more rows than it
    // carries, for example 30 with two elements. No messages give an empty array.
    static std::string page(int total, const std::vector<std::string>& messages) {
        std::string list;
        for (const std::string& element : messages)
            list += (list.empty() ? "" : ",") + element;
        return R"({"result":0,"data":{"total_row":)" + std::to_string(total) + R"(,"msg_content":[)" + list + "]}}";
    }

    // Each service object stands before its registration: members are built in order and destroyed
    // in reverse, so the registration ends before the object it refers to.
    TableContentParsers parsers{kContentApp};
    ScopedService<vqContentParserServices> parsersRegistered{parsers};
    RecordingPersonInfo people;
    ScopedService<vqPersonInfoServices> peopleRegistered{people};
};

}  // namespace vqtest
