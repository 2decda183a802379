#pragma once

#include "app/services/vqVideoJobServices.h"

#include <string>
#include <thread>
#include <vector>

namespace vqtest {

// Stands in for the video-job slots: records every job result handed to them.
class RecordingVideoJobs : public vqVideoJobServices {
public:
    struct Result {
        int type;
        int code;
        int value;
        bool operator==(const Result&) const = default;
    };
    void OnJobResult(int type, int, int code, int value) override { results.push_back({type, code, value}); }
    // Records the transcode and its thread, and answers it with `answer` at once.
    void TranscodeVideo(const std::string& input, int width, int height, const std::string& output,
                        Handler handler) override {
        transcodes.push_back(input + " " + std::to_string(width) + "x" + std::to_string(height) + " " + output);
        transcodeThread = std::this_thread::get_id();
        handler(answer, 0);
    }
    // Records the mix and answers it with each of `mixAnswers` in turn, at once.
    void MixAudioIntoVideo(const std::string& audio, const std::string& video, const std::string& secondAudio,
                           const std::string& output, Handler handler) override {
        mixes.push_back(audio + " " + video + " [" + secondAudio + "] " + output);
        for (int code : mixAnswers)
            handler(code, 50);
    }
    std::vector<Result> results;
    std::vector<std::string> transcodes;
    std::vector<std::string> mixes;
    std::vector<int> mixAnswers = {1, 0};
    std::thread::id transcodeThread;
    int answer = 0;
};

}  // namespace vqtest
