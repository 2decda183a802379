/*
 * Checks the cache that maps spoken texts to voice clips: which records survive loading, how
 * damaged files are refused, how preload lists take over, and when a lookup marks the cache as
 * changed. Time comes from the fixture's now, which tests move by hand, so ages and limits can be
 * hit to the second.
 */
#include "platform/win/speech/vqSpeechVoiceCache.h"

#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int64_t kNow = 1'800'000'000;
constexpr int64_t kDay = 86400;

class VoiceCache : public ::testing::Test {
protected:
    // The clock reads now whenever it is called, so moving now also changes the time for caches
    // already made. The callback captures the fixture, which a cache must not outlive.
    vqSpeechVoiceCache Cache() {
        return vqSpeechVoiceCache([this] { return now; });
    }
    int64_t now = kNow;
};

TEST_F(VoiceCache, RecordsUnusedForMoreThanSixDaysAreDroppedAtLoadUnlessPreload) {
    struct Case {
        const char* text;
        int64_t age;
        bool preload;
        bool kept;
    };
    // The limit itself still counts as fresh: 6 * 86400 = 518400 seconds is kept and 518401 is
    // dropped. Preload records are kept at any age, here 60 days.
    const Case cases[] = {{"fresh", 0, false, true},
                          {"six days", 6 * kDay, false, true},
                          {"six days and a second", 6 * kDay + 1, false, false},
                          {"old preload", 60 * kDay, true, true}};
    vqSpeechVoiceCache written = Cache();
    for (const Case& c : cases) {
        // AddRecord stamps a record with the current time, so setting the clock back gives the
        // record its age.
        now = kNow - c.age;
        written.AddRecord(c.text, std::string(c.text) + ".mp3", 2, c.preload);
    }
    now = kNow;
    vqSpeechVoiceCache read = Cache();
    ASSERT_TRUE(read.Parse(written.Serialize()));
    for (const Case& c : cases) {
        const vqVoiceClip* clip = read.Lookup(c.text);
        EXPECT_EQ(c.kept, clip != nullptr) << c.text;
        if (clip) {
            EXPECT_EQ(std::string(c.text) + ".mp3", clip->file);
            EXPECT_EQ(2, clip->type);
        }
    }
}

TEST_F(VoiceCache, AnUnreadableFileStartsAnEmptyCache) {
    vqSpeechVoiceCache good = Cache();
    good.AddRecord("一", "a.mp3", 1, false);
    good.AddRecord("two", "b.mp3", 1, false);
    const std::string bytes = good.Serialize();
    // Each copy gets one kind of damage, so each check of the parser is tried alone.
    std::string wrongFormat = bytes, reserved = bytes, noNul = bytes, hugeLength = bytes;
    wrongFormat[0] = 2;
    reserved[8] = 1;
    // The header takes 16 bytes and two 4-byte fields follow, the second being the text length.
    // The first text is one character of three UTF-8 bytes, so its NUL is at 16 + 4 + 4 + 3 = 27.
    noNul[16 + 4 + 4 + 3] = 'x';  // the first text's NUL
    // The highest byte of the first text's little-endian length, which starts at offset 20. It
    // claims about two billion bytes, far more than the file holds.
    hugeLength[16 + 4 + 3] = 0x7f;
    // The cut copies are one byte short of a full header and one byte short of the whole file.
    const std::string cases[] = {bytes.substr(0, 15),        wrongFormat, reserved, noNul, hugeLength,
                                 bytes.substr(0, bytes.size() - 1)};
    for (const std::string& file : cases) {
        vqSpeechVoiceCache cache = Cache();
        EXPECT_FALSE(cache.Parse(file));
        EXPECT_TRUE(cache.Records().empty());
        EXPECT_EQ(0, cache.Version());
    }
    vqSpeechVoiceCache cache = Cache();
    ASSERT_TRUE(cache.Parse(bytes));
    EXPECT_EQ(2u, cache.Records().size());
}

TEST_F(VoiceCache, ANewPreloadListReplacesEveryPreloadRecordAndKeepsTheOthers) {
    vqSpeechVoiceCache cache = Cache();
    cache.AddRecord("spoken", "s.mp3", 1, false);
    cache.ReplacePreload(3, {vqVoiceClip{0, "hello", "h1.mp3", 1, 1, 0, 0}, vqVoiceClip{0, "bye", "b1.mp3", 1, 1, 0, 0}});
    // The second list leaves out "bye", brings a new file for "hello" and names a text that so far
    // had an ordinary record.
    cache.ReplacePreload(4, {vqVoiceClip{0, "hello", "h2.mp3", 1, 5, 0, 0}, vqVoiceClip{0, "spoken", "s2.mp3", 1, 1, 0, 0}});
    EXPECT_EQ(4, cache.Version());
    EXPECT_EQ(nullptr, cache.Lookup("bye"));
    ASSERT_NE(nullptr, cache.Lookup("hello"));
    EXPECT_EQ("h2.mp3", cache.Lookup("hello")->file);
    ASSERT_NE(nullptr, cache.Lookup("spoken"));
    EXPECT_EQ("s2.mp3", cache.Lookup("spoken")->file) << "a preload clip replaces a spoken one";
    EXPECT_EQ(1, cache.Lookup("spoken")->preload);

    // Neither an ordinary nor a preload AddRecord changes a preload record; here it took a new
    // list to do that.
    cache.AddRecord("hello", "other.mp3", 9, false);
    cache.AddRecord("hello", "other.mp3", 9, true);
    EXPECT_EQ("h2.mp3", cache.Lookup("hello")->file) << "a preload record stays as it is";
}

TEST_F(VoiceCache, ALookupTouchesARecordUsedMoreThanAnHourAgo) {
    vqSpeechVoiceCache cache = Cache();
    cache.AddRecord("word", "w.mp3", 1, false);
    vqtest::TempHome home;
    const std::string path = (home.root() / "share" / "speechvoice" / "settings.dat").string();
    ASSERT_TRUE(cache.Save(path));
    EXPECT_FALSE(cache.IsDirty());
    // Exactly an hour is not yet enough. At 3601 seconds the lookup stores the new time and the
    // cache needs saving again.
    now += 3600;
    cache.Lookup("word");
    EXPECT_FALSE(cache.IsDirty());
    now += 1;
    EXPECT_EQ(now, cache.Lookup("word")->lastUsed);
    EXPECT_TRUE(cache.IsDirty());
    ASSERT_TRUE(cache.Save(path));

    vqSpeechVoiceCache loaded = Cache();
    ASSERT_TRUE(loaded.Load(path));
    ASSERT_NE(nullptr, loaded.Lookup("word"));
    // The clock has not moved since the save, so this lookup leaves the time alone and shows what
    // the file held.
    EXPECT_EQ(now, loaded.Lookup("word")->lastUsed);
    vqSpeechVoiceCache missing = Cache();
    EXPECT_FALSE(missing.Load((home.root() / "none.dat").string()));
    EXPECT_TRUE(missing.Records().empty());
}

}  // namespace
