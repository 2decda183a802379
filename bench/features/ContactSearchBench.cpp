// One keystroke of the contact search over 5,000 friends (Chinese and Latin names, a remark on every fifth)
// and 300 zones: the candidates made and matched, beside a case-insensitive substring scan of the same
// 5,300 display texts in the same run. `times_scan` is ours over the scan, aimed at 5; `ms_ours` at 16.
#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "bench/AlternatingRounds.h"
#include "features/contacts/search/CSearchMatchInfo.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

constexpr int kFriends = 5000;
constexpr int kZones = 300;
// Common family names, three bytes each.
const char* const kChineseNames[] = {"\xE5\x88\x98", "\xE5\xBE\xB7", "\xE7\x8E\x8B", "\xE6\x9D\x8E",
                                     "\xE5\xBC\xA0"};
const char* const kLatinNames[] = {"Ada", "Ben", "Chen", "Dana", "Liam", "Mia"};

// Odd i joins two Chinese names: i = 7 takes entries 2 and 1. Even i takes a Latin name and the
// number: i = 4 gives "Liam 4". The caller holds the reference from each new and must give it back
// with release().
std::vector<CFriendUserInfo*> Friends() {
    std::vector<CFriendUserInfo*> friends;
    for (int i = 0; i < kFriends; ++i) {
        auto* info = new CFriendUserInfo();
        info->m_nUserId = 10000 + i;
        info->m_strUserName = i % 2 ? std::string(kChineseNames[i % 5]) + kChineseNames[(i / 5) % 5]
                                    : std::string(kLatinNames[i % 6]) + " " + std::to_string(i);
        if (i % 5 == 0)
            info->m_strRemark = std::string("Desk ") + kChineseNames[i % 5];
        friends.push_back(info);
    }
    return friends;
}

// Zone 7 gets id 607 and the name "Class 7" followed by Chinese entry 2. The references are the
// caller's to release, as with Friends().
std::vector<CGroupInfo*> Zones() {
    std::vector<CGroupInfo*> zones;
    for (int i = 0; i < kZones; ++i) {
        auto* zone = new CGroupInfo();
        zone->m_nZoneId = 600 + i;
        zone->m_strZoneName = "Class " + std::to_string(i) + kChineseNames[i % 5];
        zones.push_back(zone);
    }
    return zones;
}

void BM_KeystrokeAgainstSubstringScan(benchmark::State& state) {
    const std::vector<CFriendUserInfo*> friends = Friends();
    const std::vector<CGroupInfo*> zones = Zones();
    // Built once, before the rounds, so the scan's time holds no string making. Friends' texts
    // come from ForFriend, so both sides look at the same strings.
    std::vector<std::string> texts;
    for (CFriendUserInfo* info : friends)
        texts.push_back(CSearchMatchInfo::ForFriend(*info).text);
    for (CGroupInfo* zone : zones)
        texts.push_back(zone->m_strZoneName);
    // One letter matches widely: "Class" puts an l in all 300 zone names, so the scan finds at
    // least those.
    const std::string typed = "l";
    int matched = 0;
    const bench::RoundMedians medians = bench::runAlternatingRounds(
        state,
        [&] {
            // Made anew inside the round, because making the candidates is part of the keystroke's
            // cost.
            std::vector<CSearchMatchInfo> candidates;
            candidates.reserve(friends.size() + zones.size());
            for (CFriendUserInfo* info : friends)
                candidates.push_back(CSearchMatchInfo::ForFriend(*info));
            for (CGroupInfo* zone : zones)
                candidates.push_back(CSearchMatchInfo::ForZone(*zone));
            vqMatchContacts(&candidates, typed);
            // Set back each round, so the counter reports one round's matches and not their sum.
            matched = 0;
            for (const CSearchMatchInfo& match : candidates)
                matched += match.score > 0;
            benchmark::DoNotOptimize(matched);
        },
        [&] {
            int found = 0;
            for (const std::string& text : texts)
                found += strcasestr(text.c_str(), typed.c_str()) != nullptr;
            // Nothing else reads the count; without this the compiler could drop the scan.
            benchmark::DoNotOptimize(found);
        });
    // Only after the last round, since each round reads these records again through the captured
    // vectors.
    for (CFriendUserInfo* info : friends)
        info->release();
    for (CGroupInfo* zone : zones)
        zone->release();
    state.counters["ms_ours"] = medians.ours * 1e3;
    state.counters["ms_scan"] = medians.theirs * 1e3;
    // The speedup is the scan's time over ours, so it is inverted here: 0.25 reads as 4 times the
    // scan.
    state.counters["times_scan"] = 1 / medians.speedup;
    state.counters["matched"] = matched;
}
BENCHMARK(BM_KeystrokeAgainstSubstringScan)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
