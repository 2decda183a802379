/*
 * Checks outline nodes on their own, with no server involved: the paths of their cache files, the
 * child types a node accepts, the JSON written to and read from those files, and the JSON handed
 * to pages. Most tests start from a fresh Outline, one chain of nodes reached from its root, and
 * compare whole strings, so a changed key order or separator fails as well as a changed value.
 */
#include "features/homework/outline/vqOutlineBaseItem.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

// An outline of app 7: stage 2 > subject 3 > publisher 4 > volume 5 (index 50) > chapter 6 (index 60).
struct Outline {
    // Members are initialised in the order they are declared and each line calls addChild on the
    // pointer made by the line before, so the lines can't be reordered. Only root owns anything;
    // the other pointers are good as long as it lives.
    std::unique_ptr<vqOutlineBaseItem> root = vqOutlineBaseItem::CreateRoot(7);
    vqOutlineBaseItem* stage = root->addChild(vqOutlineBaseItem::kSchoolStage, 2, 0, "Primary");
    vqOutlineBaseItem* subject = stage->addChild(vqOutlineBaseItem::kSubject, 3, 0, "Maths");
    vqOutlineBaseItem* publisher = subject->addChild(vqOutlineBaseItem::kPublisher, 4, 0, "Press");
    vqOutlineBaseItem* volume = publisher->addChild(vqOutlineBaseItem::kVolume, 5, 50, "Book 1");
    vqOutlineBaseItem* chapter = volume->addChild(vqOutlineBaseItem::kChapter, 6, 60, "Numbers");
};

TEST(OutlineItem, CacheFilesLieUnderTheirParentsFoldersAndTheRootFileIsShared) {
    Outline outline;
    // A node's folder ends in its own id, while its file lies beside that folder: stage 2 has the
    // folder tkinfo/7/2/ and the file tkinfo/7/2.json. The root breaks the pattern, its file
    // carrying no app id.
    struct Case {
        const vqOutlineBaseItem* node;
        const char* folder;
        const char* file;
    } cases[] = {
        {outline.root.get(), "tkinfo/7/", "tkinfo/info.json"},
        {outline.stage, "tkinfo/7/2/", "tkinfo/7/2.json"},
        {outline.subject, "tkinfo/7/2/3/", "tkinfo/7/2/3.json"},
        {outline.publisher, "tkinfo/7/2/3/4/", "tkinfo/7/2/3/4.json"},
        {outline.volume, "tkinfo/7/2/3/4/5/", "tkinfo/7/2/3/4/5.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(c.node->getFolderPath(), c.folder);
        EXPECT_EQ(c.node->getFilePath(), c.file);
        EXPECT_EQ(c.node->getAppId(), 7);
    }
    EXPECT_EQ(vqOutlineBaseItem::CreateRoot(0)->getFilePath(), "tkinfo/info.json");
    // Ids above 2^63 name their files unsigned, from the id alone.
    vqOutlineBaseItem* big = outline.root->addChild(vqOutlineBaseItem::kSchoolStage, UINT64_MAX, 0, "../x");
    // UINT64_MAX printed as a signed number would give -1.json.
    EXPECT_EQ(big->getFilePath(), "tkinfo/7/18446744073709551615.json");
}

TEST(OutlineItem, OnlyKnownLevelsMakeChildren) {
    std::unique_ptr<vqOutlineBaseItem> root = vqOutlineBaseItem::CreateRoot(0);
    // Types 2 to 9 and 20 are accepted. The refused list holds the neighbours of both runs, 1 and
    // 10, 19 and 21, so a range check that is off by one fails here.
    for (int type : {2, 3, 4, 5, 6, 7, 8, 9, 20})
        EXPECT_NE(root->createChild(type), nullptr) << type;
    for (int type : {-1, 0, 1, 10, 19, 21})
        EXPECT_EQ(root->createChild(type), nullptr) << type;
    std::unique_ptr<vqOutlineBaseItem> other = vqOutlineBaseItem::CreateRoot(0);
    // Both roots are of app 0 and type 2 is a valid one, so the refusal can only come from the
    // node having been made by a different parent.
    EXPECT_FALSE(root->addChild(other->createChild(2))) << "a node made below another parent";
}

TEST(OutlineItem, AParentsFileHoldsShallowChildrenAndAVolumesFileItsWholeSubtree) {
    Outline outline;
    // Two different stamps: the stage's shallow file must show 0 for the subject in spite of its
    // 111, while the volume's own 222 must survive the deep round trip.
    outline.subject->setUpdate(111);
    outline.volume->setUpdate(222);
    outline.chapter->addChild(vqOutlineBaseItem::kSection, 8, 80, "Adding");

    vqJson shallow;
    outline.stage->writeJson(&shallow, false);
    std::string text;
    shallow.toString(&text);
    EXPECT_EQ(text, R"({"id":2,"index":0,"name":"Primary","type":2,"update":0,)"
                    R"("children":[{"id":3,"index":0,"name":"Maths","type":3,"update":0}]})");

    vqJson deep;
    outline.volume->writeJson(&deep, true);
    // The copy starts without children and is never added to the publisher, so the section and
    // chapter in its dump can only have come from the JSON.
    std::unique_ptr<vqOutlineBaseItem> copy = outline.publisher->createChild(vqOutlineBaseItem::kVolume);
    ASSERT_TRUE(copy->readJson(&deep));
    EXPECT_EQ(copy->dump(0), "5\tBook 1\t50\r\n\t6\tNumbers\t60\r\n\t\t8\tAdding\t80\r\n");
    EXPECT_EQ(copy->getUpdate(), 222);
}

// Files changed by hand: unknown kinds are skipped, ids of text or out of range do not crash, and a file
// nested past the catalogue's depth is not read at all.
TEST(OutlineItem, HandChangedFilesAreReadAsFarAsTheyMakeSense) {
    struct Case {
        // In the first file, child 5 falls out for its unknown type, child 6 because its type is
        // text, and the bare 7 because it is no object. The id -1 is kept and shows as 2^64 - 1.
        // In the second file the text id reads as 0 and the numeric name as empty.
        const char* file;
        bool read;
        const char* dump;
    } cases[] = {
        {R"({"id":3,"name":"S","update":5,"children":[{"id":4,"type":3,"name":"a"},{"id":5,"type":77},)"
         R"({"id":6,"type":"3"},7,{"id":-1,"type":3,"name":"b"}]})",
         true, "3\tS\t0\r\n\t4\ta\t0\r\n\t18446744073709551615\tb\t0\r\n"},
        {R"({"id":"3","name":1,"update":"x"})", true, "0\t\t0\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Reading replaces the stage's id, name and children (the Maths chain is gone from both
        // dumps), so each case needs a new outline.
        Outline outline;
        vqJson file;
        ASSERT_TRUE(file.parse(c.file));
        EXPECT_EQ(outline.stage->readJson(&file), c.read);
        EXPECT_EQ(outline.stage->dump(0), c.dump);
    }

    std::string nested = R"({"id":1,"type":2,"name":"n")";
    // Opens one level of children more than kMaxFileDepth; the second loop closes as many, and the
    // last brace closes the outermost object.
    for (int level = 0; level < vqOutlineBaseItem::kMaxFileDepth + 1; ++level)
        nested.insert(nested.size(), R"(,"children":[{"type":2,"id":1)");
    for (int level = 0; level < vqOutlineBaseItem::kMaxFileDepth + 1; ++level)
        nested += "}]";
    nested += "}";
    vqJson tooDeep;
    // The parser takes this text, so the refusal below is readJson's own.
    ASSERT_TRUE(tooDeep.parse(nested.c_str())) << nested.substr(0, 200);
    Outline outline;
    EXPECT_FALSE(outline.stage->readJson(&tooDeep));
    EXPECT_EQ(outline.stage->dump(0),
              "2\tPrimary\t0\r\n\t3\tMaths\t0\r\n\t\t4\tPress\t0\r\n\t\t\t5\tBook 1\t50\r\n"
              "\t\t\t\t6\tNumbers\t60\r\n")
        << "nothing changed";
}

TEST(OutlineItem, ThePagesFormNamesIndexIdsOnlyWhereTheyAre) {
    Outline outline;
    std::string text;
    // The publisher's index is 0 and its index_id is left out, while the volume and chapter show
    // 50 and 60. Pages get the children under "data", not under "children" as in the files, and no
    // type or update.
    outline.publisher->toJson(true)->toString(&text);
    EXPECT_EQ(text, R"({"id":4,"name":"Press","data":[{"id":5,"index_id":50,"name":"Book 1",)"
                    R"("data":[{"id":6,"index_id":60,"name":"Numbers"}]}]})");
    text.clear();
    outline.subject->toJson(false)->toString(&text);
    EXPECT_EQ(text, R"({"id":3,"name":"Maths"})");
    EXPECT_EQ(outline.subject->findChild(4), outline.publisher);
    // Volume 5 is a grandchild of the subject: the search stops at direct children.
    EXPECT_EQ(outline.subject->findChild(5), nullptr);
}

}  // namespace
