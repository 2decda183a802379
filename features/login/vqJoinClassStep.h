#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

class vqHttpResponse;

// What the screens that join a known class share: the platform is asked about the class, then the
// application is sent (for the signed-in user, or for a child when the pupil id is set), and the result
// screen takes the running scene's place. A class the platform does not give is "@msg_reg_bad_class_no".
class vqJoinClassStep : public CEasyScene {
public:
    int GetPupilId() const { return m_nPupilId; }
    int GetMode() const { return m_nMode; }

protected:
    vqJoinClassStep(int pupilId, int mode) : m_nPupilId(pupilId), m_nMode(mode) {}
    // "getclassinfo" for the class, then the application.
    void JoinClass(int classId);
    void ApplyForClass(int classId);
    static void ShowBadClass();

    int m_nSchoolZoneId = 0;
    std::string m_strClassName;
    int m_nHeadmasterId = 0;

private:
    void OnClassInfoReply(int status, vqHttpResponse* response, void* userData);
    void OnApplyReply(int status, vqHttpResponse* response, void* userData);

    int m_nPupilId;  // 0: the signed-in user joins
    int m_nMode;     // screens the result leaves besides itself
};
