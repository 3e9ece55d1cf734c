// strerror under the locale of the environment, for its messages and their character set
// alone: the process's own locale stays as it is, so that no decimal comma ever reaches a
// number conversion and no other thread sees a locale change.
#include "platform/error_reasons.h"

#include <cstring>
#include <locale.h>

namespace {

// The user's LC_MESSAGES, with the LC_CTYPE that says in which character set its texts
// are given; made once. A locale the system does not have leaves the C library's
// English texts.
locale_t userMessages() {
    static const locale_t messages = [] {
        locale_t both = newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
        // Without the character set the C library gives the texts in ASCII, as near as it can.
        return both != static_cast<locale_t>(nullptr)
                   ? both
                   : newlocale(LC_MESSAGES_MASK, "", static_cast<locale_t>(nullptr));
    }();
    return messages;
}

}  // namespace

const char* errorReason(int error) {
    locale_t messages = userMessages();
    return messages != static_cast<locale_t>(nullptr) ? strerror_l(error, messages) : std::strerror(error);
}
