#pragma once

#include "features/classroom/keypad/CCTDeviceControllerImpl.h"
#include "features/classroom/keypad/CCTReaderAnswer.h"
#include "os/DynamicLibrary.h"
#include "vendor/topicreader/TopicReaderApi.h"

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

// The reader receivers, through either reader library (variant 0 or 1). The library calls back on its
// own thread; the handler reaches this driver through a process-wide pointer that a process-wide mutex
// guards, and the destructor clears it under that mutex before the library goes, so no callback meets
// a driver being destroyed.
class CCTDeviceControllerTopicReader : public CCTDeviceControllerImpl {
public:
    CCTDeviceControllerTopicReader(CCTControllerThread& owner, int variant, std::string libraryPath);
    ~CCTDeviceControllerTopicReader() override;

    bool Probe() override;
    bool Open() override;
    void Close() override;
    bool Start() override;
    bool Stop() override;
    bool Poll(CCTControllerMsg& out) override;
    bool PairKeypad() override { return false; }
    void GetCapacity(CCTDeviceCapacity& out) override;
    void Heartbeat() override;

    // The first device path the library lists; empty when none.
    static std::string PathFromList(const std::string& list);

private:
    static void OnReaderEvent(int type, int count, const char* text);
    void HandleEvent(int type, int count, const char* text);
    std::string FindDevicePath();
    void SetWhiteList();

    int m_nVariant;
    std::string m_strLibraryPath;
    std::optional<os::DynamicLibrary> m_library;
    vendor::topicreader::TopicReaderApi m_api;
    int m_nReader = 0;
    std::string m_strDevicePath;
    std::atomic<int> m_nWorkMode{0};  // read by the library's thread
    std::mutex m_eventLock;
    std::deque<CCTReaderPress> m_events;
    std::map<std::string, std::string> m_repeats;
};
