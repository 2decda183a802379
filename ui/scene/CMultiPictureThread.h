#pragma once

#include "runtime/CThreadObject.h"

#include <string>
#include <vector>

// A picture of a multi-picture pick as it is delivered: its copy in the upload folder ("imfile"), the
// picked file's name (UTF-8) and its size.
struct CPictureInfo {
    std::string uploadPath;
    std::string fileName;
    int width = 0;
    int height = 0;
};

// Makes the pictures of a pick ready on a worker, one file at a time: a JPEG is decoded, turned upright by
// its Exif orientation, reduced to the largest picture side and written as a new JPEG into a temporary
// file of its own; other pictures are only decoded to learn their size. Each entry comes back as result
// kPicture (TakePicture turns it into a CPictureInfo on the UI thread), then kFinished once.
//
// The worker touches no engine object and no application service: the temporary names are taken before
// it starts and given back when the object goes, and the copies into the upload folder are made on the UI
// thread. A result that is dropped with a stopped worker leaves nothing behind.
class CMultiPictureThread : public CThreadObject {
public:
    enum : int { kPicture = 1000, kFinished = 1001 };

    // A JPEG by its name: ".jpg" or ".jpeg" after at least one more character, in any case.
    static bool IsJpegName(const std::string& path);

    CMultiPictureThread() = default;
    ~CMultiPictureThread() override;
    // UI thread. The list in the platform's form (zero-ended entries, ended by an empty one); false for a
    // list without entries.
    bool Start(const std::string& list);
    void Run() override;

    // UI thread. Lets go of the holder's worker, which then fires nothing more and ends on its own; the
    // holder's pointer is cleared. Nothing for a null one.
    static void Discard(CMultiPictureThread** worker);
    // UI thread, with the data of a kPicture result: the picture copied into the upload folder and
    // mapped to its picked path. False for a picture that could not be read or copied.
    static bool TakePicture(const void* data, CPictureInfo* out);

private:
    // Started only with its input: a text literal would pick the bare start over the text overload.
    using CThreadObject::Start;
    struct Entry {
        std::string path;
        // Where the upright copy of a JPEG goes; empty for other pictures.
        std::string temporary;
    };
    struct Prepared;
    static Prepared* Prepare(const Entry& entry, int largestSide);

    std::vector<Entry> m_entries;
    int m_nLargestSide = 0;
};
