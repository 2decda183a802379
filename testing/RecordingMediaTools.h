/*
 * Hands out fake media and desktop tools that do no real work and log what happens to them as text
 * lines. Each tool gets a reference to the recorder's one `events` vector when it is made, so
 * lines from different tools stand in the order they happened. The tools also write to that vector
 * from their destructors, so the recorder must outlive every tool it made. Connectivity lines,
 * scene requests and video transfers go to lists of their own, and their order relative to the
 * tool events is not kept.
 */
#pragma once

#include "platform/win/vqMediaToolsServices.h"

#include <memory>
#include <string>
#include <vector>

namespace vqtest {

// Stands in for the media playback and desktop tools: every tool it makes writes what is asked of it,
// and its own end, into the shared event list; connectivity lines and scene requests are kept.
class RecordingMediaTools : public vqMediaToolsServices {
public:
    class Video : public ff::FFVideo {
    public:
        explicit Video(std::vector<std::string>& events) : events_(events) {}
        ~Video() override { events_.push_back("video destroyed"); }
        // Opening succeeds for whatever URL is given. The stored URL is also the opened state:
        // IsOpened is true once a non-empty URL was passed, while Open("") returns true and leaves
        // IsOpened false.
        bool Open(const std::string& url) override {
            url_ = url;
            events_.push_back("video open " + url);
            return true;
        }
        // Close only logs. The URL stays, so GetUrl and IsOpened answer the same after it as
        // before.
        void Close() override { events_.push_back("video close"); }
        double GetPosition() override { return 0; }
        double GetDuration() override { return 0; }
        void Seek(double) override {}
        void Pause() override { events_.push_back("video pause"); }
        void Resume() override { events_.push_back("video resume"); }
        void SetVolume(float) override {}
        float GetVolume() override { return 0; }
        std::string GetUrl() override { return url_; }
        bool IsOpened() override { return !url_.empty(); }
        // The playback state is fixed: Pause and Resume add their lines but change none of these
        // answers, so code that waits for a state to turn true gets no progress from this fake.
        bool IsPlaying() override { return false; }
        bool IsPaused() override { return false; }
        bool IsSeeking() override { return false; }
        bool IsAtEnd() override { return false; }
        bool HasError() override { return false; }

    private:
        std::vector<std::string>& events_;
        std::string url_;
    };

    class CopyFromScreen : public CCopyFromScreen {
    public:
        CopyFromScreen(std::vector<std::string>& events, bool starts) : events_(events), starts_(starts) {}
        ~CopyFromScreen() override { events_.push_back("screen copy destroyed"); }
        void SetSetting(float setting) override {
            // std::to_string prints a float with six decimals, so a setting of 0.5 is logged as
            // "screen copy setting 0.500000"; expected strings must match that.
            events_.push_back("screen copy setting " + std::to_string(setting));
        }
        bool Start(int requestId, void* owner) override {
            // The owner is reduced to whether it was null: request 7 gives "screen copy start 7
            // owned" with an owner and "screen copy start 7" without. The line is written even
            // when the start is then refused.
            events_.push_back("screen copy start " + std::to_string(requestId) + (owner ? " owned" : ""));
            return starts_;
        }

    private:
        std::vector<std::string>& events_;
        // Copied from screenCopyStarts when the tool is made, so changing that field later affects
        // only tools made afterwards.
        bool starts_;
    };

    class TakeHomework : public CTakeHomework {
    public:
        explicit TakeHomework(std::vector<std::string>& events) : events_(events) {}
        ~TakeHomework() override { events_.push_back("homework camera destroyed"); }
        void SetOutputFolder(const std::string& folder) override {
            events_.push_back("homework folder " + folder);
        }
        bool Open(void*, int requestId, ResultCallback onResult) override {
            events_.push_back("homework show " + std::to_string(requestId));
            // The callback is kept, not called, so the test decides when a result arrives by
            // calling `result` itself. A second Open replaces the first callback.
            result = std::move(onResult);
            return true;
        }
        ResultCallback result;

    private:
        std::vector<std::string>& events_;
    };

    class ToolWindow : public CToolWindow {
    public:
        explicit ToolWindow(std::vector<std::string>& events) : events_(events) {}
        ~ToolWindow() override { events_.push_back("tool window destroyed"); }
        bool Create(int, int, int, int, int, void*, int) override {
            events_.push_back("tool window create");
            return true;
        }
        intptr_t WindowProc(int message, intptr_t, intptr_t) override {
            // Just the message number is kept; both parameters are dropped, and 0 is returned for
            // each message.
            events_.push_back("tool window message " + std::to_string(message));
            return 0;
        }

    private:
        std::vector<std::string>& events_;
    };

    std::unique_ptr<ff::FFVideo> CreateVideo() override { return std::make_unique<Video>(events); }
    std::unique_ptr<CCopyFromScreen> CreateCopyFromScreen() override {
        return std::make_unique<CopyFromScreen>(events, screenCopyStarts);
    }
    std::unique_ptr<CTakeHomework> CreateTakeHomework() override {
        auto made = std::make_unique<TakeHomework>(events);
        // The raw pointer is taken before ownership leaves with the return value. It is not
        // cleared when the owner destroys the tool, so use it only while that owner still holds
        // the tool; a later call overwrites it.
        lastTakeHomework = made.get();
        return made;
    }
    std::unique_ptr<CToolWindow> CreateToolWindow() override { return std::make_unique<ToolWindow>(events); }
    void WriteConnectivityLine(std::string text) override { connectivityLines.push_back(std::move(text)); }
    cocos2d::CCScene* CreateVideoControlHomeScene(cocos2d::CCObject*, const std::string& deviceList, int mode,
                                                  const std::string& param) override {
        // With mode 2 the entry reads "<deviceList>|2|<param>". The caller then gets null, so it
        // must cope with having no scene.
        sceneRequests.push_back(deviceList + "|" + std::to_string(mode) + "|" + param);
        return nullptr;
    }

    bool StartVideoTransfer(const std::string& sourcePath, const std::vector<std::string>& arguments,
                            int requestId) override {
        // Stored before the answer is given, so a transfer that is refused, as by default, is
        // listed too.
        transfers.push_back({sourcePath, arguments, requestId});
        return transferStarts;
    }

    struct Transfer {
        std::string sourcePath;
        std::vector<std::string> arguments;
        int requestId = 0;
    };

    bool screenCopyStarts = true;  // whether the screen-copy tools it makes open
    bool transferStarts = false;   // whether a video transfer asked for starts
    std::vector<Transfer> transfers;
    TakeHomework* lastTakeHomework = nullptr;  // owned by whoever asked for it
    std::vector<std::string> events;
    std::vector<std::string> connectivityLines;
    std::vector<std::string> sceneRequests;  // deviceList|mode|param
};

}  // namespace vqtest
