/*
 * Draws from one generator, which restarts with a seed from the current source on construction, on
 * a change of source and on reseed().
 */
#include "platform/random/random_numbers.h"

#include <chrono>

RandomNumbers::RandomNumbers(SeedSource seeds) : m_seeds(std::move(seeds))
{
    reseed();
}

void RandomNumbers::setSeedSource(SeedSource seeds)
{
    m_seeds = std::move(seeds);
    reseed();
}

void RandomNumbers::reseed()
{
    // Calling an empty std::function would throw, so an empty source falls back to the clock.
    m_generator.seed(m_seeds ? m_seeds() : clockSeed());
}

int RandomNumbers::below(int n)
{
    return n <= 1 ? 0 : int(m_generator.bounded(quint32(n)));
}

quint32 RandomNumbers::clockSeed()
{
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    // Folds the upper 32 bits into the lower, so both halves affect the seed.
    return quint32(quint64(ticks) ^ (quint64(ticks) >> 32));
}
