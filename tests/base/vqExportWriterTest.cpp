/*
 * Checks the parts an HTML and CSV export is built from: escaped texts, encoded paths, filled
 * markup, file names, CSV rows and files written below a chosen folder. The text helpers run
 * through tables of input and expected output. vqExportFile is driven in the order it needs, Open,
 * Write, Close, inside a temporary home that each of those tests makes for itself. The last two
 * tests pin down what its return values report when no file is open and when the system takes no
 * more bytes.
 */
#include "base/vqExportWriter.h"

#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(ExportWriter, TextsAreEscapedAndPathsEncodedPerSegment) {
    struct Case {
        const char* text;
        const char* escaped;
        const char* encoded;
    };
    // EncodePath keeps "/" as the separator, so "</script>" becomes "%3C/script%3E", and it works
    // byte by byte: the three UTF-8 bytes E5 9B BE become "%E5%9B%BE". EscapeHtml leaves those
    // same bytes as they are.
    const Case cases[] = {
        {"<script>alert('x')</script>", "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;",
         "%3Cscript%3Ealert%28%27x%27%29%3C/script%3E"},
        {"a & \"b\"", "a &amp; &quot;b&quot;", "a%20%26%20%22b%22"},
        {"images/School_1A_Ann_p.png", "images/School_1A_Ann_p.png", "images/School_1A_Ann_p.png"},
        {"images/2029-~z9.png", "images/2029-~z9.png", "images/2029-~z9.png"},
        {"images/\xE5\x9B\xBE.png", "images/\xE5\x9B\xBE.png", "images/%E5%9B%BE.png"},
        {"100%\" onload=\"x", "100%&quot; onload=&quot;x", "100%25%22%20onload%3D%22x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vqExportWriter::EscapeHtml(c.text), c.escaped) << c.text;
        EXPECT_EQ(vqExportWriter::EncodePath(c.text), c.encoded) << c.text;
    }
}

TEST(ExportWriter, PiecesAreFilledBySubstitutionNeverByFormat) {
    struct Case {
        const char* piece;
        // The list refers to a backing array that lives as long as the local table; a Case copied
        // out of this function would be left with a dangling list.
        std::initializer_list<std::string_view> args;
        const char* filled;
    };
    // Markers are read from left to right: "%%" gives one percent sign and "%s" takes the next
    // argument. That is why "%%s" ends as "%s" and leaves its argument unused. A marker without an
    // argument becomes empty, and "%d" or "%n" is plain text.
    const Case cases[] = {
        {"<h1>%s</h1>", {"Spring"}, "<h1>Spring</h1>"},
        {"<a href=\"%s\"><img src=\"%s\"></a>", {"a.png", "b.png"}, "<a href=\"a.png\"><img src=\"b.png\"></a>"},
        {"width:100%%;%s", {"x"}, "width:100%;x"},
        {"%d %n %x %", {"unused"}, "%d %n %x %"},
        {"%s and %s", {"one"}, "one and "},
        {"%s", {"one", "two"}, "one"},
        {"no markers", {}, "no markers"},
        // An argument holding "%s" is inserted as text, never filled again.
        {"%s|%s", {"%s%n", "b"}, "%s%n|b"},
        {"%%s", {"x"}, "%s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqExportWriter::Fill(c.piece, c.args), c.filled) << c.piece;
}

TEST(ExportWriter, FileNamesAreMadeSafeByOneRule) {
    struct Case {
        std::string name;
        const char* fallback;
        std::string safe;
    };
    const std::string cjk = "\xE6\x98\xA5";  // three bytes
    // The explicit length 6 keeps the zero byte inside the name, and the split literal stops "c"
    // from being read as a hex digit of \x7F. Shortening spares the extension: 250 letters plus
    // ".html" are 255 bytes. With "x" and ".csv", 83 three-byte characters give 254 bytes, and one
    // more would give 257.
    const Case cases[] = {
        {"Spring: a/b*c?", "main", "Spring  a b c"},
        {"..\\..\\etc", "main", "etc"},
        {"../../x", "main", "x"},
        {"C:\\x", "main", "C  x"},
        {"  ..  ", "main", "main"},
        {"", "main.html", "main.html"},
        {"..", "detail.csv", "detail.csv"},
        {std::string("a\0b\x1F\x7F" "c", 6), "main", "a b  c"},
        {"<script>\"q\"|", "main", "script  q"},
        {"Report.html.", "main", "Report.html"},
        {std::string(300, 'a') + ".html", "main", std::string(250, 'a') + ".html"},
        // Cut at a character boundary: 85 characters are 255 bytes, the 86th does not fit.
        {[&] { std::string s; for (int i = 0; i < 90; ++i) s += cjk; return s; }(), "main",
         [&] { std::string s; for (int i = 0; i < 85; ++i) s += cjk; return s; }()},
        {"x" + [&] { std::string s; for (int i = 0; i < 90; ++i) s += cjk; return s; }() + ".csv", "main",
         "x" + [&] { std::string s; for (int i = 0; i < 83; ++i) s += cjk; return s; }() + ".csv"},
        // Bytes that start no character (found by the fuzz target): cut at the limit, never emptied.
        {std::string(259, '\xB2'), "main", std::string(255, '\xB2')},
    };
    for (const Case& c : cases) {
        const std::string safe = vqExportWriter::SafeFileName(c.name, c.fallback);
        EXPECT_EQ(safe, c.safe) << c.name;
        EXPECT_LE(safe.size(), vqExportWriter::kMaxFileNameBytes);
    }
}

TEST(ExportWriter, CsvRowsQuoteTextsAndKeepIntegers) {
    vqExportCsvRow row;
    EXPECT_EQ(row.Text("").Text("=HYPERLINK(\"x\")").Integer(-5).Text("+8613800000000").Text("a,b\r\nc").Line(),
              ",\"'=HYPERLINK(\"\"x\"\")\",-5,+8613800000000,\"a,b\r\nc\"\r\n");
    // The same row object is used again, so Line must have emptied it. The text "-1" gets an
    // apostrophe while Integer(-5) above stays a bare number.
    EXPECT_EQ(row.Text("-1").Text("@me").Line(), "'-1,'@me\r\n");
}

TEST(ExportWriter, FilesStayInsideTheChosenFolder) {
    vqtest::TempHome home;
    const fs::path folder = home.root() / "out";
    fs::create_directories(folder);
    fs::create_directories(home.root() / "elsewhere");
    fs::create_symlink(home.root() / "elsewhere", folder / "images");
    // The target victim.html does not exist, so opening this link for writing and following it
    // would create a file outside the folder.
    fs::create_symlink(home.root() / "elsewhere" / "victim.html", folder / "link.html");

    const char* refused[] = {"../x.html", "/etc/x", "a//b", "images/copy.png", "link.html", "", "a:b", ".."};
    for (const char* relative : refused) {
        vqExportFile file;
        EXPECT_FALSE(file.Open(folder.string(), relative)) << relative;
    }
    EXPECT_FALSE(fs::exists(home.root() / "elsewhere" / "copy.png"));
    EXPECT_FALSE(fs::exists(home.root() / "elsewhere" / "victim.html"));

    vqExportFile file;
    // The folder "pages" does not exist yet; Open makes it below the chosen folder.
    ASSERT_TRUE(file.Open(folder.string(), "pages/main.html"));
    EXPECT_TRUE(file.Write("<html>"));
    EXPECT_TRUE(file.Write("</html>"));
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(home.readFile("out/pages/main.html"), "<html></html>");
    struct stat info {};
    ASSERT_EQ(::stat((folder / "pages" / "main.html").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0111, 0u);
}

TEST(ExportWriter, CopiesKeepAnExistingFileAndLeaveNoCutCopy) {
    vqtest::TempHome home;
    const fs::path folder = home.root() / "out";
    fs::create_directories(folder);
    const std::string source = home.writeFile("cache/pic", "PNGDATA").string();
    ::chmod(source.c_str(), 0755);

    EXPECT_TRUE(vqExportFile::CopyInto(folder.string(), "images/a.png", source));
    EXPECT_EQ(home.readFile("out/images/a.png"), "PNGDATA");
    struct stat info {};
    ASSERT_EQ(::stat((folder / "images" / "a.png").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0111, 0u);

    home.writeFile("cache/pic", "CHANGED");
    // The copy reports success although the target keeps its first content: an existing file
    // counts as done.
    EXPECT_TRUE(vqExportFile::CopyInto(folder.string(), "images/a.png", source));
    EXPECT_EQ(home.readFile("out/images/a.png"), "PNGDATA");

    EXPECT_FALSE(vqExportFile::CopyInto(folder.string(), "images/b.png", (home.root() / "missing").string()));
    EXPECT_FALSE(fs::exists(folder / "images" / "b.png"));
    EXPECT_FALSE(vqExportFile::CopyInto(folder.string(), "images/../../c.png", source));
}

TEST(ExportWriter, AWriteWithoutAnOpenFileIsReported) {
    vqtest::TempHome home;
    const fs::path folder = home.root() / "out";
    fs::create_directories(folder);
    vqExportFile file;
    EXPECT_FALSE(file.Write("x"));
    ASSERT_TRUE(file.Open(folder.string(), "a.csv"));
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.Write("x"));
    // The chosen folder itself must exist; Open does not create it. The failed Open also leaves
    // nothing to write to.
    EXPECT_FALSE(file.Open((folder / "missing").string(), "a.csv"));
    EXPECT_FALSE(file.Write("x"));
}

// A disk that fills up: the size limit makes the writes fail as a full disk does.
TEST(ExportWriter, AWriteThatFailsIsReportedAtTheLatestWhenTheFileCloses) {
    vqtest::TempHome home;
    const fs::path folder = home.root() / "out";
    fs::create_directories(folder);
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Once it is ignored, a write past the limit returns an
    // error that can be checked.
    void (*savedSignal)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Lowering the soft limit alone lets the process raise it again afterwards.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    // One block fits in 1000 bytes, two make 1400. Buffering may hold both back, so the failure
    // may show up only in Close.
    const std::string block(700, 'x');
    vqExportFile small_file;
    ASSERT_TRUE(small_file.Open(folder.string(), "small.csv"));
    const bool written = small_file.Write(block) && small_file.Write(block) && small_file.Close();
    vqExportFile large;
    ASSERT_TRUE(large.Open(folder.string(), "large.html"));
    const bool largeWritten = large.Write(std::string(200000, 'y'));
    const bool largeClosed = large.Close();

    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedSignal);
    // The results are looked at after the limit is lifted, so that a report of these failures is
    // not itself held to 1000 bytes.
    EXPECT_FALSE(written);
    EXPECT_FALSE(largeWritten) << "a block past the limit fails as it goes out";
    EXPECT_FALSE(largeClosed);
}

}  // namespace
