// The reasons that the messages of a failed write give: the C library's own texts under
// the user's locale on POSIX (the tests of the whole program hold them under an Italian
// locale), and on Windows texts of our own in Italian, since its C runtime has only English
// ones.
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "platform/error_reasons.h"

namespace {

// What creating, writing, closing and renaming a file, and writing a standard stream,
// can fail with.
constexpr int kFileErrors[] = {EACCES, ENOENT, ENOSPC, EPIPE, EBADF, EINVAL, EIO, EEXIST, EMFILE, ENOMEM};

TEST(ErrorReasons, EveryErrorOfAFileHasAReasonOfItsOwn) {
    for (int error : kFileErrors) {
        SCOPED_TRACE(error);
        const std::string reason = errorReason(error);
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(reason.find(std::to_string(error)), std::string::npos) << "no text of its own: " << reason;
        for (int other : kFileErrors) {
            if (other != error) {
                EXPECT_NE(reason, errorReason(other)) << other;
            }
        }
#ifdef _WIN32
        // Italian, in plain ASCII: the same bytes in every code page.
        EXPECT_NE(reason, std::strerror(error));
        for (char c : reason) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << reason;
#endif
    }
}

}  // namespace
