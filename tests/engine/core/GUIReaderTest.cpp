/*
 * Checks how GUIReader turns JSON layout text into a tree of widgets. Most tests write a small
 * layout to a file in the harness's home, load it through the shared reader and look at the
 * widgets that come back, so file access and parsing are tested together. Files that cannot be
 * used must give null, while a bad value inside a usable file leaves the widget at its default.
 * The last part loads the real CommonScene layouts from the source tree and checks that the
 * widgets looked up by name exist and fit their bar.
 */
#include "engine/core/CCFileUtils.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/CheckBox.h"
#include "engine/core/ui/GUIReader.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/Layout.h"
#include "engine/core/ui/LoadingBar.h"
#include "engine/core/ui/ScrollView.h"
#include "engine/core/ui/TextField.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

using namespace cocos2d;
using namespace cocos2d::ui;

namespace {

// Builds a chain of layouts, each the only child of the one before, with an empty object at the
// bottom. A depth of 1 gives a root layout whose children hold just {}. Each layout adds two
// levels of JSON, its object and its children array.
std::string nested(int depth) {
    std::string json = R"({"root":)";
    for (int i = 0; i < depth; ++i)
        json += R"({"kind":"Layout","children":[)";
    json += "{}";
    for (int i = 0; i < depth; ++i)
        json += "]}";
    return json + "}";
}

// Reads layout text through a file, as screens do.
class Reader : public ::testing::Test {
protected:
    // Each call writes over the same file, so a test that reads twice depends on the reader
    // loading the file again instead of keeping an earlier result for that path.
    Widget* read(const std::string& json) {
        const std::string path = harness.home().writeFile("ui/test.json", json);
        return GUIReader::shareReader()->widgetFromJsonFile(path.c_str());
    }
    // The root's only child, built from one widget description.
    Widget* one(const std::string& widget) {
        // Null stands for two failures: the file was refused, or the reader dropped the widget and
        // left the root without its single child. A test that gets null has to look at both.
        Widget* root = read(R"({"version":1,"root":{"kind":"Layout","children":[)" + widget + "]}}");
        if (!root || root->getChildren()->count() != 1)
            return nullptr;
        return static_cast<Widget*>(root->getChildren()->objectAtIndex(0));
    }

    // Provides the home directory that read writes to.
    vqtest::EngineHarness harness;
};

TEST_F(Reader, MissingOrBrokenFilesGiveNull) {
    // An absent file and an empty one are separate cases, which is why the content is optional: ""
    // still writes a file.
    struct Case {
        const char* name;
        std::optional<std::string> content;  // none: no file at all
    } cases[] = {
        {"missing", std::nullopt},
        {"empty", ""},
        // The parser's first push once did arithmetic on a null pointer.
        {"empty object", "{}"},
        {"empty array", "[]"},
        {"cut short", R"({"root":{"kind":"Layout")"},
        {"not an object", "[1, 2]"},
        {"no root", R"({"version":1})"},
        {"root not an object", R"({"root":[]})"},
        {"empty root", R"({"root":{}})"},
        {"unknown version", R"({"version":2,"root":{"kind":"Layout"}})"},
        {"trailing garbage", R"({"root":{"kind":"Layout"}} x)"},
        {"too deep", nested(100)},
        {"deep arrays", std::string(100000, '[')},
        {"not UTF-8 JSON", "\xff\xfe{"},
    };
    for (const Case& c : cases) {
        if (c.content) {
            // The 100000 open brackets must be refused as well, without the parser going down one
            // call per bracket until the stack runs out.
            EXPECT_EQ(read(*c.content), nullptr) << c.name;
        } else {
            EXPECT_EQ(GUIReader::shareReader()->widgetFromJsonFile("ui/none.json"), nullptr) << c.name;
        }
    }
    // A null path is answered with null too, not passed on to the file system.
    EXPECT_EQ(GUIReader::shareReader()->widgetFromJsonFile(nullptr), nullptr);
    EXPECT_NE(read(nested(20)), nullptr);
    // With 64 layouts the file is still accepted, and with 100 it was refused above, so a real
    // layout may nest at least this deep. These texts also carry no version, which shows that the
    // key may be left out although version 2 is refused.
    EXPECT_NE(read(nested(64)), nullptr);
}

TEST_F(Reader, KindsBecomeTheirWidgetClassesInAnyLetterCase) {
    // The description names the class that was built, so it tells a plain Widget from the special
    // kinds.
    struct Case {
        const char* kind;
        const char* description;
    } cases[] = {
        {"Layout", "Layout"},         {"Label", "Label"},           {"button", "Button"},
        {"IMAGEVIEW", "ImageView"},   {"CheckBox", "CheckBox"},     {"TextField", "TextField"},
        {"LoadingBar", "LoadingBar"}, {"ScrollView", "ScrollView"}, {"ListView", "ListView"},
        {"Slider", "Slider"},         {"Armature", "Widget"},       {"", "Widget"},
    };
    for (const Case& c : cases) {
        // Letter case does not matter: "button" and "IMAGEVIEW" find their classes. An unknown
        // kind and an empty one both become a plain Widget instead of failing the file.
        Widget* w = one(std::string(R"({"kind":")") + c.kind + R"(","name":"w"})");
        ASSERT_NE(w, nullptr) << c.kind;
        EXPECT_EQ(w->getDescription(), c.description) << c.kind;
    }
}

TEST_F(Reader, UnknownKindsKeepTheirPlaceAndChildren) {
    // The children array mixes two widgets with a number and a string. Entries that are not
    // objects are skipped, so two of the four remain.
    Widget* w = one(R"({"kind":"Armature","name":"anim","pos":[10,20],"size":[30,40],
                        "children":[{"kind":"Button","name":"inner"}, 5, "x", {"kind":"Label","name":"text"}]})");
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->getName(), "anim");
    EXPECT_EQ(w->getPosition(), CCPoint(10, 20));
    EXPECT_EQ(w->getSize(), CCSize(30, 40));
    ASSERT_EQ(w->getChildren()->count(), 2u);
    // The cast gives null for a missing child as well as for one of another class, so one check
    // covers both.
    EXPECT_NE(dynamic_cast<Button*>(w->getChildByName("inner")), nullptr);
    EXPECT_NE(dynamic_cast<Label*>(w->getChildByName("text")), nullptr);
}

TEST_F(Reader, NamesKeepTheirOrderSuffixAndLookupsStayOneLevelDeep) {
    // The two names differ just after the & sign, so cutting the suffix off would make them the
    // same.
    Widget* root = read(R"({"root":{"kind":"Layout","name":"root","children":[
        {"kind":"Layout","name":"item&12","children":[{"kind":"Button","name":"ok"}]},
        {"kind":"Layout","name":"item&3"}]}})");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildren()->count(), 2u);
    EXPECT_STREQ(static_cast<Widget*>(root->getChildren()->objectAtIndex(0))->getName(), "item&12");
    EXPECT_STREQ(static_cast<Widget*>(root->getChildren()->objectAtIndex(1))->getName(), "item&3");
    Widget* panel = root->getChildByName("item&12");
    ASSERT_NE(panel, nullptr);
    // A lookup compares the whole name, so "item" does not find "item&12".
    EXPECT_EQ(root->getChildByName("item"), nullptr);
    // The button is a grandchild of the root, so it is found from its panel and not from the root.
    EXPECT_EQ(root->getChildByName("ok"), nullptr);
    EXPECT_NE(panel->getChildByName("ok"), nullptr);
}

TEST_F(Reader, CommonPropertiesAreReadAndBadValuesIgnored) {
    // Colour parts outside a byte are limited, not wrapped: 300 becomes 255 and -5 becomes 0.
    Widget* w = one(R"({"kind":"Layout","name":"p","tag":7,"z":3,"pos":[300,400],"anchor":[0.5,0.5],
        "size":[200,100],"scale":[2,0.5],"rotation":90,"visible":false,"enabled":false,"touchable":true,
        "color":[300,-5,128],"opacity":64,"bgColor":[1,2,3],"bgOpacity":200})");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getTag(), 7);
    EXPECT_EQ(w->getZOrder(), 3);
    EXPECT_EQ(w->getPosition(), CCPoint(300, 400));
    EXPECT_EQ(w->getAnchorPoint(), CCPoint(0.5f, 0.5f));
    EXPECT_EQ(w->getSize(), CCSize(200, 100));
    // For this layout the content size follows the size that was read.
    EXPECT_EQ(w->getContentSize(), CCSize(200, 100));
    EXPECT_FLOAT_EQ(w->getScaleX(), 2);
    EXPECT_FLOAT_EQ(w->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(w->getRotation(), 90);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(w->isTouchEnabled());
    EXPECT_EQ(w->getColor().r, 255);
    EXPECT_EQ(w->getColor().g, 0);
    EXPECT_EQ(w->getColor().b, 128);
    EXPECT_EQ(w->getOpacity(), 64);
    auto* layout = static_cast<Layout*>(w);
    EXPECT_EQ(layout->getBackGroundColor().b, 3);
    EXPECT_EQ(layout->getBackGroundColorOpacity(), 200);

    // Nearly every key here has a value of the wrong type or length, such as a one-number size or
    // a three-number anchor. Each is judged alone, so one bad key does not cost the widget or its
    // other keys.
    Widget* bad = one(R"({"kind":"Button","name":"b","tag":"x","pos":"here","size":[1],"anchor":[0,0,0],
        "scale":{"x":2},"visible":"no","opacity":"full","touchable":1,"title":7,"children":{"kind":"Label"},
        "pos2":[1e300,1e300],"rotation":1e300})");
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->getPosition(), CCPointZero);
    // This is the value a button has before any key is read; the anchor with three numbers must
    // not be used in part.
    EXPECT_EQ(bad->getAnchorPoint(), CCPoint(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(bad->getScaleX(), 1);
    EXPECT_TRUE(bad->isVisible());
    EXPECT_EQ(bad->getOpacity(), 255);
    EXPECT_TRUE(bad->isTouchEnabled());
    EXPECT_STREQ(static_cast<Button*>(bad)->getTitleText(), "");
    // The children key holds an object instead of an array, so no child is made from it.
    EXPECT_EQ(bad->getChildren()->count(), 0u);
    // 1e300 does not fit in a float, whose largest value is about 3.4e38. Taken over unchecked, it
    // could reach the node's transform as infinity.
    EXPECT_TRUE(std::isfinite(bad->getRotation()));
}

TEST_F(Reader, ChildrenKeepFileOrderAtEqualZ) {
    // None of the children has a kind, and they still become widgets with their names and z.
    Widget* root = read(R"({"root":{"kind":"Layout","children":[
        {"name":"a"},{"name":"b","z":-1},{"name":"c"}]}})");
    ASSERT_NE(root, nullptr);
    std::string order;
    root->sortAllChildren();
    for (CCObject* object : *root->getChildren())
        order += static_cast<Widget*>(object)->getName();
    // The list is read after the sort and still has b in the middle, with its z of -1 stored on
    // the widget.
    EXPECT_EQ(order, "abc");
    EXPECT_EQ(static_cast<Widget*>(root->getChildren()->objectAtIndex(1))->getZOrder(), -1);
}

TEST_F(Reader, KindSpecificKeysAreRead) {
    auto* label =
        dynamic_cast<Label*>(one(R"({"kind":"Label","text":"标题","fontSize":40,"hAlign":1,"vAlign":2})"));
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->getStringValue(), "标题");
    EXPECT_FLOAT_EQ(label->getFontSize(), 40);
    // The alignments are stored as numbers: 1 is centre across and 2 is bottom.
    EXPECT_EQ(label->getTextHorizontalAlignment(), kCCTextAlignmentCenter);
    EXPECT_EQ(label->getTextVerticalAlignment(), kCCVerticalTextAlignmentBottom);
    EXPECT_TRUE(label->isIgnoreContentAdaptWithSize());
    // The layout gives no size, so the width has to come from the text.
    EXPECT_GT(label->getContentSize().width, 0);

    auto* button = dynamic_cast<Button*>(one(R"({"kind":"Button","title":"返回","titleFontSize":36,
        "titleColor":[1,2,3],"normal":"ui/none.png","capInsets":[1,2,3,4]})"));
    ASSERT_NE(button, nullptr);
    EXPECT_STREQ(button->getTitleText(), "返回");
    EXPECT_FLOAT_EQ(button->getTitleFontSize(), 36);
    EXPECT_EQ(button->getTitleColor().g, 2);
    // No such picture exists, yet the button keeps the name it was given.
    EXPECT_STREQ(button->getNormalFileName(), "ui/none.png");
    // The layout has no key for this; giving capInsets is what turns it on.
    EXPECT_TRUE(button->isScale9Enabled());
    EXPECT_EQ(button->getCapInsets(), CCRect(1, 2, 3, 4));

    auto* box =
        dynamic_cast<CheckBox*>(one(R"({"kind":"CheckBox","selected":true,"label":"声音","labelFontSize":30,
        "cross":"ui/x.png"})"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->getSelectedState());
    EXPECT_STREQ(box->getLabelText(), "声音");
    EXPECT_FLOAT_EQ(box->getLabelFontSize(), 30);
    EXPECT_STREQ(box->getFrontCrossFileName(), "ui/x.png");

    auto* field = dynamic_cast<TextField*>(one(R"({"kind":"TextField","text":"abcdef","placeholder":"name",
        "password":true,"maxLength":4,"fontSize":28})"));
    ASSERT_NE(field, nullptr);
    // The text is cut from six characters to four although "text" stands before "maxLength", so
    // the order of keys in the file must not matter. A password field still returns its real text
    // here.
    EXPECT_STREQ(field->getStringValue(), "abcd");
    EXPECT_STREQ(field->getPlaceHolder(), "name");
    EXPECT_TRUE(field->isPasswordEnabled());
    EXPECT_TRUE(field->isMaxLengthEnabled());
    EXPECT_EQ(field->getFontSize(), 28);

    auto* bar =
        dynamic_cast<LoadingBar*>(one(R"({"kind":"LoadingBar","texture":"ui/bar.png","percent":250})"));
    ASSERT_NE(bar, nullptr);
    // The percentage is limited to 100.
    EXPECT_EQ(bar->getPercent(), 100);
    EXPECT_STREQ(bar->getTextureFileName(), "ui/bar.png");

    // A ListView is also a ScrollView, so the cast succeeds and the scroll keys are read for both
    // kinds.
    auto* list = dynamic_cast<ScrollView*>(one(R"({"kind":"ListView","direction":2,"size":[100,50],
        "innerSize":[400,50]})"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getDirection(), SCROLLVIEW_DIR_HORIZONTAL);
    // Clipping is on without a key for it; the inner area is 400 wide in a frame of 100.
    EXPECT_TRUE(list->isClippingEnabled());
    EXPECT_EQ(list->getInnerContainerSize(), CCSize(400, 50));
}

TEST_F(Reader, TheRootTakesTheDesignSizeWhenItHasNone) {
    Widget* root = read(R"({"version":1,"designSize":[1080,1920],"root":{"kind":"Layout"}})");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getSize(), CCSize(1080, 1920));
}

// The common screen's layouts: portrait and every variant a window's shape picks.
class CommonSceneLayout : public ::testing::TestWithParam<std::pair<const char*, CCSize>> {
protected:
    // The layouts come from res in the source tree. Without the variable the path starts at the
    // working directory, so the tests then have to be run from the top of the source tree.
    void SetUp() override {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") + "/res/");
    }
    // The file utilities are shared, so the path set above would otherwise stay for the tests that
    // follow.
    void TearDown() override { CCFileUtils::sharedFileUtils()->setResourceRootPath(""); }

    vqtest::EngineHarness harness;
};

TEST_P(CommonSceneLayout, HoldsEveryWidgetTheCommonScreenLooksUp) {
    const auto& [file, design] = GetParam();
    Widget* root = GUIReader::shareReader()->widgetFromJsonFile(file);
    ASSERT_NE(root, nullptr) << file;
    EXPECT_EQ(root->getSize(), design);

    // Lookups go one level deep, so top and main must be direct children of the root.
    Widget* top = root->getChildByName("top");
    Widget* main = root->getChildByName("main");
    ASSERT_NE(top, nullptr);
    ASSERT_NE(main, nullptr);
    // The bar sits on top of the main area and together they fill the screen.
    const CCRect bar = top->boundingBox();
    const CCRect area = main->boundingBox();
    EXPECT_EQ(area.getMinY(), 0);
    // The two areas share an edge, with neither gap nor overlap, at all the design sizes listed
    // below.
    EXPECT_EQ(area.getMaxY(), bar.getMinY());
    EXPECT_EQ(bar.getMaxY(), design.height);
    EXPECT_EQ(bar.size.width, design.width);
    EXPECT_EQ(area.size.width, design.width);

    for (const char* name :
         {"back", "ok", "setup", "send", "search", "delete", "prev", "next", "more", "share"}) {
        auto* button = dynamic_cast<Button*>(top->getChildByName(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isTouchEnabled()) << name;
        // The button's box is in the coordinates of the bar that holds it, so it is compared with
        // the bar's size and not with its place on the screen.
        const CCRect box = button->boundingBox();
        EXPECT_GE(box.getMinX(), 0) << name;
        EXPECT_LE(box.getMaxX(), bar.size.width) << name;
        EXPECT_GE(box.getMinY(), 0) << name;
        EXPECT_LE(box.getMaxY(), bar.size.height) << name;
        // The name is a plain pointer, so it is wrapped to compare its characters instead of its
        // address.
        if (std::string_view(name) != "back") {
            EXPECT_STRNE(button->getTitleText(), "") << name;
        }
    }
    // The back button is the back arrow alone, as on the drawn title bar: no text over it.
    auto* back = dynamic_cast<Button*>(top->getChildByName("back"));
    // The loop above has already ended the test if this button is missing, so the pointer is not
    // null here.
    EXPECT_STREQ(back->getTitleText(), "");
    EXPECT_STREQ(back->getNormalFileName(), "images/ico/back.png");
    EXPECT_STREQ(back->shownState(), "normal");
    auto* title = dynamic_cast<Label*>(top->getChildByName("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isTouchEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Files, CommonSceneLayout,
    ::testing::Values(std::make_pair("ui/CommonScene/CommonScene.json", CCSize(1080, 1920)),
                      std::make_pair("ui/CommonScene/CommonScene9X16.json", CCSize(1920, 1080)),
                      std::make_pair("ui/CommonScene/CommonScene3X4.json", CCSize(1440, 1080)),
                      std::make_pair("ui/CommonScene/CommonScene2X3.json", CCSize(1620, 1080)),
                      std::make_pair("ui/CommonScene/CommonScene4X3.json", CCSize(1080, 1440)),
                      std::make_pair("ui/CommonScene/CommonScene3X2.json", CCSize(1080, 1620)),
                      std::make_pair("ui/CommonScene/CommonScene18X9.json", CCSize(1080, 2160))));

}  // namespace
