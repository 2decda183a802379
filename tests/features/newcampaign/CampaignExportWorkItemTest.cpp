/*
 * Follows a campaign work from its JSON element to its block of HTML. Parsing fills the work item
 * and registers the users, zones, files and videos it refers to in a resolver. Names and video
 * addresses go into that same resolver before WriteHtml joins item, resolver and template pieces
 * into the block and a list of files to copy. The resolver's batches and the cutting of the
 * template are also tested on their own. A small template with labelled pieces lets whole blocks
 * be compared exactly.
 */
#include "features/newcampaign/export/CCampaignExportResolver.h"
#include "features/newcampaign/export/vqCampaignExportTemplate.h"
#include "features/newcampaign/export/vqCampaignWorkItem.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "testing/ScopedSourceResources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Mode = vqCampaignWorkItem::Mode;
using Piece = vqCampaignExportTemplate::Piece;

// Every piece names itself and its placeholders, so a block shows which piece wrote what.
constexpr const char* kSmallTemplate =
    "<title>%s</title><body>unused<!--head-->[H %s|%s|%s]<!--MainText-->[T %s]<!--MainImage-->[I %s %s]"
    "<!--MainAudio-->[A %s %s %s]<!--MainVideo-->[V %s%s]<!--MainVideoDownload-->[D %s]<!--MainDocList-->[L"
    "<!--StartMainDocListItem-->(%s %s)<!--EndMainDocListItem-->L]<!--Attachment-->[P<!--AttachmentImage-->"
    "(%s %s)<!--EndAttachment-->P]<!--MainNote-->[N %s]<!--EndNote-->[E]<!--EndWorkItem-->tail";

// Builds an element whose ua_content is itself JSON held in a string. The JSON writer does the
// inner escaping, so callers pass plain content. A non-empty extra must start with its own comma,
// as in ,"submit_time":0.
std::string Element(const std::string& content, const std::string& extra = "") {
    vqJson holder;
    holder.setString("ua_content", content.c_str());
    std::string quoted;  // {"ua_content":"..."}
    EXPECT_TRUE(holder.toString(&quoted));
    // Dropping the first character removes the opening brace of the written object; its closing
    // brace then ends the whole element.
    return "{\"ua_id\":7,\"active_id\":3,\"user_id\":11,\"school_id\":21,\"class_id\":22" + extra + "," +
           quoted.substr(1);
}

// Item and resolver stay together because writing the item needs the resolver that its parse has
// filled.
struct Parsed {
    bool valid = false;
    vqCampaignWorkItem item;
    CCampaignExportResolver resolver;
};

// Fails the test if the element itself is not JSON. Whether the work was accepted is left in
// valid, since some cases expect a refusal.
Parsed Parse(const std::string& element, Mode mode = Mode::Html) {
    Parsed parsed;
    vqJson json;
    EXPECT_TRUE(json.parse(element.c_str())) << element;
    parsed.valid = parsed.item.ParseJson(json, &parsed.resolver, mode);
    return parsed;
}

// Empties the download queue: each call takes the next reference, and null ends it.
std::vector<std::string> Downloads(CCampaignExportResolver* resolver) {
    std::vector<std::string> references;
    while (const std::string* next = resolver->NextDownload())
        references.push_back(*next);
    return references;
}

std::vector<std::string> Videos(CCampaignExportResolver* resolver) {
    std::vector<std::string> videos;
    while (const std::string* next = resolver->CurrentVideo()) {
        videos.push_back(*next);
        // CurrentVideo keeps its place until an address is set, so the empty address is what moves
        // the loop on to the next video.
        resolver->SetCurrentVideoAddress("");
    }
    return videos;
}

TEST(CampaignExportWorkItem, ElementsAreReadByTheirContentType) {
    struct Case {
        const char* name;
        std::string element;
        bool valid;
        // The name is read even when main is not an object, so that refused case still gives "x".
        // Colons become the full-width colon, three bytes in UTF-8: "a:b::c" holds three of them
        // afterwards. The expected literal is split before b and c because these are hex digits
        // and would otherwise join the escape.
        const char* workName;
        // In the order the files are met, picture before sound. Empty references are left out, and
        // a file named twice is queued once.
        std::vector<std::string> downloads;
        // A video waits here if its content brings no url; with one there is no address left to
        // ask for.
        std::vector<std::string> videos;
    };
    const Case cases[] = {
        {"no work id", "{\"ua_id\":0,\"active_id\":3,\"ua_content\":\"{\\\"main\\\":{\\\"type\\\":1}}\"}", false, "", {}, {}},
        {"no campaign id", "{\"ua_id\":7,\"active_id\":0,\"ua_content\":\"{\\\"main\\\":{\\\"type\\\":1}}\"}", false, "", {}, {}},
        {"no main object", Element("{\"name\":\"x\",\"main\":\"text\"}"), false, "x", {}, {}},
        {"unreadable content", Element("{not json"), false, "", {}, {}},
        {"colons", Element("{\"name\":\"a:b::c\",\"main\":{\"type\":1,\"text\":\"t\"}}"), true,
         "a\xEF\xBC\x9A" "b\xEF\xBC\x9A\xEF\xBC\x9A" "c", {}, {}},
        {"picture and sound", Element("{\"main\":{\"type\":20,\"image\":\"p.png\",\"rsc\":\"s.mp3\"}}"), true, "",
         {"p.png", "s.mp3"}, {}},
        {"picture list", Element("{\"main\":{\"type\":21,\"imagelist\":[{\"rsc\":\"a\"},{\"rsc\":\"\"},{\"rsc\":\"b\"}]}}"),
         true, "", {"a", "b"}, {}},
        {"sound", Element("{\"main\":{\"type\":22,\"rsc\":\"s.mp3\"}}"), true, "", {"s.mp3"}, {}},
        {"video to check", Element("{\"main\":{\"type\":30,\"rsc\":\"v1.mp4\"}}"), true, "", {}, {"v1.mp4"}},
        {"video with address", Element("{\"main\":{\"type\":30,\"rsc\":\"v1.mp4\",\"url\":\"http://x/v\"}}"), true, "",
         {}, {}},
        {"documents", Element("{\"main\":{\"type\":51,\"doclist\":[{\"rsc\":\"\",\"name\":\"gone\"},{\"rsc\":\"d.pdf\"}]}}"),
         true, "", {"d.pdf"}, {}},
        {"attachment", Element("{\"main\":{\"type\":1},\"attachment\":{\"type\":21,\"imagelist\":[{\"rsc\":\"p\"}]}}"),
         true, "", {"p"}, {}},
        {"attached documents", Element("{\"main\":{\"type\":1},\"attachment\":{\"type\":52,\"doclist\":[{\"rsc\":\"d\"}]}}"),
         true, "", {"d"}, {}},
        {"same file twice", Element("{\"main\":{\"type\":21,\"imagelist\":[{\"rsc\":\"a\"},{\"rsc\":\"a\"}]}}"), true, "",
         {"a"}, {}},
    };
    for (const Case& c : cases) {
        Parsed parsed = Parse(c.element);
        EXPECT_EQ(parsed.valid, c.valid) << c.name;
        EXPECT_EQ(parsed.item.workName, c.workName) << c.name;
        EXPECT_EQ(Downloads(&parsed.resolver), c.downloads) << c.name;
        EXPECT_EQ(Videos(&parsed.resolver), c.videos) << c.name;
    }
}

TEST(CampaignExportWorkItem, TheTableModeRegistersNamesButNoFile) {
    // The same kind of content queues p.png in Html mode, so the empty queue comes from the mode
    // and not from the data.
    Parsed parsed = Parse(Element("{\"main\":{\"type\":20,\"image\":\"p.png\"},\"note\":\"n\"}"), Mode::Table);
    Parsed noTime = Parse(Element("{\"main\":{\"type\":1}}", ",\"submit_time\":0"));
    ASSERT_TRUE(parsed.valid);
    EXPECT_TRUE(Downloads(&parsed.resolver).empty());
    EXPECT_EQ(parsed.resolver.NextUserBatch(), "11");
    // School and class ids share one batch, joined by an underscore.
    EXPECT_EQ(parsed.resolver.NextZoneBatch(), "21_22");
    EXPECT_EQ(parsed.item.workNote, "n");
    EXPECT_EQ(noTime.item.submitTime, 0);
}

TEST(CampaignExportResolver, IdsGoOutInBatchesAndUnknownNamesShowTheirId) {
    CCampaignExportResolver resolver;
    // Ids go in backwards and twice, so the batches prove both sorting and removal of duplicates:
    // 250 ids give 1 to 100, 101 to 200 and 201 to 250.
    for (int id = 250; id >= 1; --id) {
        resolver.AddUser(id);
        resolver.AddUser(id);
    }
    // Zero means no user. Were it kept, the first batch would start with 0_ instead of 1_.
    resolver.AddUser(0);
    std::vector<std::string> batches;
    for (std::string batch = resolver.NextUserBatch(); !batch.empty(); batch = resolver.NextUserBatch())
        batches.push_back(batch);
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].substr(0, 8), "1_2_3_4_");
    EXPECT_EQ(batches[0].substr(batches[0].size() - 4), "_100");
    EXPECT_EQ(batches[2].substr(0, 4), "201_");
    EXPECT_EQ(batches[2].substr(batches[2].size() - 4), "_250");

    resolver.AddName(5, CCampaignExportResolver::kUser, "Ann");
    EXPECT_EQ(resolver.NameOf(5, CCampaignExportResolver::kUser), "Ann");
    // Names are stored by id and kind together: user 5 is known, yet group 5 still shows its id.
    EXPECT_EQ(resolver.NameOf(5, CCampaignExportResolver::kGroup), "#G5");
    EXPECT_EQ(resolver.NameOf(-3, CCampaignExportResolver::kUser), "#U-3");

    resolver.AddVideo("Clip.MP4");
    resolver.SetCurrentVideoAddress("https://v/clip");
    // The lookup ignores case, so Clip.MP4 is found as clip.mp4.
    EXPECT_EQ(resolver.VideoAddressOf("clip.mp4"), "https://v/clip");
    EXPECT_EQ(resolver.CurrentVideo(), nullptr);
}

TEST(CampaignExportTemplate, MarkersCutThePiecesInOrder) {
    const vqCampaignExportTemplate cut = vqCampaignExportTemplate::Cut(kSmallTemplate);
    // The page head runs through the body tag, and the text between that tag and the head marker
    // is dropped.
    EXPECT_EQ(cut.piece(Piece::kPageHead), "<title>%s</title><body>");
    EXPECT_EQ(cut.piece(Piece::kWorkHead), "[H %s|%s|%s]");
    EXPECT_EQ(cut.piece(Piece::kDocItem), "(%s %s)");
    EXPECT_EQ(cut.piece(Piece::kWorkEnd), "[E]");
    EXPECT_EQ(cut.piece(Piece::kTail), "tail");

    struct Case {
        const char* name;
        std::string text;
        // kPieceCount stands for no filled piece at all, as when the body tag is missing.
        Piece lastFilled;  // every later piece is empty
    };
    const std::string template_ = kSmallTemplate;
    const auto without = [&](const std::string& marker) {
        std::string text = template_;
        // The marker must occur in the template, because erase throws when find returns npos.
        text.erase(text.find(marker), marker.size());
        return text;
    };
    const Case cases[] = {
        {"no body", without("<body>"), Piece::kPieceCount},
        {"no image marker", without("<!--MainImage-->"), Piece::kWorkHead},
        {"no end of work", without("<!--EndWorkItem-->"), Piece::kNote},
        // A marker found only before the previous one ends the cutting there.
        {"markers out of order", "<body><!--head-->a<!--MainImage-->b<!--MainText-->c", Piece::kWorkHead},
    };
    // A piece needs the marker that ends it. Without the image marker the text piece has no end,
    // so it and its followers stay empty and the work head is the last one filled. In the
    // out-of-order case the work head reaches to the text marker, after which no image marker
    // follows.
    for (const Case& c : cases) {
        const vqCampaignExportTemplate broken = vqCampaignExportTemplate::Cut(c.text);
        for (int piece = 0; piece < Piece::kPieceCount; ++piece) {
            if (c.lastFilled == Piece::kPieceCount || piece > c.lastFilled) {
                EXPECT_EQ(broken.piece(static_cast<Piece>(piece)), "") << c.name << " piece " << piece;
            }
        }
    }
}

TEST(CampaignExportTemplate, TheShippedTemplateHoldsEachPiecesPlaceholders) {
    vqtest::ScopedSourceResources resources;
    const vqCampaignExportTemplate shipped = vqCampaignExportTemplate::Load();
    // Indexed by Piece, with the same counts as in the small template. A change to a shipped
    // piece's placeholders has to go together with the values WriteHtml puts into it.
    const int expected[Piece::kPieceCount] = {1, 3, 1, 2, 3, 2, 1, 0, 2, 0, 0, 2, 0, 1, 0, 0};
    for (int piece = 0; piece < Piece::kPieceCount; ++piece) {
        const std::string& text = shipped.piece(static_cast<Piece>(piece));
        int placeholders = 0;
        for (size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + 2))
            ++placeholders;
        EXPECT_EQ(placeholders, expected[piece]) << "piece " << piece;
        EXPECT_EQ(text.find("<script"), std::string::npos);
    }
    EXPECT_NE(shipped.piece(Piece::kTail).find("</html>"), std::string::npos);
}

// Produces the expected time with the formatter the test relies on, so its wording is not fixed
// here.
std::string TimeText(int64_t time) {
    char text[64] = "";
    vq_format_relative_time(text, &time, true, false);
    return text;
}

TEST(CampaignExportWorkItem, AHostileWorkIsWrittenEscapedWithItsCopiesInsideImages) {
    const std::string content =
        "{\"name\":\"<script>x:y\\\"</script>\",\"note\":\"%s%n & 'q'\",\"main\":{\"type\":51,\"doclist\":["
        "{\"rsc\":\"../../x\",\"name\":\"<b>r</b>\"},{\"rsc\":\"/etc/x\",\"docname\":\"d\"},{\"rsc\":\"C:\\\\x\"}]},"
        "\"attachment\":{\"type\":21,\"imagelist\":[{\"rsc\":\"a:b\"}]}}";
    Parsed parsed = Parse(Element(content, ",\"submit_time\":1800000000"));
    ASSERT_TRUE(parsed.valid);
    // Both names hold characters that are unfit for a file name or for HTML. Class 22 is left
    // without a name on purpose, so its id has to appear in the head and in the file names.
    parsed.resolver.AddName(21, CCampaignExportResolver::kGroup, "../S\"1");
    parsed.resolver.AddName(11, CCampaignExportResolver::kUser, "A/B<i>");

    std::string html;
    std::vector<vqCampaignWorkItem::Copy> copies;
    parsed.item.WriteHtml(&html, vqCampaignExportTemplate::Cut(kSmallTemplate), parsed.resolver, {}, &copies);

    const std::string time = TimeText(parsed.item.submitTime);
    // The same value is treated differently by place. As text, the school keeps its dots and slash
    // and has its quote escaped; in a file name it shrinks to "S 1", and the link then encodes the
    // space as %20 and # as %23. Document labels come from name, then docname, and are otherwise
    // empty. The %s%n in the note must come out unchanged, not be taken as a placeholder.
    EXPECT_EQ(html,
              "[H &lt;script&gt;x\xEF\xBC\x9Ay&quot;&lt;/script&gt;|../S&quot;1\t#G22\tA/B&lt;i&gt;|" + time +
                  "][L(images/S%201_%23G22_A%20B%20i_x &lt;b&gt;r&lt;/b&gt;)(images/S%201_%23G22_A%20B%20i_etc%20x d)"
                  "(images/S%201_%23G22_A%20B%20i_C%20%20x )L][P(images/S%201_%23G22_A%20B%20i_a%20b "
                  "images/S%201_%23G22_A%20B%20i_a%20b)P][N %s%n &amp; &#39;q&#39;][E]")
        << html;
    // Three documents and one picture. The picture's link is written twice, but its file is copied
    // once.
    ASSERT_EQ(copies.size(), 4u);
    for (const auto& copy : copies) {
        EXPECT_EQ(copy.name.find('/'), std::string::npos) << copy.name;
        EXPECT_EQ(copy.name.find(".."), std::string::npos) << copy.name;
    }
    // The reference stays as received, since it identifies the source; just the target name is
    // cleaned, and it is not percent-encoded as the link is.
    EXPECT_EQ(copies[0].reference, "../../x");
    EXPECT_EQ(copies[0].name, "S 1_#G22_A B i_x");
}

TEST(CampaignExportWorkItem, TheMainContentIsWrittenByItsType) {
    struct Case {
        const char* name;
        const char* main;
        // The first flag marks a top manager, the second the work's creator. Either one adds the
        // download piece to a video.
        vqCampaignWorkItem::Viewer viewer;
        // An address with a scheme other than http or https is written as empty, while the
        // download piece still appears.
        const char* videoAddress;
        std::string block;  // between the head and the end piece
    };
    // No names are added in this test, so each part shows its id. The # is encoded because it
    // would otherwise start the link's fragment.
    const std::string prefix = "images/%23G21_%23G22_%23U11_";
    const Case cases[] = {
        {"text", "{\"type\":1,\"text\":\"a<b\"}", {}, "", "[T a&lt;b]"},
        {"picture and sound", "{\"type\":20,\"image\":\"p\",\"rsc\":\"s\"}", {}, "",
         "[I " + prefix + "p " + prefix + "p][A " + prefix + "s " + prefix + "s " + prefix + "s]"},
        {"pictures", "{\"type\":21,\"imagelist\":[{\"rsc\":\"a\"},{\"rsc\":\"b\"}]}", {}, "",
         "[I " + prefix + "a " + prefix + "a][I " + prefix + "b " + prefix + "b]"},
        {"video for a reader", "{\"type\":30,\"rsc\":\"v.mp4\"}", {}, "https://v/x?a=1&b=2", "[V https://v/x?a=1&amp;b=2]"},
        {"video for its creator", "{\"type\":30,\"rsc\":\"v.mp4\"}", {false, true}, "http://v/x",
         "[V http://v/x][D v.mp4]"},
        {"video of another scheme", "{\"type\":30,\"rsc\":\"v.mp4\"}", {true, false}, "javascript:alert(1)",
         "[V ][D v.mp4]"},
        {"unknown type", "{\"type\":99}", {}, "", "[T ]"},
    };
    for (const Case& c : cases) {
        Parsed parsed = Parse(Element(std::string("{\"main\":") + c.main + "}"));
        ASSERT_TRUE(parsed.valid) << c.name;
        // Works without a waiting video skip this, as there is no current video to give an address
        // to.
        if (parsed.resolver.CurrentVideo())
            parsed.resolver.SetCurrentVideoAddress(c.videoAddress);
        std::string html;
        std::vector<vqCampaignWorkItem::Copy> copies;
        parsed.item.WriteHtml(&html, vqCampaignExportTemplate::Cut(kSmallTemplate), parsed.resolver, c.viewer, &copies);
        const size_t head = html.find(']') + 1;
        // The first closing bracket ends the head piece, and the last 3 characters are [E]. With
        // no note in these works, what remains is the main content alone.
        EXPECT_EQ(html.substr(head, html.size() - head - 3), c.block) << c.name;
    }
}

TEST(CampaignExportWorkItem, AttachedDocumentsAreCopiedWithoutABlock) {
    Parsed parsed = Parse(Element("{\"main\":{\"type\":1,\"text\":\"t\"},\"attachment\":{\"type\":52,"
                                  "\"doclist\":[{\"rsc\":\"d.pdf\"}]}}"));
    ASSERT_TRUE(parsed.valid);
    std::string html;
    std::vector<vqCampaignWorkItem::Copy> copies;
    parsed.item.WriteHtml(&html, vqCampaignExportTemplate::Cut(kSmallTemplate), parsed.resolver, {}, &copies);
    // Neither the attachment piece nor the note piece is written, yet the file still has to be in
    // the copy list.
    EXPECT_EQ(html.substr(html.find(']') + 1), "[T t][E]");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].name, "#G21_#G22_#U11_d.pdf");
}

TEST(CampaignExportWorkItem, ATopManagersCopiesCarryTheWorksName) {
    Parsed parsed = Parse(Element("{\"name\":\"Spring/Song\",\"main\":{\"type\":22,\"rsc\":\"s\"}}"));
    ASSERT_TRUE(parsed.valid);
    // The work's name is added for a top manager, with its slash turned into a space; the creator
    // gets the shorter prefix.
    EXPECT_EQ(parsed.item.FilePrefix(parsed.resolver, {true, false}), "#G21_#G22_#U11_Spring Song_");
    EXPECT_EQ(parsed.item.FilePrefix(parsed.resolver, {false, true}), "#G21_#G22_#U11_");
}

}  // namespace
