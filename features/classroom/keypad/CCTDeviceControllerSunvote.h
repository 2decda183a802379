#pragma once

#include "features/classroom/keypad/CCTDeviceControllerImpl.h"
#include "features/classroom/keypad/CSunvoteCards.h"
#include "features/classroom/keypad/CSunvoteVoteText.h"
#include "os/DynamicLibrary.h"
#include "vendor/sunvote/SunVoteApi.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The SunVote base stations, through the maker's library. The library's handlers reach this driver
// through a process-wide pointer that a process-wide mutex guards; the destructor clears it under that
// mutex before the library goes, so no handler meets a driver being destroyed. Answers of the base
// (connect, base code) are awaited on a flag that is cleared before each call that asks for one.
class CCTDeviceControllerSunvote : public CCTDeviceControllerImpl {
public:
    static constexpr int kConnectWaitMs = 2000;
    static constexpr int kCodeWaitMs = 5000;
    static constexpr int kConnectionCheckMs = 2000;

    CCTDeviceControllerSunvote(CCTControllerThread& owner, std::string libraryPath);
    ~CCTDeviceControllerSunvote() override;

    bool Probe() override;
    bool Open() override;
    void Close() override;
    bool Start() override;
    bool Stop() override;
    bool Poll(CCTControllerMsg& out) override;
    bool PairKeypad() override { return false; }
    void GetCapacity(CCTDeviceCapacity& out) override;
    void AfterOpen() override;
    int FindUserByKeypad(const std::string& keypadId) override;
    void Execute(vqJson& command) override;

private:
    struct Press {
        std::string keypadId;
        std::string data;
        int keyKind;
    };
    static void OnConnect(int kind, int baseId, const char* text);
    static void OnHDParam(int baseId, int param, const char* text);
    static void OnVote(int baseId, int kind, const char* text);
    static void OnKey(int baseId, const char* keypadId, int keyKind, double time, const char* value);
    void SetHandlers(bool on);
    void ResetSignal();
    bool WaitSignal(int ms);
    void Signal();
    void Write(int param, const std::string& value);
    void WriteKeypadList();
    std::optional<CCTClassMapping> CurrentMapping();
    void RestoreExam();
    void ExecuteOwn(const std::string& cmd, vqJson& command, vqJson* params);
    // The pairs of two lists of the params, up to the shorter one.
    void AddCards(vqJson* params, const char* userKey, const char* cardKey, CSunvoteCards::Mode mode);

    std::string m_strLibraryPath;
    std::optional<os::DynamicLibrary> m_library;
    vendor::sunvote::SunVoteApi m_api;
    std::atomic<int> m_nBaseId{-1};
    std::mutex m_lock;  // the base code, the version and the presses
    std::string m_strBaseCode;
    std::string m_strVersion;
    std::deque<Press> m_presses;
    std::mutex m_signalLock;
    std::condition_variable m_signalled;
    bool m_bSignal = false;
    // What the key handler reads on the library's thread, as set when collecting starts.
    std::atomic<int> m_nKeyQuestionType{0};
    std::atomic<int> m_nKeyBlankCount{0};
    int64_t m_nLastCheck = 0;
    CSunvoteCards m_cards;
    std::vector<CSunvoteExamQuestion> m_exam;
    bool m_bKTest = false;
    bool m_bRestore = false;
};
