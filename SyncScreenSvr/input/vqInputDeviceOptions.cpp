#include "SyncScreenSvr/input/vqInputDeviceOptions.h"

extern "C" {
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libavutil/version.h>
}

#include <cstddef>

namespace {

constexpr int kDecoding = AV_OPT_FLAG_DECODING_PARAM;

AVOption intOption(const char* name, const char* help, int offset, int def, int min, int max) {
    AVOption option{};
    option.name = name;
    option.help = help;
    option.offset = offset;
    option.type = AV_OPT_TYPE_INT;
    option.default_val.i64 = def;
    option.min = min;
    option.max = max;
    option.flags = kDecoding;
    return option;
}

const AVOption kScreenOptions[] = {
    intOption("frame_rate", nullptr, offsetof(vqScreenCaptureOptions, frame_rate), 12, 10, 50),
    intOption("draw_cursor", "draw cursor pointer", offsetof(vqScreenCaptureOptions, draw_cursor), 1, 0, 1),
    intOption("view_width", "set video view width", offsetof(vqScreenCaptureOptions, view_width), 0, 0, INT_MAX),
    intOption("view_height", "set video view height", offsetof(vqScreenCaptureOptions, view_height), 0, 0, INT_MAX),
    intOption("offset_x", "capture area x offset", offsetof(vqScreenCaptureOptions, offset_x),
              vqScreenCaptureOptions::kNotGiven, INT_MIN, INT_MAX),
    intOption("offset_y", "capture area y offset", offsetof(vqScreenCaptureOptions, offset_y),
              vqScreenCaptureOptions::kNotGiven, INT_MIN, INT_MAX),
    AVOption{},
};

const AVOption kLoopBackOptions[] = {
    intOption("frame_rate", nullptr, offsetof(vqLoopBackOptions, frame_rate), 24, 10, 50),
    AVOption{},
};

AVClass makeClass(const AVOption* options) {
    AVClass avClass{};
    avClass.class_name = "vqinput_avclass";
    avClass.item_name = av_default_item_name;
    avClass.option = options;
    avClass.version = LIBAVUTIL_VERSION_INT;
    avClass.category = AV_CLASS_CATEGORY_DEVICE_INPUT;
    return avClass;
}

const AVClass kScreenClass = makeClass(kScreenOptions);
const AVClass kLoopBackClass = makeClass(kLoopBackOptions);

}  // namespace

const AVClass* vqInputDeviceOptions::screenCaptureClass() { return &kScreenClass; }
const AVClass* vqInputDeviceOptions::loopBackClass() { return &kLoopBackClass; }
