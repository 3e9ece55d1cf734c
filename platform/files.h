// Files written where the user points, keeping what the target is, and written whole or
// not at all wherever that can be done without changing what the target is.
//
// What the target is decides how the bytes reach it:
// - a new name, or a regular file of one name in a folder that takes new files: replaced.
//   The bytes go to a new file beside it, which takes the target's name only once every
//   write and the close have succeeded: a full disk, a file-size limit or a failing device
//   leaves the target as it was (absent, or the old file whole), never a file cut short.
//   The new file has the old one's permissions, and its owner and group where the process
//   may give them. A symbolic link is followed, and the file it leads to is the target: the
//   link stays a link, and a link that leads to no file yet makes that file.
// - a device, a pipe, a terminal, a socket, or the file that is the program's own standard
//   output or error: streamed, written into as it is and never replaced.
// - a regular file with other names (hard links), in a folder that takes no new file (the
//   user may write the file, not the folder), or another user's in a sticky folder (/tmp):
//   overwritten, cut to nothing and written again in place, so that every name still leads
//   to it; a write that fails then leaves it short.
// - a folder: refused.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

enum class Writing : int8_t { replacing, streaming, overwriting };

// What a failure was about: the target (its name, its folder, the writes to it), or the new
// file beside it that could not be made.
enum class Refusal : int8_t { none, target, temporary };

// The target as it was before the picture, where one was there to keep.
struct OldFile {
    bool exists = false;
    uint32_t permissions = 0;
    int64_t owner = -1;
    int64_t group = -1;
};

struct PendingFile {
    std::FILE* stream = nullptr;  // where the bytes are written
    Writing how = Writing::replacing;
    std::string target;       // the file written or replaced: the path, its links followed
    std::string temporary;    // while replacing: the new file's own name until it is finished
    OldFile old;              // while replacing: what the new file keeps of the old one
    int standardStream = -1;  // while streaming: 1 or 2 when the target is that standard stream
    int pendingSlot = -1;     // the new file's place among those the ending signals remove (Ctrl-C on Windows)
    Refusal refused = Refusal::none;
    bool contentLost = false;  // an overwritten file whose writes failed: its old bytes are gone
};

// Opens the way to path as what is there asks (above). False, errno telling why and
// file.refused what was refused, when it cannot.
bool beginFile(const char* path, PendingFile& file);

// Ends the writing: a replacing file is closed and given the target's name, in place of any
// file there; the others are flushed and closed. When a write, the close or the renaming
// failed, a new file is removed and the target is left as it was: false, errno telling why.
// Called right after the last write, whose errno tells why the writes failed when the last
// flush has nothing left to try.
bool finishFile(PendingFile& file);

// What each platform provides to the two above.
// How a picture goes to path: file.how, file.target and file.old (or file.standardStream).
// False, errno telling why, for a target that no picture may take, a folder above all.
bool examineTarget(const char* path, PendingFile& file);
// Opens file.target for writing into it as it is: cut to nothing when overwriting.
std::FILE* openTarget(PendingFile& file);
// Opens name for writing in binary, creating it with what it keeps of old, and notes it for
// the ending signals, or on Windows the handler of Ctrl-C and of the closing of the window
// (slot, as noteNewFile gives it), with no moment in between where they could leave it;
// nullptr when it cannot, errno EEXIST when a file of that name exists.
std::FILE* createNewFile(const char* name, const OldFile& old, int& slot);
// Gives the file from the name to, replacing the file there if there is one.
bool replaceFile(const char* from, const char* to);
// The longest name that a file in folder may have, in bytes.
std::size_t longestName(const char* folder);
// Takes back the name of a new file that createNewFile noted, once the file is renamed or
// removed; a slot of -1 is none.
void forgetNewFile(int slot);
