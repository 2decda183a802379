#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>

class CUploadTask;
class vqHttpResponse;
class vqJson;
namespace cocos2d {
class CCNode;
}

// One board picture on its way to a class as a homework notice: saved, counted in the lesson statistics,
// uploaded and published to the class it was started for, even when the current class changes meanwhile.
// It holds itself until the platform's answer, which the user is told. UI thread.
class CTTPicturePublish : public cocos2d::CCObject {
public:
    static constexpr int kAppId = 1171;
    static constexpr int kGroupType = 201;
    static constexpr int kNoticeSeconds = 86400;
    static constexpr const char* kPath = "/hw4/teacher/publish";
    static constexpr const char* kSubtype = "学习/通知";
    static constexpr const char* kNamePrefix = "课堂板书 ";
    static constexpr const char* kPublished = "文件已下发至学习/通知";
    static constexpr const char* kFailed = "下发失败";

    // False (nothing sent) without a class or when the picture cannot be saved or uploaded.
    static bool Start(cocos2d::CCNode* node, int classId);
    ~CTTPicturePublish() override;

    // The notice as the platform takes it: res is the uploaded picture, now the time in seconds.
    static void MakeBody(vqJson* out, const std::string& res, const std::string& noticeName, int64_t now,
                         int classId);

    // The platform's answer: status 200 and a "result" of 0, or a "code" of 0 when there is no "result".
    static bool IsPublished(int status, vqJson* reply);

private:
    explicit CTTPicturePublish(int classId) : m_nClassId(classId) {}
    bool Upload(const std::string& cached);
    bool OnUploadEvent(int state, void* p1, void* p2, void* userData);
    void Publish(const std::string& res);
    void OnReply(int status, vqHttpResponse* response, void* userData);
    void Finish(bool published);

    int m_nClassId;
    std::string m_strName;
    CUploadTask* m_pTask = nullptr;  // retained while uploading
};
