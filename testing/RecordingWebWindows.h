#pragma once

#include "base/vqJson.h"
#include "runtime/CPlatformInterface.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vqtest {

// Stands in for the platform's web windows: hands out ids from 1 (0 while `failCreate` is set), records
// the options each window was opened with, which windows are shown, closed, and the texts sent to pages.
class RecordingWebWindows : public CPlatformInterface {
public:
    struct Window {
        std::string url;
        std::string options;
        bool shown = true;
        bool closed = false;
        std::vector<std::string> pageTexts;
        std::vector<std::string> permissionAnswers;  // "<request id> allowed|refused"
    };
    int64_t CreateWebWindow(const std::string& url, const std::string& options) override {
        if (failCreate)
            return 0;
        windows[++lastId] = {url, options, true, false, {}, {}};
        return lastId;
    }
    bool CloseWebWindow(int64_t id) override { return find(id) && (windows[id].closed = true); }
    bool ShowWebWindow(int64_t id) override { return find(id) && (windows[id].shown = true); }
    bool HideWebWindow(int64_t id) override { return find(id) && !(windows[id].shown = false); }
    bool CallPageScript(int64_t id, const std::string& text) override {
        if (!find(id))
            return false;
        windows[id].pageTexts.push_back(text);
        return true;
    }
    bool AnswerWebPermission(int64_t id, int requestId, bool allow) override {
        if (!find(id))
            return false;
        windows[id].permissionAnswers.push_back(std::to_string(requestId) + (allow ? " allowed" : " refused"));
        return true;
    }
    bool find(int64_t id) const { return windows.count(id) && !windows.at(id).closed; }
    // The bridge answers the window's page got since the last look, each as "<callback> <params>".
    std::vector<std::string> takeAnswers(int64_t id) {
        std::vector<std::string> out;
        for (const std::string& text : windows[id].pageTexts) {
            vqJson message;
            message.parse(text.c_str());
            std::string params;
            if (vqJson* object = message.getObject("params", false))
                object->toString(&params);
            out.push_back(std::string(message.getString("callback", "")) + " " + params);
        }
        windows[id].pageTexts.clear();
        return out;
    }
    // The "params" of each result message the window's page got (a text without them as it is).
    std::vector<std::string> pageAnswers(int64_t id) {
        std::vector<std::string> answers;
        for (const std::string& text : windows[id].pageTexts) {
            const size_t at = text.find("\"params\":");
            answers.push_back(at == std::string::npos ? text : text.substr(at + 9, text.size() - at - 10));
        }
        return answers;
    }

    std::map<int64_t, Window> windows;
    int64_t lastId = 0;
    bool failCreate = false;
};

}  // namespace vqtest
