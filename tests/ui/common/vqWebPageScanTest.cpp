/*
 * Checks the scanning of raw page text for a title and for picture addresses, without any network.
 * FindWebPageTitle also reports where the body starts, and the caller passes such a position to
 * FindNextWebImage, which moves it forward on each call until no acceptable picture is left.
 * WebImageAddress then turns a found source into an address that can be requested.
 */
#include "ui/common/vqWebPageScan.h"

#include "os/CodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(WebPageScan, TheTitleFollowsTheRulesForCutsEntitiesAndCharsets) {
    // The page holds GBK bytes while the expected title is UTF-8, so the scan has to convert
    // according to the charset named in the meta tag.
    const std::string gbkTitle = os::CodePage::utf8ToGbk("新闻");
    struct Case {
        std::string page;
        std::string title;
    };
    const Case cases[] = {
        {"<html><title>News_Site</title><body>", "News"},
        {"<html><TITLE>A|B</TITLE><BODY>", "A"},
        {"<title> Tom &amp; Jerry&#039;s \x01\x1F</title><body>", "Tom & Jerry's"},
        {"<title>  </title><h2 class=x>Second</h2><body>", "Second"},
        {"<meta charset=gb2312><title>" + gbkTitle + "</title><body>", "新闻"},
        {"<meta charset=GBK><title>" + gbkTitle + "</title><body>", "新闻"},
        {"<meta charset=utf-8 x=gb2312><title>新闻</title><body>", "新闻"},
        {"<title>No body here</title>", ""},
        {"<title>never closed<body>", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        // A value no case expects, so a call that leaves the position unset is noticed.
        size_t bodyEnd = 99;
        EXPECT_EQ(FindWebPageTitle(c.page, &bodyEnd), c.title) << c.page;
        const size_t body = c.page.find("<body") != std::string::npos ? c.page.find("<body") : c.page.find("<BODY");
        // The position is just past the five characters of "<body", not past the closing bracket,
        // and 0 without a body. In "<title>never closed<body>" the tag is at 19, which gives 24
        // although no title is found.
        EXPECT_EQ(bodyEnd, body == std::string::npos ? 0 : body + 5) << c.page;
    }
}

TEST(WebPageScan, OnlyPlainHttpJpegOrExtensionlessSourcesAreProbed) {
    struct Case {
        std::string tag;
        std::string taken;  // "" when skipped
    };
    // Tag, attribute and scheme match in either case, but the extension does not: .JPG is skipped
    // while P.jpg is taken. A query after the extension is allowed, and an unclosed quote gives
    // nothing.
    const Case cases[] = {
        {R"(<img src="https://a.test/p.jpg">)", ""},
        {R"(<img src="http://a.test/p.png">)", ""},
        {R"(<img src="http://a.test/p.jpg">)", "http://a.test/p.jpg"},
        {R"(<img src="http://a.test/p.JPG">)", ""},
        {R"(<img src='http://a.test/photo.jpeg?w=1'>)", "http://a.test/photo.jpeg?w=1"},
        {R"(<img src=http://a.test/x/getpic alt=1>)", "http://a.test/x/getpic"},
        {R"(<img src=http://a.test/x/getpic/>)", "http://a.test/x/getpic"},
        {R"(<img data-src="www.a.test/p.jpg" src="data:,">)", "www.a.test/p.jpg"},
        {R"(<IMG SRC="HTTP://A.TEST/P.jpg">)", "HTTP://A.TEST/P.jpg"},
        {R"(<img src="javascript:alert(1).jpg">)", ""},
        {R"(<img src="file:///etc/passwd.jpg">)", ""},
        {R"(<img src="http://a.test/with space.jpg">)", ""},
        {"<img src=\"http://a.test/\x01.jpg\">", ""},
        {R"(<img alt="no source">)", ""},
        {R"(<img src="http://a.test/p.jpg)", ""},
    };
    for (const Case& c : cases) {
        size_t position = 0;
        std::string source;
        EXPECT_EQ(FindNextWebImage(c.tag, &position, &source), !c.taken.empty()) << c.tag;
        if (!c.taken.empty()) {
            EXPECT_EQ(source, c.taken) << c.tag;
        }
    }
    EXPECT_EQ(WebImageAddress("www.a.test/p.jpg"), "http://www.a.test/p.jpg");
    EXPECT_EQ(WebImageAddress("http://a.test/p.jpg"), "http://a.test/p.jpg");
}

TEST(WebPageScan, SourcesAreFoundOneAfterAnotherFromTheGivenPlace) {
    const std::string page = R"(<img src="http://a.test/head.jpg"><body><img src="http://a.test/1.png">)"
                             R"(<p><img src="http://a.test/2.jpg"><img src="http://a.test/pictures/3">)";
    // Starting inside the body leaves out head.jpg; 1.png is then passed over within the first
    // call, which returns 2.jpg.
    size_t position = page.find("<body") + 5;
    std::vector<std::string> found;
    std::string source;
    while (FindNextWebImage(page, &position, &source))
        found.push_back(source);
    EXPECT_EQ(found, (std::vector<std::string>{"http://a.test/2.jpg", "http://a.test/pictures/3"}));
    EXPECT_FALSE(FindNextWebImage(page, &position, &source)) << "stays at the end";

    // None of the 10000 pictures is acceptable, so a single call has to pass over them all and
    // still come back.
    std::string many = "<body>";
    for (int i = 0; i < 10000; ++i)
        many += "<img src=\"http://a.test/p.png\">";
    position = 0;
    EXPECT_FALSE(FindNextWebImage(many, &position, &source));
}
