/*
 * Checks the path from a device's text form to a device with filled settings. Option text is
 * parsed into an FFmpeg dictionary, device URLs are split into a name and options, and names are
 * looked up in the registry's linked list. A device found there is created and opened, which fills
 * a dictionary, and reading its header then moves matching entries into an option block. Most
 * tests run a table of cases and print the failing input. The last one covers the mapping from
 * sample depth to FFmpeg sample format.
 */
#include "SyncScreenSvr/input/vqInputBaseDeviceObject.h"
#include "SyncScreenSvr/input/vqInputDeviceOptions.h"
#include "SyncScreenSvr/input/vqInputDeviceRegistry.h"
#include "SyncScreenSvr/media/vqBaseMediaDeviceParam.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

std::map<std::string, std::string> entriesOf(AVDictionary* dictionary) {
    std::map<std::string, std::string> out;
    const AVDictionaryEntry* entry = nullptr;
    // With an empty key and AV_DICT_IGNORE_SUFFIX every entry matches, so handing back the
    // previous entry walks the whole dictionary. A null dictionary ends the loop at once and gives
    // an empty map.
    while ((entry = av_dict_get(dictionary, "", entry, AV_DICT_IGNORE_SUFFIX))) {
        out[entry->key] = entry->value;
    }
    return out;
}

// The cases fix these rules: spaces round a number go, text after a second '=' is cut (a=b=c gives
// b), and a later key replaces an earlier one. Pairs without a key, a '=' or a value are skipped.
// Whole decimal numbers are rewritten, so +7 becomes 7, and are clamped to 32 bits; a lone sign
// counts as 0. Anything else, such as 12a or 0x10, stays as text.
TEST(InputDeviceOptions, OptionTextBecomesADictionary) {
    struct Case {
        const char* text;
        std::map<std::string, std::string> expected;
    } cases[] = {
        {"monitor=0", {{"monitor", "0"}}},
        {"", {}},
        {"frame_rate= 15 &monitor=1", {{"frame_rate", "15"}, {"monitor", "1"}}},
        {"a=b=c", {{"a", "b"}}},
        {"x=0x10", {{"x", "0x10"}}},
        {"x=-", {{"x", "0"}}},
        {"x=+", {{"x", "0"}}},
        {"x=+7&y=-12", {{"x", "7"}, {"y", "-12"}}},
        {"&&novalue&=5&k=&title=Class room", {{"title", "Class room"}}},
        {"k=1&k=2", {{"k", "2"}}},
        {"big=99999999999&small=-99999999999", {{"big", "2147483647"}, {"small", "-2147483648"}}},
        {"title=12a", {{"title", "12a"}}},
    };
    for (const Case& c : cases) {
        AVDictionary* dictionary = vqInputBaseDeviceObject::parseOptions(c.text);
        EXPECT_EQ(entriesOf(dictionary), c.expected) << c.text;
        // Text that yields no entry must give a null pointer, not an allocated empty dictionary.
        EXPECT_EQ(dictionary == nullptr, c.expected.empty()) << c.text;
        // The caller owns the parsed dictionary; av_dict_free also takes the null ones.
        av_dict_free(&dictionary);
    }
}

// A name needs 1 to 127 characters: 127 pass, 128 and 0 are refused. The first '?' ends the name,
// so title=a?b keeps its own question mark, and a URL without one has empty options. Another
// scheme is refused.
TEST(InputDeviceOptions, DeviceUrlsSplitIntoNameAndOptions) {
    struct Case {
        std::string url;
        bool ok;
        std::string name;
        std::string options;
    } cases[] = {
        {"vqinput://dxgi_capture?monitor=0", true, "dxgi_capture", "monitor=0"},
        {"vqinput://gdi_capture", true, "gdi_capture", ""},
        {"vqinput://?monitor=0", false, "", ""},
        {"vqinput://" + std::string(127, 'n') + "?a=1", true, std::string(127, 'n'), "a=1"},
        {"vqinput://" + std::string(128, 'n') + "?a=1", false, "", ""},
        {"vqinput://gdi_capture?title=a?b", true, "gdi_capture", "title=a?b"},
        {"file:///tmp/x.mp4", false, "", ""},
    };
    for (const Case& c : cases) {
        std::string name;
        std::string options;
        EXPECT_EQ(vqInputDeviceRegistry::splitUrl(c.url, &name, &options), c.ok) << c.url;
        // After a refusal the two output strings are left unchecked, so callers get no promise
        // about them.
        if (c.ok) {
            EXPECT_EQ(name, c.name) << c.url;
            EXPECT_EQ(options, c.options) << c.url;
        }
    }
}

TEST(InputDeviceRegistry, FindsOnlyRegisteredNamesExactly) {
    std::vector<std::string> names;
    // The entries form a singly linked list that ends at null. The comparison below also fixes
    // their order, so registering a device in another place or adding one changes this test.
    for (const vqInputDeviceEntry* entry = vqInputDeviceRegistry::head(); entry; entry = entry->next) {
        names.push_back(entry->name);
        EXPECT_EQ(entry->kind, 2);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"dxgi_capture", "gdi_capture", "SoundLoopBack_Device"}));
    // Names match whole and with case: a trailing blank, a path round a valid name or a mere
    // prefix like dxgi finds nothing.
    for (const char* unknown : {"DXGI_capture", "gdi_capture ", "", "../gdi_capture", "gdi_capture/..", "a/b",
                                "dxgi"}) {
        EXPECT_EQ(vqInputDeviceRegistry::find(unknown), nullptr) << unknown;
    }
    // 127 characters is the longest name splitUrl lets through, so the lookup has to cope with it.
    EXPECT_EQ(vqInputDeviceRegistry::find(std::string(127, 'n')), nullptr);
    // Shows that the nulls above come from the names and not from a lookup that fails for
    // everything.
    ASSERT_NE(vqInputDeviceRegistry::find("dxgi_capture"), nullptr);
}

// The two screen devices read their keys differently. dxgi_capture needs a monitor that is not
// negative, while gdi_capture needs monitor or desktop to be there and takes -3 as well. A frame
// rate alone selects nothing, so that open fails.
TEST(InputDeviceRegistry, SelectionKeysDecideWhetherTheScreenDevicesOpen) {
    struct Case {
        const char* device;
        const char* params;
        bool opens;
    } cases[] = {
        {"dxgi_capture", "monitor=0", true},      {"dxgi_capture", "monitor=2&frame_rate=20", true},
        {"dxgi_capture", "", false},              {"dxgi_capture", "monitor=-1", false},
        {"dxgi_capture", "monitor=abc", true},    // a text counts as 0
        {"gdi_capture", "monitor=-3", true},      // negative: the desktop
        {"gdi_capture", "desktop=1", true},       {"gdi_capture", "frame_rate=20", false},
        {"gdi_capture", "", false},
    };
    for (const Case& c : cases) {
        // The lookup result is used without a null check, so each device named in the table has to
        // be registered.
        vqRef<vqInputBaseDeviceObject> device(vqInputDeviceRegistry::find(c.device)->create());
        AVDictionary* options = nullptr;
        // Open needs a place to put its options and fails without one, even for good parameters.
        // The same device is then opened again, so this refusal must leave it usable.
        EXPECT_FALSE(device->open(c.params, nullptr)) << "without a dictionary";
        EXPECT_EQ(device->open(c.params, &options), c.opens) << c.device << "?" << c.params;
        // The parameter text is kept whether or not the device opened.
        EXPECT_EQ(device->params(), c.params);
        av_dict_free(&options);
    }
}

// The option block takes the table's defaults, then the dictionary's matching entries, which leave it;
// a value out of the table's range refuses the header.
TEST(InputDeviceOptions, OptionBlockTakesDefaultsAndMatchingEntries) {
    // The smallest device with an option block. It counts its onReadHeader calls, which shows
    // whether readHeader got past the options; the comma expression raises the count and returns 0
    // for success.
    struct Device : vqInputBaseDeviceObject {
        // The size and the option class have to describe the same struct, because the option table
        // writes into the block by member offsets.
        int getPrivDataSize() const override { return sizeof(vqScreenCaptureOptions); }
        const AVClass* getOptionClass() const override { return vqInputDeviceOptions::screenCaptureClass(); }
        int headers = 0;
        int onReadHeader() override { return ++headers, 0; }
    };
    // The expected block lists context-side pointers first, then frame rate, cursor, width, height
    // and the two offsets. With monitor=1 nothing matches, so the defaults 12, 1, 0, 0, INT_MAX,
    // INT_MAX remain and monitor stays in the dictionary. Rates of 9 and 51 are refused while 12
    // and 30 pass. Refused rows leave the last two columns empty, as they are not compared.
    struct Case {
        const char* params;
        int result;
        vqScreenCaptureOptions expected;
        std::map<std::string, std::string> left;
    } cases[] = {
        {"monitor=1", 0, {nullptr, nullptr, 12, 1, 0, 0, INT_MAX, INT_MAX}, {{"monitor", "1"}}},
        {"frame_rate=30&draw_cursor=0&view_width=200&offset_x=-100&offset_y=5",
         0, {nullptr, nullptr, 30, 0, 200, 0, -100, 5}, {}},
        {"frame_rate=51", AVERROR(ERANGE), {}, {}},
        {"frame_rate=9", AVERROR(ERANGE), {}, {}},
        {"draw_cursor=2", AVERROR(ERANGE), {}, {}},
        {"view_width=-1", AVERROR(ERANGE), {}, {}},
    };
    for (const Case& c : cases) {
        vqRef<Device> device(new Device);
        AVDictionary* options = nullptr;
        // Called for its dictionary, which readHeader takes its values from.
        device->open(c.params, &options);
        AVFormatContext* context = avformat_alloc_context();
        EXPECT_EQ(device->readHeader(context, &options), c.result) << c.params;
        auto* block = static_cast<vqScreenCaptureOptions*>(device->getPrivData());
        if (c.result == 0) {
            ASSERT_NE(block, nullptr);
            // The block must point back to the very context handed to readHeader.
            EXPECT_EQ(block->context, context);
            EXPECT_EQ(block->frame_rate, c.expected.frame_rate) << c.params;
            EXPECT_EQ(block->draw_cursor, c.expected.draw_cursor) << c.params;
            EXPECT_EQ(block->view_width, c.expected.view_width) << c.params;
            EXPECT_EQ(block->view_height, c.expected.view_height) << c.params;
            EXPECT_EQ(block->offset_x, c.expected.offset_x) << c.params;
            EXPECT_EQ(block->offset_y, c.expected.offset_y) << c.params;
            // Used entries must be gone, so whatever is left is what the option block did not
            // know.
            EXPECT_EQ(entriesOf(options), c.left) << c.params;
            EXPECT_EQ(device->headers, 1);
        } else {
            // A refused header leaves no block behind, and the device's own header step must not
            // have run.
            EXPECT_EQ(block, nullptr) << c.params;
            EXPECT_EQ(device->headers, 0) << c.params;
        }
        av_dict_free(&options);
        // The test allocated the context and frees it itself; the device reference goes later, at
        // the end of the pass.
        avformat_free_context(context);
    }
}

// A new parameter object starts without a format, shown as -1. Depths of 8, 16 and 32 bits map to
// the packed integer formats, and 24, 0 and 64 give -1 as well, so callers have to check for it.
TEST(MediaDeviceParam, SampleFormatsForWholeSampleDepths) {
    vqRef<vqBaseAudioMediaDeviceParam> param(new vqBaseAudioMediaDeviceParam);
    EXPECT_EQ(param->sampleFormat, -1);
    struct Case {
        int bits;
        int format;
    } cases[] = {{8, AV_SAMPLE_FMT_U8}, {16, AV_SAMPLE_FMT_S16}, {32, AV_SAMPLE_FMT_S32}, {24, -1}, {0, -1}, {64, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(param->sampleFormatForBits(c.bits), c.format) << c.bits;
    }
}

}  // namespace
