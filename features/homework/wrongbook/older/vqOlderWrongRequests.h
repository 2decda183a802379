#pragma once

#include "features/homework/wrongbook/older/vqWrongRanges.h"
#include "runtime/CVQHttpClient.h"

#include <string>

class CWrongInfo;

// The older wrong-question book's requests. The paths name a question by the id it is kept under (the
// source of a collected question); an empty path means there is nothing to send. Every query value is
// percent-encoded on its own, form values go through the form encoder.
namespace vqOlderWrongRequests {

constexpr const char* kReadPath = "/rest/wrong/read.ashx";
constexpr const char* kAddPath = "/rest/wrong/add.ashx";

std::string StatePath(const CWrongInfo& record, int state);
std::string ReasonPath(const CWrongInfo& record, int reasonType);
std::string CoursePath(const CWrongInfo& record, int course);
std::string CollectPath(const CWrongInfo& record);
// A collected question loses its collection entry (nothing without one); an own question is deleted.
std::string DeletePath(const CWrongInfo& record);
// The collection id a collect reply's "Msg" names: a decimal integer above 0, else 0.
int CollectionIdOf(const char* message);

// The comments of the question's page (from 1), a page of CWrongInfo::kCommentPageSize.
std::string CommentsPath(const CWrongInfo& record, int page);
std::string DeleteReplyPath(const CWrongInfo& record, int replyId);
// The comment goes to the question's pupil, or its class when it has none.
bool SendComment(const CWrongInfo& record, const std::string& body, cocos2d::CCObject* target,
                 SEL_HttpResponse callback, void* userData);

// The explanations of the question's page (from 1), vqWrongResolves::kPageSize a page.
std::string ExplanationsPath(const CWrongInfo& record, int page);
std::string RemoveExplanationPath(int extId);
// score: twice the stars.
std::string GradeExplanationPath(int extId, int score);
// To the question of that id (CWrongInfo::TargetId); body: the explanation's JSON text ("main",
// "imagelist", "note").
bool AddExplanation(int targetId, const std::string& body, cocos2d::CCObject* target,
                    SEL_HttpResponse callback, void* userData);

bool Get(const std::string& path, cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData);
bool ReadList(const vqWrongRanges::Fields& fields, cocos2d::CCObject* target, SEL_HttpResponse callback,
              void* userData);
// The question as a new one of the class, entered by the current user.
bool CopyToClass(const CWrongInfo& record, int classId, int currentUserId, cocos2d::CCObject* target,
                 SEL_HttpResponse callback, void* userData);

// A new question for one recipient: a user ("user_id") or a class ("class_id"), the other 0.
struct NewQuestion {
    int course = 0;
    int type = 0;
    int state = 0;
    int userId = 0;
    int classId = 0;
    std::string content;
};
bool AddQuestion(const NewQuestion& question, int currentUserId, cocos2d::CCObject* target,
                 SEL_HttpResponse callback, void* userData);

}  // namespace vqOlderWrongRequests
