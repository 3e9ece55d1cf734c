// A Latin-1 locale for the tests, made with localedef in a scratch directory of its own
// the first time it is asked for and removed when the test program ends: the machine's
// locales are never touched. A program finds it through LOCPATH.
#pragma once

#include <cstdlib>
#include <string>
#include <unistd.h>

inline constexpr const char* kLatin1Locale = "it_IT.ISO-8859-1";

// The directory to put in LOCPATH, or "" when the locale could not be made.
inline const std::string& latin1LocPath() {
    static const std::string path = [] {
        char dir[] = "/tmp/newton-locale-XXXXXX";
        if (mkdtemp(dir) == nullptr) return std::string();
        static std::string removal = std::string("rm -rf ") + dir;
        std::atexit([] { (void)std::system(removal.c_str()); });
        std::string make = std::string("localedef -i it_IT -f ISO-8859-1 ") + dir + "/" + kLatin1Locale;
        if (std::system(make.c_str()) != 0) return std::string();
        return std::string(dir);
    }();
    return path;
}
