/*
 * Checks how an HTML page is turned into a list of text and picture pieces, and how such a list is
 * written as a content document. Most cases go through Pieces, which parses the page with a new
 * reader, walks it from the address kPage with optional site rules, and shortens each piece to a
 * string so that a whole result is compared at once. The order is Parse, then Walk, then the
 * pieces or the title. The static helpers for encoding, readable length and JSON are also called
 * directly, without a reader.
 */
#include "ui/widgets/content/CGumboPageReader.h"

#include "base/vqJson.h"
#include "os/CodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Relative picture addresses are resolved against this one: './pic/1.png' lands under /a/,
// '/1.png' at the root of the host, and '//cdn.example/2.jpg' takes over the http scheme.
const std::string kPage = "http://news.example/a/page.html";

// A piece written short: "t:text", "b:text" (bold) or "p:address".
std::string Describe(const CGumboContentInfo& piece) {
    if (piece.kind == CGumboContentInfo::kPicture)
        return "p:" + piece.imageRef;
    return (piece.bold ? "b:" : "t:") + piece.text;
}

// With no rules the walk covers the whole page. The reader is local, so nothing carries over from
// one page to the next; the strings returned are copies that outlive it.
std::vector<std::string> Pieces(const std::string& html, const std::vector<CWebSiteProperty>& rules = {}) {
    CGumboPageReader reader;
    EXPECT_TRUE(reader.Parse(html));
    reader.Walk(kPage, rules);
    std::vector<std::string> out;
    for (const CGumboContentInfo& piece : reader.GetPieces())
        out.push_back(Describe(piece));
    return out;
}

using Texts = std::vector<std::string>;

TEST(GumboPageReader, WalksSnippetsIntoPieces) {
    // The expected lists pin down the merging too: a closed paragraph adds two line breaks to its
    // last text, <br> adds one, and neighbouring texts of the same weight become one piece, as
    // nested <strong> tags give a single "b:xyz".
    struct Case {
        const char* html;
        Texts expected;
    } cases[] = {
        {"<p>a<strong>b</strong>c</p>", {"t:a", "b:b", "t:c\n\n"}},
        {"<p>one<br>two</p>", {"t:one\ntwo\n\n"}},
        {"<style>p{}</style><script>var x=1;</script><p>kept</p>", {"t:kept\n\n"}},
        {"<strong>x<strong>y</strong>z</strong>", {"b:xyz"}},
        {"a<img src='./pic/1.png'>b", {"t:a", "p:http://news.example/a/pic/1.png", "t:b"}},
        {"<img src='/1.png'><img src='//cdn.example/2.jpg'><img src='3.gif'>",
         {"p:http://news.example/1.png", "p:http://cdn.example/2.jpg", "p:http://news.example/a/3.gif"}},
        // Lazy loading: the web address in another attribute wins over the placeholder.
        {"<img src='blank.gif' data-src='https://img.example/real.jpg'>", {"p:https://img.example/real.jpg"}},
        {"<figure data-original='http://img.example/f.jpg'><img src='x.png'></figure>",
         {"p:http://img.example/f.jpg"}},
        {"<figure><img src='in.png'><figcaption>cap</figcaption></figure>",
         {"p:http://news.example/a/in.png", "t:cap"}},
        {"<img src='javascript:alert(1)'><img src='file:///etc/passwd'><img src=''><img>x", {"t:x"}},
        {"<body></body>", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pieces(c.html), c.expected) << c.html;
}

TEST(GumboPageReader, TakesTheTitleFromTheHead) {
    CGumboPageReader reader;
    ASSERT_TRUE(reader.Parse("<html><head><title>News of the day</title></head><body>x</body></html>"));
    reader.Walk(kPage, {});
    EXPECT_EQ(reader.GetTitle(), "News of the day");
    // The same reader is used again on purpose: the empty title must replace the one read from the
    // first page.
    ASSERT_TRUE(reader.Parse("<title></title><body>x</body>"));
    reader.Walk(kPage, {});
    EXPECT_EQ(reader.GetTitle(), "");
    // Empty input is refused and also drops the document of the earlier successful Parse.
    EXPECT_FALSE(reader.Parse(""));
    EXPECT_FALSE(reader.HasDocument());
}

TEST(GumboPageReader, SiteRulesChooseTheArticle) {
    const std::string html =
        "<body><div class='nav'>menu</div><div class='Story' id='main'><p>article</p></div>"
        "<article data-kind='post'>other</article></body>";
    const auto rules = CWebSiteProperty::ParseRules(
        R"({"list": [{"name": "news", "class": "story", "id": "MAIN"}, {"name": "blog", "type": 1, "data-kind": "post"}]})");
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[1].tag, CWebSiteProperty::kArticle);
    // Both rules match something in this page, yet just the first one's element is read. "story"
    // finds 'Story' and "MAIN" finds 'main', so letter case doesn't count in these values.
    EXPECT_EQ(Pieces(html, rules), Texts({"t:article\n\n"}));
    // A rule matches only its own tag, and every attribute must match.
    EXPECT_EQ(Pieces(html, CWebSiteProperty::ParseRules(R"({"list": [{"type": 1, "class": "story"}]})")),
              Texts({"t:menuarticle\n\nother"}));
    EXPECT_EQ(Pieces(html, CWebSiteProperty::ParseRules(R"({"list": [{"class": "story", "id": "other"}]})")),
              Texts({"t:menuarticle\n\nother"}));
    EXPECT_EQ(Pieces(html, CWebSiteProperty::ParseRules(R"({"list": [{"type": 1, "data-kind": "post"}]})")),
              Texts({"t:other"}));
}

TEST(GumboPageReader, MalformedSiteRulesAreIgnored) {
    // These range from no JSON at all, through a wrong root or list type, to entries that name no
    // usable attribute: a rule with just a name, or with a number as its class, would have nothing
    // to match by and is dropped.
    const char* documents[] = {"", "not json", "[1,2]", R"({"list": 5})", R"({"list": [1, "x", {"name": "n"}]})",
                               R"({"list": [{"type": 1, "class": 7}]})"};
    for (const char* text : documents)
        EXPECT_TRUE(CWebSiteProperty::ParseRules(text).empty()) << text;
    EXPECT_TRUE(CWebSiteProperty::ParseRules(nullptr).empty());
}

TEST(GumboPageReader, GuessesGbkByItsHighBytes) {
    const std::string chinese = "今天的新闻：学校运动会";
    const std::string gbk = os::CodePage::utf8ToGbk(chinese);
    // Guards the test itself: if the conversion returned its input unchanged, the checks below
    // would compare a string with itself.
    ASSERT_NE(gbk, chinese);
    EXPECT_TRUE(CGumboPageReader::LooksLikeGbk(gbk));
    EXPECT_FALSE(CGumboPageReader::LooksLikeGbk(chinese));
    // ASCII bytes mean the same in GBK and UTF-8, so answering yes for a text without high bytes
    // does no harm to it.
    EXPECT_TRUE(CGumboPageReader::LooksLikeGbk("plain ascii"));
    EXPECT_EQ(CGumboPageReader::DecodeBody(gbk), chinese);
    EXPECT_EQ(CGumboPageReader::DecodeBody(chinese), chinese);
    // A GBK page without a charset comes out as UTF-8 text; bytes that are no GBK are replaced, not fatal.
    EXPECT_EQ(Pieces("<p>" + gbk + "</p>"), Texts({"t:" + chinese + "\n\n"}));
    // 0xff can't be the second byte of a GBK pair. What replaces the bytes is left open here; the
    // page just has to yield some piece.
    EXPECT_FALSE(Pieces(std::string("<p>\x81\xff\x81</p>")).empty());
}

TEST(GumboPageReader, BuildsTheContentDocument) {
    // Neighbouring texts share one entry of type 10 and a picture ends that entry, so four pieces
    // give three entries. The size in each text header counts UTF-8 bytes, not characters: "a" is
    // 1, "bé" is 1 + 2 = 3, and "c" with its two line breaks is 3.
    std::vector<CGumboContentInfo> pieces(4);
    pieces[0].text = "a";
    pieces[1].text = "bé";
    pieces[1].bold = true;
    pieces[2].kind = CGumboContentInfo::kPicture;
    pieces[2].imageRef = "1234.jpg";
    pieces[2].width = 40;
    pieces[2].height = 30;
    pieces[3].text = "c\n\n";
    vqJson out;
    CGumboPageReader::BuildContent("T", pieces, &out);
    std::string text;
    ASSERT_TRUE(out.toString(&text));
    EXPECT_EQ(text,
              R"({"title":"T","list":[{"type":10,"content":"<type=\"text\",size=1,bold=0>a<type=\"text\",size=3,bold=1>bé"},)"
              R"({"type":23,"image":"1234.jpg","w":40,"h":30},{"type":10,"content":"<type=\"text\",size=3,bold=0>c\n\n"}]})");
    // An empty title leaves its key out, while the list is written even when it has no entries.
    vqJson empty;
    CGumboPageReader::BuildContent("", {}, &empty);
    text.clear();
    ASSERT_TRUE(empty.toString(&text));
    EXPECT_EQ(text, R"({"list":[]})");
}

// Pages built to make the parser work without end are read up to where they turn hostile.
TEST(GumboPageReader, HostilePagesGiveAPartialImport) {
    // Each page is one fragment repeated, then the word "end". Finding that word in the last piece
    // shows that a page was read to its tail; for the others it is enough that the readable length
    // falls short of the page.
    struct Case {
        const char* repeated;
        int times;
        bool readWhole;
    } cases[] = {
        {"<div>", 100000, false},
        {"<table><td>", 50000, false},
        {"<b><div></b>", 50000, false},
        {"<svg><desc><div>", 50000, false},
        // End tags the parser ignores close nothing in the estimate either.
        {"<div><table></div></table>", 50000, false},
        {"<span><div></span>", 50000, false},
        // Flat pages and closed or self-closing elements are read whole.
        {"<div>a</div>", 5000, true},
        {"<p><li><br/><span/>", 2000, true},
        {"<b>bold</b><table><tr><td>cell</table>", 5000, true},
    };
    for (const auto& c : cases) {
        std::string page;
        for (int i = 0; i < c.times; ++i)
            page += c.repeated;
        page += "end";
        const Texts pieces = Pieces(page);
        if (c.readWhole) {
            ASSERT_FALSE(pieces.empty()) << c.repeated;
            EXPECT_NE(pieces.back().find("end"), std::string::npos) << c.repeated;
        } else {
            EXPECT_LT(CGumboPageReader::ReadableLength(page), page.size()) << c.repeated;
        }
    }
    // A hundred nested levels are still within the limit, so the full 200 + 100 * 11 = 1300 bytes
    // count as readable.
    std::string deep(200, 'x');
    for (int i = 0; i < 100; ++i)
        deep = "<div>" + deep + "</div>";
    EXPECT_EQ(CGumboPageReader::ReadableLength(deep), deep.size());
    // Tags inside a script are plain text and open nothing, so all 47 bytes are readable: 8 for
    // the opening tag, 30 for the body and 9 for the closing tag.
    EXPECT_EQ(CGumboPageReader::ReadableLength("<script>if (a<b) { x = '<div><div>'; }</script>"), 47u);
    std::string many;
    // Each address is different, so it is the cap on pictures that shortens the result, not a
    // merging of equal ones.
    for (int i = 0; i < 5000; ++i)
        many += "<img src='p" + std::to_string(i) + ".png'>";
    EXPECT_EQ(Pieces(many).size(), CGumboPageReader::kMostPictures);
    // The explicit length keeps the zero byte between a and b, where a plain C string would end.
    // It counts 12 characters and the literal's own closing zero; the unfinished tag at the end
    // adds no second piece.
    EXPECT_EQ(Pieces(std::string("<p>a\0b</p><p", 13)).size(), 1u);
    EXPECT_EQ(Pieces("<img src='a b.png'>"), Texts({"p:http://news.example/a/a%20b.png"}));
}

}  // namespace
