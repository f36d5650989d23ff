#pragma once

#include "strokecheck/kana_model.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

// Every kana's models: for each syllabary the strokes of each font, plus
// the joins learners commonly make that some fonts print (き and さ with
// their last strokes run together). A kana's models are made at their first
// request and kept: a learner's session grades a few kana, and the models of
// all of them would take some megabytes and a noticeable wait. Not for use
// from more than one thread at a time.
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

    // The models of one kana, in the order the fonts were added; made now
    // if they have not been yet, then kept as long as the templates.
    QList<const KanaModel *> models(Syllabary syllabary, const QString &romaji) const;
    // How many kana have had their models made so far.
    int madeKanaCount() const { return int(m_byKana.size()); }
    QStringList romajiInOrder(Syllabary syllabary) const;
    QStringList fonts() const { return m_fonts; }

    // Strokes (1-based, first of the pair) learners may run into the next one.
    static QList<int> acceptedJoins(Syllabary syllabary, const QString &romaji);

private:
    // One font's strokes of a kana, waiting for its models to be asked for.
    struct Source
    {
        Syllabary syllabary;
        QString font;
        KanaStrokes strokes;
        QList<int> joinable;
    };

    QHash<QString, QList<Source>> m_sources;
    mutable std::vector<std::unique_ptr<KanaModel>> m_models;
    mutable QHash<QString, QList<const KanaModel *>> m_byKana;
    QStringList m_order[2];
    QStringList m_fonts;
};
