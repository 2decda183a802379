#pragma once

// The voice recorder behind the platform's recording operations; the platform object owns the one
// installed with SetSpeechRecorder.
class CVoiceRecordBase {
public:
    virtual ~CVoiceRecordBase() = default;
};
