// The rich-text editor in one run with its peers:
// - layout: Relayout of 20,000 characters (the paste cap) of mixed Chinese and Latin text with bold, italic,
//   links and line breaks at 1,000 points wide, and one character typed in the middle (laid out again),
//   against Pango laying out the same text with the same attributes at the same width
//   (pango_layout_get_extents); reports milliseconds and the ratio. Goal: the typed character within 8 ms.
// - markup: reading and writing messages of 100 KB and 5 MB with Base64 pictures, against OpenSSL's
//   EVP_DecodeBlock and EVP_EncodeBlock on the same picture payloads (the part of the time that is Base64);
//   reports MB/s and our time over theirs.
#include "base/vqBase64.h"
#include "bench/AlternatingRounds.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCImage.h"
#include "engine/core/CCScene.h"
#include "engine/core/image/ImageCodec.h"
#include "engine/core/text/FreeTypeFontProvider.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/OffscreenContext.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingAppFolders.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "ui/widgets/richtext/CRichEditBase.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <pango/pangocairo.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// 20,000 characters make 400 runs of 50 with 10 line breaks. Width and font size go to the editor
// and to Pango alike, so a change here keeps the two comparable.
constexpr int kLayoutChars = 20000;
constexpr float kWidth = 1000;
constexpr float kFontSize = 36;
const char* const kFont = "宋体";

// Replaces the global font provider, so it has to run before LayoutEditor measures any text.
// Without VQ_SOURCE_DIR the font list is looked for under the working directory.
void UseRealFont() {
    const char* source = std::getenv("VQ_SOURCE_DIR");
    text::setFontProvider(
        std::make_shared<text::FreeTypeFontProvider>(std::string(source ? source : ".") + "/res/fonts.conf"));
}

// One styled run of the layout text, its byte range in the whole.
struct Run {
    // UTF-8. The run stores no offsets: PangoLayoutOf finds its byte range from the length of the
    // text joined so far.
    std::string text;
    bool bold = false;
    bool italic = false;
    bool link = false;
};

// Prose: Chinese characters and Latin words with punctuation, a style change every 50 characters, a link
// every 400 and a line break every 2,000.
std::vector<Run> LayoutRuns() {
    // The fixed seed gives the same text in each run of the program, so results can be compared.
    std::mt19937 random(35);
    std::vector<Run> runs;
    int chars = 0;
    while (chars < kLayoutChars) {
        Run run;
        // The three remainders overlap on purpose of the mix: block 4 is bold and a link, block 7
        // bold and italic, and block 52 is all three at once.
        const int block = chars / 50;
        run.bold = block % 3 == 1;
        run.italic = block % 5 == 2;
        run.link = block % 8 == 4;
        // Both counters advance together, so the text stops at exactly kLayoutChars even if that
        // were not a multiple of 50.
        for (int i = 0; i < 50 && chars < kLayoutChars; ++i, ++chars) {
            const int pick = static_cast<int>(random() % 10);
            // True for characters 1999, 3999 and so on up to 19999, so the text also ends with a
            // line break.
            if (chars % 2000 == 1999) {
                run.text += '\n';
            } else if (pick < 6) {
                // Codes run from 0x4E00 to 0x59B7, which all take three bytes in UTF-8, so the
                // encoding below needs no other form. For example, 0x4E00 becomes E4 B8 80.
                const char32_t code = 0x4E00 + random() % 3000;
                run.text += static_cast<char>(0xE0 | (code >> 12));
                run.text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                run.text += static_cast<char>(0x80 | (code & 0x3F));
            } else if (pick < 9) {
                run.text += static_cast<char>('a' + random() % 26);
            } else {
                run.text += random() % 2 ? " " : "\xEF\xBC\x8C";
            }
        }
        runs.push_back(run);
    }
    return runs;
}

// Returns the editor with a reference held for the caller, who has to release it.
CRichEditBase* LayoutEditor(const std::vector<Run>& runs) {
    CRichEditBase* editor = CRichEditBase::create();
    editor->retain();
    editor->InitWithSize(CCSize(kWidth, 800));
    // With automatic layout on, the 400 appends could each lay out the growing text; it is
    // switched off here and one Relayout follows at the end.
    editor->autoLayout = false;
    for (const Run& run : runs) {
        // The link is a state of the editor and not an argument of the append, so it is set or
        // cleared before each run.
        editor->SetCurrentLink(run.link ? "https://example.org/page" : nullptr);
        editor->AppendStyledText(run.text.data(), static_cast<int>(run.text.size()), kFont, kFontSize, 1, run.bold,
                                 run.italic, nullptr);
    }
    // Cleared so that a character typed later doesn't become part of a link.
    editor->SetCurrentLink(nullptr);
    editor->autoLayout = true;
    editor->Relayout(false);
    return editor;
}

// The same text and attributes for Pango, wrapped by character at the same width.
PangoLayout* PangoLayoutOf(const std::vector<Run>& runs, std::string* whole) {
    // The default font map belongs to Pango and is not released here. The context is, because the
    // layout holds a reference of its own.
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(map);
    PangoLayout* layout = pango_layout_new(context);
    g_object_unref(context);
    PangoFontDescription* font = pango_font_description_from_string("WenQuanYi Micro Hei");
    // An absolute size is in device units, so 36 means the same here as in the editor; a size in
    // points would be scaled by the resolution.
    pango_font_description_set_absolute_size(font, kFontSize * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_width(layout, static_cast<int>(kWidth * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_CHAR);
    PangoAttrList* attributes = pango_attr_list_new();
    for (const Run& run : runs) {
        const unsigned start = static_cast<unsigned>(whole->size());
        *whole += run.text;
        const unsigned end = static_cast<unsigned>(whole->size());
        // Attribute ranges count bytes, with the end excluded, as whole->size() does before and
        // after the append. The list takes ownership of the attribute, so it is not freed here.
        auto add = [&](PangoAttribute* attribute) {
            attribute->start_index = start;
            attribute->end_index = end;
            pango_attr_list_insert(attributes, attribute);
        };
        if (run.bold)
            add(pango_attr_weight_new(PANGO_WEIGHT_BOLD));
        if (run.italic)
            add(pango_attr_style_new(PANGO_STYLE_ITALIC));
        if (run.link)
            add(pango_attr_foreground_new(0, 0, 65535));
    }
    // Pango copies the text, so the caller may go on to use or change the string. The layout also
    // keeps its own reference to the attribute list, which is why ours is dropped.
    pango_layout_set_text(layout, whole->data(), static_cast<int>(whole->size()));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    return layout;
}

void PangoExtents(PangoLayout* layout) {
    // A layout caches its lines, so without this call the second round would time a lookup and not
    // a layout.
    pango_layout_context_changed(layout);
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    benchmark::DoNotOptimize(logical.height);
}

void BM_RichTextLayout(benchmark::State& state) {
    vqtest::EngineHarness harness;
    UseRealFont();
    const std::vector<Run> runs = LayoutRuns();
    CRichEditBase* editor = LayoutEditor(runs);
    std::string whole;
    PangoLayout* layout = PangoLayoutOf(runs, &whole);
    // The place to type is found once, from the finished layout: the middle line, and half of that
    // line's Count().
    const int middleLine = editor->GetLineCount() / 2;
    const int middleIndex = editor->GetLine(middleLine)->Count() / 2;
    auto full = bench::runAlternatingRounds(
        state, [&] { editor->Relayout(false); }, [&] { PangoExtents(layout); });
    // One character typed in the middle: ours inserts and lays out again; Pango is given the new text.
    std::vector<double> typed, pangoTyped;
    std::string changed = whole;
    changed.insert(changed.size() / 2, "\xE5\xAD\x97");
    // Each round types one character and takes it away again, so the next one starts from the same
    // text.
    for (int round = 0; round < 9; ++round) {
        // Off while the caret moves and on again just before typing, so the timed AddChar includes
        // the layout and the preparation does not.
        editor->autoLayout = false;
        editor->SetCaret(middleLine, middleIndex);
        editor->autoLayout = true;
        typed.push_back(bench::secondsOf(
            [&] { editor->AddChar("\xE5\xAD\x97", kFont, kFontSize, 1, false, false, nullptr); }));
        // The deletion is not timed and runs without automatic layout, so it adds no layout
        // between two measurements.
        editor->autoLayout = false;
        editor->DeleteBackward();
        editor->autoLayout = true;
        pangoTyped.push_back(bench::secondsOf([&] {
            pango_layout_set_text(layout, changed.data(), static_cast<int>(changed.size()));
            PangoExtents(layout);
        }));
        // Frees what the round left in the autorelease pool. The editor survives because
        // LayoutEditor retained it.
        CCPoolManager::sharedPoolManager()->pop();
    }
    state.counters["relayout_ms"] = full.ours * 1e3;
    state.counters["pango_ms"] = full.theirs * 1e3;
    state.counters["x_pango"] = full.speedup;
    state.counters["typed_ms"] = bench::median(typed) * 1e3;
    state.counters["pango_typed_ms"] = bench::median(pangoTyped) * 1e3;
    state.counters["lines"] = editor->GetLineCount();
    g_object_unref(layout);
    editor->release();
}

// A noisy PNG (so it does not shrink to nothing) as Base64.
std::string PictureBase64(const std::filesystem::path& folder, int side, std::mt19937& random) {
    // Each call overwrites the same picture.png, and its ending keeps it out of the .jpg files
    // that BM_MarkupReadWrite collects from this folder.
    image::Pixels pixels;
    pixels.width = side;
    pixels.height = side;
    pixels.rgba.resize(static_cast<size_t>(side) * side * 4);
    for (auto& byte : pixels.rgba)
        byte = static_cast<unsigned char>(random());
    CCImage picture;
    const std::string path = (folder / "picture.png").string();
    picture.initWithPixels(pixels, false);
    picture.saveToFile(path.c_str());
    std::ifstream in(path, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    // Goes in as the number of bytes and comes back as the length of the Base64 text. The text is
    // a malloc buffer, freed once it has been copied.
    int size = static_cast<int>(bytes.size());
    char* text = vq_base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), &size);
    std::string result(text, static_cast<size_t>(size));
    std::free(text);
    return result;
}

// A message of about `bytes` bytes: text runs between Base64 pictures that make up most of it.
std::string Message(const std::filesystem::path& folder, size_t bytes, std::vector<std::string>* payloads) {
    std::mt19937 random(141);
    std::string markup;
    const std::string words = "a picture of the class trip, and another one \xE7\x85\xA7\xE7\x89\x87\xE3\x80\x82";
    // Adds whole pairs of text and picture, so the message passes the wanted size by less than one
    // pair. The generator runs on from picture to picture, so their pixels differ.
    while (markup.size() < bytes) {
        // The size field counts bytes and not characters: the words above are 48 characters but 54
        // bytes, so the tag says 54.
        markup += "<type=\"text\",size=" + std::to_string(words.size()) + ">" + words;
        const std::string picture = PictureBase64(folder, 96, random);
        payloads->push_back(picture);
        markup += "<type=\"image\",size=" + std::to_string(picture.size()) + ",width=96,height=96>" + picture;
    }
    return markup;
}

// The context is declared before the harness and so is destroyed after it, which lets objects held
// by the harness go while their context still exists.
class OffscreenEngine {
public:
    OffscreenEngine() {
        std::string error;
        m_context = engine::gl::OffscreenContext::create(64, 64, &error);
        if (m_context)
            harness.director().setRenderer(std::make_unique<engine::gl::GlRenderer>(m_context->framebuffer()));
        harness.director().runWithScene(CCScene::create());
    }
    // Drops the renderer first, while both the context and the director are still there.
    ~OffscreenEngine() { harness.director().setRenderer(nullptr); }
    bool ready() const { return m_context != nullptr; }

    std::unique_ptr<engine::gl::OffscreenContext> m_context;
    vqtest::EngineHarness harness;
};

void BM_MarkupReadWrite(benchmark::State& state) {
    OffscreenEngine engine;
    // A machine without an offscreen context skips the benchmark instead of failing it.
    if (!engine.ready()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    const std::filesystem::path tmp = engine.harness.home().root() / "tmp";
    std::filesystem::create_directories(tmp);
    vqtest::RecordingAppFolders names(tmp.string());
    vqtest::ScopedAppServices scoped(&names);
    std::vector<std::string> payloads;
    // The argument is in KB: 100 gives 102,400 bytes and 5 * 1024 gives 5,242,880.
    const std::string markup = Message(tmp, static_cast<size_t>(state.range(0)) * 1024, &payloads);
    std::vector<double> reads, writes, decodes, encodes;
    std::string written;
    for (auto _ : state) {
        // Clears the .jpg files of the previous iteration, so that the encoding peer further down
        // works on those of this iteration alone.
        for (const auto& entry : std::filesystem::directory_iterator(tmp))
            if (entry.path().extension() == ".jpg")
                std::filesystem::remove(entry.path());
        // A new editor for each iteration, so reading starts from an empty one. It is not retained
        // here and must not be used after the pool is popped at the end of the loop.
        CRichEditBase* editor = CRichEditBase::create();
        editor->InitWithSize(CCSize(kWidth, 800));
        reads.push_back(bench::secondsOf(
            [&] { editor->ParseRichText(markup.data(), static_cast<int>(markup.size())); }));
        int length = 0;
        char* out = nullptr;
        writes.push_back(bench::secondsOf([&] { out = static_cast<char*>(editor->GetRichText(&length, true, nullptr, nullptr)); }));
        // Copied so that the malloc buffer can be freed; a null result counts as an empty text.
        written.assign(out ? out : "", out ? static_cast<size_t>(length) : 0);
        std::free(out);
        // The peers on the same picture payloads: decoding what was read, encoding what was written.
        std::vector<unsigned char> buffer;
        decodes.push_back(bench::secondsOf([&] {
            for (const std::string& payload : payloads) {
                // Decoding makes at most three bytes out of four characters, so the length of the
                // payload is more than enough room.
                buffer.resize(payload.size());
                benchmark::DoNotOptimize(EVP_DecodeBlock(buffer.data(),
                                                         reinterpret_cast<const unsigned char*>(payload.data()),
                                                         static_cast<int>(payload.size())));
            }
        }));
        // The files are loaded before the clock starts, so the peer's time is Base64 without file
        // access.
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(tmp))
            if (entry.path().extension() == ".jpg") {
                std::ifstream in(entry.path(), std::ios::binary);
                files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
        encodes.push_back(bench::secondsOf([&] {
            for (const std::string& file : files) {
                // EVP_EncodeBlock writes four characters for every three bytes begun, and a
                // closing NUL. Ten bytes need 16 + 1 = 17, and 10 * 4 / 3 + 4 is exactly 17.
                buffer.resize(file.size() * 4 / 3 + 4);
                benchmark::DoNotOptimize(EVP_EncodeBlock(buffer.data(),
                                                         reinterpret_cast<const unsigned char*>(file.data()),
                                                         static_cast<int>(file.size())));
            }
        }));
        editor->Clear();
        CCPoolManager::sharedPoolManager()->pop();
    }
    // The rates of the peers are also taken over the size of the whole message and not over the
    // payloads alone, so they can be set directly against ours.
    const double megabytes = static_cast<double>(markup.size()) / (1024.0 * 1024.0);
    const double writtenMegabytes = static_cast<double>(written.size()) / (1024.0 * 1024.0);
    state.counters["read_MBps"] = megabytes / bench::median(reads);
    state.counters["write_MBps"] = writtenMegabytes / bench::median(writes);
    state.counters["evp_decode_MBps"] = megabytes / bench::median(decodes);
    state.counters["evp_encode_MBps"] = writtenMegabytes / bench::median(encodes);
    // Above 1 means ours takes longer; our time covers the text and the pictures' other handling
    // besides Base64.
    state.counters["read_over_evp"] = bench::median(reads) / bench::median(decodes);
    state.counters["write_over_evp"] = bench::median(writes) / bench::median(encodes);
    state.counters["pictures"] = static_cast<double>(payloads.size());
}

}  // namespace

BENCHMARK(BM_RichTextLayout)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkupReadWrite)->Arg(100)->Arg(5 * 1024)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
