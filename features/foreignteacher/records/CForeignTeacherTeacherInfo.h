#pragma once

#include "features/foreignteacher/records/CForeignTeacherUserInfo.h"
#include "runtime/CallbackInfo.h"

namespace cocos2d {
class CCNode;
}
class vqHttpResponse;

// A foreign teacher, with the requests of the teacher's profile and class count.
class CForeignTeacherTeacherInfo : public CForeignTeacherUserInfo {
public:
    static CForeignTeacherTeacherInfo* CreateWithJson(vqJson* json);
    bool InitWithJson(vqJson* json);

    // The preferred address when not empty, else the platform's photo, the avatar, the service's photo.
    const std::string& GetPhotoUrl(const std::string& preferred) const;

    // A tap on the teacher's picture opens the teacher's detail.
    void OnOpenDetailTouch(cocos2d::CCNode* node, int phase);

    // "/ftoto/teacher?" once a record (again after a failure); silent. Answers (status, 0).
    void RequestDetail(cocos2d::CCObject* target, SEL_CallbackInfo callback);
    void OnDetailReply(int status, vqHttpResponse* response, void* userData);
    // "/ftoto/teacher_evaluation?" from 1970 to now, once a record; silent. Answers (status, userValue).
    void RequestEvaluation(cocos2d::CCObject* target, SEL_CallbackInfo callback, void* userValue);
    void OnEvaluationReply(int status, vqHttpResponse* response, void* userData);

    std::string nationality;
    int teaching_experience = 0;
    std::string video;
    int all_classes = 0;
    std::string photo;
    std::string zo_photo;
    std::string self_intro_en;
    std::string education;
    std::string experience_teaching;
    bool detail_loaded = false;
    bool evaluation_loaded = false;
};
