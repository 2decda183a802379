#include "SyncScreenSvr/input/vqSoundLoopBackDevice.h"

#include "SyncScreenSvr/core/vqSyncSettings.h"
#include "SyncScreenSvr/input/vqDeviceOptionValue.h"
#include "SyncScreenSvr/input/vqInputDeviceDescInfo.h"
#include "SyncScreenSvr/input/vqInputDeviceOptions.h"
#include "SyncScreenSvr/media/vqMediaLog.h"

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

namespace {

constexpr auto kEmptyReadWait = std::chrono::milliseconds(10);

struct PcmFormat {
    pa_sample_format_t pulse;
    AVSampleFormat sample;
    AVCodecID codec;
};

// The output's own format where it is one of these; PulseAudio converts any other to float.
PcmFormat pcmFormatOf(pa_sample_format_t format) {
    static const PcmFormat kFormats[] = {
        {PA_SAMPLE_U8, AV_SAMPLE_FMT_U8, AV_CODEC_ID_PCM_U8},
        {PA_SAMPLE_S16LE, AV_SAMPLE_FMT_S16, AV_CODEC_ID_PCM_S16LE},
        {PA_SAMPLE_S32LE, AV_SAMPLE_FMT_S32, AV_CODEC_ID_PCM_S32LE},
        {PA_SAMPLE_FLOAT32LE, AV_SAMPLE_FMT_FLT, AV_CODEC_ID_PCM_F32LE},
    };
    for (const PcmFormat& known : kFormats) {
        if (known.pulse == format) {
            return known;
        }
    }
    return kFormats[3];
}

// Filled on PulseAudio's thread; its own lock guards it too, so that checkers see the hand-over.
struct SinkQuery {
    std::mutex lock;
    pa_threaded_mainloop* loop;
    bool done = false;
    bool found = false;
    pa_sample_spec spec{};
    std::string monitor;
    std::vector<std::pair<std::string, std::string>> all;  // description, name
};

void onSink(pa_context*, const pa_sink_info* info, int eol, void* userdata) {
    auto* query = static_cast<SinkQuery*>(userdata);
    std::lock_guard guard(query->lock);
    if (eol || !info) {
        query->done = true;
    } else {
        query->found = true;
        query->spec = info->sample_spec;
        query->monitor = info->monitor_source_name ? info->monitor_source_name : "";
        query->all.emplace_back(info->description ? info->description : "", info->name ? info->name : "");
    }
    pa_threaded_mainloop_signal(query->loop, 0);
}

}  // namespace

// The connection to the sound server; its thread calls back under the main loop's lock.
struct vqSoundLoopBackDevice::Pulse {
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    bool stopped = false;

    bool connect() {
        loop = pa_threaded_mainloop_new();
        if (!loop) {
            return false;
        }
        context = pa_context_new(pa_threaded_mainloop_get_api(loop), "quillan-sync-loopback");
        if (!context) {
            return false;
        }
        pa_context_set_state_callback(
            context, [](pa_context*, void* l) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(l), 0); },
            loop);
        // No autospawn: a missing server fails the open instead of starting one for the host.
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
            pa_threaded_mainloop_start(loop) < 0) {
            return false;
        }
        pa_threaded_mainloop_lock(loop);
        pa_context_state_t state;
        while ((state = pa_context_get_state(context)) != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(state)) {
            pa_threaded_mainloop_wait(loop);
        }
        pa_threaded_mainloop_unlock(loop);
        return state == PA_CONTEXT_READY;
    }

    static bool isDone(SinkQuery& query) {
        std::lock_guard guard(query.lock);
        return query.done;
    }

    // Under the lock.
    void runQuery(pa_operation* operation, SinkQuery& query) {
        if (!operation) {
            return;
        }
        while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING && !isDone(query)) {
            pa_threaded_mainloop_wait(loop);
        }
        pa_operation_unref(operation);
        query.lock.lock();  // hands what the callbacks wrote to this thread
        query.lock.unlock();
    }

    bool querySink(const std::string& name, SinkQuery& query) {
        query.loop = loop;
        pa_threaded_mainloop_lock(loop);
        runQuery(pa_context_get_sink_info_by_name(context, name.empty() ? "@DEFAULT_SINK@" : name.c_str(), &onSink, &query),
                 query);
        pa_threaded_mainloop_unlock(loop);
        return query.found;
    }

    // Ends the thread and with it every callback.
    void stop() {
        if (loop && !stopped) {
            pa_threaded_mainloop_stop(loop);
            stopped = true;
        }
    }

    ~Pulse() {
        stop();
        if (stream) {
            pa_stream_disconnect(stream);
            pa_stream_unref(stream);
        }
        if (context) {
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        if (loop) {
            pa_threaded_mainloop_free(loop);
        }
    }
};

vqSoundLoopBackDevice::vqSoundLoopBackDevice() = default;

vqSoundLoopBackDevice::~vqSoundLoopBackDevice() {
    // PulseAudio's thread writes into the gathered sound until it is stopped.
    if (pulse_) {
        pulse_->stop();
    }
}

int vqSoundLoopBackDevice::getPrivDataSize() const { return sizeof(vqLoopBackOptions); }

const AVClass* vqSoundLoopBackDevice::getOptionClass() const { return vqInputDeviceOptions::loopBackClass(); }

bool vqSoundLoopBackDevice::open(const char* params, AVDictionary** options) {
    if (!options) {
        return false;
    }
    vqInputBaseDeviceObject::open(params, options);
    sink_ = vqDeviceOptionValue::has(*options, "speaker") ? vqDeviceOptionValue::text(*options, "speaker")
                                                         : vqSyncSettings::load().speaker;
    auto pulse = std::make_unique<Pulse>();
    SinkQuery query;
    if (!pulse->connect() || !pulse->querySink(sink_, query)) {
        sync_media_log(1, "-------------speaker loop-back: no sound output \"%s\"-------------\r\n", sink_.c_str());
        return false;
    }
    pulse_ = std::move(pulse);
    return true;
}

bool vqSoundLoopBackDevice::enumDevices(vqInputDeviceDescList* list) {
    if (!list) {
        return false;
    }
    list->clear();
    Pulse pulse;
    if (!pulse.connect()) {
        return false;
    }
    SinkQuery query;
    query.loop = pulse.loop;
    pa_threaded_mainloop_lock(pulse.loop);
    pulse.runQuery(pa_context_get_sink_info_list(pulse.context, &onSink, &query), query);
    pa_threaded_mainloop_unlock(pulse.loop);
    for (size_t i = 0; i < query.all.size(); ++i) {
        list->append({query.all[i].first, query.all[i].second, "\"speaker=desc string\"", static_cast<int>(i), 0, 0, 0, 0});
    }
    return true;
}

int vqSoundLoopBackDevice::onReadHeader() {
    auto* block = static_cast<vqLoopBackOptions*>(getPrivData());
    SinkQuery query;
    if (!block || !pulse_ || !pulse_->querySink(sink_, query) || query.monitor.empty()) {
        return -1;
    }
    intervalUs_ = 1000000 / block->frame_rate;
    int64_t duration = intervalUs_ * 20;  // two frame intervals in 100-ns units
    PcmFormat format = pcmFormatOf(query.spec.format);
    pa_sample_spec spec = query.spec;
    spec.format = format.pulse;
    bytesPerFrame_ = static_cast<int>(pa_frame_size(&spec));
    sampleRate_ = static_cast<int>(spec.rate);
    bufferSize_ = static_cast<int>(int64_t{sampleRate_} * bytesPerFrame_ * duration * 2 / 10000000);
    stamps_ = std::make_unique<vqLoopBackStamps>(sampleRate_, intervalUs_);

    AVStream* stream = avformat_new_stream(block->context, nullptr);
    if (!stream) {
        return -1;
    }
    stream->time_base = {1, sampleRate_};
    stream->avg_frame_rate = {1, block->frame_rate};
    AVCodecParameters* par = stream->codecpar;
    par->codec_type = AVMEDIA_TYPE_AUDIO;
    par->codec_id = format.codec;
    par->format = format.sample;
    par->sample_rate = sampleRate_;
    av_channel_layout_default(&par->ch_layout, spec.channels);
    par->bit_rate = int64_t{av_get_bytes_per_sample(format.sample)} * 8 * spec.channels * sampleRate_;

    pa_threaded_mainloop_lock(pulse_->loop);
    pulse_->stream = pa_stream_new(pulse_->context, "loopback", &spec, nullptr);
    bool ok = pulse_->stream != nullptr;
    if (ok) {
        pa_stream_set_read_callback(pulse_->stream, &vqSoundLoopBackDevice::onReadable, this);
        pa_stream_set_state_callback(
            pulse_->stream,
            [](pa_stream*, void* l) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(l), 0); },
            pulse_->loop);
        // The server keeps no more than one buffer of sound for us either.
        pa_buffer_attr attr;
        attr.maxlength = static_cast<uint32_t>(bufferSize_);
        attr.fragsize = static_cast<uint32_t>(int64_t{sampleRate_} * intervalUs_ / 1000000 * bytesPerFrame_);
        attr.tlength = attr.prebuf = attr.minreq = static_cast<uint32_t>(-1);
        ok = pa_stream_connect_record(pulse_->stream, query.monitor.c_str(), &attr, PA_STREAM_ADJUST_LATENCY) == 0;
        pa_stream_state_t state;
        while (ok && (state = pa_stream_get_state(pulse_->stream)) != PA_STREAM_READY) {
            ok = PA_STREAM_IS_GOOD(state);
            if (ok) {
                pa_threaded_mainloop_wait(pulse_->loop);
            }
        }
    }
    pa_threaded_mainloop_unlock(pulse_->loop);
    return ok ? 0 : -1;
}

void vqSoundLoopBackDevice::onReadable(pa_stream* stream, size_t, void* device) {
    static_cast<vqSoundLoopBackDevice*>(device)->gather(stream);
}

void vqSoundLoopBackDevice::gather(pa_stream* stream) {
    std::lock_guard guard(gatherLock_);
    const void* data = nullptr;
    size_t bytes = 0;
    while (pa_stream_readable_size(stream) > 0 && pa_stream_peek(stream, &data, &bytes) == 0 && bytes > 0) {
        if (data) {
            const auto* from = static_cast<const uint8_t*>(data);
            gathered_.insert(gathered_.end(), from, from + bytes);
        }
        pa_stream_drop(stream);
    }
    size_t limit = static_cast<size_t>(bufferSize_) / static_cast<size_t>(bytesPerFrame_) * static_cast<size_t>(bytesPerFrame_);
    if (gathered_.size() > limit) {
        gathered_.erase(gathered_.begin(), gathered_.end() - static_cast<long>(limit));
        dropped_ = true;
    }
}

int vqSoundLoopBackDevice::onReadPacket(AVPacket* packet) {
    if (ownerIdle() || !pulse_ || !stamps_) {
        return 0;
    }
    std::vector<uint8_t> sound;
    bool dropped = false;
    {
        std::lock_guard guard(gatherLock_);
        sound.swap(gathered_);
        dropped = std::exchange(dropped_, false);
    }
    if (dropped) {
        stamps_->restart();
    }
    int frames = static_cast<int>(sound.size() / static_cast<size_t>(bytesPerFrame_));
    int64_t pts = stamps_->stamp(ownerTime(), frames);
    if (pts < 0) {
        if (!ownerIdle()) {
            std::this_thread::sleep_for(kEmptyReadWait);
        }
        return 0;
    }
    if (av_new_packet(packet, frames * bytesPerFrame_) < 0) {
        return 0;
    }
    std::memcpy(packet->data, sound.data(), static_cast<size_t>(packet->size));
    packet->stream_index = 0;
    packet->pts = packet->dts = pts;
    return 0;
}
