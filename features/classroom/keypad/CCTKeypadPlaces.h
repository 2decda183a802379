#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCTControllerThread;
class CCTDeviceControllerImpl;
class CGroupInfo;
class CVQHttpClient;

// One receiver family: a new driver for the controller (probed before use).
using CCTKeypadFamily = std::function<std::unique_ptr<CCTDeviceControllerImpl>(CCTControllerThread&)>;

// What the keypad controller reaches outside itself; tests give their own.
struct CCTKeypadPlaces {
    // The API server's client for the key-value store; null: no keypad ids are read.
    std::function<CVQHttpClient*()> apiClient;
    // The store's sign (a setting, never logged).
    std::function<std::string()> sign;
    std::function<CGroupInfo*(int classId)> findZone;
    // The class the teaching tools work with ("classtool_classid").
    std::function<int()> toolClassId;
    // Milliseconds of a steady clock and a pause on the controller thread.
    std::function<int64_t()> nowMs;
    std::function<void(int ms)> sleepMs;
    // Probed in this order.
    std::vector<CCTKeypadFamily> families;
    // The login's temporary folder, where a running keypad exam's cards are kept.
    std::function<std::string()> userTmpDir;
    // How long opening waits for the keypad ids of the class.
    int loadWaitMs = 30000;

    static CCTKeypadPlaces ForProgram();
    // The SunVote base stations' family, probed first.
    static CCTKeypadFamily SunvoteFamily(const std::string& library);
    // The two reader libraries' families, in probing order.
    static std::vector<CCTKeypadFamily> ReaderFamilies(const std::string& firstLibrary,
                                                       const std::string& secondLibrary);
    // The RF receivers' family, probed after the readers.
    static CCTKeypadFamily RfFamily(const std::string& library);
};
