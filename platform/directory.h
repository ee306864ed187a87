#pragma once
// Folder listing, attributes, times, copying and removal in POSIX terms, for
// the code that keeps structure folders. Entries are examined without
// following symbolic links: a link inside a data folder is never taken for a
// structure folder or a structure file, so that copying or deleting never
// reaches outside the folder it was asked about.

#include "platform/os.h" // makeFolders, kept with the other folder services

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace platform {

enum class EntryKind {
    regular,   // an ordinary file (what a desktop calls a normal or archive file)
    directory, // a real folder, not a link to one
    other      // links, devices, sockets, pipes
};

struct DirectoryEntry {
    std::string name;
    EntryKind kind = EntryKind::other;
    std::int64_t size = 0;   // bytes, for regular files
    std::time_t created = 0; // birth time where the file system keeps it, else modification time
    std::time_t modified = 0;
};

// The entries of a folder other than "." and "..", sorted by name. False when
// the folder cannot be listed (missing, not a folder, no permission).
bool listDirectory(const std::string& folder, std::vector<DirectoryEntry>& entries);

// Creation time of a file: its birth time where the file system gives it,
// else its modification time; -1 when the file cannot be examined.
std::time_t creationTime(const std::string& path);

// Removes one empty folder; true when it is gone.
bool removeFolder(const std::string& path);

// Deletes one file; true when it is gone afterwards (a missing file counts as gone).
bool removeFile(const std::string& path);

// Copies a file byte for byte. The copy is written beside the destination
// under a temporary name and renamed into place once complete and flushed, so
// a failure (full disk, unreadable source) never leaves half a file and never
// touches an existing destination. False on any failure.
bool copyFile(const std::string& source, const std::string& destination);

} // namespace platform
