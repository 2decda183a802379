#pragma once

#include "app/services/vqVideoJobServices.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The video jobs, run by the media subsystem's transcoder one at a time (a job waits while another's runs):
// transcode and audio mix (return buffers of type 5000), merge (5001) and cut (5002). A transcode goes to the
// background video transfer when one starts, else it runs like the others, on a worker thread of its slot.
// Each slot takes one job; its progress and end come back as return buffers with the job's request id and
// reach the slot's handler on the UI thread. A job has finished only when the transcoder ran to its end and
// left a non-empty output. A merge with a start offset writes "<output>.bak" and cuts the offset off into the
// output.
class vqVideoJobs : public vqVideoJobServices {
public:
    enum BufType { kTranscodeOrMix = 5000, kMerge = 5001, kCut = 5002 };
    static constexpr int kMerged = 100;  // a merge's code when its cut follows

    // downloadFolder: where a merge writes its list file; its inputs there are named relative to it.
    explicit vqVideoJobs(std::function<std::string()> downloadFolder);
    ~vqVideoJobs() override;
    // At shut-down, while the media subsystem is still there: stops the job under way and waits for the
    // slots' workers. Jobs asked for later fail.
    void Close();
    vqVideoJobs(const vqVideoJobs&) = delete;
    vqVideoJobs& operator=(const vqVideoJobs&) = delete;

    void TranscodeVideo(const std::string& input, int width, int height, const std::string& output,
                        Handler handler) override;
    void MergeVideos(const std::vector<std::string>& inputs, const std::string& output, int startOffsetMs,
                     Handler handler) override;
    void MixAudioIntoVideo(const std::string& audio, const std::string& video, const std::string& secondAudio,
                           const std::string& output, Handler handler) override;
    void OnJobResult(int type, int id, int code, int value) override;

    // The concat list of a merge: one "file '<path>'" line per input, CR LF ended, inputs inside the folder
    // named from it ("./a.ts"), quotes escaped as the concat format wants.
    static std::string ConcatList(const std::vector<std::string>& inputs, const std::string& folder);

private:
    struct Slot {
        Handler handler;  // set while the slot is busy
        int requestId = 0;
    };

    // Takes the slot and runs the job; a busy slot refuses at once with code 2.
    void Start(Slot& slot, int type, const std::vector<std::string>& args, const std::string& output,
               Handler handler, int finishedCode = 0, const std::string& list = "");
    // False, with the handler told code 2, when the slot is busy.
    bool TakeSlot(Slot& slot, Handler& handler);
    void Run(const Slot& slot, int type, const std::vector<std::string>& args, const std::string& output,
             int finishedCode = 0, const std::string& list = "");
    // On the slot's worker: the transcoder's run, then the job's end as a return buffer.
    void Transcode(int type, int id, const std::vector<std::string>& args, const std::string& output,
                   int finishedCode, const std::string& list);
    void CutVideo(double startSeconds, const std::string& input, const std::string& output,
                  double durationSeconds);
    void OnCutFinished(int code);
    void FinishMerge(int code);
    Slot* SlotOf(int type);

    std::function<std::string()> m_downloadFolder;
    std::thread m_workers[3];  // one a slot, by type; the previous run has ended when the slot is free
    std::atomic<bool> m_stopping{false};
    std::mutex m_transcoderTurn;  // held by the worker whose job is in the transcoder
    Slot m_transcodeOrMix;
    Slot m_merge;
    Slot m_cut;
    double m_mergeStartSeconds = 0;
    std::string m_strMergeOutput;  // with ".bak" while its cut follows
};
