// Whole-file writes: what a killed write leaves behind is removed by a later run, and
// nothing else is.
#include "core/files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace fs = std::filesystem;
using namespace tolvara;

namespace {

class FilesTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tolvara_files_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename().string());
        return names;
    }
    fs::path dir_;
};

// A file of that name, last written a day ago or now.
void Make(const fs::path& path, bool old) {
    std::ofstream(path) << "partial";
    if (!old) return;
    const timespec day = {time(nullptr) - 86400, 0};
    const timespec times[2] = {day, day};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

}  // namespace

// A write that is killed leaves its temporary file beside its target. The next run's
// first write to that folder removes those of earlier runs: named as this program names
// them, the user's own, older than the run, their writer gone. 999999999 is no process.
TEST_F(FilesTest, TheNextWriteToAFolderRemovesWhatKilledWritesLeft) {
    const std::string dead = "999999999", alive = std::to_string(getppid()), self = std::to_string(getpid());
    const struct {
        std::string name;
        bool old, removed;
    } cases[] = {
        {".清单.xlsx." + dead + "-81234567-0.tmp", true, true},
        {".a.tolvara." + dead + "-5-12.tmp", true, true},
        // An earlier run that had this run's number.
        {".清单.pdf." + self + "-7-0.tmp", true, true},
        // Another run's write, still going or too young to tell.
        {".清单.csv." + alive + "-7-0.tmp", true, false},
        {".清单.csv." + dead + "-7-1.tmp", false, false},
        // Not named as this program names its temporary files.
        {"清单.xlsx." + dead + "-7-0.tmp", true, false},
        {"." + dead + "-7-0.tmp", true, false},
        {".x." + dead + "-7.tmp", true, false},
        {".x." + dead + "-7-0-1.tmp", true, false},
        {".x." + dead + "-7a-0.tmp", true, false},
        {".x." + dead + "-7-0.tmp.bak", true, false},
        {"清单.xlsx", true, false},
    };
    for (const auto& c : cases) Make(dir_ / c.name, c.old);
    // A folder and a link of such a name are no files of ours.
    const std::string folder = ".f." + dead + "-1-0.tmp", link = ".l." + dead + "-1-0.tmp";
    fs::create_directory(dir_ / folder);
    fs::create_symlink(dir_ / "清单.xlsx", dir_ / link);
    std::set<std::string> kept = {folder, link, "b.csv"};
    // Nor one of another user's (only root can give a file away).
    const std::string theirs = ".t." + dead + "-1-0.tmp";
    if (geteuid() == 0) {
        Make(dir_ / theirs, true);
        ASSERT_EQ(lchown((dir_ / theirs).c_str(), 65534, 65534), 0);
        kept.insert(theirs);
    }
    for (const auto& c : cases)
        if (!c.removed) kept.insert(c.name);

    ASSERT_EQ(files::WriteAtomically((dir_ / "b.csv").string(), "1,2\r\n"), std::nullopt);
    EXPECT_EQ(Names(), kept);
    // Once a run: a file left after the first write stays until the next run.
    Make(dir_ / cases[0].name, true);
    ASSERT_EQ(files::WriteAtomically((dir_ / "b.csv").string(), "3,4\r\n"), std::nullopt);
    EXPECT_TRUE(fs::exists(dir_ / cases[0].name));
}

// A library given a path writes through the same names, so its leftovers go too.
TEST_F(FilesTest, ATemporaryNameIsOneTheNextRunRemoves) {
    const fs::path target = dir_ / "清单.xlsx";
    const std::string temporary = files::TemporaryBeside(target.string());
    EXPECT_EQ(fs::path(temporary).parent_path(), dir_);
    const std::string name = fs::path(temporary).filename().string();
    EXPECT_TRUE(name.starts_with(".清单.xlsx." + std::to_string(getpid()) + "-")) << name;
    EXPECT_TRUE(name.ends_with(".tmp")) << name;
    EXPECT_NE(files::TemporaryBeside(target.string()), temporary);

    // Left by a run of another number a day ago, it goes at the first write to its folder.
    const fs::path other = dir_ / "sub";
    fs::create_directory(other);
    const std::string left = ".清单.xlsx.999999999-42-0.tmp";
    Make(other / left, true);
    files::TemporaryBeside((other / "清单.xlsx").string());
    EXPECT_FALSE(fs::exists(other / left));
}
