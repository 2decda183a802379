/*
 * Handles check-in items without asking a server: the reference is parsed and handed to the
 * callback before RequestContent returns. ParseContent then clones the item, and the title and
 * picture are read from that clone until FreeContent deletes it.
 */
#include "features/news/references/vqDakaContentParser.h"

#include "app/public/vqClassSpaceReply.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"

using namespace cocos2d;

bool vqDakaContentParser::RequestContent(int, std::string reference, CCObject* target,
                                         SEL_ContentParsed callback, void* userData) {
    // The item dies when this method returns, so a receiver that needs it later must copy it
    // during the callback, as ParseContent does.
    vqJson item;
    item.parse(reference.c_str());
    if (target && callback)
        (target->*callback)(kResultFound, "", &item, userData);
    return true;
}

void* vqDakaContentParser::ParseContent(int, void* data) {
    return data ? static_cast<vqJson*>(data)->clone() : nullptr;
}

// The cast restores the type ParseContent cloned, which delete needs; a null record is harmless.
bool vqDakaContentParser::FreeContent(void* record) {
    delete static_cast<vqJson*>(record);
    return true;
}

std::string vqDakaContentParser::GetTitle(void* record) {
    return record ? static_cast<vqJson*>(record)->getString("q_name", "") : "";
}

std::string vqDakaContentParser::GetImage(void* record) {
    return record ? static_cast<vqJson*>(record)->getString("img", "") : "";
}

std::string vqDakaContentParser::GetLinkUri(const std::string& reference, int, int, int, const std::string&) {
    vqJson item;
    // The text is read from the item, which therefore has to stay alive until the link is built.
    const char* object = item.parse(reference.c_str()) ? item.getString("object_id", "") : "";
    if (!*object)
        return "";
    return "vqshell://vqapp?appid=1200&_reactParam=/content?from=cs_s:object_id=" +
           vq_url_encode_component(object);
}

bool vqDakaContentParser::OpenContentScene(const std::string&, int, int, int, const std::string&) {
    return true;
}

bool vqDakaContentParser::ReplyComment(const std::string& reference, int commentId, int commentSubId,
                                       int commentUserId, const std::string&, const std::string& replyText) {
    return vqClassSpaceReply::Start(reference, {commentId, commentSubId, commentUserId}, replyText) !=
           nullptr;
}
