// Files written whole or not at all. The bytes go to a new file beside the target, which
// takes the target's name only once every write and the close have succeeded: a full
// disk, a file-size limit or a failing device leaves the target as it was (absent, or the
// old file whole), never a file cut short.
#pragma once

#include <cstdio>
#include <string>

struct PendingFile {
    std::FILE* stream = nullptr;  // where the bytes are written
    std::string temporary;        // the new file's own name until it is finished
    std::string target;
};

// Creates a new file beside path, with a name of its own, exclusively, with the
// permissions a new file at path would get. False, errno telling why, when it cannot.
bool beginFile(const char* path, PendingFile& file);

// Closes the file and gives it the target's name, in place of any file there. When a write,
// the close or the renaming failed, the new file is removed instead and the target is left
// as it was: false, errno telling why. Called right after the last write, whose errno
// tells why the writes failed when the last flush has nothing left to try.
bool finishFile(PendingFile& file);

// What each platform provides to the two above.
// Opens name for writing in binary, creating it; false when it exists already.
std::FILE* createNewFile(const char* name);
// Gives the file from the name to, replacing the file there if there is one.
bool replaceFile(const char* from, const char* to);
