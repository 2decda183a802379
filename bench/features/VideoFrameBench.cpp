// Video frames on screen, in the same run as the bare upload they come down to: clips of 720p and 1080p
// made by the ffmpeg program are decoded by the media player, and each picture goes to the screen as the
// video control's frame timer hands it on (a new YUV sprite in the last one's place, the director drawing
// offscreen through GL on Mesa), against uploading the same pictures into one set of plane textures with
// glTexSubImage2D, the frame drawn as well (`x_reuse`: our time over theirs). Ten minutes of playback at 30
// frames a second then report the plane sets made per second and the planes kept at the end (memory that must
// stay flat). Playback of a minute of 1080p30 H.264 with AAC sound from a file, in real time: the player
// decodes, the frame timer fetches a picture every 1/30 s and shows it as a new sprite on a small offscreen
// screen; the process's CPU time per frame and the pictures that never showed (also with the pictures fetched
// only, which leaves out the drawing on Mesa's software rasteriser, with one still picture drawn every
// tick, which is that drawing without the uploads, and with a bare RGBA texture uploaded and drawn by raw GL
// instead of the sprite, the least any drawing of the picture costs here), against the ffmpeg program
// decoding the same clip to nothing in the same run (`x_ffmpeg_cpu`: ours over theirs, aim at most 1.3),
// and the resident memory after 10 s and at the end (it must stay flat).
#include "bench/AlternatingRounds.h"
#include "engine/core/CCScene.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/OffscreenContext.h"
#include "features/media/vqFFVideoPlayer.h"
#include "testing/EngineHarness.h"
#include "testing/FfmpegProgram.h"
#include "ui/common/YUVSprite.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kClipFrames = 90;
constexpr int kRoundFrames = 90;
constexpr int kPlaybackFrames = 10 * 60 * 30;
constexpr float kFrameSeconds = 1.0f / 30;

// A clip in the temporary folder, made once and shared by every run: each run makes its own copy under a
// name of its own and renames it into place, so no run reads a clip another is still writing (the names
// differ from those earlier runs rewrote in place).
std::string SharedClip(const std::string& name, std::vector<std::string> ffmpegArguments) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vq-video-frame-bench";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path clip = folder / name;
    if (std::filesystem::exists(clip, error))
        return clip.string();
    const std::filesystem::path own = folder / (std::to_string(getpid()) + "-" + name);
    ffmpegArguments.push_back(own.string());
    if (!vqtest::RunFfmpeg(ffmpegArguments)) {
        std::filesystem::remove(own, error);
        return {};
    }
    std::filesystem::rename(own, clip, error);
    if (error) {
        std::filesystem::remove(own, error);
        return {};
    }
    return clip.string();
}

// The pictures of a clip as the player hands them out, one per 1/30 s of its clock.
std::vector<vqVideoFrame> DecodedFrames(int width, int height) {
    const std::string clip =
        SharedClip(std::to_string(height) + "p-mpeg4.mp4",
                   {"-f", "lavfi", "-i",
                    "testsrc2=size=" + std::to_string(width) + "x" + std::to_string(height) + ":rate=30",
                    "-frames:v", std::to_string(kClipFrames + 10), "-c:v", "mpeg4", "-q:v", "4"});
    if (clip.empty())
        return {};
    // The clips are silent: no sound device is needed.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The clock moves on only as pictures are fetched: kept to a master clock of its own, the frame timer
    // could wait for a time this clock never reaches, or pass pictures by.
    struct VideoMaster {
        VideoMaster() { vqFFVideoPlayer::SetMasterClock(ff::MasterClock::Video); }
        ~VideoMaster() { vqFFVideoPlayer::SetMasterClock(ff::MasterClock::Audio); }
    } videoMaster;
    std::atomic<double> now{0};
    vqFFVideoPlayer player([&now] { return now.load(); });
    std::vector<vqVideoFrame> frames;
    if (!player.Open(clip))
        return {};
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (frames.size() < kClipFrames && !player.HasError() && std::chrono::steady_clock::now() < until) {
        vqVideoFrame frame;
        if (player.FetchVideoFrame(&frame)) {
            frames.push_back(std::move(frame));
            // A file waits at its first picture until it is resumed.
            player.Resume();
            now = now + kFrameSeconds;
        } else {
            std::this_thread::yield();
        }
    }
    player.Close();
    // The closing state still reads this function's clock.
    vqFFVideoPlayer::JoinClosing();
    return frames;
}

class Screen {
public:
    Screen(int width, int height) : harness(cocos2d::CCSize(static_cast<float>(width), static_cast<float>(height))) {
        std::string error;
        // Framed as the window is, without a stencil.
        context = engine::gl::OffscreenContext::create(width, height, &error, engine::gl::Stencil::none);
        auto owned = std::make_unique<engine::gl::GlRenderer>(context->framebuffer());
        gl = owned.get();
        harness.director().setRenderer(std::move(owned));
        scene = cocos2d::CCScene::create();
        harness.director().runWithScene(scene);
    }
    ~Screen() {
        if (shown)
            shown->release();
        harness.director().setRenderer(nullptr);
    }
    // One tick of the frame timer: the picture as a new sprite in the old one's place, then a frame drawn.
    void Show(const vqVideoFrame& frame) {
        YUVSprite* next = YUVSprite::create(frame);
        if (!next)
            return;
        next->setAnchorPoint(cocos2d::CCPoint(0, 0));
        if (shown) {
            next->TakePlaceOf(shown);
            shown->release();
        } else {
            scene->addChild(next);
        }
        next->retain();
        shown = next;
        Redraw();
    }
    // A frame drawn with the picture on screen as it is.
    void Redraw() {
        harness.step(kFrameSeconds);
        glFinish();
    }

    std::unique_ptr<engine::gl::OffscreenContext> context;
    vqtest::EngineHarness harness;
    engine::gl::GlRenderer* gl = nullptr;
    cocos2d::CCScene* scene = nullptr;
    YUVSprite* shown = nullptr;
};

// The same pictures into one set of plane textures made once (the frame is drawn beside them).
class ReusedPlanes {
public:
    explicit ReusedPlanes(const vqVideoFrame& first) {
        glGenTextures(3, names);
        for (int i = 0; i < 3; ++i) {
            glBindTexture(GL_TEXTURE_2D, names[i]);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, first.lineSizes[i], Rows(first, i), 0, GL_LUMINANCE,
                         GL_UNSIGNED_BYTE, first.planes[i].data());
        }
    }
    ~ReusedPlanes() { glDeleteTextures(3, names); }
    void Upload(const vqVideoFrame& frame) {
        for (int i = 0; i < 3; ++i) {
            glBindTexture(GL_TEXTURE_2D, names[i]);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frame.lineSizes[i], Rows(frame, i), GL_LUMINANCE,
                            GL_UNSIGNED_BYTE, frame.planes[i].data());
        }
    }

private:
    static int Rows(const vqVideoFrame& frame, int plane) { return plane == 0 ? frame.height : frame.height / 2; }
    GLuint names[3] = {};
};

// The least GL can do for a picture on this machine: one RGBA texture of the picture's size made once,
// uploaded again with glTexSubImage2D at each new picture and drawn over the whole framebuffer by a
// program that only samples it, no engine around it. The pixels are left as they are (the conversion
// into them is not counted): this is the floor under any way of showing the picture.
class BareRgbaDraw {
public:
    BareRgbaDraw(int width, int height, int targetWidth, int targetHeight)
        : m_width(width),
          m_height(height),
          m_targetWidth(targetWidth),
          m_targetHeight(targetHeight),
          m_rgba(size_t(width) * height * 4, 128) {
        m_program = glCreateProgram();
        Attach(GL_VERTEX_SHADER,
               "attribute vec2 a_position; varying vec2 v_texCoord;"
               "void main() { gl_Position = vec4(a_position, 0.0, 1.0);"
               " v_texCoord = vec2(a_position.x + 1.0, 1.0 - a_position.y) * 0.5; }");
        Attach(GL_FRAGMENT_SHADER,
               "precision mediump float; varying vec2 v_texCoord; uniform sampler2D u_texture;"
               "void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }");
        glBindAttribLocation(m_program, 0, "a_position");
        glLinkProgram(m_program);
        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, m_rgba.data());
    }
    ~BareRgbaDraw() {
        glDeleteTextures(1, &m_texture);
        glDeleteProgram(m_program);
    }
    void Show() {
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, m_rgba.data());
        Redraw();
    }
    void Redraw() {
        static const GLfloat corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
        // The context's first viewport is that of its 1 by 1 surface (or none): the whole framebuffer.
        glViewport(0, 0, m_targetWidth, m_targetHeight);
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glUseProgram(m_program);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
        glEnableVertexAttribArray(0);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glFinish();
    }

private:
    void Attach(GLenum kind, const char* source) {
        GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(m_program, shader);
        glDeleteShader(shader);
    }
    int m_width, m_height;
    int m_targetWidth, m_targetHeight;
    std::vector<unsigned char> m_rgba;
    GLuint m_program = 0;
    GLuint m_texture = 0;
};

// The UI thread's own: the GL driver's threads are not the frame timer's cost.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

void BM_VideoFrames(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const std::vector<vqVideoFrame> frames = DecodedFrames(width, height);
    if (frames.size() < kClipFrames) {
        state.SkipWithError("the clip could not be made or decoded");
        return;
    }
    // A portrait window as the client's, the video across its width.
    Screen screen(1080, 1920);
    if (!screen.context) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    ReusedPlanes reused(frames[0]);
    size_t next = 0;
    double oursCpu = 0, theirsCpu = 0;
    const bench::RoundMedians medians = bench::runAlternatingRounds(
        state,
        [&] {
            const double start = CpuSeconds();
            for (int i = 0; i < kRoundFrames; ++i)
                screen.Show(frames[next++ % frames.size()]);
            oursCpu += CpuSeconds() - start;
        },
        [&] {
            const double start = CpuSeconds();
            for (int i = 0; i < kRoundFrames; ++i) {
                reused.Upload(frames[next++ % frames.size()]);
                screen.Redraw();
            }
            theirsCpu += CpuSeconds() - start;
        });
    const double rounds = static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = medians.ours / kRoundFrames * 1000;
    state.counters["reuse_ms_per_frame"] = medians.theirs / kRoundFrames * 1000;
    state.counters["cpu_ms_per_frame"] = oursCpu / rounds / kRoundFrames * 1000;
    state.counters["reuse_cpu_ms_per_frame"] = theirsCpu / rounds / kRoundFrames * 1000;
    state.counters["x_reuse"] = medians.ours / medians.theirs;

    const unsigned long setsBefore = screen.gl->textures().planeSetsMade();
    for (int i = 0; i < kPlaybackFrames; ++i)
        screen.Show(frames[next++ % frames.size()]);
    const double playedSeconds = kPlaybackFrames * kFrameSeconds;
    state.counters["plane_sets_per_s"] = (screen.gl->textures().planeSetsMade() - setsBefore) / playedSeconds;
    state.counters["planes_kept_after_10min"] = static_cast<double>(screen.gl->textures().size());
    const vqVideoFrame& any = frames[0];
    state.counters["plane_MB_after_10min"] =
        screen.gl->textures().size() *
        (static_cast<double>(any.lineSizes[0]) * any.height + 2.0 * any.lineSizes[1] * (any.height / 2)) / 1e6;
}

constexpr int kPlaybackSeconds = 60;

double ProcessCpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

std::string PlaybackClip() {
    const std::string seconds = std::to_string(kPlaybackSeconds);
    return SharedClip("playback-1080p-h264-aac.mp4",
                      {"-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=30:duration=" + seconds, "-f",
                       "lavfi", "-i", "sine=frequency=440:duration=" + seconds, "-c:v", "libx264", "-preset",
                       "veryfast", "-pix_fmt", "yuv420p", "-c:a", "aac"});
}

// Argument 1: each picture shown as a sprite; 0: fetched only, the player's own part; 2: fetched, with the
// first picture drawn again every tick, which leaves the uploads out and keeps the draw on Mesa's software
// rasteriser (1 less 2: the uploads; 2 less 0: the draw); 3: fetched, with a bare RGBA texture of the
// picture's size uploaded and drawn at each picture instead of the sprite (the floor under 1).
void BM_PlaybackAgainstFfmpeg(benchmark::State& state) {
    const bool drawn = state.range(0) == 1;
    const bool stillDrawn = state.range(0) == 2;
    const bool bare = state.range(0) == 3;
    const std::string clip = PlaybackClip();
    if (clip.empty()) {
        state.SkipWithError("the clip could not be made");
        return;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Screen screen(640, 360);
    if (!screen.context) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    std::unique_ptr<BareRgbaDraw> floor;
    if (bare)
        floor = std::make_unique<BareRgbaDraw>(1920, 1080, 640, 360);
    const int frames = kPlaybackSeconds * 30;
    int shown = 0;
    double oursCpu = 0, theirsCpu = 0, residentAt10s = 0;
    for (auto _ : state) {
        vqFFVideoPlayer player;
        if (!player.Open(clip)) {
            state.SkipWithError("the clip does not open");
            return;
        }
        const double cpuStart = ProcessCpuSeconds(RUSAGE_SELF);
        auto due = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) {
            vqVideoFrame frame;
            if (player.FetchVideoFrame(&frame)) {
                // A file waits at its first picture until it is resumed.
                player.Resume();
                if (drawn || (stillDrawn && !screen.shown)) {
                    screen.Show(frame);
                    if (screen.shown)
                        screen.shown->setScale(640.0f / 1920);
                } else if (stillDrawn) {
                    screen.Redraw();
                } else if (bare) {
                    floor->Show();
                }
                ++shown;
            } else if (drawn || stillDrawn) {
                screen.Redraw();
            } else if (bare) {
                floor->Redraw();
            }
            if (i == 10 * 30)
                residentAt10s = ResidentMegabytes();
            due += std::chrono::microseconds(1000000 / 30);
            std::this_thread::sleep_until(due);
        }
        oursCpu += ProcessCpuSeconds(RUSAGE_SELF) - cpuStart;
        player.Close();
        const double childrenBefore = ProcessCpuSeconds(RUSAGE_CHILDREN);
        if (!vqtest::RunFfmpeg({"-i", clip, "-f", "null", "-"})) {
            state.SkipWithError("the ffmpeg program did not decode the clip");
            return;
        }
        theirsCpu += ProcessCpuSeconds(RUSAGE_CHILDREN) - childrenBefore;
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["cpu_ms_per_frame"] = oursCpu / rounds / frames * 1000;
    state.counters["ffmpeg_cpu_ms_per_frame"] = theirsCpu / rounds / frames * 1000;
    state.counters["x_ffmpeg_cpu"] = theirsCpu > 0 ? oursCpu / theirsCpu : 0;
    state.counters["pictures_not_shown"] = frames - shown / rounds;
    state.counters["resident_MB_at_10s"] = residentAt10s;
    state.counters["resident_MB_at_end"] = ResidentMegabytes();
}

}  // namespace

BENCHMARK(BM_PlaybackAgainstFfmpeg)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_VideoFrames)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK_MAIN();
