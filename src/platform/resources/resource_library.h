#pragma once

#include "platform/resources/pack_checks.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>
#include <optional>

struct sqlite3;

// One opened resource library: a pack file (see pack_format.h) found by its
// library name in the packs directory. Names map to files case-insensitively
// with ".dll" implied ("Name", "name.dll" → name.pack); a name
// that is not a bare file name never opens. A pack that is missing, not
// SQLite, in WAL journal mode, truncated or of the wrong schema does not
// open; damage inside it makes the lookups that meet it come back empty.
// Opening reads the file and nothing else: no file is ever created or written.
class ResourceLibrary
{
public:
    ~ResourceLibrary();
    ResourceLibrary(const ResourceLibrary &) = delete;
    ResourceLibrary &operator=(const ResourceLibrary &) = delete;

    // nullptr when the library does not open. A pack is checked in full
    // unless checks has found it sound as it is; a pack found sound is
    // recorded there. Without checks, every opening checks in full.
    static std::unique_ptr<ResourceLibrary>
    open(const QString &packsDir, const QString &libraryName, PackChecks *checks = nullptr);
    // The file a library name stands for, or empty when the name is not a bare file name.
    static QString packFileName(const QString &libraryName);
    // The same without ".pack" ("Name" → "name"): the name the generators give a pack.
    static QString packName(const QString &libraryName);

    // A picture at the given scale (1 = 100 × 100 box), falling back to scale 1;
    // a null image when the pack has no picture of that name (any case) or it does not decode.
    QImage picture(const QString &name, int scale = 1) const;
    // The raw bytes of a resource (sounds), with the same fallback to scale 1; empty when missing.
    QByteArray data(const QString &name, int scale = 1) const;
    QString info(const QString &key) const;
    // The pack's file name within the packs directory ("voice.pack").
    QString fileName() const { return m_fileName; }

private:
    ResourceLibrary(sqlite3 *db, const QString &fileName);
    std::optional<QByteArray> lookup(const QString &name, int scale) const;

    sqlite3 *m_db;
    QString m_fileName;
};

// The slot that holds the library loaded last; each load releases the one
// held before, even under the same name. It remembers the packs it has found
// sound, so loading the same unchanged pack again is quick.
class LibrarySlot
{
public:
    // The new library, or nullptr when it does not open (the slot is then empty).
    ResourceLibrary *load(const QString &packsDir, const QString &libraryName);
    ResourceLibrary *current() const { return m_library.get(); }
    void release() { m_library.reset(); }
    const PackChecks &checks() const { return m_checks; }

private:
    std::unique_ptr<ResourceLibrary> m_library;
    PackChecks m_checks;
};

// The packs directory of this installation: "packs" beside the executable in
// the build tree, else <prefix>/share/miravel/packs.
QString defaultPacksDir();
