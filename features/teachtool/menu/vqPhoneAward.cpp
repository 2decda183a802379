/*
 * Composes an award's text from names drawn at random without replacement, a head count when some
 * are left out, and the reason.
 */
#include "features/teachtool/menu/vqPhoneAward.h"

#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"

#include <cstdlib>

vqPhoneAward vqPhoneAward::Compose(std::vector<int> ids, int count, const char* reason, int (*random)()) {
    vqPhoneAward award;
    // Taken before the draw shrinks the list: with 8 ids, five names appear and the number shown
    // is 8, not the 3 left over.
    const size_t total = ids.size();
    while (award.shownIds.size() < kMaxShown && !ids.empty()) {
        size_t pick = static_cast<size_t>(random()) % ids.size();
        int id = ids[pick];
        ids.erase(ids.begin() + static_cast<long>(pick));
        bool stale = false;
        if (!award.shownIds.empty())
            award.text += ",";
        award.text += GetNameServices().GetDisplayName(id, false, true, &stale);
        award.shownIds.push_back(id);
    }
    if (!ids.empty()) {
        award.text += GetRscString("@relay_notice_more", "");
        award.text += std::to_string(total);
        award.text += GetRscString("@common_ren", "");
    }
    std::string tail;
    // A count of 0 or less takes the negative wording, and abs drops the sign, so -3 reads as 3.
    FormatMsgString(&tail, count >= 1 ? "@mygift_reason" : "@mygift_negreason", reason ? reason : "",
                    std::abs(count));
    award.text += tail;
    return award;
}
