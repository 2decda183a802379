#pragma once

#include "features/classroom/keypad/CCTDeviceControllerImpl.h"
#include "os/DynamicLibrary.h"
#include "vendor/rf21x/Rf21xApi.h"

#include <cstdint>
#include <optional>
#include <string>

// The RF receivers on USB, through the maker's library (loaded like the other families' so that a missing
// library fails the probe). Keypads are numbered; pairing programs a keypad with the number asked for.
class CCTDeviceControllerRf21x : public CCTDeviceControllerImpl {
public:
    static constexpr int kPairTries = 1000;
    static constexpr int kCableCheckMs = 2000;

    CCTDeviceControllerRf21x(CCTControllerThread& owner, std::string libraryPath);
    ~CCTDeviceControllerRf21x() override;

    bool Probe() override;
    bool Open() override;
    void Close() override;
    bool Start() override;
    bool Stop() override;
    bool Poll(CCTControllerMsg& out) override;
    bool PairKeypad() override;
    void GetCapacity(CCTDeviceCapacity& out) override;
    void Heartbeat() override;

private:
    // False when the timed check found the cable gone (the receiver is then lost).
    bool CheckCable();
    bool OpenDevice();
    void ReadMessage(CCTControllerMsg& out, int userId);
    // Opens the receiver again after pairing; the state becomes 101 with the code, or 301 when it fails.
    void Reopen(int code);
    void Sleep(int ms);

    std::string m_strLibraryPath;
    std::optional<os::DynamicLibrary> m_library;
    vendor::rf21x::Rf21xApi m_api;
    void* m_pDevice = nullptr;
    void* m_pBuffer = nullptr;
    std::string m_strHidPath;
    int64_t m_nLastCableCheck = 0;
};
