/*
 * Plays the speech library from a script: each call checks its session id, records what it was
 * given and answers with the scripted results, errors and delays. One State behind one mutex holds
 * the script, the record and at most one evaluation and one synthesis session. An evaluation runs
 * from begin through text and audio blocks to the last block, after which polling leads to the
 * final result. SetSimulatorScript swaps the script and clears the record, so it belongs before
 * the calls to be observed.
 */
#include "vendor/msc/MscSimulator.h"

#include "base/vqJson.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace vendor::msc {
namespace {

struct Script {
    std::string result;
    std::string partial;
    // Number of the audio block that reports a waiting result, once; 0 turns it off.
    int partialAfter = 0;
    // From this block on, every block but the last one reports the end of speech; 0 turns it off.
    int endpointAfter = 0;
    // Empty answers GetResult gives after the last block before the final result.
    int pollsBeforeComplete = 0;
    int beginError = 0;
    int resultError = 0;
    int ttsBeginError = 0;
    int ttsPutError = 0;
    int ttsAudioError = 0;
    std::string ttsFailText;  // only this text fails; empty: every text
    int ttsBlocks = 1;
};

// lock guards all the other fields. Helpers that take a State expect the caller to hold it
// already, and std::mutex must not be locked twice by one thread.
struct State {
    std::mutex lock;
    Script script;
    SimulatorRecord record;
    std::string session;
    int sessions = 0;
    int blocks = 0;
    int pollsLeft = 0;
    bool ended = false;  // the last block was written
    std::string answer;  // kept for the caller until the next call
    std::string ttsSession;
    std::string ttsText;
    int ttsSessions = 0;
    int ttsBlocksLeft = 0;
    bool ttsHeld = false;
    std::vector<char> ttsAudio = std::vector<char>(320, 0);  // 10 ms of silence
};

State& Sim() {
    static State state;
    return state;
}

// Compares the text of the id, not the pointer. With no session open nothing matches, whatever the
// caller passes.
bool IsSession(State& s, const char* session) {
    return session && !s.session.empty() && s.session == session;
}

int Login(const char*, const char*, const char* params) {
    std::lock_guard<std::mutex> hold(Sim().lock);
    Sim().record.loginParams = params ? params : "";
    return 0;
}

int Logout() {
    std::lock_guard<std::mutex> hold(Sim().lock);
    ++Sim().record.logouts;
    return 0;
}

const char* SessionBegin(const char* params, const char*, int* errorCode) {
    State& s = Sim();
    std::lock_guard<std::mutex> hold(s.lock);
    // Recorded before the error check, so a begin scripted to fail still shows its parameters.
    s.record.sessionParams = params ? params : "";
    *errorCode = s.script.beginError;
    if (s.script.beginError != 0)
        return nullptr;
    // A new begin replaces an open session, whose id then stops matching. The counter survives a
    // script change, so ids do not repeat within a run. A failed begin leaves the open session as
    // it was.
    s.session = "ise-session-" + std::to_string(++s.sessions);
    s.blocks = 0;
    s.ended = false;
    // Points into the state's own string, so the caller may use it only until the session ends or
    // another begins.
    return s.session.c_str();
}

int TextPut(const char* session, const char* text, unsigned int length, const char*) {
    State& s = Sim();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!IsSession(s, session))
        return 10108;
    // Takes exactly length bytes, so the text needs no terminating null.
    s.record.text.assign(text, length);
    return 0;
}

int AudioWrite(const char* session, const void*, unsigned int length, int audioStatus, int* endpointStatus,
               int* recognitionStatus) {
    State& s = Sim();
    std::lock_guard<std::mutex> hold(s.lock);
    *endpointStatus = 0;
    *recognitionStatus = 1;
    if (!IsSession(s, session))
        return 10108;
    s.record.audioStatuses.push_back(audioStatus);
    s.record.audioBytes += length;
    // The last block enters the record but not the block count, and it raises neither a partial
    // result nor an endpoint. It starts the countdown of empty polls.
    if (audioStatus == kAudioLast) {
        s.ended = true;
        s.pollsLeft = s.script.pollsBeforeComplete;
        return 0;
    }
    // With partialAfter 2 and endpointAfter 3, block 2 reports a waiting result and blocks 3, 4
    // and later report the endpoint.
    ++s.blocks;
    if (s.script.partialAfter > 0 && s.blocks == s.script.partialAfter)
        *recognitionStatus = kResultWaiting;
    if (s.script.endpointAfter > 0 && s.blocks >= s.script.endpointAfter)
        *endpointStatus = kEndpointEnded;
    return 0;
}

const char* GetResult(const char* session, unsigned int* length, int* resultStatus, int* errorCode) {
    State& s = Sim();
    std::lock_guard<std::mutex> hold(s.lock);
    *length = 0;
    *resultStatus = 0;
    *errorCode = IsSession(s, session) ? s.script.resultError : 10108;
    if (*errorCode != 0)
        return nullptr;
    // Before the last block each poll returns the partial text without completing. After it,
    // pollsBeforeComplete 2 gives two empty answers, and the third poll brings the result with
    // kResultComplete.
    if (!s.ended) {
        s.answer = s.script.partial;
    } else if (s.pollsLeft > 0) {
        --s.pollsLeft;
        s.answer.clear();
    } else {
        s.answer = s.script.result;
        *resultStatus = kResultComplete;
    }
    *length = static_cast<unsigned>(s.answer.size());
    // The pointer stays good until the next GetResult overwrites answer; ending the session does
    // not touch it.
    return s.answer.c_str();
}

int SessionEnd(const char* session, const char*) {
    State& s = Sim();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!IsSession(s, session))
        return 10108;
    ++s.record.sessionsEnded;
    // Clearing the id makes a second end of the same session return 10108 and keeps sessionsEnded
    // right.
    s.session.clear();
    return 0;
}

// Compares against the text stored by TtsTextPut, which must therefore assign it before asking. If
// ttsFailText is "b", a session with text "a" succeeds and one with "b" gets the error.
bool FailsText(const State& s, int error) {
    return error != 0 && (s.script.ttsFailText.empty() || s.script.ttsFailText == s.ttsText);
}

const char* TtsSessionBegin(const char* params, int* errorCode) {
    State& s = Sim();
    std::lock_guard<std::mutex> hold(s.lock);
    s.record.ttsParams.push_back(params ? params : "");
    *errorCode = s.script.ttsBeginError;
    if (*errorCode != 0)
        return nullptr;
    s.ttsSession = "tts-session-" + std::to_string(++s.ttsSessions);
    s.ttsText.clear();
    return s.ttsSession.c_str();
}

int TtsTextPut(const char* session, const char* text, unsigned int length, const char*) {
    State& s = Sim();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!session || session != s.ttsSession)
        return 10108;
    s.ttsText.assign(text, length);
    s.record.ttsTexts.push_back(s.ttsText);
    // At least one block is delivered even if the script asks for none. The text is already
    // recorded by now, so a rejected put shows up too.
    s.ttsBlocksLeft = std::max(1, s.script.ttsBlocks);
    return FailsText(s, s.script.ttsPutError) ? s.script.ttsPutError : 0;
}

const void* TtsAudioGet(const char* session, unsigned int* length, int* synthStatus, int* errorCode) {
    State& s = Sim();
    std::lock_guard<std::mutex> hold(s.lock);
    *length = 0;
    *synthStatus = 1;
    *errorCode = (!session || session != s.ttsSession) ? 10108 : 0;
    // A held synthesis returns null with no error and no completion, and uses up no block, so the
    // caller can poll again. Being tested first, it also delays a scripted audio error until
    // release.
    if (*errorCode == 0 && s.ttsHeld)
        return nullptr;
    if (*errorCode == 0 && FailsText(s, s.script.ttsAudioError))
        *errorCode = s.script.ttsAudioError;
    if (*errorCode != 0)
        return nullptr;
    // With ttsBlocks 3 the statuses are 1, 1 and then kTtsAudioComplete, and the last one still
    // carries audio.
    if (--s.ttsBlocksLeft <= 0)
        *synthStatus = kTtsAudioComplete;
    *length = static_cast<unsigned>(s.ttsAudio.size());
    // Every block is this same buffer, which is never changed after construction, so earlier
    // pointers stay good.
    return s.ttsAudio.data();
}

int TtsSessionEnd(const char* session, const char* hints) {
    State& s = Sim();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!session || session != s.ttsSession)
        return 10108;
    s.record.ttsHints.push_back(hints ? hints : "");
    s.ttsSession.clear();
    return 0;
}

}  // namespace

Calls SimulatorCalls() {
    Calls calls;
    calls.MSPLogin = &Login;
    calls.MSPLogout = &Logout;
    calls.QISESessionBegin = &SessionBegin;
    calls.QISETextPut = &TextPut;
    calls.QISEAudioWrite = &AudioWrite;
    calls.QISEGetResult = &GetResult;
    calls.QISESessionEnd = &SessionEnd;
    calls.QTTSSessionBegin = &TtsSessionBegin;
    calls.QTTSTextPut = &TtsTextPut;
    calls.QTTSAudioGet = &TtsAudioGet;
    calls.QTTSSessionEnd = &TtsSessionEnd;
    return calls;
}

// Builds the new script aside and takes the lock only once parsing has succeeded, so bad JSON
// leaves script and record alone. Missing keys fall back to their defaults and do not keep earlier
// values.
bool SetSimulatorScript(const std::string& json) {
    vqJson parsed;
    if (!parsed.parse(json.c_str()))
        return false;
    Script script;
    script.result = parsed.getString("result", "");
    script.partial = parsed.getString("partial", "");
    script.partialAfter = parsed.getInt("partialAfter", 0);
    script.endpointAfter = parsed.getInt("endpointAfter", 0);
    script.pollsBeforeComplete = parsed.getInt("pollsBeforeComplete", 0);
    script.beginError = parsed.getInt("beginError", 0);
    script.resultError = parsed.getInt("resultError", 0);
    script.ttsBeginError = parsed.getInt("ttsBeginError", 0);
    script.ttsPutError = parsed.getInt("ttsPutError", 0);
    script.ttsAudioError = parsed.getInt("ttsAudioError", 0);
    script.ttsFailText = parsed.getString("ttsFailText", "");
    script.ttsBlocks = parsed.getInt("ttsBlocks", 1);
    std::lock_guard<std::mutex> hold(Sim().lock);
    Sim().script = script;
    // Open sessions and id counters carry over; only the record and the hold are reset.
    Sim().record = SimulatorRecord();
    Sim().ttsHeld = false;
    return true;
}

void HoldSimulatorSynthesis(bool held) {
    std::lock_guard<std::mutex> hold(Sim().lock);
    Sim().ttsHeld = held;
}

SimulatorRecord GetSimulatorRecord() {
    std::lock_guard<std::mutex> hold(Sim().lock);
    // The copy is made before the lock is released, so the caller gets a consistent snapshot.
    return Sim().record;
}

}  // namespace vendor::msc
