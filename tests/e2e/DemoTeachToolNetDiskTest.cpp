#include "features/teachtool/netdisk/CNDFileInfo.h"
#include "features/teachtool/netdisk/CNDGetFileList.h"
#include "features/teachtool/netdisk/CNDRemoveFile.h"
#include "features/teachtool/netdisk/CNDSaveFileToFolder.h"
#include "features/teachtool/netdisk/CNDTaskNameID.h"
#include "features/teachtool/netdisk/CVQNetDisk.h"

#include "app/public/CResourceRef.h"
#include "engine/core/CCArray.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "tests/e2e/DemoObjectStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr unsigned kTeacher = 1001;

// What the whiteboard hears of its disk requests.
class DiskRequester : public cocos2d::CCObject {
public:
    bool OnResult(int code, void*, void* data, void*) {
        codes.push_back(code);
        if (code == CNDTaskBase::kListed) {
            listed.clear();
            auto* files = static_cast<cocos2d::CCArray*>(data);
            for (unsigned i = 0; i < files->count(); ++i) {
                auto* info = static_cast<CNDFileInfo*>(files->objectAtIndex(i));
                listed.push_back(info->resId + " " + info->resName);
            }
        }
        return true;
    }
    std::vector<int> codes;
    std::vector<std::string> listed;
};

// A teacher keeps whiteboard files on the own network disk of the demo platform.
class DemoTeachToolNetDisk : public vqtest::DemoNoticesShell {
protected:
    void TearDown() override {
        if (disk)
            disk->release();
    }
    // A whiteboard file in the download cache, as a save to the disk leaves it.
    void boardFile(const char* reference, const std::string& bytes) {
        const std::string path = CResourceRef(reference).GetCachePath(0);
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Runs the task to its end, as the program's frames and upload ticks would; its final code.
    int run(CNDTaskBase* task) {
        const size_t before = requester.codes.size();
        disk->AddTask(task);
        const bool ended = harness.stepUntil([&] {
            vqtest::DemoObjectStore::tick(*stores);
            return requester.codes.size() > before && disk->GetRunningCount() == 0;
        });
        return ended ? requester.codes.back() : -1;
    }
    int save(const char* file, const char* removeFirst) {
        CNDSaveFileToFolder* task = CNDSaveFileToFolder::create();
        EXPECT_TRUE(task->Init(kTeacher, "TTWhiteBoard", file, "lesson 3.json", "", removeFirst, &requester,
                               event_selector(DiskRequester::OnResult), nullptr));
        return run(task);
    }
    int list() {
        CNDGetFileList* task = CNDGetFileList::create();
        EXPECT_TRUE(task->Init(kTeacher, "TTWhiteBoard", &requester, event_selector(DiskRequester::OnResult),
                               nullptr));
        return run(task);
    }

    // Folder ids of an earlier test name folders of another platform.
    CNDTaskNameID::ScopedRun freshRun;
    vqtest::DemoObjectStore objects{platform};
    DiskRequester requester;
    CVQNetDisk* disk = nullptr;
};

// The first save makes the folder; a later save of the same lesson replaces the older version on the disk;
// removing the file empties the folder.
TEST_F(DemoTeachToolNetDisk, ATeacherSavesReplacesListsAndRemovesWhiteboardFiles) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers());
    disk = CVQNetDisk::create();
    disk->retain();
    const std::string first = R"({"ver":1,"no":0,"boards":[{"name":"a"}]})";
    const std::string second = R"({"ver":1,"no":0,"boards":[{"name":"b"}]})";
    boardFile("wbdemo1.json", first);
    boardFile("wbdemo2.json", second);

    ASSERT_EQ(save("wbdemo1.json", ""), CNDTaskBase::kSaved);
    EXPECT_EQ(objects.object("wbdemo1.json"), std::optional<std::string>(first));
    ASSERT_EQ(list(), CNDTaskBase::kListed);
    EXPECT_EQ(requester.listed, std::vector<std::string>{"wbdemo1.json lesson 3.json"});

    ASSERT_EQ(save("wbdemo2.json", "wbdemo1.json"), CNDTaskBase::kSaved);
    EXPECT_EQ(objects.object("wbdemo2.json"), std::optional<std::string>(second));
    ASSERT_EQ(list(), CNDTaskBase::kListed);
    EXPECT_EQ(requester.listed, std::vector<std::string>{"wbdemo2.json lesson 3.json"});

    CNDRemoveFile* remove = CNDRemoveFile::create();
    ASSERT_TRUE(remove->Init(kTeacher, "TTWhiteBoard", "wbdemo2.json", &requester,
                             event_selector(DiskRequester::OnResult), nullptr));
    EXPECT_EQ(run(remove), CNDTaskBase::kRemoved);
    ASSERT_EQ(list(), CNDTaskBase::kListed);
    EXPECT_TRUE(requester.listed.empty());
}

}  // namespace
