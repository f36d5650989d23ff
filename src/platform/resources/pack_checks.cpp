/*
 * Remembers files by device and inode together with the stamp they had when marked, so a later
 * stamp counts as verified only if it is equal in full.
 */
#include "platform/resources/pack_checks.h"

#include <QFile>
#include <sys/stat.h>

bool PackChecks::Stamp::operator==(const Stamp &other) const
{
    // Compared field by field because timespec has no operator== of its own.
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
}

std::optional<PackChecks::Stamp> PackChecks::stampOf(const QString &path)
{
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return Stamp{st.st_dev, st.st_ino, qint64(st.st_size), st.st_mtim, st.st_ctim};
}

bool PackChecks::isVerified(const Stamp &stamp) const
{
    const auto it = m_verified.find({stamp.device, stamp.inode});
    // A changed file is still found under its key, but its stamp differs.
    return it != m_verified.end() && it->second == stamp;
}

void PackChecks::markVerified(const Stamp &stamp)
{
    // Overwrites the older stamp, so a file has one entry.
    m_verified[{stamp.device, stamp.inode}] = stamp;
}
