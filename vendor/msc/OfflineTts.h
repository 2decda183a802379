#pragma once

namespace vendor::msc {

// The built-in offline text-to-speech engine over libespeak-ng, behind the speech library's four
// synthesis calls when no vendor build provides them. The session parameters are the library's text
// ("voice_name = xiaoyan, speed = 50, volume = 50, ..."): "xiaoyan" speaks with a female and "xiaofeng"
// with a male Mandarin voice; speed and volume run from 0 to 100. Audio is 16-bit mono PCM at 16000 Hz,
// all of it delivered by the first QTTSAudioGet with status kTtsAudioComplete. One session at a time;
// any thread.
const char* OfflineTtsSessionBegin(const char* params, int* errorCode);
int OfflineTtsTextPut(const char* sessionId, const char* text, unsigned int length, const char* params);
const void* OfflineTtsAudioGet(const char* sessionId, unsigned int* length, int* synthStatus, int* errorCode);
int OfflineTtsSessionEnd(const char* sessionId, const char* hints);

// Error codes of the engine (the vendor library's own range is left alone).
constexpr int kTtsNotInitialised = 20001;
constexpr int kTtsBusy = 20002;
constexpr int kTtsNoSession = 20003;
constexpr int kTtsNoText = 20004;
constexpr int kTtsSynthesisFailed = 20005;

}  // namespace vendor::msc
