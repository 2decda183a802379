/*
 * Stores view dates as members of a JSON object in the user settings, one object per section.
 * Lookups ask for the object without creating it, while marking creates it, prunes it, writes the
 * date and saves the settings.
 */
#include "features/blogs/records/vqBlogViewHistory.h"

#include "app/public/vqAppSettings.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <string>

namespace {

vqJson* History(const char* section, bool create) {
    vqJson* settings = vqApp::GetUserSettings();
    return settings ? settings->getObjectPath(section, "his", create) : nullptr;
}

int MemberCount(vqJson* object) {
    int count = 0;
    while (object->getNodeAt(count))
        ++count;
    return count;
}

}  // namespace

bool vqBlogViewHistory::IsViewed(int talentId, const char* section) {
    vqJson* history = History(section, false);
    return history && history->getInt(std::to_string(talentId).c_str(), 0) != 0;
}

bool vqBlogViewHistory::MarkViewed(int talentId, int64_t now, const char* section) {
    vqJson* history = History(section, true);
    if (!history)
        return false;
    // Pruning comes before the write, so the 400th member is still added without a prune and the
    // next mark triggers one.
    Prune(history, now);
    history->setInt(std::to_string(talentId).c_str(), vq_date_number(&now));
    return vqApp::SaveUserSettings();
}

void vqBlogViewHistory::Prune(vqJson* history, int64_t now) {
    if (!history || MemberCount(history) < kPruneAt)
        return;
    // The index moves on only when a member stays, because a removal brings the next member into
    // the same slot.
    for (int i = 0; vqJsonNode* member = history->getNodeAt(i);) {
        const bool isDate = member->kind == vqJsonNode::kInt || member->kind == vqJsonNode::kInt64;
        const int64_t date = isDate ? vqJson::Int64Of(member, 0) : 0;
        // The range test comes first, so the cast to int only sees values that fit.
        const bool old = !isDate || date <= 0 || date > 99991231 ||
                         vq_date_number_to_time(static_cast<int>(date)) < now - kKeepSeconds;
        if (old)
            history->removeAt(i, true);
        else
            ++i;
    }
}
