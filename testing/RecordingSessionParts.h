/*
 * Keeps one ordered log of what a session asks of its data stores, into which the parts can also
 * write their own end. The questions that answer a bool come from fields and leave no entry in the
 * log. The maker and its parts hold only a reference to a list the test owns; given the log of the
 * data services, it shows whether the parts went before or after the other calls.
 */
#pragma once

#include "app/public/vqSessionDataServices.h"
#include "app/session/vqSessionParts.h"

#include <memory>
#include <string>
#include <vector>

namespace vqtest {

// Stands in for the subsystems that keep parts of a login's session: records each call by name, in order.
class RecordingSessionParts : public vqSessionDataServices {
public:
    void RefreshOwnLogoImages() override { calls.push_back("own logos"); }
    void LoadCommentConfig(bool request) override {
        calls.push_back(request ? "comments" : "cached comments");
    }
    void LoadAppPrivileges() override { calls.push_back("app powers"); }
    void LoadOrganizePrivileges() override { calls.push_back("organisation powers"); }
    void StartLogUpload() override { calls.push_back("log upload"); }
    void RefreshAppOptionsAndAds() override { calls.push_back("options"); }
    bool LoadMetaPolicy() override { return metaPolicyReadable; }
    bool LoadPolicy() override { return policyReadable; }
    void RequestTaskMessages() override { calls.push_back("task messages"); }
    void SendQueuedUploadNotices() override { calls.push_back("upload notices"); }
    bool NeedsStorageCredentials() override { return needsCredentials; }
    // Fetching clears the need at once, so the next NeedsStorageCredentials answers false and a
    // caller that checks first fetches only once.
    void FetchStorageCredentials() override {
        calls.push_back("storage credentials");
        needsCredentials = false;
    }
    void ReleaseAreaTree() override { calls.push_back("release areas"); }
    bool HasClassZones() override { return classZones; }

    std::vector<std::string> calls;
    bool metaPolicyReadable = true;
    bool policyReadable = true;
    bool needsCredentials = false;
    bool classZones = false;
};

// Makes each session's parts, which record "session parts gone" in calls when their session lets them go.
class RecordingSessionPartsMaker : public vqSessionPartsMaker {
public:
    // The list must outlive this maker and every part it makes, since the parts write to it when
    // they are destroyed.
    explicit RecordingSessionPartsMaker(std::vector<std::string>& calls) : m_calls(calls) {}

    // The caller owns the new parts. They refer to the list and not to the maker, so they may
    // outlive the maker.
    std::unique_ptr<vqSessionParts> MakeParts() override { return std::make_unique<Parts>(m_calls); }

private:
    class Parts : public vqSessionParts {
    public:
        explicit Parts(std::vector<std::string>& calls) : m_calls(calls) {}
        ~Parts() override { m_calls.push_back("session parts gone"); }

    private:
        std::vector<std::string>& m_calls;
    };

    std::vector<std::string>& m_calls;
};

}  // namespace vqtest
