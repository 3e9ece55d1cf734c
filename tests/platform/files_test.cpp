// Files written where the user points: a file that can be replaced changes only when the
// new one is finished, in one step, keeping what the old one was, and nothing beside it is
// left behind, whether it is finished or not; a folder is refused; a device is written
// into as it is.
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

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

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

// A folder is refused before anything is made, and a folder that does not exist gets no
// file at all: both named as the target's fault.
TEST(WholeFiles, AFolderIsRefusedAndAMissingFolderGetsNoFile) {
    Folder dir;
    const std::string cartella = dir / "cartella";
    fs::create_directory(cartella);
    const struct {
        std::string target;
        int cause;
    } cases[] = {{cartella, EISDIR}, {dir / "manca/p.svg", ENOENT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        PendingFile file;
        EXPECT_FALSE(beginFile(c.target.c_str(), file));
        EXPECT_EQ(errno, c.cause);
        EXPECT_EQ(file.refused, Refusal::target);
        EXPECT_TRUE(fs::is_directory(cartella));
        EXPECT_EQ(dir.names(), std::vector<std::string>{"cartella"});
    }
}

#ifndef _WIN32
mode_t permissionsOf(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777;
}

// A replaced file keeps the old one's permissions, beyond the umask as the old one had
// them, and the new file is never readable by more than the old one while it is written; a
// new name gets what the umask leaves.
TEST(WholeFiles, TheNewFileHasTheOldOnesPermissionsAndNeverWiderOnes) {
    const struct {
        int old;  // -1: a new name
        mode_t mask, writing, finished;
    } cases[] = {
        {-1, 022, 0644, 0644},   {-1, 077, 0600, 0600},   {0600, 022, 0600, 0600}, {0600, 0, 0600, 0600},
        {0640, 022, 0640, 0640}, {0664, 077, 0664, 0664}, {0444, 022, 0444, 0444},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.old) + " under umask " + std::to_string(c.mask));
        Folder dir;
        const std::string target = dir / "p.svg";
        if (c.old >= 0) {
            put(target, "vecchio\n");
            chmod(target.c_str(), static_cast<mode_t>(c.old));
        }
        const mode_t before = umask(c.mask);
        PendingFile file;
        const bool begun = beginFile(target.c_str(), file);
        umask(before);
        ASSERT_TRUE(begun) << std::strerror(errno);
        EXPECT_EQ(file.how, Writing::replacing);
        EXPECT_EQ(permissionsOf(file.temporary) & ~c.writing, 0u) << std::oct << permissionsOf(file.temporary);
        std::fputs("nuovo\n", file.stream);
        ASSERT_TRUE(finishFile(file)) << std::strerror(errno);
        EXPECT_EQ(permissionsOf(target), c.finished) << std::oct << permissionsOf(target);
        EXPECT_EQ(contents(target), "nuovo\n");
    }
}

// As root, a replaced file keeps its owner and group (another user's, here).
TEST(WholeFiles, AReplacedFileKeepsItsOwnerWhereTheProcessMayGiveIt) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    Folder dir;
    const std::string target = dir / "p.svg";
    put(target, "vecchio\n");
    ASSERT_EQ(chown(target.c_str(), 65534, 65534), 0);
    PendingFile file;
    ASSERT_TRUE(beginFile(target.c_str(), file));
    ASSERT_TRUE(finishFile(file));
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
}

// Every name a folder takes, up to the longest, gets a new file beside it whose own name
// fits there too, cut before a character and never inside one.
TEST(WholeFiles, ANameOfAnyValidLengthIsWritten) {
    std::vector<std::string> names;
    for (std::size_t n : {1, 200, 244, 245, 250, 254, 255}) names.emplace_back(n, 'a');
    std::string accenti;
    while (accenti.size() + 2 <= 255) accenti += "\xc3\xa8";  // 127 times è, 254 bytes
    names.push_back(accenti);
    names.push_back("a" + accenti);
    for (const std::string& name : names) {
        SCOPED_TRACE(std::to_string(name.size()) + " bytes");
        Folder dir;
        const std::string target = dir / name.c_str();
        PendingFile file;
        ASSERT_TRUE(beginFile(target.c_str(), file)) << std::strerror(errno);
        const std::string own = fs::path(file.temporary).filename().string();
        EXPECT_LE(own.size(), 255u);
        EXPECT_EQ(own.compare(0, 1, name, 0, 1), 0) << own;
        const std::size_t dot = own.rfind('.', own.size() - 5);
        EXPECT_EQ(name.compare(0, dot, own, 0, dot), 0) << "the new file's name begins with the target's";
        EXPECT_NE(static_cast<unsigned char>(name[dot]) & 0xC0, 0x80u) << "cut inside a character";
        std::fputs("nuovo\n", file.stream);
        ASSERT_TRUE(finishFile(file)) << std::strerror(errno);
        EXPECT_EQ(dir.names(), std::vector<std::string>{name});
    }
}
#endif

#ifdef _WIN32
// A device is written into as it is: nothing is made beside it and nothing replaces it, and
// a device that is not there (CON, in a test run without a console) is refused, named.
TEST(WholeFiles, ADeviceIsWrittenInPlace) {
    const bool console = GetConsoleWindow() != nullptr;
    for (const char* device : {"NUL", "nul", "CON"}) {
        SCOPED_TRACE(device);
        PendingFile file;
        const bool begun = beginFile(device, file);
        EXPECT_EQ(file.how, Writing::streaming);
        EXPECT_TRUE(file.temporary.empty());
        if (!begun) {
            EXPECT_TRUE(device[0] == 'C' && !console) << std::strerror(errno);
            EXPECT_EQ(file.refused, Refusal::target);
            EXPECT_EQ(errno, ENXIO);
            continue;
        }
        std::fputs("<svg/>\n", file.stream);
        EXPECT_TRUE(finishFile(file)) << std::strerror(errno);
    }
}
#endif

}  // namespace
