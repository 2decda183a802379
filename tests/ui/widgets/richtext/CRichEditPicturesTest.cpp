/*
 * Feeds picture records in the editor's markup to CRichEditBase, then checks the items it builds
 * and the markup and files it writes back. A record states its byte count in `size`, and exactly
 * that many bytes follow the closing bracket, so the helpers here pass explicit lengths all the
 * way through. The fixture makes real PNG bytes, wraps them as raw or Base64 payloads and puts
 * each editor into the offscreen scene. Each test installs folder services over the temporary
 * folder before it creates an editor, and SetUp has already made that folder.
 */
#include "ui/widgets/richtext/CRichEditBase.h"

#include "base/vqBase64.h"
#include "engine/core/CCImage.h"
#include "engine/core/image/ImageCodec.h"
#include "runtime/vqTextTables.h"
#include "testing/RecordingAppFolders.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "tests/engine/gl/RenderFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Pictures in markup are decoded and saved by the renderer, so these tests draw offscreen.
class RichMarkupPictures : public render_test::SceneRenderTest {
protected:
    void SetUp() override {
        SceneRenderTest::SetUp();
        std::filesystem::create_directories(Tmp());
    }
    void TearDown() override {
        vqSetTextTables(nullptr);
        SceneRenderTest::TearDown();
    }
    std::string Tmp() const { return (home() / "tmp").string(); }
    // The cast lets this const accessor, and Tmp() through it, call engine.home() on a non-const
    // fixture.
    std::filesystem::path home() const { return const_cast<RichMarkupPictures*>(this)->engine.home().root(); }

    // The bytes of a PNG of that size.
    std::string Png(int width, int height) {
        cocos2d::image::Pixels pixels;
        pixels.width = width;
        pixels.height = height;
        // Alpha is filled with 120 like the colours, so the picture is partly transparent. The
        // cast comes first so that the product is computed as size_t; 40 by 20 gives 3200 bytes.
        pixels.rgba.assign(static_cast<size_t>(width) * height * 4, 120);
        cocos2d::CCImage picture;
        // Each call overwrites the same file, which is harmless because the bytes are returned as
        // a copy.
        const std::string path = (home() / "p.png").string();
        EXPECT_TRUE(picture.initWithPixels(pixels, false) && picture.saveToFile(path.c_str()));
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::string Base64(const std::string& bytes) {
        // `size` works both ways: it goes in as the number of bytes and comes back as the length
        // of the text. The buffer belongs to the caller and is released with free() once copied.
        int size = static_cast<int>(bytes.size());
        char* text = vq_base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), &size);
        std::string result(text, static_cast<size_t>(size));
        std::free(text);
        return result;
    }
    // The scene holds the editor after this returns, so a test must not use the pointer once it
    // has removed the editor.
    CRichEditBase* Editor() {
        CRichEditBase* editor = CRichEditBase::create();
        editor->InitWithSize(cocos2d::CCSize(600, 400));
        scene->addChild(editor);
        return editor;
    }
    // The length is passed along because a raw PNG contains zero bytes, at which a C string would
    // end.
    static bool Read(CRichEditBase* editor, const std::string& markup) {
        return editor->ParseRichText(markup.data(), static_cast<int>(markup.size()));
    }
    // The returned buffer is the caller's to free. An editor with nothing to write gives null,
    // which becomes an empty string here, and free() accepts null.
    static std::string Write(CRichEditBase* editor, bool base64, const char* folder = nullptr,
                             std::vector<std::string>* files = nullptr) {
        int length = 0;
        char* data = static_cast<char*>(editor->GetRichText(&length, base64, folder, files));
        std::string text = data ? std::string(data, static_cast<size_t>(length)) : std::string();
        std::free(data);
        return text;
    }
};

TEST_F(RichMarkupPictures, PicturesAreReadInTheirEncodingAndScaledToTheirSize) {
    vqtest::RecordingAppFolders names(Tmp());
    vqtest::ScopedAppServices scoped(&names);
    const std::string png = Png(40, 20);
    const std::string b64 = Base64(png);
    const std::string size = std::to_string(png.size());
    // The PNG is 40 by 20, and a single given side scales the other by that ratio: width=80 gives
    // 80 * 20 / 40 = 40, height=10 gives 20. Two given sides are taken as they are, even if that
    // distorts the picture. With width=999999 ignored, only height=10 counts, hence 20 by 10. For
    // Base64, `size` is the length of the encoded text, not of the PNG.
    struct Case {
        const char* what;
        std::string markup;
        float width, height;
    } cases[] = {
        {"Base64 without code", "<type=\"image\",size=" + std::to_string(b64.size()) + ">" + b64, 40, 20},
        {"raw", "<type=\"image\",size=" + size + ",code=\"raw\",width=80>" + png, 80, 40},
        {"code=raw unquoted is raw too", "<type=\"image\",size=" + size + ",code=raw,height=10>" + png, 20, 10},
        {"both sides", "<type=\"image\",size=" + size + ",code=\"raw\",width=30,height=30>" + png, 30, 30},
        {"a side beyond the limit counts as absent",
         "<type=\"image\",size=" + size + ",code=\"raw\",width=999999,height=10>" + png, 20, 10},
    };
    for (const Case& c : cases) {
        CRichEditBase* editor = Editor();
        EXPECT_TRUE(Read(editor, c.markup)) << c.what;
        ASSERT_EQ(1, editor->GetLine(0)->Count()) << c.what;
        CRECIBase* item = editor->GetLine(0)->Item(0);
        EXPECT_EQ(CRECIBase::kKindPicture, item->kind) << c.what;
        EXPECT_NEAR(c.width, item->size.width, 0.01f) << c.what;
        EXPECT_NEAR(c.height, item->size.height, 0.01f) << c.what;
        editor->removeFromParent();
    }
    CRichEditBase* broken = Editor();
    // The payload is exactly the 8 bytes that `size` announces, so the reader can step over it and
    // still find the text record. The result is false although the text after the picture was
    // kept.
    EXPECT_FALSE(Read(broken, R"(<type="image",size=8,code="raw">notapng!<type="text",size=1>a)"));
    EXPECT_EQ("a", broken->GetPlainText()) << "a picture that does not decode is skipped";
}

TEST_F(RichMarkupPictures, PicturesRoundTripAndGoToFilesNamedByTheirDigest) {
    vqtest::RecordingAppFolders names(Tmp());
    vqtest::ScopedAppServices scoped(&names);
    const std::string png = Png(16, 8);
    CRichEditBase* source = Editor();
    ASSERT_TRUE(Read(source, "<type=\"text\",size=1>a<type=\"image\",size=" + std::to_string(png.size()) +
                                 ",code=\"raw\",width=32,height=16>" + png + "<type=\"text\",size=1>b"));
    // The source was read from raw markup but is written as Base64, so the output can't be
    // compared with the input. Reading it into a second editor and writing that one must reproduce
    // it exactly.
    const std::string written = Write(source, true);
    EXPECT_NE(std::string::npos, written.find("width=32, height=16, code=\"base64\", name=\"\">"));
    CRichEditBase* copy = Editor();
    ASSERT_TRUE(Read(copy, written));
    ASSERT_EQ(3, copy->GetLine(0)->Count());
    EXPECT_EQ(CRECIBase::kKindPicture, copy->GetLine(0)->Item(1)->kind);
    EXPECT_NEAR(32, copy->GetLine(0)->Item(1)->size.width, 0.01f);
    EXPECT_EQ(written, Write(copy, true));

    // The test does not create this folder itself. The trailing slash stays in the string, so the
    // prefix check below covers the separator too.
    const std::string folder = (home() / "out/").string();
    std::vector<std::string> files;
    const std::string external = Write(source, false, folder.c_str(), &files);
    ASSERT_EQ(1u, files.size());
    const std::string name = std::filesystem::path(files[0]).filename().string();
    // 40 characters of digest and 4 for the extension, which is .jpg even though the picture came
    // in as PNG.
    EXPECT_EQ(40u + 4u, name.size()) << name;
    EXPECT_EQ(".jpg", name.substr(40));
    EXPECT_TRUE(std::filesystem::exists(files[0]));
    EXPECT_EQ(0u, files[0].find(folder));
    EXPECT_NE(std::string::npos, external.find("code=\"raw\", name=\"" + name + "\">"));
    EXPECT_EQ(std::string::npos, external.find("\x89PNG")) << "the bytes are not in the markup";
}

}  // namespace
