#pragma once

#include "runtime/CThreadObject.h"

#include <string>

class CImageEx;

// Loads a picture file on a worker for display: a picture larger than the threshold on both sides is
// shrunk by the picture-size settings and turned upright. The result comes as event 0 with the picture
// (a CImageEx*) or 1 without; the worker keeps the picture until the listener, having copied it, calls
// Stop on the sender.
class CReduceImageThread : public CThreadObject {
public:
    static constexpr int kThreshold = 1280;

    // The caller's one reference goes to the worker at Start; one that is not started is let go by Stop.
    static CReduceImageThread* createOwned();
    ~CReduceImageThread() override;

    // Runs in auto-release mode: the object goes away once the worker has ended.
    bool Start(const std::string& path);
    void Run() override;

private:
    // Started only with its input: a text literal would pick the bare start over the text overload.
    using CThreadObject::Start;
    CImageEx* LoadPicture();

    std::string m_strPath;
    int m_nThreshold = kThreshold;
    CImageEx* m_pImage = nullptr;
};
