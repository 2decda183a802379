/*
 * Builds the texts and forms of the older book's requests and hands them to vqHWServerRequests.
 * The path functions send nothing by themselves: Get sends such a text with the caller's target,
 * callback and user data. The requests with longer content fill a form and post it at once,
 * returning what Post returns. No state is kept between calls, so each result depends on the
 * arguments alone.
 */
#include "features/homework/wrongbook/older/vqOlderWrongRequests.h"

#include "base/vqHttpParams.h"
#include "features/homework/common/vqHWServerRequests.h"
#include "features/homework/wrongbook/older/CWrongInfo.h"
#include "features/homework/wrongbook/older/CWrongResolve.h"

#include <charconv>
#include <cstring>

namespace vqOlderWrongRequests {
namespace {

using vqHWServerRequests::Encoded;

// The path must come without a query, since the "?" is added here. With a TargetId() of 12 and a
// state of 2, StatePath gives "/rest/wrong/setstate.ashx?id=12&state=2&", closing "&" included.
std::string Change(const char* path, const CWrongInfo& record, const char* name, int value) {
    return std::string(path) + "?id=" + Encoded(record.TargetId()) + "&" + name + "=" + Encoded(value) + "&";
}

}  // namespace

std::string StatePath(const CWrongInfo& record, int state) {
    return Change("/rest/wrong/setstate.ashx", record, "state", state);
}

std::string ReasonPath(const CWrongInfo& record, int reasonType) {
    return Change("/rest/common/modifycommtype.ashx", record, "type", reasonType);
}

std::string CoursePath(const CWrongInfo& record, int course) {
    return Change("/rest/wrong/setcourse.ashx", record, "course", course);
}

// Names the question by its own commId, while the state, reason and course changes use TargetId().
std::string CollectPath(const CWrongInfo& record) {
    return "/rest/wrong/collect.ashx?id=" + Encoded(record.commId);
}

// An own question with commId 12 ends in "id=12". A collected one with myId 40 and commId 12 ends
// in "id=40&range=2&src_id=12", so the collection entry is what gets named for deletion and the
// source only goes along.
std::string DeletePath(const CWrongInfo& record) {
    const std::string path = "/rest/common/deletecomm.ashx?id=";
    if (!record.collected)
        return path + Encoded(record.commId);
    // Without a collection id there is no entry to name. The empty text makes Get return false,
    // and the source question is not deleted in its place.
    if (record.myId == 0)
        return std::string();
    return path + Encoded(record.myId) + "&range=2&src_id=" + Encoded(record.commId);
}

std::string CommentsPath(const CWrongInfo& record, int page) {
    return "/rest/common/listreply.ashx?app_id=" + Encoded(CWrongInfo::kAppId) +
           "&id=" + Encoded(record.TargetId()) + "&page=" + Encoded(page) +
           "&page_size=" + Encoded(CWrongInfo::kCommentPageSize);
}

std::string DeleteReplyPath(const CWrongInfo& record, int replyId) {
    return "/rest/mbs/del_reply.ashx?app_id=" + Encoded(CWrongInfo::kAppId) +
           "&topic_id=" + Encoded(record.TargetId()) + "&reply_id=" + Encoded(replyId);
}

bool SendComment(const CWrongInfo& record, const std::string& body, cocos2d::CCObject* target,
                 SEL_HttpResponse callback, void* userData) {
    // With userId 0 and classId 7 the query carries session_user=7. The comment's text travels in
    // the form, apart from these ids.
    const int sessionUser = record.userId != 0 ? record.userId : record.classId;
    const std::string path = "/rest/common/newreply.ashx?app_id=" + Encoded(CWrongInfo::kAppId) +
                             "&id=" + Encoded(record.TargetId()) + "&session_user=" + Encoded(sessionUser);
    vqHttpParams form;
    form.add("body", body.c_str());
    return vqHWServerRequests::Post(path, &form, target, callback, userData);
}

int CollectionIdOf(const char* message) {
    // Tested before std::strlen, which must not be given null.
    if (!message || !*message)
        return 0;
    const char* end = message + std::strlen(message);
    int value = 0;
    // from_chars skips no blanks and stops at the first character that is not part of the number,
    // so the whole text has to be used up. "15" gives 15; "15a", " 15" and "-3" give 0, and so
    // does a number too large for int, which sets the error.
    const auto [last, error] = std::from_chars(message, end, value);
    return error == std::errc() && last == end && value > 0 ? value : 0;
}

std::string ExplanationsPath(const CWrongInfo& record, int page) {
    return "/rest/wrong/getexplain.ashx?comm_id=" + Encoded(record.TargetId()) + "&page=" + Encoded(page) +
           "&page_size=" + Encoded(vqWrongResolves::kPageSize);
}

std::string RemoveExplanationPath(int extId) {
    return "/rest/wrong/removeexplain.ashx?ext_id=" + Encoded(extId);
}

std::string GradeExplanationPath(int extId, int score) {
    return "/rest/wrong/graded.ashx?ext_id=" + Encoded(extId) + "&score=" + Encoded(score);
}

// Takes the bare id, so the caller has to pick the source's id of a collected question beforehand.
// The JSON text goes whole into the one field "note".
bool AddExplanation(int targetId, const std::string& body, cocos2d::CCObject* target,
                    SEL_HttpResponse callback, void* userData) {
    vqHttpParams form;
    form.addInt("comm_id", targetId);
    form.add("note", body.c_str());
    return vqHWServerRequests::Post("/rest/wrong/addexplain.ashx", &form, target, callback, userData);
}

bool Get(const std::string& path, cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData) {
    // An empty path ends here with false and the callback is not handed on, so a caller must not
    // wait for a reply after false.
    return !path.empty() && vqHWServerRequests::Get(path, target, callback, userData);
}

bool ReadList(const vqWrongRanges::Fields& fields, cocos2d::CCObject* target, SEL_HttpResponse callback,
              void* userData) {
    vqHttpParams form;
    // The fields go out in the order they were given, names and values unchanged.
    for (const auto& [name, value] : fields)
        form.add(name.c_str(), value.c_str());
    return vqHWServerRequests::Post(kReadPath, &form, target, callback, userData);
}

// The copy starts as not handled whatever the record's state is, and it names no user_id: the
// class is the recipient and the current user goes in as proxy_user_id. Both content texts are
// taken over.
bool CopyToClass(const CWrongInfo& record, int classId, int currentUserId, cocos2d::CCObject* target,
                 SEL_HttpResponse callback, void* userData) {
    vqHttpParams form;
    form.addInt("course", record.course);
    form.addInt("type", record.reasonType);
    form.addInt("proxy_user_id", currentUserId);
    form.addInt("class_id", classId);
    form.addInt("state", CWrongInfo::kNotHandled);
    form.add("content", record.content.c_str());
    form.add("content_ext", record.contentExt.c_str());
    return vqHWServerRequests::Post(kAddPath, &form, target, callback, userData);
}

// Posts to the same address as CopyToClass, but sends user_id and class_id both, the unused one as
// 0, and lets the caller choose the state.
bool AddQuestion(const NewQuestion& question, int currentUserId, cocos2d::CCObject* target,
                 SEL_HttpResponse callback, void* userData) {
    vqHttpParams form;
    form.addInt("course", question.course);
    form.addInt("type", question.type);
    form.addInt("user_id", question.userId);
    form.addInt("proxy_user_id", currentUserId);
    form.addInt("class_id", question.classId);
    form.addInt("state", question.state);
    form.add("content", question.content.c_str());
    return vqHWServerRequests::Post(kAddPath, &form, target, callback, userData);
}

}  // namespace vqOlderWrongRequests
