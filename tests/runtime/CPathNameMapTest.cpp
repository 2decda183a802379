/*
 * Checks how file names and titles are cut out of paths with either kind of slash, and a bounded
 * map that gives a path another display name. The last test joins the two through the program's
 * shared map, where a title is cut from the mapped name instead of the path.
 */
#include "runtime/CPathNameMap.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PathNames, NamesAndTitlesOfPaths) {
    const struct {
        const char* path;
        const char* name;
        const char* title;
    } cases[] = {
        {"/home/u/photo.jpg", "photo.jpg", "photo"},
        {"C:\\pics\\a.b.png", "a.b.png", "a.b"},
        {"/home/u.v/notes", "notes", "notes"},       // a dot only in a folder name
        {"dir/sub\\x.txt", "sub\\x.txt", "sub\\x"},  // the title looks for "\" only without a "/"
        {"plain.txt", "", "plain"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetFileTitle(c.path), c.title) << c.path;
    }
    EXPECT_EQ(GetFileNameOfPath("/home/u/photo.jpg"), "photo.jpg");
    EXPECT_EQ(GetFileNameOfPath("C:\\pics\\a.png"), "a.png");
    // Unlike the title, the name is cut at the last separator of either kind; without one it is
    // empty.
    EXPECT_EQ(GetFileNameOfPath("dir/sub\\x.txt"), "x.txt");
    EXPECT_EQ(GetFileNameOfPath("plain.txt"), "");
}

TEST(PathNames, TheMapKeepsTheFirstNameAndDropsTheOldest) {
    CPathNameMap map;
    EXPECT_TRUE(map.Add("/tmp/a", "Holiday.jpg"));
    // True although the path is already there; the first name stays.
    EXPECT_TRUE(map.Add("/tmp/a", "Other.jpg"));
    std::string name;
    ASSERT_TRUE(map.Find("/tmp/a", &name));
    EXPECT_EQ(name, "Holiday.jpg");
    EXPECT_FALSE(map.Find("/TMP/A", &name));
    EXPECT_FALSE(map.Find("/tmp/a ", &name));

    for (int i = 0; i < 2000; ++i)
        map.Add("/p/" + std::to_string(i), "n" + std::to_string(i));
    // 2001 different paths were added and 1025 stay, so the numbered ones left are 975 to 1999.
    EXPECT_EQ(map.GetCount(), 1025u);
    EXPECT_FALSE(map.Find("/tmp/a", &name));
    EXPECT_FALSE(map.Find("/p/974", &name));
    ASSERT_TRUE(map.Find("/p/975", &name));
    EXPECT_EQ(name, "n975");
}

TEST(PathNames, TheProgramsMapGivesMappedNamesAndTitles) {
    GetPathNameMap().Add("/home/u/upload/1a2b.jpg", "Class photo.2024.jpg");
    EXPECT_EQ(GetMappedName("/home/u/upload/1a2b.jpg"), "Class photo.2024.jpg");
    // Only the part after the last dot is dropped. A path without an entry gives an empty string,
    // not its own file name.
    EXPECT_EQ(GetMappedFileTitle("/home/u/upload/1a2b.jpg"), "Class photo.2024");
    EXPECT_EQ(GetMappedName("/home/u/upload/other.jpg"), "");
    EXPECT_EQ(GetMappedFileTitle("/home/u/upload/other.jpg"), "");
    EXPECT_EQ(GetMappedName(""), "");
}

}  // namespace
