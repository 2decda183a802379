#pragma once

#include "platform/win/devices/CVoiceRecord.h"

#include <string>

class vqJson;

// The common frame of the speech-evaluation recorders: a microphone recorder that also streams what it
// captures to a scoring engine and reports progress and results as evaluation messages (return
// buffers of kind 2000).
class CVoiceRecordTest : public CVoiceRecord {
public:
    static constexpr int kEvaluationMessage = 2000;
    enum Status { kProgress = 0, kRecordingStopped = 1, kFinal = 2, kInitialised = 100 };

    using CVoiceRecordBase::Init;
    // Prepares the scoring engine from the provider's initialisation parameters.
    virtual bool Init(vqJson& params);
    // Takes "type", "language" and "text" of a request. The audio path is never taken from a request:
    // it is the recorder's own recording.
    virtual bool SetParams(vqJson& params);
    // Ends the recording and, unless cancelled, reports the final message; once per session.
    virtual bool StopEvaluation(bool cancel) = 0;
    virtual bool StartEvaluation(int channels, int sampleRate, int bits, bool mp3Flag) = 0;

    // Any thread.
    static void PostEvaluationMessage(const std::string& json);
    // The final message of a session; an empty result is left out.
    static std::string FinalMessage(const std::string& result, int rettype, int code, const std::string& audioPath,
                                    const std::string& language);
    // The recordings that evaluation recorders of this run made: only those may be taken over by the
    // providers. Take forgets the path; false for a path no recorder noted. Any thread.
    static void NoteOwnRecording(const std::string& path);
    static bool TakeOwnRecording(const std::string& path);

protected:
    // Records a captured block and reports the level as progress.
    void RecordAndReport(const uint8_t* block, int length);

    std::string m_sessionId;
    std::string m_text;
    std::string m_type;
    std::string m_language;
    std::string m_result;
    std::string m_audioPath;
};
