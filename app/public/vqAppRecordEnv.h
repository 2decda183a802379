#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CAppInfo;
class vqJson;

// The partner's reader app, known by a marker in its old launch form; all empty when not configured.
struct vqPartnerReader {
    std::string marker;
    std::string packageId;
    std::string scheme;
    std::string readerClass;
};

// What an app record needs of the client when it reads a server entry: the client's own scheme and
// package, the deployment's overrides, what the user belongs to, and where its badge is kept.
struct vqAppRecordEnv {
    // "vqstudent" and "dar.od.vqshell.student" in the student client.
    std::string scheme;
    std::string packageId;
    // The settings document ("appversion", "appurl"); may be null.
    vqJson* settings = nullptr;
    bool hasClass = false;
    bool hasChild = false;
    // The core's admission test; null admits every app.
    std::function<bool(int appId)> isAllowed;
    // The user's share folder (ending in '/'), where "noticecount.json" lives; empty keeps nothing.
    std::string shareDir;
    std::function<int64_t()> now;
    // Web packages are checked and replaced while the client's version is in the server's update range;
    // "enablelog" keeps a bad package for diagnosis.
    bool packageUpdatesAllowed = true;
    // When set, asked at each package check instead: the server's range may arrive after the list.
    std::function<bool()> packageUpdatesAllowedNow;
    vqPartnerReader partnerReader;
    bool diagnosticLog = false;
    // Takes an app whose package the server wants fetched in the background; null fetches nothing.
    std::function<void(CAppInfo*)> startBackgroundDownload;
};

// The identity that fills the macros of a launch URI when it is read; empty while nobody is signed in.
struct vqAppIdentity {
    int userId = 0;
    std::string token;
    int deviceType = 0;
    std::string deviceId;
    std::string loginName;
    std::string nickName;
};
