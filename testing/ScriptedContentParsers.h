#pragma once

#include "runtime/vqAppContentParser.h"

#include <functional>
#include <string>
#include <vector>

namespace vqtest {

// A content parser that keeps each request and answers when the test calls `pending` with the result and
// the item's record as text (handed on as a borrowed `std::string*`, or null when empty).
class ScriptedContentParser : public vqAppContentParser {
public:
    using Answer = std::function<void(int result, int, const std::string& record)>;

    bool RequestContent(int, std::string reference, cocos2d::CCObject* target, SEL_ContentParsed callback,
                        void* userData) override {
        asked.push_back(reference);
        KeepTarget(target, callback, userData);
        pending = [this](int result, int, const std::string& record) {
            std::string copy = record;
            NotifyResult(result, "", copy.empty() ? nullptr : &copy, GetUserData());
        };
        return true;
    }

    std::vector<std::string> asked;
    Answer pending;
};

// Gives the one scripted parser for one app.
class ScriptedContentParsers : public vqContentParserServices {
public:
    explicit ScriptedContentParsers(int appId) : m_appId(appId) {}
    ~ScriptedContentParsers() override { parser->release(); }
    ScriptedContentParsers(const ScriptedContentParsers&) = delete;
    ScriptedContentParsers& operator=(const ScriptedContentParsers&) = delete;
    vqAppContentParser* CreateForApp(int appId) override {
        if (appId != m_appId)
            return nullptr;
        parser->retain();
        parser->autorelease();
        return parser;
    }
    ScriptedContentParser* parser = new ScriptedContentParser();

private:
    int m_appId;
};

}  // namespace vqtest
