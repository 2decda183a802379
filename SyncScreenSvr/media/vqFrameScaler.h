#pragma once

struct SwsContext;

// Picture conversions of the media graph. A full-screen conversion is a good part of a picture's delay,
// so it runs in slices on a few threads: convert with sws_scale_frame (sws_scale keeps to one thread).
namespace vqFrameScaler {

// A fast bilinear conversion from one size and pixel format to another; null when FFmpeg cannot make it.
SwsContext* make(int sourceWidth, int sourceHeight, int sourceFormat, int targetWidth, int targetHeight,
                 int targetFormat);

}  // namespace vqFrameScaler
