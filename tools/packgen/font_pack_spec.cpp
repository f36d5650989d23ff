/*
 * Builds the list of packs to make, one for each pairing of a syllabary with a library font.
 * spec() derives every field from those two values, so a pack's name, font, credits and stroke
 * file always agree.
 */
#include "font_pack_spec.h"

#include "catalogue/resource_names.h"
#include "platform/resources/resource_library.h"

namespace {
// Font 1 of each syllabary is drawn from Klee One, Font 2 from Noto Sans CJK.
FontPackSpec spec(Syllabary syllabary, ResourceNames::KanaFont library)
{
    const bool hiragana = syllabary == Syllabary::Hiragana;
    // Anything but Font1 counts as Noto here and in the texts below, so a third font needs more
    // than another entry in the list.
    const bool klee = library == ResourceNames::KanaFont::Font1;
    const KanaFont font = klee ? KanaFont::Klee : KanaFont::Noto;
    FontPackSpec s{ResourceLibrary::packName(ResourceNames::fontLibrary(syllabary, library)),
                   font,
                   syllabary,
                   {},
                   {},
                   {}};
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
    using ResourceNames::KanaFont;
    // KanaFont here is the library's enum, which the using declaration puts before the global one
    // stored in FontPackSpec.
    return {spec(Syllabary::Hiragana, KanaFont::Font1), spec(Syllabary::Katakana, KanaFont::Font1),
            spec(Syllabary::Hiragana, KanaFont::Font2), spec(Syllabary::Katakana, KanaFont::Font2)};
}
