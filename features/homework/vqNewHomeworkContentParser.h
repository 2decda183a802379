#pragma once

#include "runtime/CVQHttpClient.h"
#include "runtime/vqAppContentParser.h"

#include <string>

class vqHttpResponse;
class vqJson;

// The content references of homework ("<homework id>_<class id>", the homework id holding one "_" itself):
// the homework with its items, its name, the answering page for pupils and the checking page for
// teachers, and replies to comments on it.
class vqNewHomeworkContentParser : public vqAppContentParser {
public:
    static constexpr int kAppId = 1146;
    static constexpr int kOlderAppId = 1044;
    static constexpr const char* kInfoPath = "/hw3/rest/teacher/GetHwInfo";

    CREATE_FUNC(vqNewHomeworkContentParser);
    ~vqNewHomeworkContentParser() override;

    // The homework and class ids of a reference; false unless it holds exactly two "_" with a homework id
    // of letters, digits and "-" and a class id above 0 after the last one.
    static bool SplitReference(const std::string& reference, std::string* homeworkId, int* classId);

    bool RequestContent(int kind, std::string reference, cocos2d::CCObject* target,
                        SEL_ContentParsed callback, void* userData) override;
    // A copy of the homework, freed by FreeContent.
    void* ParseContent(int kind, void* data) override;
    bool FreeContent(void* record) override;
    std::string GetTitle(void* record) override;
    bool OpenContentScene(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                          const std::string& commentText) override;
    bool ReplyComment(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                      const std::string& commentText, const std::string& replyText) override;

private:
    void OnHomework(int status, vqHttpResponse* response, void* userData);

    int m_nClassId = 0;
    std::string m_strHomeworkId;
    // The reply's homework, which the answer points into.
    vqJson* m_pReply = nullptr;
};
