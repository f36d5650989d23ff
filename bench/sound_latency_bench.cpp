// sound_latency_bench: click to sound. How long after its play call each
// kind of sound (a pronunciation, the right-answer tones, the about window's
// jingle) is heard in the PulseAudio null sink miravel_test, measured from
// the sink's monitor, recorded at a short latency. Each sound is timed alone
// on the sink and with another client of the server's default (long)
// latency on it, the way a desktop recorder or music player holds a sink;
// the conditions take turns round by round, so a busy machine weighs on
// both alike.
//
//   sound_latency_bench [--rounds N]     (source scripts/test-audio.sh first)
//
// Prints one line per sound and condition: the median, the least and the
// most of N rounds, in milliseconds from the play call to the first 5 ms of
// the recording louder than -50 dBFS. The play call is placed in the
// recording by the frames recorded when it is made, so every figure carries
// the measuring recorder's own delay of up to about 20 ms.
#include "builtin/builtin_sounds.h"
#include "platform/resources/resource_library.h"
#include "platform/sound/qt_sound_player.h"
#include "platform/sound/sink_recorder.h"
#include "platform/tones/qt_tones.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRate = SinkRecorder::kRate;
constexpr double kHeardDbfs = -50;
constexpr int kSettleMs = 1500; // for a client to connect and the sink to take its latency
constexpr int kListenMs = 3000; // after each play, long enough for a sound two seconds late
constexpr int kQuietMs = 600;   // silence between sounds
// A recorder of the server's default latency hands on its frames up to
// about two seconds after the sink has played them.
constexpr int kLateFramesMs = 2500;

struct Sound
{
    const char *name;
    std::function<void()> play;
    std::function<void()> stop;
};

struct Condition
{
    const char *name;
    int recorderLatencyMs; // the measuring recorder's
    bool withPlayer;       // a player of default latency on the sink too
};

// pacat playing silence at the server's default latency into the sink.
std::unique_ptr<QProcess> defaultLatencyPlayer()
{
    auto pacat = std::make_unique<QProcess>();
    pacat->start(QStringLiteral("pacat"), {QStringLiteral("-d"), QStringLiteral("miravel_test"),
                                           QStringLiteral("/dev/zero")});
    return pacat;
}

void endPlayer(std::unique_ptr<QProcess> &player)
{
    if (player) {
        player->kill(); // our own child, by its id
        player->waitForFinished();
    }
    player.reset();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? -1 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The steps of the run, each after a delay, one after another.
class Steps
{
public:
    void add(int delayMs, std::function<void()> step) { m_steps.push_back({delayMs, step}); }
    void clear() { m_steps.clear(); }
    void run()
    {
        if (m_steps.empty()) {
            QCoreApplication::quit();
            return;
        }
        auto [delayMs, step] = m_steps.front();
        m_steps.pop_front();
        QTimer::singleShot(delayMs, Qt::PreciseTimer, [this, step = step] {
            step();
            run();
        });
    }

private:
    std::deque<std::pair<int, std::function<void()>>> m_steps;
};

} // namespace

int main(int argc, char *argv[])
{
    qputenv("PULSE_SINK", "miravel_test");
    QCoreApplication app(argc, argv);
    int rounds = 7;
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--rounds"));
    if (at > 0 && at + 1 < args.size())
        rounds = std::max(1, args[at + 1].toInt());

    const auto voice =
        ResourceLibrary::open(QStringLiteral(MIRAVEL_BENCH_PACKS_DIR), QStringLiteral("voice"));
    if (!voice) {
        std::fprintf(stderr, "sound_latency_bench: no voice.pack in %s\n", MIRAVEL_BENCH_PACKS_DIR);
        return 1;
    }
    // Readied as the program readies them, two seconds after its start.
    QtSoundPlayer player;
    QtTones tones;
    player.prepare();
    tones.prepare();
    const QByteArray jingle = builtInSound(QStringLiteral("KRUSTY"));
    // The reference: the same pronunciation played by a new paplay stream.
    QTemporaryFile kaFile;
    kaFile.open();
    kaFile.write(voice->data(QStringLiteral("ka")));
    kaFile.flush();
    std::unique_ptr<QProcess> paplay;
    const std::vector<Sound> sounds = {
        {"pronunciation (voice.pack \"ka\")", [&] { player.play(*voice, QStringLiteral("ka")); },
         [&] { player.stop(); }},
        {"right-answer tones", [&] { tones.play(0); }, [] {}},
        {"jingle (KRUSTY)", [&] { player.playData(jingle); }, [&] { player.stop(); }},
        {"paplay of the same \"ka\", for reference",
         [&] {
             paplay = std::make_unique<QProcess>();
             paplay->start(
                 QStringLiteral("paplay"),
                 {QStringLiteral("-d"), QStringLiteral("miravel_test"), kaFile.fileName()});
         },
         [&] { endPlayer(paplay); }},
    };
    const std::vector<Condition> conditions = {
        {"alone, recorded at 20 ms", SinkRecorder::kShortLatencyMs, false},
        {"recorded at default latency", SinkRecorder::kDefaultLatency, false},
        {"recorded at 20 ms, player at default", SinkRecorder::kShortLatencyMs, true},
    };
    // delays[condition][sound]: one figure per round
    std::vector<std::vector<std::vector<double>>> delays(
        conditions.size(), std::vector<std::vector<double>>(sounds.size()));
    std::vector<std::vector<int>> unheard(conditions.size(), std::vector<int>(sounds.size()));

    Steps steps;
    std::unique_ptr<SinkRecorder> recorder;
    std::unique_ptr<QProcess> otherPlayer;
    std::vector<qint64> playedMs(sounds.size());
    QString failure;
    for (int round = 0; round < rounds; ++round) {
        for (size_t turn = 0; turn < conditions.size(); ++turn) {
            const size_t c = (turn + size_t(round)) % conditions.size();
            steps.add(0, [&, c] {
                recorder = std::make_unique<SinkRecorder>();
                if (!recorder->start(&failure, conditions[c].recorderLatencyMs))
                    steps.clear();
                if (conditions[c].withPlayer)
                    otherPlayer = defaultLatencyPlayer();
            });
            steps.add(kSettleMs + kLateFramesMs, [&] {
                if (recorder->frames() == 0) {
                    failure = QStringLiteral("nothing recorded from miravel_test.monitor (source "
                                             "scripts/test-audio.sh first): ") +
                              recorder->errors();
                    steps.clear();
                }
            });
            for (size_t s = 0; s < sounds.size(); ++s) {
                steps.add(s == 0 ? 0 : kQuietMs, [&, s] {
                    playedMs[s] = SinkRecorder::nowMs();
                    sounds[s].play();
                });
                steps.add(kListenMs, [&, s] { sounds[s].stop(); });
            }
            // A recorder of default latency hands on its last frames that much later.
            steps.add(kLateFramesMs, [&, c] {
                for (size_t s = 0; s < sounds.size(); ++s) {
                    const qsizetype from = recorder->frameAt(playedMs[s]);
                    const qsizetype to = from + kListenMs * kRate / 1000;
                    // From a little before the call, so that an error of the
                    // placement shows as a negative figure, not as 0.
                    // The sounds are 600 ms apart, so the fifth of a
                    // second before a call is silent.
                    const qsizetype onset = recorder->firstLouder(from - kRate / 5, to, kHeardDbfs);
                    if (onset < 0)
                        ++unheard[c][s];
                    else
                        delays[c][s].push_back(1000.0 * double(onset - from) / kRate);
                }
                endPlayer(otherPlayer);
                recorder.reset();
            });
        }
    }
    steps.run();
    app.exec();
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "sound_latency_bench: %s\n", qPrintable(failure));
        return 1;
    }

    std::printf("click to sound, ms from the play call to the sound in the sink's monitor, %d "
                "rounds\n",
                rounds);
    for (size_t s = 0; s < sounds.size(); ++s) {
        for (size_t c = 0; c < conditions.size(); ++c) {
            const auto &d = delays[c][s];
            std::printf("%-34s %-36s median %7.1f  least %7.1f  most %7.1f", sounds[s].name,
                        conditions[c].name, median(d),
                        d.empty() ? -1 : *std::min_element(d.begin(), d.end()),
                        d.empty() ? -1 : *std::max_element(d.begin(), d.end()));
            if (unheard[c][s])
                std::printf("  (%d not heard within %d ms)", unheard[c][s], kListenMs);
            std::printf("\n");
        }
    }
    return 0;
}
