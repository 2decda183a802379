#pragma once

struct vqReturnRecord;

// What a screen checks of a picture the platform returned before taking it.
struct vqPickedPicture {
    // Return kinds of a picked picture: files first, then pixels.
    enum Kind { kFile = 1, kChosenFile = 2, kPixels = 3, kPixelsAlt = 4, kPngPixels = 15 };

    static bool IsPicture(int kind) { return (kind >= kFile && kind <= kPixelsAlt) || kind == kPngPixels; }
    static bool IsFile(int kind) { return kind == kFile || kind == kChosenFile; }
    // A file of a GIF with more than one frame.
    static bool IsAnimatedGif(const vqReturnRecord& result);
    // The picture's pixel size; false when its file does not load.
    static bool Size(const vqReturnRecord& result, int* width, int* height);
};
