#pragma once

#include <QRandomGenerator>
#include <functional>

// Uniform pseudo-random integers from one generator, reseeded when a window
// opens. The seeds come from the clock unless a test hands in its own
// source, which makes every draw of a run repeatable.
class RandomNumbers
{
public:
    using SeedSource = std::function<quint32()>;

    explicit RandomNumbers(SeedSource seeds = clockSeed);

    void setSeedSource(SeedSource seeds);
    // Starts the generator afresh from the source's next seed.
    void reseed();
    // A uniform integer in 0 … n − 1 (0 for n ≤ 1).
    int below(int n);

    static quint32 clockSeed();

private:
    SeedSource m_seeds;
    QRandomGenerator m_generator;
};
