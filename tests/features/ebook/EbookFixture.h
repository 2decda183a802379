#pragma once

#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/ebook/book/CBookInfo.h"
#include "features/ebook/book/CBookPageInfo.h"
#include "features/ebook/book/CPageFixRscKinds.h"
#include "features/ebook/scene/CClassBookScene.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeDownloadImageNodes.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScriptedMediaPlayer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/nodes/CTaskNode.h"
#include "ui/widgets/popups/CMsgBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ebooktest {

// The text of the short message shown last, "" when none stands.
inline std::string ShownMessage() {
    auto* box = dynamic_cast<CMsgBox*>(GetCurrentPopNode());
    return box ? box->message : "";
}

constexpr const char* kTexts = R"({"RscStrings":{"ctb_selstart":"Tap the first","ctb_selend":"Tap the last",
    "ctb_booknotfound":"Not found","ctb_emptybook":"No books","ctb_nobook":"Nothing to remove",
    "ctb_rsc_jiaoan":"Plans","ctb_rsc_kejian":"Slides","ctb_rsc_image":"Pictures","ctb_rsc_audio":"Audio",
    "ctb_rsc_video":"Videos","ctb_rsc_testdoc":"Tests","ctb_rsc_ext":"More","ctb_rsc_beike":"Preparations",
    "ctb_rsc_test":"Class test","ctb_rsc_selected":"Selected","ctb_rsc_recommand":"Recommended",
    "ctb_rsc_self":"Mine","ctb_rsc_school":"School","ctb_rsc_county":"County","ctb_rsc_city":"City",
    "ctb_rsc_selfbeike":"My preparations","ctb_rsc_schoolbeike":"School preparations",
    "dictation_count":"Words: %d","btntxt_edit":"Edit","btntxt_delete":"Delete",
    "ctb_resetregion":"Again","ctb_addregion":"Add","ctb_useprevrsc":"Before","ctb_usenextrsc":"After"},
    "MsgStrings":{"rsc_download_failed":"No file","ctb_dictation_unavailable":"No dictation tool",
    "ctb_dictation_none":"No list",
    "ctb_rsc_hint":"Tick resources to use them with this page, then press OK."}})";

// Quotes JSON text as a JSON string.
inline std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// A chant over a strip of the page, in page coordinates ten-thousandths.
inline std::string Chant(int top, const char* audio, int startMs, int endMs, const char* text = "") {
    return R"({"type":1,"ptlist":[1000,)" + std::to_string(top) + ",9000," + std::to_string(top + 800) +
           R"(],"rsc":")" + audio + R"(","start":)" + std::to_string(startMs) + R"(,"end":)" +
           std::to_string(endMs) + R"(,"text":")" + text + "\"}";
}

inline std::string Page(int no, const std::string& fixrsc, const char* image = "p.png") {
    return R"({"no":)" + std::to_string(no) + R"(,"img":")" + image + R"(","w":600,"h":800,"fixrsc":[)" +
           fixrsc + "]}";
}

// The pages 1 to count (a JSON array's text), the first holding the areas.
inline std::string Pages(int count, const std::string& fixrsc = "") {
    std::string pages = "[";
    for (int i = 1; i <= count; ++i)
        pages += (i > 1 ? "," : "") + Page(i, i == 1 ? fixrsc : "");
    return pages + "]";
}

// A signed-in teacher with the platform's one player scripted and books made from JSON.
class EbookScreen : public vqtest::SignedInScreenFixture {
protected:
    explicit EbookScreen(cocos2d::CCSize frame = cocos2d::CCSize(1080, 1920))
        : SignedInScreenFixture(frame) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7001), kTexts));
    }
    // A book of id 77 with these pages and chapters (JSON arrays' texts).
    CBookInfo* book(const std::string& pages, const std::string& chapters = "[]") {
        vqJson content;
        EXPECT_TRUE(content.parse(("{\"pagelist\":" + pages + ",\"chapterlist\":" + chapters + "}").c_str()));
        CBookInfo* made = CBookInfo::create();
        made->index_id = 77;
        made->book_name = "Reader";
        made->ParsePageList(&content);
        made->ParseChapterList(&content);
        return made;
    }
    // A drag from one point to another in world space, a frame a step.
    void drag(cocos2d::CCPoint from, cocos2d::CCPoint to) {
        harness.touchBegin(from);
        harness.step();
        harness.touchMove(to);
        harness.step();
        harness.touchEnd(to);
        harness.step();
    }
    // A point of a page control in fractions of the page from its top left: in the control's space, or in
    // world space.
    static cocos2d::CCPoint OnPage(cocos2d::CCNode* control, float x, float y) {
        const cocos2d::CCSize size = control->getContentSize();
        return cocos2d::CCPoint(x * size.width, (1 - y) * size.height);
    }
    static cocos2d::CCPoint OnPageInWorld(cocos2d::CCNode* control, float x, float y) {
        return control->convertToWorldSpace(OnPage(control, x, y));
    }
    // The class book scene of the book, running.
    CClassBookScene* open(CBookInfo* shown) {
        SetGlobalParam("BookInfo", shown);
        cocos2d::CCScene* scene = CClassBookScene::scene();
        RemoveGlobalParam("BookInfo");
        if (!scene)
            return nullptr;
        runScene(scene);
        return static_cast<CClassBookScene*>(scene->getUserObject());
    }
    // Puts a file where the download cache keeps the reference.
    void cache(const std::string& reference) {
        const std::string path = CTaskNode::LocalFileOf(reference, false);
        ASSERT_FALSE(path.empty()) << reference;
        vq_make_parent_dirs(path.c_str());
        ASSERT_TRUE(vq_write_file(path.c_str(), "ID3", 3));
    }
    static std::vector<CPageFixRscChant*> chants(CBookInfo* of) {
        std::vector<CPageFixRscChant*> found;
        for (CBookPageInfo* page : of->GetPages()) {
            for (CPageFixRscBase* rsc : page->GetFixRsc()) {
                if (auto* chant = dynamic_cast<CPageFixRscChant*>(rsc))
                    found.push_back(chant);
            }
        }
        return found;
    }

    vqtest::FakeHttpServer server;
    vqtest::ScriptedMediaPlayer player;
    vqtest::FakeDownloadImageNodes pictures;
    vqtest::ScopedService<vqDownloadImageNodeServices> picturesRegistered{pictures};
    vqtest::TestAppBase app;
};

}  // namespace ebooktest
