#pragma once

#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <string>

class vqHttpParams;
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
    void SetStep(int pupilId, int mode) {
        m_nPupilId = pupilId;
        m_nMode = mode;
    }
    // "getclassinfo" for the class, then OnClassFound.
    void JoinClass(int classId);
    // The platform gave the class (its school, name and head teacher are kept): applies for it.
    virtual void OnClassFound(int classId) { ApplyForClass(classId); }
    void ApplyForClass(int classId);
    static void ShowBadClass();
    // The id of the signed-in user; 0 when nobody is signed in.
    static int SignedInUserId();
    // Posts the form on the API client to this screen, with the waiting box; userValue comes back as the
    // reply's user data. False when it cannot be sent.
    bool PostWaiting(const char* path, vqHttpParams* form, SEL_HttpResponse callback, int userValue);

    int m_nSchoolZoneId = 0;
    std::string m_strClassName;
    int m_nHeadmasterId = 0;

private:
    void OnClassInfoReply(int status, vqHttpResponse* response, void* userData);
    void OnApplyReply(int status, vqHttpResponse* response, void* userData);

    int m_nPupilId;  // 0: the signed-in user joins
    int m_nMode;     // screens the result leaves besides itself
};
