#pragma once

#include "engine/core/CCObject.h"
#include "runtime/vqServiceSlot.h"

#include <functional>
#include <string>

namespace cocos2d {
class CCNode;
}

// Reads and shows the items one app shares as content references (an app id and the item's reference
// text): fetches an item, parses it, and gives its title, its pictures and a view of it. The news
// subsystem provides the parsers.
class vqAppContentParser : public cocos2d::CCObject {
public:
    // The fetch's end: its status, a value and the item's content ("" when none came).
    using Handler = std::function<void(int status, int value, const std::string& content)>;

    // False when the fetch did not start; the handler is then never called.
    virtual bool RequestContent(int kind, const std::string& reference, Handler handler) = 0;
    // A parsed item for the other calls, or null; the caller frees it with FreeContent.
    virtual void* ParseContent(int kind, const std::string& content) = 0;
    virtual void FreeContent(void* item) = 0;
    virtual std::string GetTitle(void* item) = 0;
    virtual std::string GetImagesJson(void* item) = 0;
    // An autoreleased view of the item; null when it has none.
    virtual cocos2d::CCNode* CreateContentView(void* item, int width, int height, int viewValue) = 0;
    virtual bool Open(const std::string& reference) = 0;
    virtual bool OpenComments(const std::string& reference) = 0;
};

// Makes the content parser of an app. Until the news subsystem registers, no app has one.
class vqContentParserServices {
public:
    static constexpr const char* kServiceName = "vqContentParserServices";
    virtual ~vqContentParserServices() = default;

    // A new autoreleased parser for the app's references; null for an app without one.
    virtual vqAppContentParser* CreateForApp(int /*appId*/) { return nullptr; }
};

inline vqContentParserServices& GetContentParserServices() {
    return vqServiceSlot<vqContentParserServices>::get();
}
