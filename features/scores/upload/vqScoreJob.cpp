/*
 * Follows one job at a time as a small state machine without sending anything itself. Start sets
 * the job, Tick says when a poll is due, and OnPollReply must get each answer, failed ones too,
 * since it alone frees the next poll while the job runs. Stop sets the job id to 0, which ends
 * polling and makes late replies ignored, but keeps the percent and the check result.
 */
#include "features/scores/upload/vqScoreJob.h"

#include "base/vqJsonNode.h"

#include <algorithm>

namespace {

constexpr int kOldTemplateState = 4;

bool HasErrors(vqJson* data) {
    std::vector<vqJsonNode*>* errors = data->getArray("error");
    return errors && !errors->empty();
}

}  // namespace

std::string vqScoreJob::RegisterArgs(int kind, int editor, int classId, int examId, const std::string& file,
                                     int checkJobId) {
    vqJson args;
    args.setInt("editor", editor);
    args.setInt("classid", classId);
    args.setInt("examid", examId);
    args.setStdString("file", file);
    if (kind == kSave)
        args.setInt("checkjob", checkJobId);
    std::string text;
    args.toString(&text);
    return text;
}

bool vqScoreJob::Start(int kind, int jobId) {
    m_kind = kind;
    // A save leaves the check's id and result in place, so both can still be read while it runs.
    if (kind == kCheck) {
        m_checkResult.reset();
        m_checkJobId = jobId;
    }
    m_jobId = jobId > 0 ? jobId : 0;
    m_percent = 0;
    m_lastRecordId = 0;
    m_failedPolls = 0;
    m_pollOut = false;
    // The first poll goes out on the next frame.
    m_sincePoll = kPollSeconds;
    return m_jobId > 0;
}

void vqScoreJob::Stop() {
    m_jobId = 0;
    m_pollOut = false;
}

bool vqScoreJob::Tick(float dt) {
    if (m_jobId <= 0)
        return false;
    m_sincePoll += dt;
    if (m_sincePoll < kPollSeconds)
        return false;
    // Reset even when the poll is then skipped: with a reply after 4 seconds, the tick at 3 is
    // lost and the next poll goes out at about 6.
    m_sincePoll = 0;
    // A tick that falls while a poll is out is skipped.
    if (m_pollOut)
        return false;
    m_pollOut = true;
    return true;
}

vqScoreJob::Outcome vqScoreJob::OnPollReply(int jobId, vqJson* data) {
    if (m_jobId <= 0 || jobId != m_jobId)
        return kIgnored;
    m_pollOut = false;
    if (!data) {
        // Four failures in a row return kFailed and the fifth gives up; a good reply in between
        // starts the count again.
        if (++m_failedPolls < kMaxFailedPolls)
            return kFailed;
        Stop();
        return kGaveUp;
    }
    m_failedPolls = 0;
    m_percent = std::clamp(data->getInt("job_percent", 0), 0, 100);
    // A reply without "rcdid" keeps the last known id.
    m_lastRecordId = data->getInt("rcdid", m_lastRecordId);
    if (m_kind == kSave) {
        if (m_percent < 100)
            return kKeepPolling;
        Stop();
        return kSaved;
    }
    return OnCheckReply(data);
}

vqScoreJob::Outcome vqScoreJob::OnCheckReply(vqJson* data) {
    if (HasErrors(data)) {
        if (data->getInt("job_state", 0) == kOldTemplateState) {
            m_checkResult.reset();
            Stop();
            return kTemplateOld;
        }
        // A copy, so that the result does not hang on the life of the reply. Each reply with
        // errors replaces the one before.
        m_checkResult.reset(data->clone());
        if (m_percent < 100)
            return kKeepPolling;
        Stop();
        return kShowPreview;
    }
    // A reply without errors does not wipe an earlier result: errors at 60 percent and none at 100
    // still end in the preview.
    if (m_percent < 100)
        return kKeepPolling;
    Stop();
    return m_checkResult ? kShowPreview : kEndedWithoutResult;
}
