/*
 * Passes pictures from feeding threads to the one that draws, through a short queue under one
 * mutex. Open fixes the frame size, Append copies input into a frame of that size, and TakeOldest
 * moves frames out. The generation number ties a copy made without the lock to the opening it was
 * meant for.
 */
#include "platform/win/vqVideoFrameQueue.h"

#include <algorithm>
#include <cstring>

void vqVideoFrameQueue::Open(int width, int height) {
    std::lock_guard<std::mutex> lock(m_lock);
    // 642 becomes 640; a negative size or a width below 4 becomes 0 and leaves the queue closed.
    m_nWidth = std::max(0, width) / 4 * 4;
    m_nHeight = std::max(0, height);
    m_frames.clear();
    m_bOpen = m_nWidth > 0 && m_nHeight > 0;
    ++m_nGeneration;
}

void vqVideoFrameQueue::Close() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bOpen = false;
    m_frames.clear();
    ++m_nGeneration;
}

bool vqVideoFrameQueue::IsOpen() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_bOpen;
}

bool vqVideoFrameQueue::Append(int rowWidth, int rows, int stride, const uint8_t* pixels) {
    // The product is taken in 64 bits, as a large rowWidth times 4 would overflow an int.
    if (!pixels || rowWidth <= 0 || rows <= 0 || stride <= 0 || static_cast<int64_t>(stride) < int64_t{rowWidth} * 4)
        return false;
    int width = 0, height = 0;
    uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_bOpen)
            return false;
        width = m_nWidth;
        height = m_nHeight;
        generation = m_nGeneration;
    }
    // The copy is made outside the lock; it is added only to the window it was made for.
    Frame frame{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0)};
    const size_t rowBytes = static_cast<size_t>(std::min(rowWidth, width)) * 4;
    for (int row = 0; row < std::min(rows, height); ++row)
        std::memcpy(frame.pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(width) * 4,
                    pixels + static_cast<size_t>(row) * static_cast<size_t>(stride), rowBytes);
    std::lock_guard<std::mutex> lock(m_lock);
    // A Close and a new Open may both have run during the copy; m_bOpen would then be true again,
    // and only the generation tells.
    if (!m_bOpen || m_nGeneration != generation)
        return false;
    // Tested before adding: with 3 waiting a fourth joins them, with 4 waiting all go and the new
    // frame stands alone.
    if (m_frames.size() > kMostWaiting)
        m_frames.clear();
    m_frames.push_back(std::move(frame));
    return true;
}

bool vqVideoFrameQueue::TakeOldest(Frame* frame) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_frames.empty())
        return false;
    *frame = std::move(m_frames.front());
    m_frames.pop_front();
    return true;
}

size_t vqVideoFrameQueue::Waiting() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_frames.size();
}

int vqVideoFrameQueue::Width() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nWidth;
}

int vqVideoFrameQueue::Height() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nHeight;
}
