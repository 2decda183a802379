#pragma once

#include "engine/core/CCObject.h"

#include <string>

class vqHttpResponse;
class vqTopicObject;

// A teacher's report that a question of the resource library is wrong: posted with the question's library
// reference and the remark in the query, behind the waiting box, which any reply removes. The report
// holds itself until its reply came.
class vqHWQuestionReport : public cocos2d::CCObject {
public:
    static constexpr const char* kPath = "/hw3/rest/hw/submitResInfo";
    // The remark box takes this many characters; a longer remark is cut at a character boundary.
    static constexpr int kMaxRemarkChars = 70;

    // False, and nothing sent, for a question without library reference or when the server cannot be
    // asked.
    static bool Send(const vqTopicObject& question, const std::string& remark);
    // The request's path and query for the reference and remark.
    static std::string PathFor(int referId, int referIndex, const std::string& remark);

    void OnReply(int status, vqHttpResponse* response, void* userData);

private:
    vqHWQuestionReport() = default;
};
