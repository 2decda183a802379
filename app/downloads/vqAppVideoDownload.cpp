/*
 * Wraps one retained CDownloadVideo: the constructor registers OnEvent as its handler, and OnEvent
 * passes later events to the caller's function.
 */
#include "app/downloads/vqAppVideoDownload.h"

#include "app/downloads/CDownloadVideo.h"

#include <cstdint>

vqAppVideoDownload::vqAppVideoDownload(Events events)
    : m_pDownload(CDownloadVideo::create()), m_events(std::move(events)) {
    m_pDownload->retain();
    m_pDownload->SetHandler(this, event_selector(vqAppVideoDownload::OnEvent), nullptr);
}

vqAppVideoDownload::~vqAppVideoDownload() {
    // Another reference may keep the download alive after release, so the handler goes first;
    // otherwise an event could reach a destroyed object.
    m_pDownload->ClearHandler();
    m_pDownload->release();
}

void vqAppVideoDownload::Start(const std::string& folder, const std::string& name, const std::string& url,
                               float startPosition) {
    m_pDownload->Start(folder.c_str(), name.c_str(), url.c_str(), startPosition, false);
}

std::string vqAppVideoDownload::GetOutputPath() const {
    return m_pDownload->GetOutputPath();
}

bool vqAppVideoDownload::OnEvent(int id, void* value, void*, void*) {
    // kStarted is swallowed. The value is an integer carried in the pointer, so 42 arrives as 42.
    if (id != CDownloadVideo::kStarted && m_events)
        m_events(id, static_cast<int>(reinterpret_cast<intptr_t>(value)));
    return true;
}
