/*
 * Answers a content request for a teaching tool immediately and hands replies to comments over to
 * the class space.
 */
#include "features/news/references/vqTeacherToolContentParser.h"

#include "app/public/vqClassSpaceReply.h"

using namespace cocos2d;

bool vqTeacherToolContentParser::RequestContent(int, std::string, CCObject* target,
                                                SEL_ContentParsed callback, void* userData) {
    // The target and callback must be kept first, because NotifyResult takes neither of them as an
    // argument.
    KeepTarget(target, callback, userData);
    NotifyResult(kResultFound, "", nullptr, userData);
    return true;
}

bool vqTeacherToolContentParser::OpenContentScene(const std::string&, int, int, int, const std::string&) {
    return true;
}

bool vqTeacherToolContentParser::ReplyComment(const std::string& reference, int commentId, int commentSubId,
                                              int commentUserId, const std::string&,
                                              const std::string& replyText) {
    // The result only tells whether a reply object was started; the text of the comment being
    // answered isn't passed on.
    return vqClassSpaceReply::Start(reference, {commentId, commentSubId, commentUserId}, replyText) !=
           nullptr;
}
