#pragma once

#include "engine/core/CCNode.h"
#include "runtime/vqAppContentParser.h"

#include <string>
#include <utility>
#include <vector>

namespace ftest {

// School news, whose articles the foreign-teacher screens show.
constexpr int kNewsAppId = 1104;

// One request of school-news content: keeps it and answers with a view of the size asked.
class NewsContentParser : public vqAppContentParser {
public:
    bool RequestContent(int requestKind, std::string requestReference, cocos2d::CCObject* target,
                        SEL_ContentParsed callback, void* userData) override {
        kind = requestKind;
        reference = requestReference;
        KeepTarget(target, callback, userData);
        m_userData = userData;
        return true;
    }
    void answer(int result) {
        if (std::exchange(m_answered, true))
            return;
        std::string record = "home";
        NotifyResult(result, "", result == 0 ? &record : nullptr, m_userData);
    }
    void* ParseContent(int, void* data) override { return new std::string(*static_cast<std::string*>(data)); }
    bool FreeContent(void* record) override {
        delete static_cast<std::string*>(record);
        return true;
    }
    cocos2d::CCNode* CreateContentView(void*, int width, int height, int flags) override {
        cocos2d::CCNode* view = cocos2d::CCNode::create();
        view->setContentSize(cocos2d::CCSize(static_cast<float>(width), static_cast<float>(height)));
        view->setTag(flags);
        return view;
    }
    int kind = 0;
    std::string reference;

private:
    void* m_userData = nullptr;
    bool m_answered = false;
};

// School news' parsers, one a request; the test answers each (a request unanswered holds itself).
class NewsContentParsers : public vqContentParserServices {
public:
    ~NewsContentParsers() override {
        for (NewsContentParser* parser : made) {
            parser->answer(-1);
            parser->release();
        }
    }
    vqAppContentParser* CreateForApp(int appId) override {
        if (appId != kNewsAppId)
            return nullptr;
        auto* parser = new NewsContentParser();
        made.push_back(parser);
        parser->retain();
        parser->autorelease();
        return parser;
    }
    std::vector<NewsContentParser*> made;
};

}  // namespace ftest
