#pragma once

#include "engine/core/CCObject.h"
#include "runtime/vqServiceSlot.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
}
enum class vqUriOrigin;
class vqJson;
class vqJsonNode;

// The answer to a content fetch: result 0 the item was found, -1 it no longer exists, any other value a
// failure; the message is "" on success, else a text or an "@" key (it may be null). The data is borrowed
// for the call only.
typedef void (cocos2d::CCObject::*SEL_ContentParsed)(int result, const char* message, void* data,
                                                     void* userData);
#define contentparsed_selector(_SELECTOR) (SEL_ContentParsed)(&_SELECTOR)

// Resolves a content reference (an app id and the item's reference text) into a record, a title and one
// picture, a view, or opens the item; one implementation per feature. Each parser serves one request at
// a time.
class vqAppContentParser : public cocos2d::CCObject {
public:
    // Request kinds.
    static constexpr int kKindItem = 1;
    static constexpr int kKindList = 2;
    // Results.
    static constexpr int kResultFound = 0;
    static constexpr int kResultGone = -1;

    // A new autoreleased and initialised parser for the app's references; null for an app without one.
    static vqAppContentParser* CreateForApp(int appId);
    // The number a reference (or a part of one) names: 1 to 9 digits, above 0.
    static bool ReadReferenceId(const std::string& text, int* id);
    // A text id: 1 to 64 ASCII letters, digits, "-" or "_".
    static bool IsPlainId(const std::string& text);
    // The first element of a reply's list when it is an object; null for no list, an empty one or another
    // first element.
    static vqJson* FirstObject(std::vector<vqJsonNode*>* list);
    // The result that answers a reply whose check failed (and showed why): the transfer's status, or 1.
    static int FailedResult(int status) { return status != 200 && status != 0 ? status : 1; }

    virtual bool init() { return true; }
    // True means that exactly one answer reaches the target through NotifyResult (perhaps before this
    // returns); false that none comes. A second request overwrites the first one's target.
    virtual bool RequestContent(int /*kind*/, std::string /*reference*/, cocos2d::CCObject* /*target*/,
                                SEL_ContentParsed /*callback*/, void* /*userData*/) {
        return false;
    }
    // A record of the answer's data, owned by the caller until FreeContent; null when the data make none.
    virtual void* ParseContent(int /*kind*/, void* /*data*/) { return nullptr; }
    // Accepts null.
    virtual bool FreeContent(void* /*record*/) { return true; }
    virtual std::string GetTitle(void* /*record*/) { return std::string(); }
    virtual std::string GetImage(void* /*record*/) { return std::string(); }
    // An autoreleased view of the given width (height -1 grows with the content); null when none.
    virtual cocos2d::CCNode* CreateContentView(void* /*record*/, int /*width*/, int /*height*/,
                                               int /*flags*/) {
        return nullptr;
    }
    // Runs the item's link as coming from `origin` (whoever handed in the reference), else opens its scene.
    bool Open(const std::string& reference, int commentId, int commentSubId, int commentUserId,
              const std::string& commentText, vqUriOrigin origin);
    // The internal link that opens the item; "" when a scene opens it.
    virtual std::string GetLinkUri(const std::string& /*reference*/, int /*commentId*/, int /*commentSubId*/,
                                   int /*commentUserId*/, const std::string& /*commentText*/) {
        return std::string();
    }
    virtual bool OpenContentScene(const std::string& /*reference*/, int /*commentId*/, int /*commentSubId*/,
                                  int /*commentUserId*/, const std::string& /*commentText*/) {
        return false;
    }
    // True when the reply was started.
    virtual bool ReplyComment(const std::string& /*reference*/, int /*commentId*/, int /*commentSubId*/,
                              int /*commentUserId*/, const std::string& /*commentText*/,
                              const std::string& /*replyText*/) {
        return false;
    }
    // Answers the current request once: the target is forgotten before it is called, so a second answer
    // reaches nobody. Nothing happens without target or callback.
    void NotifyResult(int result, const char* message, void* data, void* userData);
    // For a requester that goes away before its answer.
    void ForgetTarget();

protected:
    void KeepTarget(cocos2d::CCObject* target, SEL_ContentParsed callback, void* userData);
    void* GetUserData() const { return m_pUserData; }

private:
    cocos2d::CCObject* m_pTarget = nullptr;  // not retained
    SEL_ContentParsed m_callback = nullptr;
    void* m_pUserData = nullptr;
};

// Makes the content parser of an app and runs the links that parsers hand out. The application core
// provides it; until then no app has a parser and no link runs.
class vqContentParserServices {
public:
    static constexpr const char* kServiceName = "vqContentParserServices";
    virtual ~vqContentParserServices() = default;

    // A new autoreleased parser for the app's references, not yet initialised; null for an app without one.
    virtual vqAppContentParser* CreateForApp(int /*appId*/) { return nullptr; }
    // Runs an item's internal link as coming from `origin`; false when it was not run.
    virtual bool RunLink(const std::string& /*uri*/, vqUriOrigin /*origin*/) { return false; }
};

inline vqContentParserServices& GetContentParserServices() {
    return vqServiceSlot<vqContentParserServices>::get();
}
