#include "font_pack_spec.h"

namespace {
FontPackSpec spec(const char *name, KanaFont font, Syllabary syllabary)
{
    const bool hiragana = syllabary == Syllabary::Hiragana;
    const bool klee = font == KanaFont::Klee;
    FontPackSpec s{QString::fromLatin1(name), font, syllabary, {}, {}, {}};
    s.title = QStringLiteral("%1 in %2")
                  .arg(hiragana ? "Hiragana" : "Katakana",
                       klee ? "Klee One SemiBold" : "Noto Sans CJK JP");
    s.source = klee ? QStringLiteral("Klee One SemiBold from Debian fonts-klee")
                    : QStringLiteral("Noto Sans CJK JP from Debian fonts-noto-cjk");
    s.source += QStringLiteral(", SIL Open Font License 1.1; stroke data: Miravel's own");
    s.strokeFileName =
        QStringLiteral("%1-%2.txt").arg(hiragana ? "hiragana" : "katakana", klee ? "klee" : "noto");
    return s;
}
} // namespace

QList<FontPackSpec> fontPackSpecs()
{
    return {spec("hiralib1", KanaFont::Klee, Syllabary::Hiragana),
            spec("katalib1", KanaFont::Klee, Syllabary::Katakana),
            spec("hiralib2", KanaFont::Noto, Syllabary::Hiragana),
            spec("katalib2", KanaFont::Noto, Syllabary::Katakana)};
}
