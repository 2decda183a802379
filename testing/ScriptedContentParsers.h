#pragma once

#include "runtime/vqAppContentParser.h"

#include <string>
#include <vector>

namespace vqtest {

// A content parser that keeps each request and answers when the test calls `pending`.
class ScriptedContentParser : public vqAppContentParser {
public:
    bool RequestContent(int, const std::string& reference, Handler handler) override {
        asked.push_back(reference);
        pending = std::move(handler);
        return true;
    }
    void* ParseContent(int, const std::string&) override { return nullptr; }
    void FreeContent(void*) override {}
    std::string GetTitle(void*) override { return ""; }
    std::string GetImagesJson(void*) override { return ""; }
    cocos2d::CCNode* CreateContentView(void*, int, int, int) override { return nullptr; }
    bool Open(const std::string&) override { return false; }
    bool OpenComments(const std::string&) override { return false; }

    std::vector<std::string> asked;
    Handler pending;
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
