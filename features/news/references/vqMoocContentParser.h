#pragma once

#include "features/news/references/vqRecordContentParser.h"
#include "runtime/CVQHttpClient.h"

#include <string>

class vqHttpResponse;
class vqJson;

// What the courses' record gives the parser.
struct vqMoocCourse {
    std::string title;
    std::string poster;
};

// The content references of online courses ("<course id>" or "<course id>_<lesson id>"): the course's
// title and poster, the course link that opens it at the lesson and comment, and replies to comments on it.
class vqMoocContentParser : public vqRecordContentParser<vqMoocContentParser, vqMoocCourse> {
public:
    static constexpr int kAppId = 1155;
    static constexpr const char* kPath = "/appframework/get";
    // Courses of this tag are not shown.
    static constexpr int kHiddenTag = 0x10;

    using Course = vqMoocCourse;

    CREATE_FUNC(vqMoocContentParser);
    ~vqMoocContentParser() override;

    // The course and lesson ids of a reference (lesson 0 without "_"); false for anything else.
    static bool SplitReference(const std::string& reference, int* courseId, int* lessonId);
    // The course of a listed object; false without a title or for a hidden course.
    static bool ReadRecord(vqJson* object, Course* course);
    static std::string TitleOf(const Course& course) { return course.title; }
    static std::string PictureOf(const Course& course) { return course.poster; }

    bool RequestContent(int kind, std::string reference, cocos2d::CCObject* target,
                        SEL_ContentParsed callback, void* userData) override;
    std::string GetLinkUri(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                           const std::string& commentText) override;
    bool ReplyComment(const std::string& reference, int commentId, int commentSubId, int commentUserId,
                      const std::string& commentText, const std::string& replyText) override;

private:
    void OnCourse(int status, vqHttpResponse* response, void* userData);

    // The copy of the listed course the answer points at.
    vqJson* m_pCourse = nullptr;
};
