#pragma once

#include "platform/services.h"
#include "progress/progress_types.h"
#include "progress/review_cards.h"

#include <QList>
#include <QMainWindow>

class ForecastChart;
class KanaChart;
class ProgressStore;
class QAction;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;
class ScorePlot;
class StudyHost;

// "Miravel Progress": what the record says, beside the study window and
// modeless. For reading (the recognition test) and writing (the drawing
// test) the kana chart of one syllabary at a time (the study window's when
// the window opens, the other a click away), coloured by how well each kana
// is likely to be recalled now, with when it is next due; the confusions
// made most, each a click away from studying the kana; each test's score
// over time; the tests taken, with their scores; the kana due now and a
// forecast of those falling due. File, "Export…" writes the record as CSV
// and "Forget My Progress…" empties it. It shows the record anew whenever
// the record says a test has ended.
class ProgressWindow : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int kConfusionsShown = 6;

    ProgressWindow(Services &services, StudyHost &study, ProgressStore &store,
                   QWidget *parent = nullptr);

    // Shows the window beside the study window's frame, clear of its title
    // and menu bar (studyBand), cut to the screen, brought up to date, with
    // the charts of the syllabary the study window shows.
    void showBeside(const QRect &studyFrame, const QRect &studyBand);
    // The size that shows everything without scrolling.
    QSize fullSize() const;

    KanaChart *chart(TestKind test, Syllabary syllabary) const;
    // The confusion buttons in view, the most frequent first.
    QList<QPushButton *> confusionButtons() const;

    Syllabary shownSyllabary() const;

public slots:
    void refresh();
    // The charts of both tests show this syllabary.
    void showSyllabary(Syllabary syllabary);
    void Export1Click();
    void Forget1Click();

private:
    void createMenus();
    QWidget *createChartsPage(TestKind test);
    QWidget *createSyllabaryChoice();
    QWidget *createConfusions();
    QWidget *createPastTests();
    void showConfusions();
    void showPastTests();
    void showReviews();

    Services &m_services;
    StudyHost &m_study;
    ProgressStore &m_store;
    QList<KanaChart *> m_charts;
    QList<QStackedWidget *> m_chartStacks; // one per test: hiragana, katakana
    QTabWidget *Tabs = nullptr;
    QRadioButton *RadioHiragana = nullptr;
    QRadioButton *RadioKatakana = nullptr;
    QList<QPushButton *> m_confusions;
    QLabel *LabelNoConfusions = nullptr;
    QLabel *LabelSummary = nullptr;
    QLabel *LabelDue = nullptr;
    ForecastChart *Forecast1 = nullptr;
    std::optional<ReviewCards> m_reviews;
    ScorePlot *ScorePlot1 = nullptr;
    QTreeWidget *TreeTests = nullptr;
    QWidget *m_content = nullptr; // everything below the menu bar, in a scroll area
    QAction *Export1 = nullptr;
    QAction *Forget1 = nullptr;
    QAction *Close1 = nullptr;
};
