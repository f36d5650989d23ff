#pragma once

#include "strokecheck/kana_model.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

// Every kana's models: for each syllabary the strokes of each font, plus
// the joins learners commonly make that some fonts print (き and さ with
// their last strokes run together).
class StrokeTemplates
{
public:
    // Both fonts of both syllabaries, compiled into the program.
    static const StrokeTemplates &builtIn();
    // The compiled-in stroke data of some fonts only ("klee", "noto").
    static StrokeTemplates builtInFonts(const QStringList &fonts);
    static QStringList builtInFontNames();

    StrokeTemplates() = default;
    StrokeTemplates(StrokeTemplates &&) = default;
    StrokeTemplates &operator=(StrokeTemplates &&) = default;

    // Adds every kana of a stroke file as written by `font`; returns false
    // and sets error when the text does not parse.
    bool addText(Syllabary syllabary, const QString &font, const QString &text, QString *error);
    void add(Syllabary syllabary, const QString &font, const StrokeFile &file);

    // The models of one kana, in the order the fonts were added.
    QList<const KanaModel *> models(Syllabary syllabary, const QString &romaji) const;
    QStringList romajiInOrder(Syllabary syllabary) const;
    QStringList fonts() const { return m_fonts; }

    // Strokes (1-based, first of the pair) learners may run into the next one.
    static QList<int> acceptedJoins(Syllabary syllabary, const QString &romaji);

private:
    std::vector<std::unique_ptr<KanaModel>> m_models;
    QHash<QString, QList<const KanaModel *>> m_byKana;
    QStringList m_order[2];
    QStringList m_fonts;
};
