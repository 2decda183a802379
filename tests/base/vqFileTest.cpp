/*
 * Exercises the vq_ file functions against a real temporary folder and against the store that
 * holds files in memory. A process-wide mode picks the place: 0 works on disk, 1 in memory alone,
 * and 2 reads the disk but keeps changes in memory. Most tests set a mode, write and read through
 * the fixture's helpers, and then compare with what really lies on disk. Others cover failed
 * writes, removal of folder trees with links, threads sharing the store, and its release while
 * handles are open. File name helpers are tested at the end without the fixture.
 */
#include "base/vqClock.h"
#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqMemFileManager.h"

#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <utime.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// Each test gets its own temporary home from the base class, and paths are built below it, so
// tests do not meet each other's files.
class FileLayer : public vqtest::TempHomeTest {
protected:
    // The mode outlives a test, so it is set back to disk; otherwise the next test would start in
    // memory.
    void TearDown() override { vq_set_file_mode(0); }

    std::string pathOf(const std::string& relative) const { return (home.root() / relative).string(); }

    // Gives true when the handle opened, took all bytes and closed without an error. A caller that
    // checks the result therefore also learns of failures that show up at closing.
    static bool writeAll(const std::string& path, const char* mode, const std::string& bytes) {
        VQFILE* file = vq_fopen(path.c_str(), mode);
        if (file == nullptr) {
            return false;
        }
        const bool written = vq_fwrite(bytes.data(), 1, static_cast<int64_t>(bytes.size()), file) ==
                             static_cast<int64_t>(bytes.size());
        // The close stands first in the condition so that it runs after a short write too; the
        // other way round the handle would stay open and block the path.
        return vq_fclose(file) && written;
    }

    static std::string readAll(const std::string& path) {
        int64_t size = 0;
        char* data = vq_read_file(path.c_str(), &size, 0, 0, 0, 0);
        std::string bytes = data ? std::string(data, static_cast<size_t>(size)) : std::string("<none>");
        std::free(data);
        return bytes;
    }
};

TEST_F(FileLayer, OfflineModeReadsDiskButKeepsWritesAndRemovalsInMemory) {
    const std::string path = home.writeFile("notes.txt", "disk").string();
    vq_set_file_mode(2);
    EXPECT_EQ(readAll(path), "disk");

    ASSERT_TRUE(writeAll(path, "wb", "memory"));
    EXPECT_EQ(readAll(path), "memory");
    EXPECT_EQ(home.readFile("notes.txt"), "disk");

    EXPECT_TRUE(vq_remove(path.c_str()));
    EXPECT_EQ(home.readFile("notes.txt"), "disk");
    EXPECT_EQ(readAll(path), "disk");  // the memory copy is gone, the disk shows through again

    // In this mode a folder that exists nowhere still counts as a folder, and making one reports
    // success without touching the disk.
    EXPECT_TRUE(vq_is_dir(pathOf("no/such/folder").c_str()));
    EXPECT_EQ(vq_make_dirs(pathOf("new/folder").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(pathOf("new")));
}

TEST_F(FileLayer, MemoryOnlyModeNeverTouchesTheDisk) {
    const std::string path = home.writeFile("a.bin", "disk").string();
    vq_set_file_mode(1);
    // The file exists on disk, but this mode does not look there.
    EXPECT_EQ(vq_fopen(path.c_str(), "rb"), nullptr);
    ASSERT_TRUE(writeAll(path, "wb", "mem"));
    EXPECT_TRUE(vq_rename(path.c_str(), pathOf("b.bin").c_str()));
    EXPECT_EQ(readAll(pathOf("b.bin")), "mem");
    EXPECT_EQ(home.readFile("a.bin"), "disk");
    EXPECT_FALSE(std::filesystem::exists(pathOf("b.bin")));
}

TEST_F(FileLayer, AMemoryFileIsCopiedOnlyWhileNoHandleHasItOpen) {
    using Copy = vqMemFileManager::MemoryCopy;
    const std::string disk = home.writeFile("disk.bin", "disk").string();
    vq_set_file_mode(2);
    const std::string path = pathOf("mem.bin");
    // The length is given because the content has a zero byte in the middle, which a plain literal
    // would end at.
    ASSERT_TRUE(writeAll(path, "wb", std::string("m\0m", 3)));
    std::string copy;
    EXPECT_EQ(vq_mem_file_manager()->copyMemoryFile(path.c_str(), &copy), Copy::Copied);
    EXPECT_EQ(copy, std::string("m\0m", 3));
    EXPECT_EQ(vq_mem_file_manager()->copyMemoryFile(disk.c_str(), &copy), Copy::NotInMemory);
    // Opening for append is enough to make the copy Busy, even though nothing is written through
    // the handle.
    VQFILE* open = vq_fopen(path.c_str(), "ab");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(vq_mem_file_manager()->copyMemoryFile(path.c_str(), &copy), Copy::Busy);
    vq_fclose(open);
    EXPECT_EQ(vq_mem_file_manager()->copyMemoryFile(pathOf("none.bin").c_str(), &copy), Copy::NotInMemory);
}

TEST_F(FileLayer, DiskModeWorksOnDisk) {
    const std::string path = pathOf("sub/dir/file.bin");
    // On disk a missing folder is reported as missing, unlike in mode 2.
    EXPECT_FALSE(vq_is_dir(pathOf("sub").c_str()));
    // The folders "sub" and "dir" are made on the way. The last check of this test sees that no
    // temporary file with the ending .vqtmp stays beside the target.
    EXPECT_TRUE(vq_write_file(path.c_str(), "abc", 3));
    EXPECT_EQ(home.readFile("sub/dir/file.bin"), "abc");
    EXPECT_TRUE(vq_is_dir(pathOf("sub/dir/").c_str()));
    EXPECT_TRUE(vq_rename(path.c_str(), pathOf("sub/moved.bin").c_str()));
    EXPECT_EQ(home.readFile("sub/moved.bin"), "abc");
    EXPECT_TRUE(vq_remove(pathOf("sub/moved.bin").c_str()));
    // Removing a file that is already gone is reported as a failure.
    EXPECT_FALSE(vq_remove(pathOf("sub/moved.bin").c_str()));
    EXPECT_FALSE(std::filesystem::exists(pathOf("sub/dir/file.bin.vqtmp")));
}

TEST_F(FileLayer, TextMemoryFileEndsWithTheEndByte) {
    vq_set_file_mode(1);
    const std::string text = pathOf("t.txt");
    VQFILE* file = vq_fopen(text.c_str(), "w");
    ASSERT_NE(file, nullptr);
    // The count covers the five letters alone; the end byte 0xFF is added for a file opened in
    // text mode and is not part of it.
    EXPECT_EQ(vq_write_text(file, "hello"), 5);
    ASSERT_TRUE(vq_fclose(file));
    EXPECT_EQ(readAll(text), std::string("hello\xFF"));

    file = vq_fopen(text.c_str(), "r");
    ASSERT_NE(file, nullptr);
    char line[32];
    ASSERT_NE(vq_fgets(line, sizeof line, file), nullptr);
    EXPECT_STREQ(line, "hello");
    // The end byte is not handed out as text: the reader gives null and the handle then reports
    // the end of the file.
    EXPECT_EQ(vq_fgets(line, sizeof line, file), nullptr);
    EXPECT_NE(vq_feof(file), 0);
    ASSERT_TRUE(vq_fclose(file));

    const std::string binary = pathOf("t.bin");
    ASSERT_TRUE(writeAll(binary, "wb", "hello"));
    EXPECT_EQ(readAll(binary), "hello");
}

TEST_F(FileLayer, ReopeningAMemoryFileForWritingEmptiesIt) {
    vq_set_file_mode(2);
    const std::string path = pathOf("r.txt");
    ASSERT_TRUE(writeAll(path, "w", "a long first text"));
    // The second text is shorter than the first on purpose; without emptying, the tail of the
    // first would still follow it.
    ASSERT_TRUE(writeAll(path, "w", "ab"));
    EXPECT_EQ(readAll(path), std::string("ab\xFF"));
    ASSERT_TRUE(writeAll(path, "ab", "cd"));
    // A binary append goes behind the end byte that the text write left and adds none of its own.
    // The literal is split because "\xFFcd" would be read as one long hex escape.
    EXPECT_EQ(readAll(path), std::string("ab\xFF"
                                         "cd"));
}

TEST_F(FileLayer, TextLinesWordsAndFormattedOutputInMemory) {
    vq_set_file_mode(1);
    const std::string path = pathOf("lines.txt");
    VQFILE* file = vq_fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    const std::string longWord(5000, 'x');
    // The count is 2 digits, 1 space, 5000 letters and 1 line end, 5004 in all. The long word
    // shows that the formatted output is not cut at a small fixed buffer.
    EXPECT_EQ(vq_fprintf(file, "%d %s\n", 42, longWord.c_str()), 5004);
    EXPECT_EQ(vq_fputc('z', file), 'z');
    ASSERT_TRUE(vq_fclose(file));

    file = vq_fopen(path.c_str(), "r");
    ASSERT_NE(file, nullptr);
    int number = 0;
    EXPECT_EQ(vq_fscanf(file, "%d", &number), 1);
    EXPECT_EQ(number, 42);
    std::string rest(6000, '\0');
    // The line comes back without the space after the number and without its line end, so reading
    // goes on at "z".
    ASSERT_NE(vq_fgets(rest.data(), static_cast<int>(rest.size()), file), nullptr);
    EXPECT_EQ(std::string(rest.c_str()), longWord);
    EXPECT_EQ(vq_fgetc(file), 'z');
    EXPECT_EQ(vq_fgetc(file), -1);  // the end byte
    ASSERT_TRUE(vq_fclose(file));
}

TEST_F(FileLayer, SeekTellAndGapsInMemory) {
    vq_set_file_mode(1);
    VQFILE* file = vq_fopen(pathOf("s.bin").c_str(), "wb+");
    ASSERT_NE(file, nullptr);
    // Seeking past the end of an empty file is allowed. The write at 4 then makes the file 6 bytes
    // long, and the gap is filled with zero bytes.
    EXPECT_EQ(vq_fseek(file, 4, 0), 0);
    EXPECT_EQ(vq_fwrite("xy", 1, 2, file), 2);
    EXPECT_EQ(vq_ftell(file), 6);
    // Seven back from position 6 would be -1, so the seek is refused and the position stays at 6.
    EXPECT_EQ(vq_fseek(file, -7, 1), -1);
    EXPECT_EQ(vq_ftell(file), 6);
    EXPECT_EQ(vq_fseek(file, -6, 2), 0);
    // The ones make sure that the zeros compared below came from the file and were not in the
    // buffer before.
    char bytes[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(vq_fread(bytes, 1, 8, file), 6);
    EXPECT_EQ(std::string(bytes, 6), std::string("\0\0\0\0xy", 6));
    EXPECT_EQ(vq_fread(bytes, 1, 8, file), 0);
    ASSERT_TRUE(vq_fclose(file));
}

TEST_F(FileLayer, APathIsOpenThroughOneHandleAtATime) {
    const std::string path = home.writeFile("once.txt", "x").string();
    VQFILE* file = vq_fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(vq_fopen(path.c_str(), "rb"), nullptr);
    // An open handle also keeps its path from being removed.
    EXPECT_FALSE(vq_remove(path.c_str()));
    EXPECT_TRUE(vq_fclose(file));
    EXPECT_EQ(vq_stderr(), vq_stderr());
    // The name "stdout" gives the shared handle of the process and not a file of that name.
    EXPECT_EQ(vq_fopen("stdout", "w"), vq_stdout());
}

TEST_F(FileLayer, BadHandlesGiveErrorValues) {
    char buffer[4];
    EXPECT_FALSE(vq_fclose(nullptr));
    EXPECT_EQ(vq_fgetc(nullptr), -1);
    EXPECT_EQ(vq_fgets(buffer, 4, nullptr), nullptr);
    EXPECT_EQ(vq_fread(buffer, 1, 4, nullptr), -1);
    EXPECT_EQ(vq_fwrite(buffer, 1, 4, nullptr), -1);
    EXPECT_EQ(vq_fseek(nullptr, 0, 0), -1);
    EXPECT_EQ(vq_ftell(nullptr), -1);
    EXPECT_EQ(vq_feof(nullptr), -1);
    // A null handle gives 0 here, which reads like no error, while the calls around it answer with
    // -1, null or false.
    EXPECT_EQ(vq_ferror(nullptr), 0);
    EXPECT_EQ(vq_fprintf(nullptr, "%d", 1), -1);
}

TEST_F(FileLayer, MemoryFileClosedBackInDiskModeIsWrittenToDisk) {
    const std::string path = pathOf("later/kept.txt");
    vq_set_file_mode(2);
    ASSERT_TRUE(writeAll(path, "w", "kept"));
    vq_set_file_mode(0);
    // The store still holds the file after the change of mode, so this opens the memory copy;
    // closing it in disk mode writes it out, end byte and missing folder included.
    VQFILE* file = vq_fopen(path.c_str(), "r");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(vq_fclose(file));
    EXPECT_EQ(home.readFile("later/kept.txt"), std::string("kept\xFF"));

    // A memory file that cannot reach the disk reports the failure.
    home.writeFile("plain", "a file, not a folder");
    vq_set_file_mode(2);
    // Below "plain", which is a file, no folder can be made. In memory that does not matter, so
    // the write succeeds and the trouble appears at the close in disk mode.
    ASSERT_TRUE(writeAll(pathOf("plain/x.txt"), "w", "lost"));
    vq_set_file_mode(0);
    file = vq_fopen(pathOf("plain/x.txt").c_str(), "r");
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(vq_fclose(file));
}

TEST_F(FileLayer, ReadFileHonoursOffsetAndLimit) {
    const std::string path = home.writeFile("ten.bin", "0123456789").string();
    int64_t size = 0;
    // Two bytes are left free at the front of the buffer and reading starts at offset 4. The size
    // of 6 counts the bytes read, 10 - 4, without the two in front, and the content begins at data
    // + 2. The string comparison relies on a zero byte behind it.
    char* data = vq_read_file(path.c_str(), &size, 2, 0, 4, 0);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, 6);
    EXPECT_STREQ(data + 2, "456789");
    std::free(data);

    // With a limit of 3 the bytes at 4, 5 and 6 are read; a limit of 0, as above, reads to the
    // end.
    data = vq_read_file(path.c_str(), &size, 0, 0, 4, 3);
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(data, "456");
    std::free(data);

    // An offset equal to the file size leaves nothing to read and gives null, not an empty buffer.
    EXPECT_EQ(vq_read_file(path.c_str(), &size, 0, 0, 10, 0), nullptr);
    EXPECT_EQ(vq_file_size(path.c_str()), 10);
    EXPECT_EQ(vq_file_size(pathOf("missing").c_str()), 0);
}

// Writes beyond a small file-size limit fail, as on a full disk.
class FileSizeLimit {
public:
    // Ignoring SIGXFSZ turns the signal that would end the process into a failed write. The soft
    // limit alone is lowered, so the destructor can put the old one back.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    void (*oldHandler_)(int);
};

TEST_F(FileLayer, FailedWritesKeepTheOldFileAndLeaveNoPartialOne) {
    const std::string source = home.writeFile("big.bin", std::string(100000, 'b')).string();
    const std::string target = home.writeFile("target.bin", "old").string();
    {
        // The source of 100000 bytes is made before the limit applies. Both the copy and the write
        // of 60000 bytes pass 50000 and fail part way. The inner block ends the limit before the
        // results are checked.
        FileSizeLimit limit(50000);
        EXPECT_FALSE(vq_copy_file(source.c_str(), target.c_str()));
        EXPECT_FALSE(vq_write_file(target.c_str(), std::string(60000, 'w').data(), 60000));
    }
    // The old content can survive only if the new bytes go somewhere else first and replace the
    // target once they are complete.
    EXPECT_EQ(home.readFile("target.bin"), "old");
    EXPECT_FALSE(std::filesystem::exists(target + ".vqtmp"));

    EXPECT_TRUE(vq_copy_file(source.c_str(), pathOf("copies/big.bin").c_str()));
    EXPECT_EQ(home.readFile("copies/big.bin"), std::string(100000, 'b'));
}

TEST_F(FileLayer, DataUrlOfAFile) {
    const std::string path = home.writeFile("dot.png", "abc").string();
    char* url = vq_file_to_data_url(path.c_str(), "image", "png");
    ASSERT_NE(url, nullptr);
    EXPECT_STREQ(url, "data:image/png;base64,YWJj");
    std::free(url);
    // Without a type the result is the bare base64 text. Three bytes become four characters, so
    // "abc" gives "YWJj" with no padding.
    url = vq_file_to_data_url(path.c_str(), nullptr, nullptr);
    ASSERT_NE(url, nullptr);
    EXPECT_STREQ(url, "YWJj");
    std::free(url);
    EXPECT_EQ(vq_file_to_data_url(pathOf("missing").c_str(), "image", "png"), nullptr);
}

TEST_F(FileLayer, RemoveDirAndListFiles) {
    home.writeFile("tree/a.txt", "a");
    home.writeFile("tree/b.txt", "b");
    home.writeFile("tree/sub/c.txt", "c");
    std::string names;
    ASSERT_TRUE(vq_list_files(pathOf("tree/").c_str(), &names));
    // Names come without their folder, "sub" and its content are left out, and both orders are
    // accepted because a directory listing promises none.
    EXPECT_TRUE(names == "a.txt,b.txt" || names == "b.txt,a.txt") << names;
    EXPECT_FALSE(vq_list_files(pathOf("tree/a.txt").c_str(), &names));

    EXPECT_TRUE(vq_remove_dir(pathOf("tree/").c_str()));
    EXPECT_FALSE(std::filesystem::exists(pathOf("tree")));
    EXPECT_FALSE(vq_remove_dir(pathOf("tree").c_str()));
}

// Removing a data folder must never reach through a link: it may point at the user's own files.
TEST_F(FileLayer, RemoveDirRemovesLinksNotWhatTheyPointTo) {
    home.writeFile("user/keep.txt", "keep");
    home.writeFile("user/inner/deep.txt", "deep");
    home.writeFile("tree/a.txt", "a");
    std::filesystem::create_directories(pathOf("tree/sub"));
    // One link lies inside the tree and is met during the walk; the other, "alias", is later
    // passed as the folder to remove.
    std::filesystem::create_directory_symlink(pathOf("user"), pathOf("tree/sub/user"));
    std::filesystem::create_directory_symlink(pathOf("user"), pathOf("alias"));

    EXPECT_TRUE(vq_remove_dir(pathOf("tree").c_str()));
    // The status of the link itself is asked for, because a plain exists follows links and would
    // call a leftover dangling link absent.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(pathOf("tree"))));
    // Asked to remove a link to a folder, it removes the link.
    EXPECT_TRUE(vq_remove_dir(pathOf("alias/").c_str()));
    // The trailing slash in the call above would normally make the system resolve the link to its
    // folder, so it must be dropped before the link is removed.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(pathOf("alias"))));

    EXPECT_EQ(home.readFile("user/keep.txt"), "keep");
    EXPECT_EQ(home.readFile("user/inner/deep.txt"), "deep");
}

TEST_F(FileLayer, RemoveDirEndsOnLinkLoops) {
    home.writeFile("tree/a.txt", "a");
    home.writeFile("tree/sub/b.txt", "b");
    // The three links lead back to the tree by a full path, back to it by "..", and to themselves.
    // A walk that followed the first two would go round in circles, and the third cannot be
    // resolved at all.
    std::filesystem::create_directory_symlink(pathOf("tree"), pathOf("tree/sub/root"));
    std::filesystem::create_directory_symlink("..", pathOf("tree/sub/up"));
    std::filesystem::create_directory_symlink(pathOf("tree/sub/loop"), pathOf("tree/sub/loop"));

    EXPECT_TRUE(vq_remove_dir(pathOf("tree").c_str()));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(pathOf("tree"))));
}

TEST_F(FileLayer, WorkerThreadsShareTheStore) {
    vq_set_file_mode(2);
    std::vector<std::thread> workers;
    std::vector<int> failures(8, 0);
    for (int worker = 0; worker < 8; ++worker) {
        // Each worker counts in its own element and has its own paths, so the threads share
        // nothing here but the store. Failures are counted and compared after the join.
        workers.emplace_back([this, worker, &failures] {
            for (int i = 0; i < 100; ++i) {
                const std::string path = pathOf("w" + std::to_string(worker) + "/" + std::to_string(i));
                const std::string bytes = path + "!";
                if (!writeAll(path, "wb", bytes) || readAll(path) != bytes || !vq_remove(path.c_str())) {
                    ++failures[static_cast<size_t>(worker)];
                }
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    EXPECT_EQ(failures, std::vector<int>(8, 0));
}

TEST_F(FileLayer, ReleasingTheStoreFreesClosedFilesAndLeavesOpenOnesUsable) {
    const std::string diskPath = home.writeFile("disk.txt", "on disk").string();
    // Taken before the release so that the later comparison can show that the standard streams
    // keep their handles.
    VQFILE* output = vq_stdout();
    vq_set_file_mode(2);
    ASSERT_TRUE(writeAll(pathOf("closed.bin"), "wb", "dropped"));
    VQFILE* writing = vq_fopen(pathOf("open.bin").c_str(), "wb");
    ASSERT_NE(writing, nullptr);
    // Half of the content is written before the release and half after it, which shows that the
    // handle keeps its bytes and its position.
    ASSERT_EQ(vq_fwrite("first ", 1, 6, writing), 6);
    VQFILE* reading = vq_fopen(diskPath.c_str(), "rb");
    ASSERT_NE(reading, nullptr);

    vq_mem_file_release();

    // Releasing the store also sets the mode back to disk. The file "closed.bin" existed in memory
    // alone, so it is gone.
    EXPECT_EQ(vq_mem_file_manager()->mode(), 0);
    EXPECT_FALSE(vq_file_exists(pathOf("closed.bin").c_str()));
    EXPECT_EQ(vq_stdout(), output);

    // The open handles now belong to their holders: they keep working and close cleanly, and the store
    // no longer counts their paths as open.
    EXPECT_EQ(vq_fwrite("second", 1, 6, writing), 6);
    char bytes[8] = {};
    EXPECT_EQ(vq_fread(bytes, 1, 7, reading), 7);
    EXPECT_EQ(std::string(bytes), "on disk");
    VQFILE* again = vq_fopen(diskPath.c_str(), "rb");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(vq_fclose(again));
    EXPECT_TRUE(vq_fclose(reading));
    EXPECT_TRUE(vq_fclose(writing));
    EXPECT_EQ(home.readFile("open.bin"), "first second");  // closed in disk mode: written out
}

TEST_F(FileLayer, ReleasingTheStoreWhileWorkersUseItFailsNoneOfTheirFiles) {
    std::vector<std::thread> workers;
    std::vector<int> failures(4, 0);
    std::atomic<int> finished{0};
    vq_set_file_mode(1);
    for (int worker = 0; worker < 4; ++worker) {
        workers.emplace_back([this, worker, &failures, &finished] {
            for (int i = 0; i < 200; ++i) {
                const std::string path = pathOf("r" + std::to_string(worker) + "-" + std::to_string(i));
                // The content is not read back, since a release may drop a closed memory file at
                // any moment; what counts is that opening, writing and closing succeed.
                if (!writeAll(path, "wb", path)) {
                    ++failures[static_cast<size_t>(worker)];
                }
            }
            ++finished;
        });
    }
    while (finished.load() < 4) {
        vq_mem_file_release();
        // Each release falls back to disk mode, so memory mode is switched on again. In between, a
        // worker may open its file on disk, which the temporary home allows for.
        vq_set_file_mode(1);
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

// The clock calls a plain function, so the pinned time lives outside the test, which moves it by
// assignment.
int64_t gPinnedNow = 0;
int64_t pinnedNow() {
    return gPinnedNow;
}

TEST_F(FileLayer, FilesTellTheTimeOfTheirLastChange) {
    vq_set_now_source(pinnedNow);
    const std::string path = pathOf("stamped.txt");
    vq_set_file_mode(1);
    gPinnedNow = 1000;
    ASSERT_TRUE(writeAll(path, "w", "one"));
    gPinnedNow = 2000;
    EXPECT_EQ(readAll(path), "one\xFF");
    EXPECT_EQ(vq_file_mtime(path.c_str()), 1000);  // reading changes nothing

    const struct {
        const char* mode;
        // Two rows write no bytes: opening for append or for writing and closing again counts as a
        // change. The clock stood at 2000, so the four rows expect 3000, 4000, 5000 and 6000.
        const char* bytes;
    } changes[] = {{"a", "two"}, {"ab", ""}, {"w", ""}, {"r+", "x"}};
    for (const auto& change : changes) {
        gPinnedNow += 1000;
        ASSERT_TRUE(writeAll(path, change.mode, change.bytes)) << change.mode;
        EXPECT_EQ(vq_file_mtime(path.c_str()), gPinnedNow) << change.mode;
    }
    VQFILE* file = vq_fopen(path.c_str(), "rb");
    gPinnedNow += 1000;
    // The clock has moved to 7000 while the file is open, but the handle still tells the 6000 of
    // the last change.
    EXPECT_EQ(vq_file_handle_mtime(file), gPinnedNow - 1000);
    EXPECT_TRUE(vq_fclose(file));
    // Ends the pinned time, which would otherwise stay in force for later tests in this process.
    vq_set_now_source(nullptr);

    vq_set_file_mode(0);
    const std::string diskPath = home.writeFile("disk.txt", "x").string();
    const utimbuf times{1500000000, 1500000000};
    ASSERT_EQ(utime(diskPath.c_str(), &times), 0);
    EXPECT_EQ(vq_file_mtime(diskPath.c_str()), 1500000000);
    EXPECT_EQ(vq_file_mtime(pathOf("missing").c_str()), 0);
    EXPECT_EQ(vq_file_handle_mtime(nullptr), 0);
}

TEST(FileNames, ExtensionsContentTypesAndAbsolutePaths) {
    struct Case {
        const char* path;
        const char* extension;
    };
    // A leading dot starts a hidden name and not an extension, a bare dot at the end gives none,
    // and neither do five letters after the dot. The string comparison takes two nulls as equal.
    const Case extensions[] = {{"a/b.html", ".html"},    {"photo.JPEG", ".JPEG"}, {".profile", nullptr},
                               {"movie.flacs", nullptr}, {"name.", nullptr},      {"plain", nullptr}};
    for (const Case& c : extensions) {
        const char* found = vq_file_extension(c.path);
        EXPECT_STREQ(found, c.extension) << c.path;
    }

    struct Type {
        const char* extension;
        const char* type;
    };
    // The case of the letters does not matter, .json is served as plain text, and an unknown
    // extension falls back to a general binary type.
    const Type types[] = {{".PNG", "image/png"},      {".jpg", "image/jpeg"},
                          {".jpeg", "image/jpeg"},    {".svg", "image/svg+xml"},
                          {".mp4", "video/mp4"},      {".json", "text/plain"},
                          {".m3u8", "video/mpegurl"}, {".xyz", "application/octet-stream"}};
    for (const Type& t : types) {
        EXPECT_STREQ(vq_mime_type(t.extension), t.type) << t.extension;
    }

    EXPECT_TRUE(vq_is_absolute_path("/tmp/x"));
    EXPECT_TRUE(vq_is_absolute_path("C:\\x"));
    EXPECT_FALSE(vq_is_absolute_path("tmp/x"));
    EXPECT_FALSE(vq_is_absolute_path(nullptr));
}

}  // namespace
