#pragma once

#include <QString>
#include <memory>

struct Services;
class ModalForm;
class TForm1;
class TFORMabout;
class TFormHiraganaTable;
class TFormRecognize;
class TFormDraw;
class TFormHiraganaTable2;
class ProgressStore;
class ProgressWindow;

// The program's windows over the given services. The study window, the main
// window, is made at once (reading its settings); the others (about, kana
// table, recognition test, drawing test, yoo-on table) each when they are
// first opened, so the start waits for none of them. Each is made once and
// kept until the end; the study window goes last, since the others hold on
// to it. The progress record (progress.db in progressDirectory) is kept from
// the start and told by both tests; it is read when openProgress() is called
// (once the study window is up) or at its first use, whichever comes first.
// Its window, modeless beside the study window, is made at its first opening.
class ProgramWindows
{
public:
    // settingsPath: the kana.ini the study window reads at its start and writes at its close.
    // progressDirectory: where the progress record lives.
    ProgramWindows(Services &services, const QString &settingsPath,
                   const QString &progressDirectory);
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    TForm1 &study() const { return *m_study; }
    // Each window, made now if it has not been yet.
    TFORMabout &about();
    TFormHiraganaTable &kanaTable();
    TFormRecognize &recognition();
    TFormDraw &drawing();
    TFormHiraganaTable2 &yooOnTable();
    ProgressWindow &progressWindow();

    // Reads the record now; a record that cannot be kept is reported over the study window.
    void openProgress();

    // How many of the windows the study window opens have been made so far.
    int madeCount() const;

private:
    Services &m_services;
    std::unique_ptr<TForm1> m_study;
    std::unique_ptr<ProgressStore> m_progress;
    std::unique_ptr<TFORMabout> m_about;
    std::unique_ptr<TFormHiraganaTable> m_kanaTable;
    std::unique_ptr<TFormRecognize> m_recognition;
    std::unique_ptr<TFormDraw> m_drawing;
    std::unique_ptr<TFormHiraganaTable2> m_yooOnTable;
    std::unique_ptr<ProgressWindow> m_progressWindow;
};
