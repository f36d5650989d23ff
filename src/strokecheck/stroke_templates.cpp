#include "strokecheck/stroke_templates.h"

#include <QFile>

namespace {
QString key(Syllabary syllabary, const QString &romaji)
{
    return (syllabary == Syllabary::Hiragana ? QLatin1String("h:") : QLatin1String("k:")) + romaji;
}

// Where learners run one stroke into the next and some typefaces print the
// two as one line: き and ぎ (the lower curve joined to the slanting stroke),
// さ and ざ (likewise). Any other join is a fault.
struct AcceptedJoin
{
    Syllabary syllabary;
    const char *romaji;
    int stroke; // 1-based: this stroke and the next may be one line
};
constexpr AcceptedJoin kAcceptedJoins[] = {
    {Syllabary::Hiragana, "KI", 3},
    {Syllabary::Hiragana, "GI", 3},
    {Syllabary::Hiragana, "SA", 2},
    {Syllabary::Hiragana, "ZA", 2},
};
} // namespace

QList<int> StrokeTemplates::acceptedJoins(Syllabary syllabary, const QString &romaji)
{
    QList<int> strokes;
    for (const AcceptedJoin &join : kAcceptedJoins) {
        if (join.syllabary == syllabary && romaji == QLatin1String(join.romaji))
            strokes << join.stroke;
    }
    return strokes;
}

const StrokeTemplates &StrokeTemplates::builtIn()
{
    static const StrokeTemplates templates = builtInFonts(builtInFontNames());
    return templates;
}

QStringList StrokeTemplates::builtInFontNames()
{
    return {QStringLiteral("klee"), QStringLiteral("noto")};
}

StrokeTemplates StrokeTemplates::builtInFonts(const QStringList &fonts)
{
    StrokeTemplates templates;
    for (Syllabary syllabary : {Syllabary::Hiragana, Syllabary::Katakana}) {
        const QString prefix = syllabary == Syllabary::Hiragana ? QStringLiteral("hiragana-")
                                                                : QStringLiteral("katakana-");
        for (const QString &font : fonts) {
            QFile file(QStringLiteral(":/strokecheck/") + prefix + font + QStringLiteral(".txt"));
            QString error;
            // The files are compiled in and checked by the tests: a failure here
            // is a build fault, and the kana concerned simply have no model.
            if (file.open(QIODevice::ReadOnly))
                templates.addText(syllabary, font, QString::fromUtf8(file.readAll()), &error);
        }
    }
    return templates;
}

bool StrokeTemplates::addText(Syllabary syllabary, const QString &font, const QString &text,
                              QString *error)
{
    StrokeFile file;
    if (!file.parse(text, font, error))
        return false;
    add(syllabary, font, file);
    return true;
}

void StrokeTemplates::add(Syllabary syllabary, const QString &font, const StrokeFile &file)
{
    if (!m_fonts.contains(font))
        m_fonts << font;
    QStringList &order = m_order[syllabary == Syllabary::Hiragana ? 0 : 1];
    for (const QString &romaji : file.romajiInOrder()) {
        const KanaStrokes *strokes = file.find(romaji);
        if (!strokes || strokes->strokes.isEmpty())
            continue;
        QList<int> joinable;
        for (int stroke : acceptedJoins(syllabary, romaji))
            joinable << stroke - 1;
        m_sources[key(syllabary, romaji)] << Source{syllabary, font, *strokes, joinable};
        if (!order.contains(romaji))
            order << romaji;
    }
}

QList<const KanaModel *> StrokeTemplates::models(Syllabary syllabary, const QString &romaji) const
{
    const QString kana = key(syllabary, romaji.toUpper());
    if (const auto made = m_byKana.constFind(kana); made != m_byKana.cend())
        return *made;
    const auto sources = m_sources.constFind(kana);
    if (sources == m_sources.cend())
        return {};
    QList<const KanaModel *> &models = m_byKana[kana];
    for (const Source &source : *sources) {
        m_models.push_back(std::make_unique<KanaModel>(source.syllabary, source.strokes,
                                                       source.font, source.joinable));
        models << m_models.back().get();
    }
    return models;
}

QStringList StrokeTemplates::romajiInOrder(Syllabary syllabary) const
{
    return m_order[syllabary == Syllabary::Hiragana ? 0 : 1];
}
