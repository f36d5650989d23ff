#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

struct sqlite3;

// A pack is an SQLite 3 file "<name>.pack" holding the pictures or sounds of
// one resource library:
//
//   CREATE TABLE pack (key TEXT PRIMARY KEY, value TEXT NOT NULL);
//   CREATE TABLE resource (name TEXT NOT NULL COLLATE NOCASE,
//                          scale INTEGER NOT NULL DEFAULT 1,
//                          data BLOB NOT NULL, PRIMARY KEY (name, scale));
//
// The pack table holds at least format = "miravel-pack-1", kind = "font" or
// "voice", title, and source (where the pictures or voices come from, with
// licence). Pictures are PNG (scale 1 is the 100 × 100 box, scale 2 the same
// picture at 200 × 200); sounds are WAV or FLAC.
namespace PackFormat {
inline constexpr char kFormat[] = "miravel-pack-1";
inline constexpr char kKindFont[] = "font";
inline constexpr char kKindVoice[] = "voice";

// A picture as a pack stores it: PNG.
QByteArray encodePicture(const QImage &image);
} // namespace PackFormat

// Writes a new pack file in one transaction; the file appears complete or
// not at all. It is written beside the target and renamed into place, so an
// old pack of the same name is replaced in one step, never missing between.
class PackWriter
{
public:
    PackWriter() = default;
    PackWriter(const PackWriter &) = delete;
    PackWriter &operator=(const PackWriter &) = delete;
    ~PackWriter();

    bool create(const QString &path, const QString &kind, const QString &title,
                const QString &source);
    bool setInfo(const QString &key, const QString &value);
    bool add(const QString &name, int scale, const QByteArray &data);
    bool commit();
    QString errorString() const { return m_error; }

private:
    bool exec(const char *sql);
    bool fail();

    sqlite3 *m_db = nullptr;
    QString m_path;
    QString m_tempPath;
    QString m_error;
};
