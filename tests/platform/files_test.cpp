// Files written whole or not at all: the target changes only when the file is finished,
// in one step, and nothing beside it is left behind, whether it is finished or not.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for one test, removed with what is in it.
class Folder {
public:
    Folder() : path_(fs::temp_directory_path() / ("newton-files-" + std::to_string(++made_) + "-" + testName())) {
        fs::remove_all(path_);
        fs::create_directory(path_);
    }
    ~Folder() { fs::remove_all(path_); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::string operator/(const char* name) const { return (path_ / name).string(); }
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (const auto& e : fs::directory_iterator(path_)) n.push_back(e.path().filename().string());
        return n;
    }

private:
    static std::string testName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
    static inline int made_ = 0;
    fs::path path_;
};

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<no file>";
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void put(const std::string& path, const char* text) { std::ofstream(path, std::ios::binary) << text; }

TEST(WholeFiles, TheTargetChangesOnlyWhenTheFileIsFinished) {
    for (bool old : {false, true}) {
        SCOPED_TRACE(old ? "over an old file" : "a new file");
        Folder dir;
        const std::string target = dir / "p.svg";
        if (old) put(target, "vecchio\n");
        PendingFile file;
        ASSERT_TRUE(beginFile(target.c_str(), file)) << std::strerror(errno);
        std::fputs("nuovo\n", file.stream);
        std::fflush(file.stream);
        EXPECT_EQ(contents(target), old ? "vecchio\n" : "<no file>");
        EXPECT_EQ(dir.names().size(), old ? 2u : 1u) << "the new file is beside the target";
        ASSERT_TRUE(finishFile(file)) << std::strerror(errno);
        EXPECT_EQ(contents(target), "nuovo\n");
        EXPECT_EQ(dir.names(), std::vector<std::string>{"p.svg"});
    }
}

// What cannot become the target (a folder of that name) is removed, the folder left as it
// was; a folder that does not exist gets no file at all.
TEST(WholeFiles, AFileThatCannotBeFinishedLeavesNothingBehind) {
    Folder dir;
    const std::string target = dir / "cartella";
    fs::create_directory(target);
    PendingFile file;
    ASSERT_TRUE(beginFile(target.c_str(), file));
    std::fputs("nuovo\n", file.stream);
    EXPECT_FALSE(finishFile(file));
    EXPECT_NE(errno, 0);
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"cartella"});

    const std::string nowhere = dir / "manca/p.svg";
    EXPECT_FALSE(beginFile(nowhere.c_str(), file));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"cartella"});
}

#ifndef _WIN32
// The permissions a new file gets from the umask, whatever the old file had.
TEST(WholeFiles, TheFileHasThePermissionsOfANewFile) {
    Folder dir;
    const std::string target = dir / "p.svg";
    put(target, "vecchio\n");
    chmod(target.c_str(), 0600);
    mode_t old = umask(022);
    PendingFile file;
    ASSERT_TRUE(beginFile(target.c_str(), file));
    ASSERT_TRUE(finishFile(file));
    umask(old);
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}
#endif

}  // namespace
