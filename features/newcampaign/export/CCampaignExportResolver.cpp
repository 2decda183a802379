/*
 * Collects what an export page refers to and hands it out piece by piece. Ids leave their sets in
 * batches, videos are answered in order through one index, and downloads are started through a
 * counter while the caller counts the finished ones. Names and addresses are read back when the
 * page is written.
 */
#include "features/newcampaign/export/CCampaignExportResolver.h"

#include <strings.h>

// Assigning a fresh object resets every member, the cached names too. The check is moved out
// first, or it would be lost with them.
void CCampaignExportResolver::clear() {
    auto needed = std::move(m_needed);
    *this = CCampaignExportResolver();
    m_needed = std::move(needed);
}

void CCampaignExportResolver::AddUser(int userId) {
    if (userId != 0)
        m_users.insert(userId);
}

void CCampaignExportResolver::AddZone(int zoneId) {
    if (zoneId != 0)
        m_zones.insert(zoneId);
}

std::string CCampaignExportResolver::NextUserBatch() {
    return NextBatch(&m_users);
}

std::string CCampaignExportResolver::NextZoneBatch() {
    return NextBatch(&m_zones);
}

std::string CCampaignExportResolver::NextBatch(std::set<int>* ids) {
    std::string batch;
    // 250 ids give batches of 100, 100 and 50, the smallest ids first.
    for (size_t n = 0; n < kBatchSize && !ids->empty(); ++n) {
        if (!batch.empty())
            batch += '_';
        batch += std::to_string(*ids->begin());
        ids->erase(ids->begin());
    }
    return batch;
}

void CCampaignExportResolver::AddName(int id, NameKind kind, const std::string& name) {
    m_names[{kind, id}] = name;
}

std::string CCampaignExportResolver::NameOf(int id, NameKind kind) const {
    const auto found = m_names.find({kind, id});
    if (found != m_names.end())
        return found->second;
    return std::string("#") + (kind == kUser ? 'U' : 'G') + std::to_string(id);
}

void CCampaignExportResolver::AddVideo(const std::string& reference) {
    if (!reference.empty())
        m_videos.emplace_back(reference, std::string());
}

const std::string* CCampaignExportResolver::CurrentVideo() const {
    return m_checkedVideos < m_videos.size() ? &m_videos[m_checkedVideos].first : nullptr;
}

void CCampaignExportResolver::SetCurrentVideoAddress(const std::string& address) {
    // The index moves on even for an empty address, so a failed check does not hold up the videos
    // behind it.
    if (m_checkedVideos < m_videos.size())
        m_videos[m_checkedVideos++].second = address;
}

std::string CCampaignExportResolver::VideoAddressOf(const std::string& reference) const {
    for (const auto& [video, address] : m_videos) {
        if (strcasecmp(video.c_str(), reference.c_str()) == 0)
            return address;
    }
    return {};
}

bool CCampaignExportResolver::AddDownload(const std::string& reference) {
    // A reference that is turned down is not remembered, so the check runs again when it comes up
    // again.
    if (reference.empty() || m_downloadSet.count(reference) != 0 || (m_needed && !m_needed(reference)))
        return false;
    m_downloadSet.insert(reference);
    m_downloads.push_back(reference);
    return true;
}

const std::string* CCampaignExportResolver::NextDownload() {
    if (m_started >= total())
        return nullptr;
    // The pointer leads into m_downloads and is good only until the next AddDownload or clear.
    return &m_downloads[static_cast<size_t>(m_started++)];
}
