// The pictures in docs/, which the README shows, are what the README's commands make with
// the program as it is now: each command of the README that writes a picture of docs/ is
// run, and the picture it writes compared with the file, byte for byte.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "support/dialog_driver.h"

namespace {

std::string fileText(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return "<no file>";
    std::string s;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
    std::fclose(f);
    return s;
}

// The words of a command as a POSIX shell splits them: blanks between words, a single
// quote keeping what it encloses, a backslash at the end of a line joining the next.
std::vector<std::string> words(const std::string& command) {
    std::vector<std::string> v;
    std::string word;
    bool quoted = false, inWord = false;
    for (size_t k = 0; k < command.size(); ++k) {
        const char c = command[k];
        if (c == '\'') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && c == '\\' && k + 1 < command.size() && command[k + 1] == '\n') {
            ++k;
        } else if (!quoted && (c == ' ' || c == '\n')) {
            if (inWord) v.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) v.push_back(word);
    return v;
}

// The README's commands of the program, each an indented line, and the lines after it
// that a backslash joins to it: the picture each writes, by its file's name.
std::map<std::string, std::vector<std::string>> pictureCommands(const std::string& readme) {
    std::map<std::string, std::vector<std::string>> v;
    const std::string start = "\n    newton ";
    for (size_t at = readme.find(start); at != std::string::npos; at = readme.find(start, at + 1)) {
        size_t end = readme.find('\n', at + 1);
        while (end != std::string::npos && readme[end - 1] == '\\') end = readme.find('\n', end + 1);
        std::vector<std::string> w = words(readme.substr(at + 1, end - at - 1));
        for (size_t k = 1; k + 1 < w.size(); ++k)
            if (w[k] == "--svg" || w[k] == "--svg-convergenza") v[w[k + 1]] = {w.begin() + 1, w.end()};
    }
    return v;
}

TEST(DocsPictures, AreWhatTheReadmesCommandsMakeNow) {
    const std::string docs = NEWTON_SOURCE_DIR "/docs/";
    const auto commands = pictureCommands(fileText(NEWTON_SOURCE_DIR "/README.md"));
    char folder[] = "/tmp/newton-docs-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    DIR* d = opendir(docs.c_str());
    ASSERT_NE(d, nullptr);
    std::vector<std::string> pictures;
    for (const dirent* e; (e = readdir(d)) != nullptr;) {
        const std::string name = e->d_name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".svg") == 0) pictures.push_back(name);
    }
    closedir(d);
    EXPECT_FALSE(pictures.empty());
    for (const std::string& name : pictures) {
        SCOPED_TRACE(name);
        const auto command = commands.find(name);
        ASSERT_NE(command, commands.end()) << "no command of the README makes docs/" << name;
        std::vector<std::string> args = command->second;
        const std::string made = std::string(folder) + "/" + name;
        for (std::string& a : args)
            if (a == name) a = made;
        const Transcript t = runCommand(args);
        EXPECT_EQ(t.status, 0) << t.err;
        EXPECT_TRUE(fileText(made) == fileText(docs + name)) << "docs/" << name << " is not what its command makes";
        std::remove(made.c_str());
    }
    rmdir(folder);
}

}  // namespace
