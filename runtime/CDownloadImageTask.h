#pragma once

#include "runtime/CDownloadTask.h"

#include <string>

// A picture download that asks for the server's reduced copy when the picture is shown in a small box,
// or makes that copy from a full-size file already on disk.
class CDownloadImageTask : public CDownloadTask {
public:
    static CDownloadImageTask* create();

    virtual bool InitImage(const char* url, int maxWidth, int maxHeight, int width, int height);

    bool Prepare() override;
    bool ResetResourceInfo() override;
    void OnTransferProgress(int code, void* info) override;

    // The reduced copy's reference; empty when the picture is fetched whole.
    const std::string& GetReducedText() const { return m_strReducedText; }
    int GetSizeLevel() const { return m_nSizeLevel; }

private:
    enum class ReducedCopy { kMade, kUnreadable, kNotWritten };
    ReducedCopy MakeReducedCopy(const std::string& fullPath, const std::string& reducedPath);

    int m_nMaxWidth = 0, m_nMaxHeight = 0, m_nWidth = 0, m_nHeight = 0;
    int m_nReducedWidth = 0, m_nReducedHeight = 0, m_nSizeLevel = 0;
    std::string m_strReducedText;
};
