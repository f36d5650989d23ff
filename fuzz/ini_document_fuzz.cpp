// Fuzzes the INI text that kana.ini holds: any bytes parse, an untouched
// document gives back its bytes unchanged, and a valid entry written into
// any text reads back as it reads from a file holding nothing else, without
// changing what any other key reads.
#include "platform/ini/ini_document.h"

#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

QString text(FuzzedDataProvider &data, size_t maxLength)
{
    return QString::fromStdString(data.ConsumeRandomLengthString(maxLength));
}

[[noreturn]] void fail(const char *what, const QString &section, const QString &key)
{
    std::fprintf(stderr, "ini_document_fuzz: %s for [%s] %s\n", what, qPrintable(section),
                 qPrintable(key));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const QString section = text(data, 24);
    const QString key = text(data, 24);
    const QString value = text(data, 64);
    const QString otherSection = text(data, 24);
    const QString otherKey = text(data, 24);
    const std::string rest = data.ConsumeRemainingBytesAsString();
    const QByteArray original(rest.data(), qsizetype(rest.size()));

    IniDocument document(original);
    if (document.bytes() != original)
        fail("the bytes change without an edit", section, key);
    const std::optional<QString> otherBefore = document.value(otherSection, otherKey);
    document.value(section, key);

    if (!IniDocument::isValidEntry(section, key, value))
        return 0;
    document.setValue(section, key, value);
    IniDocument alone;
    alone.setValue(section, key, value);
    const std::optional<QString> expected = alone.value(section, key);
    if (!expected)
        fail("an entry alone does not read back", section, key);
    if (document.value(section, key) != expected)
        fail("the entry does not read back", section, key);
    const IniDocument reread(document.bytes());
    if (reread.value(section, key) != expected)
        fail("the entry does not read back from the written bytes", section, key);
    const bool sameEntry = otherSection.compare(section, Qt::CaseInsensitive) == 0 &&
                           otherKey.compare(key, Qt::CaseInsensitive) == 0;
    if (!sameEntry && reread.value(otherSection, otherKey) != otherBefore)
        fail("another key changed", otherSection, otherKey);
    return 0;
}
