/*
 * Tests video transcoding at two levels: vqTransferProgress, which turns lines of transcoder
 * output into posts, and StartVideoTransfer, which runs a program and posts as it goes. A shell
 * script takes the transcoder's place; it notes its arguments, prints one duration and one time,
 * and ends as the test asks. A post is a status with a value: 1 is progress, 0 finished and 2
 * failed, and the last two end a request.
 */
#include "features/media/vqVideoTransfer.h"

#include "features/media/vqTranscodeRunner.h"

#include "testing/RecordingReturnBufs.h"
#include "testing/ScopedAppServices.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Posts = std::vector<std::pair<int, int>>;

// One progress object sees all the lines in order, because a duration found in one line is needed
// to work out the percent of later ones.
Posts Fed(const std::vector<std::string>& lines) {
    Posts posts;
    vqTransferProgress progress;
    for (const std::string& line : lines)
        progress.Feed(line, [&](int status, int value) { posts.emplace_back(status, value); });
    return posts;
}

TEST(TransferProgress, PostsTheDurationThenTheRisingPercentBelowAHundred) {
    // In the first case 45.25 of 90.5 seconds is 50 percent. A time past the end, 20 of 10
    // seconds, stops at 99, since the end is reported by a status of its own. A time counts only
    // with a space before it, and of two times on one line the later one is posted.
    const std::pair<std::vector<std::string>, Posts> cases[] = {
        {{"  Duration: 00:01:30.50, start: 0.0", "frame= 1 time=00:00:45.25 bitrate=1"}, {{1, 0}, {1, 50}}},
        {{"Duration: 00:00:10.00, x", "time=00:00:05.00 no space before", " time=00:00:20.00 "},
         {{1, 0}, {1, 99}}},
        // Progress only rises.
        {{"Duration: 00:00:10.00,", " time=00:00:06.00 ", " time=00:00:03.00 "}, {{1, 0}, {1, 60}, {1, 60}}},
        // A zero length keeps the search for another going; times before any length count for nothing.
        {{" time=00:00:05.00 ", "Duration: 00:00:00.00,", "Duration: 00:00:20.00,", " time=00:00:05.00 "},
         {{1, 0}, {1, 25}}},
        {{"no duration here", "size= 1kB time=00:00:01.00 "}, {}},
        // The duration and a time on one line, and two times on one line.
        {{"Duration: 00:00:10.00, time=00:00:01.00 ", " time=00:00:02.00  time=00:00:04.00 "},
         {{1, 0}, {1, 10}, {1, 40}}},
    };
    for (const auto& [lines, posts] : cases)
        EXPECT_EQ(Fed(lines), posts) << lines.front();
}

class VideoTransfer : public ::testing::Test {
protected:
    void TearDown() override {
        // Running transfers post into the fixture's recorder, so they are joined before it is
        // destroyed.
        vqVideoTransfer::JoinAll();
        SetTranscoderProgram("");
    }
    // Writing one argument per line keeps an argument with a space recognisable as one. The
    // progress line ends in a carriage return and no newline, so the reader must split there too.
    void StandIn(const std::string& ending) {
        const std::string script = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + home.root().string() +
                                   "/args'\n" + "echo '  Duration: 00:01:30.50, start: 0.000000' >&2\n" +
                                   "printf 'frame=1 time=00:00:45.25 bitrate=1\\r' >&2\n" + ending + "\n";
        // The file must be made executable before a transfer can run it.
        const std::string path = home.writeFile("transcoder.sh", script).string();
        ::chmod(path.c_str(), 0755);
        SetTranscoderProgram(path);
    }
    // The statuses and values posted for the request until its last one.
    Posts Posted(int requestId) {
        EXPECT_TRUE(posted.waitFor([&](const std::vector<vqtest::PostedReturnBuf>& all) {
            for (const auto& p : all)
                if (p.id == requestId && p.code != 1)
                    return true;
            return false;
        }));
        Posts posts;
        // Posts of other types or requests are left out, so earlier runs do not mix in.
        for (const auto& p : posted.posted())
            if (p.id == requestId && p.type == vqVideoTransfer::kReturnType)
                posts.emplace_back(p.code, p.value);
        return posts;
    }

    vqtest::TempHome home;
    vqtest::RecordingReturnBufs<> posted;
    // Holds the address of posted and therefore comes after it, which also makes it go first.
    vqtest::ScopedAppServices services{&posted};
};

TEST_F(VideoTransfer, PostsProgressAndEndsFinishedOnlyWhenTheTranscoderDid) {
    // A non-zero exit and a death by signal both end in status 2, even though progress was posted
    // before.
    const struct {
        const char* ending;
        int requestId;
        Posts posts;
    } cases[] = {
        {"exit 0", 11, {{1, 0}, {1, 50}, {0, 0}}},
        {"exit 3", 12, {{1, 0}, {1, 50}, {2, 0}}},
        {"kill -9 $$", 13, {{1, 0}, {1, 50}, {2, 0}}},
    };
    for (const auto& c : cases) {
        StandIn(c.ending);
        ASSERT_TRUE(StartVideoTransfer("in.mp4", "ffmpeg -i \"in put.mp4\" -y out.mp4", c.requestId))
            << c.ending;
        EXPECT_EQ(Posted(c.requestId), c.posts) << c.ending;
    }
    // The program's name is dropped and the quoted file name arrives as one argument without its
    // quotes. Each run overwrites the file, so this is the last one.
    EXPECT_EQ(home.readFile("args"), "-i\nin put.mp4\n-y\nout.mp4\n");
    // A line that does not begin with the program's name is passed whole.
    ASSERT_TRUE(StartVideoTransfer("in.mp4", "-i /tmp/ffmpeg/in.mp4 out.mp4", 14));
    // Waits for the end of the run, because the script writes its arguments while the transfer is
    // under way.
    Posted(14);
    EXPECT_EQ(home.readFile("args"), "-i\n/tmp/ffmpeg/in.mp4\nout.mp4\n");
}

TEST_F(VideoTransfer, DoesNotStartWithoutATranscoder) {
    SetTranscoderProgram((home.root() / "missing-ffmpeg").string());
    // The start is refused through the return value alone, so a caller that ignores it would wait
    // for a post that never comes.
    EXPECT_FALSE(StartVideoTransfer("in.mp4", "ffmpeg -i in.mp4 out.mp4", 21));
    EXPECT_TRUE(posted.posted().empty());
}

}  // namespace
