// Fuzzes opening a pack: the input is the pack file. Whatever it holds,
// opening it and looking up pictures, sounds and pack facts must neither
// crash nor touch memory it should not.
#include "platform/resources/resource_library.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

QString packsDir;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    char pattern[] = "/tmp/resource_library_fuzz-XXXXXX";
    if (!::mkdtemp(pattern)) {
        std::perror("resource_library_fuzz: mkdtemp");
        std::abort();
    }
    packsDir = QString::fromLocal8Bit(pattern);
    std::atexit([] {
        QFile::remove(packsDir + QStringLiteral("/fuzz.pack"));
        ::rmdir(QFile::encodeName(packsDir).constData());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    {
        QFile file(packsDir + QStringLiteral("/fuzz.pack"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char *>(bytes), qint64(size)) != qint64(size))
            std::abort();
    }
    const auto library = ResourceLibrary::open(packsDir, QStringLiteral("fuzz"));
    if (!library)
        return 0;
    for (const char *key : {"format", "kind", "title", "source", ""})
        library->info(QString::fromLatin1(key));
    for (const char *name : {"A", "KA", "KA2", "X", ""}) {
        library->picture(QString::fromLatin1(name), 1);
        library->picture(QString::fromLatin1(name), 2);
        library->data(QString::fromLatin1(name), 3);
    }
    return 0;
}
