#pragma once

#include "base/vqJson.h"

#include <memory>
#include <string>

// The check or save job of an uploaded score sheet on the job service, as the upload screen follows it:
// when to poll (the first at once, then every kPollSeconds, never while a poll is out), what a poll reply
// means, and the check result of the current check job. Replies of a job other than the current one, or
// after following stopped, are dropped; kMaxFailedPolls failed polls in a row give up.
class vqScoreJob {
public:
    enum Kind { kCheck = 13, kSave = 14 };
    static constexpr float kPollSeconds = 3;
    static constexpr int kMaxFailedPolls = 5;
    enum Outcome {
        kIgnored,        // not a reply of the job followed now
        kKeepPolling,    // progress only
        kFailed,         // a failed poll; polling goes on
        kShowPreview,    // the check ended with its result
        kTemplateOld,    // the sheet does not follow the current template
        kEndedWithoutResult,  // the check ended and returned nothing to show
        kSaved,          // the save job ended
        kGaveUp,         // too many failed polls in a row
    };

    // The "args" of "registerjob": {"editor", "classid", "examid", "file"} for a check, {"checkjob"} beside
    // them for a save.
    static std::string RegisterArgs(int kind, int editor, int classId, int examId, const std::string& file,
                                    int checkJobId);

    // A new check drops the result of any earlier one. False (nothing followed) for a job id of 0 or less.
    bool Start(int kind, int jobId);
    void Stop();
    // One frame: true when a poll is to be sent now.
    bool Tick(float dt);
    // The reply of a poll sent for jobId: its "data" object, or null for a failed reply.
    Outcome OnPollReply(int jobId, vqJson* data);

    bool following() const { return m_jobId > 0; }
    int kind() const { return m_kind; }
    int jobId() const { return m_jobId; }
    int checkJobId() const { return m_checkJobId; }
    // 0 to 100.
    int percent() const { return m_percent; }
    int lastRecordId() const { return m_lastRecordId; }
    // The last check reply that carried errors, of the current check job only.
    vqJson* checkResult() const { return m_checkResult.get(); }

private:
    Outcome OnCheckReply(vqJson* data);

    int m_kind = kCheck;
    int m_jobId = 0;
    int m_checkJobId = 0;
    int m_percent = 0;
    int m_lastRecordId = 0;
    int m_failedPolls = 0;
    float m_sincePoll = 0;
    bool m_pollOut = false;
    std::unique_ptr<vqJson> m_checkResult;
};
