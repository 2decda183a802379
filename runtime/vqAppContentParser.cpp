/*
 * Creates parsers through the registered services, checks reference texts, opens items and
 * delivers answers. A subclass's RequestContent can store its requester with KeepTarget;
 * NotifyResult later takes that target out and calls it, while ForgetTarget drops it unanswered.
 */
#include "runtime/vqAppContentParser.h"

#include "base/vqJson.h"

#include <cstdlib>

vqAppContentParser* vqAppContentParser::CreateForApp(int appId) {
    vqAppContentParser* parser = GetContentParserServices().CreateForApp(appId);
    // A parser whose init fails needs no release here, being autoreleased already.
    return parser && parser->init() ? parser : nullptr;
}

bool vqAppContentParser::ReadReferenceId(const std::string& text, int* id) {
    // Nine digits give at most 999999999, which fits a 32-bit int, so atoi cannot overflow.
    constexpr size_t kLongestId = 9;
    if (text.empty() || text.size() > kLongestId || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *id = std::atoi(text.c_str());
    // "007" gives 7; "000" passes the digit check but is refused here, with *id already set to 0.
    return *id > 0;
}

bool vqAppContentParser::IsPlainId(const std::string& text) {
    constexpr size_t kLongestId = 64;
    return !text.empty() && text.size() <= kLongestId &&
           text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_") ==
               std::string::npos;
}

vqJson* vqAppContentParser::FirstObject(std::vector<vqJsonNode*>* list) {
    return list && !list->empty() && list->front() ? list->front()->getObject() : nullptr;
}

bool vqAppContentParser::Open(const std::string& reference, int commentId, int commentSubId,
                              int commentUserId, const std::string& commentText, vqUriOrigin origin) {
    const std::string link = GetLinkUri(reference, commentId, commentSubId, commentUserId, commentText);
    // A link that fails to run returns false without trying the scene.
    if (!link.empty())
        return GetContentParserServices().RunLink(link, origin);
    return OpenContentScene(reference, commentId, commentSubId, commentUserId, commentText);
}

void vqAppContentParser::NotifyResult(int result, const char* message, void* data, void* userData) {
    cocos2d::CCObject* target = m_pTarget;
    SEL_ContentParsed callback = m_callback;
    // Clearing first lets the callback start a new request on this parser without its target being
    // wiped afterwards. The stored user data goes too, so callers pass GetUserData() as the
    // argument.
    ForgetTarget();
    if (target && callback)
        (target->*callback)(result, message, data, userData);
}

void vqAppContentParser::ForgetTarget() {
    m_pTarget = nullptr;
    m_callback = nullptr;
    m_pUserData = nullptr;
}

void vqAppContentParser::KeepTarget(cocos2d::CCObject* target, SEL_ContentParsed callback, void* userData) {
    m_pTarget = target;
    m_callback = callback;
    m_pUserData = userData;
}
