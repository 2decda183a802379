/*
 * Pins down the helpers beneath the class-space screens with literal input: how names, sizes and
 * long texts are shown, who a role mask lets in, how a listing reply is parsed, and how server
 * names become path components. The tests use no fixture, server or signed-in user, so they share
 * no state and can run in any order. The expected values fix edge behaviour that other code relies
 * on, such as first-dot extensions, a zero mask and a cut that respects whole characters.
 */
#include "base/vqJson.h"
#include "features/classspace/CClassSpaceFileInfo.h"
#include "features/classspace/vqClassSpaceHelpers.h"
#include "features/classspace/vqClassSpacePaths.h"
#include "features/classspace/vqClassSpaceRequests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ClassSpaceHelpers, FileKindsSizesAndNames) {
    // A name without a dot ends in the same fallback as an unknown extension: kind 99 with
    // other.png.
    struct KindCase {
        const char* name;
        int kind;
        const char* icon;
    } kinds[] = {
        {"report.final.doc", 99, "images/doc/other.png"},  // the extension starts at the first "."
        {"REPORT.DOC", 99, "images/doc/other.png"},        // compared exactly
        {"archive.zip", 10, "images/doc/rar.png"},
        {"noextension", 99, "images/doc/other.png"},
        {"song.mp3", 7, "images/mp3.png"},
        {"clip.mkv", 8, "images/video.png"},
        {"photo.jpeg", 6, "images/Image.png"},
        {"table.csv", 3, "images/doc/xls.png"},
    };
    for (const KindCase& c : kinds) {
        EXPECT_EQ(c.kind, GetFileKind(c.name)) << c.name;
        EXPECT_STREQ(c.icon, GetFileIconPath(c.name)) << c.name;
    }
    // KB is used below 1048576 bytes and MB from there on, with no larger unit. 1048575 / 1024 is
    // 1023.999, which rounds to 1024.0KB, and 3 * 2^30 bytes are 3072.0MB.
    struct SizeCase {
        int64_t size;
        const char* text;
    } sizes[] = {{0, "0.0KB"}, {1048575, "1024.0KB"}, {1048576, "1.0MB"}, {int64_t{3} << 30, "3072.0MB"}};
    for (const SizeCase& c : sizes)
        EXPECT_EQ(c.text, FormatFileSize(c.size)) << c.size;
    // Both extensions of x.doc.doc go, leaving x, and a name without a dot comes back unchanged.
    struct StemCase {
        const char* name;
        const char* stem;
    } stems[] = {{"a.txt", "a"}, {"x.doc.doc", "x"}, {"abc", "abc"}, {"notes.pdf", "notes"}};
    for (const StemCase& c : stems)
        EXPECT_EQ(c.stem, GetFileNameWithoutExt(c.name)) << c.name;
    // The nine printable characters that Windows forbids in file names.
    for (const char* bad : {"a\\b", "a/b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b"})
        EXPECT_FALSE(IsValidFileName(bad)) << bad;
    EXPECT_TRUE(IsValidFileName("Lesson 3 (final).doc"));
}

TEST(ClassSpaceHelpers, ShortenTextCountsDoubleByteWidthsAndNeverSplitsACharacter) {
    EXPECT_EQ("short", ShortenText("short", 16));
    // The three dots come on top of the limit: 20 letters at limit 16 keep 16 and end up 19 long.
    EXPECT_EQ("abcdefghijklmnop...", ShortenText("abcdefghijklmnopqrst", 16));
    // Nine CJK characters are 18 bytes wide on a double-byte code page: at 16 the eighth is the last.
    const std::string cjk = "一二三四五六七八九";
    EXPECT_EQ("一二三四五六七八...", ShortenText(cjk, 16));
    // An odd limit cuts before the character that would be split.
    EXPECT_EQ("一二三四五六七...", ShortenText(cjk, 15));
    // The limit is inclusive: nine characters of width 2 make 18, so nothing is cut and no dots
    // are added.
    EXPECT_EQ(cjk, ShortenText(cjk, 18));
}

TEST(ClassSpaceRoleMask, RolesTestTheirBitsAndZeroIsTheDefault) {
    using Mask = CClassSpaceRoleMask;
    // Each group has its own byte in the mask: view the lowest, upload the next, download the
    // third. Within a byte 1 is the teacher, 2 the parent and 4 the pupil. So 0x400 is 4 << 8 and
    // lets pupils upload, while 0x30000 is 3 << 16 and gives downloads to teachers and parents,
    // which refuses the pupil.
    struct Case {
        int mask;
        int role;
        Mask::Group group;
        bool allowed;
    } cases[] = {
        {0, kClassSpacePupil, Mask::kView, true},
        {0, kClassSpaceParent, Mask::kDownload, true},
        {0, kClassSpaceTeacher, Mask::kUpload, true},
        {0, kClassSpacePupil, Mask::kUpload, false},
        {0, kClassSpaceParent, Mask::kUpload, false},
        {0x1, kClassSpaceTeacher, Mask::kView, true},
        {0x1, kClassSpacePupil, Mask::kView, false},
        {0x2, kClassSpaceParent, Mask::kView, true},
        {0x400, kClassSpacePupil, Mask::kUpload, true},
        {0x30000, kClassSpacePupil, Mask::kDownload, false},
        {0x40000, kClassSpacePupil, Mask::kDownload, true},
        {0x1, 7, Mask::kView, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.allowed, Mask::Allows(c.mask, c.role, c.group))
            << std::hex << c.mask << " role " << c.role;
    // Only spaces of kinds 201 and 302 enforce masks.
    EXPECT_FALSE(Mask::Permits(201, 0x1, kClassSpacePupil, Mask::kView));
    EXPECT_FALSE(Mask::Permits(302, 0x1, kClassSpacePupil, Mask::kView));
    // Same mask, role and group as the two refusals above; only the kind of space differs.
    EXPECT_TRUE(Mask::Permits(401, 0x1, kClassSpacePupil, Mask::kView));
}

TEST(ClassSpaceListing, ParsesInOrderWithDefaultsAndTreatsTotalBelowOneAsEmpty) {
    vqJson reply;
    ASSERT_TRUE(reply.parse(R"({"total":3,"data":[{"folder_id":7,"res_name":"Maths","type":1},
        {"res_id":"r1","res_name":"a.doc","type":2,"user_id":5,"oprate_role":65793,"in_time":0}, 12,
        {"type":2}]})"));
    std::vector<CClassSpaceFileInfo> entries = CClassSpaceListing::Parse(&reply, "601/");
    // Four elements give three entries: the bare 12 is no object and is skipped without ending the
    // parse, while the nameless element behind it is kept with defaults.
    ASSERT_EQ(3u, entries.size());
    EXPECT_EQ(7, entries[0].folder_id);
    EXPECT_TRUE(entries[0].IsFolder());
    EXPECT_EQ("r1", entries[1].res_id);
    // 65793 is 0x10101, the teacher's bit in each of the three groups.
    EXPECT_EQ(65793, entries[1].oprate_role);
    EXPECT_EQ(0, entries[1].in_time);
    EXPECT_EQ("", entries[2].res_name);
    for (const CClassSpaceFileInfo& entry : entries)
        EXPECT_EQ("601/", entry.path);
    vqJson empty;
    // The total decides, not the array: with 0 the listed ghost is ignored.
    ASSERT_TRUE(empty.parse(R"({"total":0,"data":[{"res_name":"ghost","type":2}]})"));
    EXPECT_TRUE(CClassSpaceListing::Parse(&empty, "601/").empty());
}

TEST(ClassSpacePaths, ServerNamesBecomeOneSafeComponentEach) {
    // Separators and control bytes become one underscore each, while a name that is just "." or
    // ".." gets one in front. "../../etc" needs no prefix once its slashes are gone. The explicit
    // length 8 keeps the zero byte inside the string, which would otherwise end after "nul".
    struct Case {
        std::string name;
        std::string safe;
    } cases[] = {
        {"notes.doc", "notes.doc"},
        {"../../etc", ".._.._etc"},
        {"..", "_.."},
        {".", "_."},
        {"", "_"},
        {"a/b\\c", "a_b_c"},
        {std::string("nul\0byte", 8), "nul_byte"},
        {"tab\there\x7f", "tab_here_"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.safe, vqClassSpacePaths::SafeComponent(c.name)) << c.name;
    const std::string longName = std::string(10000, 'x') + ".pdf";
    const std::string cut = vqClassSpacePaths::SafeComponent(longName);
    EXPECT_EQ(vqClassSpacePaths::kMaxComponentBytes, cut.size());
    // The bytes are taken out of the stem, so a name of 10004 bytes still ends in its extension.
    EXPECT_EQ(".pdf", cut.substr(cut.size() - 4));
    // A cut never splits a character.
    const std::string wide = vqClassSpacePaths::SafeComponent(std::string(300, 'a') + "一二三");
    // An upper bound and not an exact size, since dropping a whole three-byte character can leave
    // a byte or two unused.
    EXPECT_LE(wide.size(), vqClassSpacePaths::kMaxComponentBytes);
    std::vector<std::string> parts;
    // A ".." further inside is rewritten to "_..", the trailing slash adds no empty part, and the
    // slash in the file name does not make a new level.
    ASSERT_TRUE(vqClassSpacePaths::SplitRelative("601/../Maths/", "x/y.txt", &parts));
    EXPECT_EQ((std::vector<std::string>{"601", "_..", "Maths", "x_y.txt"}), parts);
    // An absolute folder, or one that begins with "..", is refused outright instead of being
    // rewritten.
    EXPECT_FALSE(vqClassSpacePaths::SplitRelative("/etc/", "passwd", &parts));
    EXPECT_FALSE(vqClassSpacePaths::SplitRelative("../601/", "a.txt", &parts));
}

TEST(ClassSpaceRequests, SeveralIdsAreJoinedWithBars) {
    EXPECT_EQ("4", vqClassSpaceRequests::JoinIds(std::vector<int>{4}));
    EXPECT_EQ("4|5|60", vqClassSpaceRequests::JoinIds(std::vector<int>{4, 5, 60}));
    // An empty list gives empty text, without a stray bar.
    EXPECT_EQ("", vqClassSpaceRequests::JoinIds(std::vector<std::string>{}));
    EXPECT_EQ("a|b", vqClassSpaceRequests::JoinIds(std::vector<std::string>{"a", "b"}));
}

}  // namespace
