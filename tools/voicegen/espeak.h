#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct VoiceSpec;

// espeak-ng run as a program, one process per request, with no shell in between.
class Espeak
{
public:
    explicit Espeak(const QString &program) : m_program(program) {}

    // The version number espeak-ng reports ("1.51"); empty when it does not run.
    QString version(QString *error) const;
    // A WAV file of text spoken as spec says; empty on failure, with the reason in error.
    QByteArray speak(const VoiceSpec &spec, const QString &text, QString *error) const;
    // How the voice reads text, in espeak's phoneme notation ("s\'i").
    QString phonemes(const QString &voice, const QString &text, QString *error) const;

private:
    QByteArray run(const QStringList &arguments, QString *error) const;

    QString m_program;
};
