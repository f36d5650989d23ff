#pragma once

#include <QString>
#include <QStringList>

// Open JTalk's reading of Japanese text, run as a program, one process per
// request, with no shell in between: the text goes in on its standard
// input, its trace comes back in a file of a temporary directory.
class OpenJTalk
{
public:
    // program: open_jtalk; dictionary: its MeCab dictionary directory; voice:
    // the .htsvoice file (Open JTalk loads one to run at all).
    OpenJTalk(const QString &program, const QString &dictionary, const QString &voice)
        : m_program(program), m_dictionary(dictionary), m_voice(voice)
    {
    }

    // The full-context labels of text, one a phoneme, the silences before and
    // after included ("xx^sil-k+a=sil/A:…"), as Open JTalk's trace lists them
    // for its own synthesis. Empty on failure, with the reason in error.
    QStringList labels(const QString &text, QString *error) const;

private:
    QString m_program;
    QString m_dictionary;
    QString m_voice;
};

// The phoneme a full-context label stands for, the third of the five it
// names: "a" of "sil^k-a+sil=xx/A:…". Empty for a label not of that form.
QString phonemeOf(const QString &label);

// The phonemes of labels, silences and pauses left out: {"sh", "a"} for シャ.
QStringList phonemesOf(const QStringList &labels);
