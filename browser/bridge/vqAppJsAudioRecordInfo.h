#pragma once

#include <string>

class vqAppJsCallObject;
class vqJson;

// A page's voice recording through the platform recorder (mono, 8000 Hz, 16 bits, to a WAVE file that is
// encoded to MP3 on stop). Every report goes to the callback of startAudioRecord: the state changes, the
// level and length ten times a second while recording, the encoding's progress after stop and at last the
// finished file as a resource of the download folder. Owned by the page's worker; UI thread.
class vqAppJsAudioRecordInfo {
public:
    vqAppJsAudioRecordInfo(vqAppJsCallObject* worker, std::string callback);

    // The answer to the "record_audio" permission.
    void Start(bool granted);
    // Each answers the page and returns true once the platform was asked.
    bool Pause();
    bool Resume();
    bool Stop();
    bool Cancel();
    bool Reset();
    bool SetPosition(float seconds);
    // Once a frame while the worker's update runs; true when the recording is over and may go.
    bool Step(float dt);

    bool IsStopping() const { return m_bStopping; }

private:
    // Sends the failure with its error text, or the success with the status.
    bool Report(bool done, const char* error, const char* status);
    bool StepRecording(float dt);
    bool StepEncoding(float dt);
    void Send(vqJson* answer);

    vqAppJsCallObject* m_pWorker;  // not held: the worker owns the recording
    bool m_bStopping = false;
    float m_fTimer = 0;
    std::string m_strCallback;
};
