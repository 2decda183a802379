/*
 * Builds argument lists for the transcoder, runs them on one worker thread per slot and turns the
 * outcome into handler calls. A job takes its slot, Run starts the worker, Transcode waits for its
 * turn and posts return buffers, and OnJobResult matches each buffer to a slot by type and request
 * id. Handlers hear code 1 for progress, 0 for success and 2 for failure. A merge with a start
 * offset chains a cut, and the merge slot stays busy until that cut's handler reaches FinishMerge.
 */
#include "app/video/vqVideoJobs.h"

#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "platform/win/vqMediaToolsServices.h"
#include "runtime/CPlatformInterface.h"
#include "ui/drawing/vqReturnBufServices.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

constexpr const char* kBackup = ".bak";
constexpr const char* kListName = "hlstomp4.ts";

// Three decimals keep whole milliseconds: an offset of 1500 ms arrives here as 1.5 and becomes
// "1.500".
std::string seconds3(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

void post(int type, int id, int code, int value) {
    GetReturnBufServices().PostReturnBuf(type, id, code, value, 0, nullptr);
}

}  // namespace

vqVideoJobs::vqVideoJobs(std::function<std::string()> downloadFolder)
    : m_downloadFolder(std::move(downloadFolder)) {}

vqVideoJobs::~vqVideoJobs() {
    Close();
}

void vqVideoJobs::Close() {
    // A worker not yet in the transcoder hears the flag at its first report; one in it is stopped there.
    m_stopping = true;
    GetMediaToolsServices().StopTranscodeCommand();
    // The workers use this object's mutex and stop flag, so they must end before the members go;
    // destroying a joinable std::thread would also end the program. The destructor's call after an
    // explicit Close finds nothing left to join.
    for (std::thread& worker : m_workers)
        if (worker.joinable())
            worker.join();
}

std::string vqVideoJobs::ConcatList(const std::vector<std::string>& inputs, const std::string& folder) {
    std::string text;
    for (const std::string& input : inputs) {
        std::string path = input;
        // The folder must end in its separator, as MergeVideos also appends the list name straight
        // to it. With "C:/dl/" the input "C:/dl/a.ts" becomes "./a.ts"; an input elsewhere keeps
        // its full path.
        if (!folder.empty() && path.compare(0, folder.size(), folder) == 0)
            path = "./" + path.substr(folder.size());
        std::string quoted;
        // A quote cannot be escaped inside single quotes, so it closes the quoted part, adds an
        // escaped quote and opens a new part: it's becomes it'\''s.
        for (char c : path)
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        text.append("file '").append(quoted).append("'\r\n");
    }
    return text;
}

void vqVideoJobs::TranscodeVideo(const std::string& input, int width, int height, const std::string& output,
                                 Handler handler) {
    std::vector<std::string> args = {"-y", "-i", input, "-max_muxing_queue_size", "8192", "-b:v", "2048k",
                                     "-b:a", "128k", "-s", std::to_string(width) + "x" + std::to_string(height),
                                     "-pix_fmt", "yuv420p", "-c:v", "libx264", "-f", "mp4", output};
    // The slot comes first because the background transfer is given the slot's request id, by
    // which OnJobResult later recognises its results.
    if (!TakeSlot(m_transcodeOrMix, handler))
        return;
    // The transcoder program in the background first; on the slot's worker only when that cannot start.
    if (GetMediaToolsServices().StartVideoTransfer(input, args, m_transcodeOrMix.requestId))
        return;
    Run(m_transcodeOrMix, kTranscodeOrMix, args, output);
}

void vqVideoJobs::MixAudioIntoVideo(const std::string& audio, const std::string& video,
                                    const std::string& secondAudio, const std::string& output, Handler handler) {
    // The order of the inputs fixes their numbers for the -map options below: 0 is the video, 1
    // the audio.
    std::vector<std::string> args = {"-i", video, "-i", audio};
    if (secondAudio.empty()) {
        args.insert(args.end(), {"-c:v", "copy", "-c:a", "aac", "-strict", "experimental", "-map", "0:v:0", "-map",
                                 "1:a:0", "-f", "mp4", output});
    } else {
        // The second audio becomes input 2; amix blends 1 and 2 into the stream labelled aout,
        // which is mapped in place of 1:a:0.
        args.insert(args.end(), {"-i", secondAudio, "-filter_complex", "[1:a][2:a]amix=inputs=2[aout]", "-c:v",
                                 "copy", "-c:a", "aac", "-strict", "experimental", "-map", "0:v:0", "-map", "[aout]",
                                 "-f", "mp4", output});
    }
    Start(m_transcodeOrMix, kTranscodeOrMix, args, output, std::move(handler));
}

void vqVideoJobs::MergeVideos(const std::vector<std::string>& inputs, const std::string& output,
                              int startOffsetMs, Handler handler) {
    // Tested before anything is written: the list file has one fixed name, and the list,
    // m_strMergeOutput and m_mergeStartSeconds still belong to the merge under way.
    if (m_merge.handler) {
        handler(2, 0);
        return;
    }
    std::string folder = m_downloadFolder ? m_downloadFolder() : std::string();
    std::string list = folder + kListName;
    std::string text = ConcatList(inputs, folder);
    vq_remove(list.c_str());
    if (folder.empty() || !vq_write_file(list.c_str(), text.data(), static_cast<int64_t>(text.size()))) {
        handler(2, 0);
        return;
    }
    // With 2500 ms and output "a.mp4" the merge writes "a.mp4.bak" and ends with kMerged, then the
    // cut from 2.5 s makes "a.mp4". With zero or a negative offset it writes "a.mp4" directly and
    // ends with 0.
    m_mergeStartSeconds = startOffsetMs > 0 ? startOffsetMs / 1000.0 : 0;
    m_strMergeOutput = m_mergeStartSeconds > 0 ? output + kBackup : output;
    std::vector<std::string> args = {"-protocol_whitelist", "http,file,tcp", "-nostdin", "-f", "concat", "-safe",
                                     "0", "-i", list, "-c", "copy", "-movflags", "faststart", "-f", "mp4", "-y",
                                     m_strMergeOutput};
    Start(m_merge, kMerge, args, m_strMergeOutput, std::move(handler), m_mergeStartSeconds > 0 ? kMerged : 0,
          list);
}

void vqVideoJobs::CutVideo(double startSeconds, const std::string& input, const std::string& output,
                           double durationSeconds) {
    std::vector<std::string> args = {"-ss", seconds3(startSeconds)};
    // Zero or less leaves out -t, so the cut runs to the end of the input, as a merge needs.
    if (durationSeconds > 0)
        args.insert(args.end(), {"-t", seconds3(durationSeconds)});
    args.insert(args.end(), {"-accurate_seek", "-i", input, "-c", "copy", "-avoid_negative_ts", "1", "-y", output});
    // Progress of the cut is swallowed here. When the cut slot is busy, this handler is called
    // with 2 before Start returns, which ends the waiting merge as failed.
    Start(m_cut, kCut, args, output, [this](int code, int) {
        if (code == 0 || code == 2)
            OnCutFinished(code);
    });
}

void vqVideoJobs::Start(Slot& slot, int type, const std::vector<std::string>& args, const std::string& output,
                        Handler handler, int finishedCode, const std::string& list) {
    if (TakeSlot(slot, handler))
        Run(slot, type, args, output, finishedCode, list);
}

bool vqVideoJobs::TakeSlot(Slot& slot, Handler& handler) {
    // A set handler is what marks the slot busy, so a job needs a non-empty one; OnJobResult drops
    // results for a slot without it.
    if (slot.handler) {
        handler(2, 0);
        return false;
    }
    slot.handler = std::move(handler);
    slot.requestId = GetPlatformInterface().TakeRequestId();
    return true;
}

void vqVideoJobs::Run(const Slot& slot, int type, const std::vector<std::string>& args,
                      const std::string& output, int finishedCode, const std::string& list) {
    // The worker cannot read the settings: the transcoder program it runs is taken here.
    GetMediaToolsServices().ApplyMediaSettings();
    // The slot was free, so its previous worker has posted its last word and is ending.
    std::thread& worker = m_workers[type - kTranscodeOrMix];
    // Assigning to a joinable std::thread ends the program, so even a worker that has finished its
    // function must be joined first.
    if (worker.joinable())
        worker.join();
    // std::thread keeps its own copies of these arguments, so the worker does not depend on the
    // caller's strings or on the slot, which the UI thread may reset.
    worker =
        std::thread(&vqVideoJobs::Transcode, this, type, slot.requestId, args, output, finishedCode, list);
}

// Transcoder reports travel as return buffers; the end is posted only once the transcoder is free again,
// so that a cut asked for on hearing it can start. The transcoder takes one command at a time, so the
// slots' jobs wait their turn instead of failing. A merge's list file goes with its run.
void vqVideoJobs::Transcode(int type, int id, const std::vector<std::string>& args, const std::string& output,
                            int finishedCode, const std::string& list) {
    bool failed = false;
    int answer = 0;
    {
        std::lock_guard<std::mutex> turn(m_transcoderTurn);
        // Progress is capped so that it stays below 100 until the end code: 0.5 is posted as 50
        // and 1.0 as 99. Merges and cuts post a bare code 1 instead. Returning 1 asks the
        // transcoder to stop.
        answer = GetMediaToolsServices().RunTranscodeCommand(args, [&](int kind, float value) {
            if (kind == 1 && type != kTranscodeOrMix)
                post(type, id, 1, 0);
            else if (kind == 3 && type == kTranscodeOrMix)
                post(type, id, 1, static_cast<int>(std::clamp(value, 0.0f, 0.99f) * 100));
            else if (kind == 4)
                failed = true;
            return m_stopping.load() ? 1 : 0;
        });
    }
    // Removed whether the run succeeded or not, and before the end is posted: the next merge uses
    // the same file name, and a later removal could take away its list.
    if (!list.empty())
        vq_remove(list.c_str());
    // An answer of 0 is not enough: a report of kind 4 or an empty output still makes the job end
    // with 2.
    const bool finished = answer == 0 && !failed && vq_file_size(output.c_str()) > 0;
    post(type, id, finished ? finishedCode : 2, 0);
}

vqVideoJobs::Slot* vqVideoJobs::SlotOf(int type) {
    switch (type) {
        case kTranscodeOrMix:
            return &m_transcodeOrMix;
        case kMerge:
            return &m_merge;
        case kCut:
            return &m_cut;
        default:
            return nullptr;
    }
}

void vqVideoJobs::OnJobResult(int type, int id, int code, int value) {
    Slot* slot = SlotOf(type);
    // A buffer that arrives after its job has ended finds no handler or another request id and is
    // dropped.
    if (!slot || !slot->handler || id != slot->requestId)
        return;
    if (type == kMerge && code == kMerged) {
        // The merge wrote "<output>.bak": the cut makes the output and the merge stays busy until it ends.
        size_t backup = m_strMergeOutput.rfind(kBackup);
        // The last ".bak" is the one MergeVideos added, so "x.bak.mp4.bak" still gives
        // "x.bak.mp4".
        if (backup == std::string::npos || backup == 0) {
            FinishMerge(2);
            return;
        }
        std::string output = m_strMergeOutput.substr(0, backup);
        CutVideo(m_mergeStartSeconds, m_strMergeOutput, output, 0);
        return;
    }
    if (code == 1) {
        slot->handler(code, value);
        return;
    }
    if (code != 0 && code != 2)
        return;
    // A failed merge comes through here too, so that FinishMerge removes a partly written ".bak"
    // file.
    if (type == kMerge) {
        FinishMerge(code);
        return;
    }
    // The handler is moved out and the slot freed before the call, so the handler can ask for the
    // next job of this kind without being refused as busy.
    Handler handler = std::move(slot->handler);
    *slot = Slot();
    handler(code, value);
}

void vqVideoJobs::OnCutFinished(int code) {
    if (m_merge.handler)
        FinishMerge(code);
}

void vqVideoJobs::FinishMerge(int code) {
    // With a start offset the merge's own output is the ".bak" file the cut read.
    if (m_mergeStartSeconds > 0)
        vq_remove(m_strMergeOutput.c_str());
    // All merge state is cleared before the handler runs, because the handler may start another
    // merge that fills it again.
    Handler handler = std::move(m_merge.handler);
    m_merge = Slot();
    m_strMergeOutput.clear();
    m_mergeStartSeconds = 0;
    handler(code == 0 ? 0 : 2, 0);
}
