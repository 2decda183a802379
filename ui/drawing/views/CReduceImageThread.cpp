/*
 * Loads one picture on a worker thread, reduces it when it is large, and posts it to the listener.
 * Start stores the path before the thread begins; Run then loads, posts and waits for the stop
 * request, holding the picture's reference all that time.
 */
#include "ui/drawing/views/CReduceImageThread.h"

#include "ui/drawing/views/CImageEx.h"

#include <cstdlib>
#include <memory>

namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

constexpr int kPollMs = 100;

}  // namespace

CReduceImageThread* CReduceImageThread::createOwned() {
    return new CReduceImageThread();
}

CReduceImageThread::~CReduceImageThread() {
    // The worker must have ended first, because Run also releases and clears m_pImage.
    JoinThread();
    if (m_pImage)
        m_pImage->release();
}

bool CReduceImageThread::Start(const std::string& path) {
    m_strPath = path;
    m_nThreshold = kThreshold;
    return CThreadObject::Start(true);
}

void CReduceImageThread::Run() {
    m_pImage = LoadPicture();
    PostResult(m_pImage ? 0 : 1, m_pImage, this, 0);
    while (!IsStopRequested())
        WaitForWork(kPollMs);
    if (m_pImage)
        m_pImage->release();
    m_pImage = nullptr;
}

// A new picture with one reference for the worker, or null.
CImageEx* CReduceImageThread::LoadPicture() {
    auto* loaded = new CImageEx();
    if (!loaded->InitWithFile(m_strPath.c_str())) {
        loaded->release();
        return nullptr;
    }
    // One side within the limit is enough: 4000 x 1000 is returned as decoded, without a turn,
    // while 4000 x 3000 goes on to be reduced.
    if (loaded->getWidth() <= m_nThreshold || loaded->getHeight() <= m_nThreshold)
        return loaded;
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, FreeDeleter> pixels(
        loaded->ReadOrientedPixels(loaded->GetOrientation(), &width, &height));
    // The pixels are a separate buffer, so the decoded picture can go before the reduced one is
    // built, even when the read gave null.
    loaded->release();
    auto* reduced = new CImageEx();
    if (!pixels || !reduced->initWithImageData(pixels.get(), width * height * 4, cocos2d::CCImage::kFmtRawData,
                                               width, height)) {
        reduced->release();
        return nullptr;
    }
    return reduced;
}
