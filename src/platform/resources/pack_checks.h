#pragma once

#include <QString>
#include <ctime>
#include <map>
#include <optional>
#include <sys/types.h>

// The packs a full check (PRAGMA quick_check) has found sound. A library
// opens for every frame of an animation and the check takes 20 to 50 ms on a
// 3 MB pack, so each file is checked once and again only when it is another
// file or has changed. A file is known by its device and inode, and its state
// by its size and the times of its last change of contents (mtime) and of
// its inode (ctime), to the nanosecond: a damaged copy put in its place, or
// written over it with its size and modification time put back (cp -p),
// changes the inode or the change time and is checked again.
// The object belongs to its owner (a LibrarySlot); it is not for sharing
// between threads.
class PackChecks
{
public:
    struct Stamp
    {
        dev_t device = 0;
        ino_t inode = 0;
        qint64 size = 0;
        timespec modified{};
        timespec changed{};

        bool operator==(const Stamp &other) const;
    };

    // The stamp of a file as it is now; nullopt when it cannot be read.
    static std::optional<Stamp> stampOf(const QString &path);

    bool isVerified(const Stamp &stamp) const;
    void markVerified(const Stamp &stamp);
    int size() const { return int(m_verified.size()); }

private:
    std::map<std::pair<dev_t, ino_t>, Stamp> m_verified; // the last sound state of each file
};
