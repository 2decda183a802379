#include "app/launch/vqClassShowUserCache.h"

#include "app/launch/vqClassShowCards.h"
#include "base/vqFileSystem.h"

#include <cstdlib>
#include <string>

namespace {

constexpr vqClassShowUserItem::Text kCardTexts[] = {vqClassShowUserItem::kCard, vqClassShowUserItem::kCard2,
                                                     vqClassShowUserItem::kCard3};

std::pair<int, std::string> cardKey(const std::string& card) {
    return {vqClassShowCards::KeyOf(card), card};
}

}  // namespace

bool vqClassShowUserCache::AddItem(const vqClassShowUserItem& item) {
    const int signId = item.ints[vqClassShowUserItem::kSignId];
    const int userId = item.ints[vqClassShowUserItem::kUserId];
    if (m_bySign.count(signId))
        return true;
    bool added = true;
    for (auto at = m_bySign.begin(); at != m_bySign.end(); ++at) {
        if (at->second->ints[vqClassShowUserItem::kUserId] == userId) {
            Item old = at->second;
            m_bySign.erase(at);
            Forget(old);
            added = false;
            break;
        }
    }
    auto held = std::make_shared<vqClassShowUserItem>(item);
    for (vqClassShowUserItem::Text card : kCardTexts)
        m_byCard.erase(cardKey(item.texts[card]));
    m_bySign[signId] = held;
    if (item.ints[vqClassShowUserItem::kDeleted] > 0)
        return added;
    m_byUser[userId] = held;
    for (vqClassShowUserItem::Text card : kCardTexts) {
        if (!item.texts[card].empty())
            m_byCard[cardKey(item.texts[card])] = held;
    }
    return added;
}

void vqClassShowUserCache::Forget(const Item& item) {
    auto user = m_byUser.find(item->ints[vqClassShowUserItem::kUserId]);
    if (user != m_byUser.end() && user->second == item)
        m_byUser.erase(user);
    for (auto at = m_byCard.begin(); at != m_byCard.end();)
        at = at->second == item ? m_byCard.erase(at) : std::next(at);
}

const vqClassShowUserItem* vqClassShowUserCache::FindByUserId(int userId) const {
    auto at = m_byUser.find(userId);
    return at == m_byUser.end() ? nullptr : at->second.get();
}

const vqClassShowUserItem* vqClassShowUserCache::FindByCard(const std::string& card) const {
    auto at = m_byCard.find(cardKey(card));
    return at == m_byCard.end() ? nullptr : at->second.get();
}

void vqClassShowUserCache::Clear() {
    m_bySign.clear();
    m_byUser.clear();
    m_byCard.clear();
}

bool vqClassShowUserCache::Load(const std::string& path) {
    int64_t size = 0;
    char* data = vq_read_file(path.c_str(), &size, 0, 1, 0, 0);
    vqClassShowUserFile file;
    const bool usable = data && file.Parse(std::string(data, static_cast<size_t>(size)));
    std::free(data);
    bool rewrite = !usable;
    Clear();
    if (usable && m_nSchoolId > 0 && file.schoolId != m_nSchoolId) {
        rewrite = true;
    } else if (usable) {
        m_nSchoolId = file.schoolId;
        m_nFaceMark = file.faceMark;
        for (const vqClassShowUserItem& user : file.users)
            rewrite = !AddItem(user) || rewrite;
        rewrite = rewrite || !file.complete;
    }
    return !rewrite || Save(path);
}

bool vqClassShowUserCache::Save(const std::string& path) const {
    vqClassShowUserFile file;
    file.schoolId = m_nSchoolId;
    file.faceMark = m_nFaceMark;
    for (const auto& [signId, user] : m_bySign) {
        if (user->ints[vqClassShowUserItem::kDeleted] <= 0)
            file.users.push_back(*user);
    }
    vq_make_parent_dirs(path.c_str());
    const std::string bytes = file.Serialize();
    return vq_write_private_file(path.c_str(), bytes.data(), static_cast<int64_t>(bytes.size()));
}
