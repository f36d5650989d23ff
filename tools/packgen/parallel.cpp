/*
 * Hands out indices from a shared atomic counter, so a thread that finishes early takes the next
 * one and slow items do not hold up the rest.
 */
#include "parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

void parallelFor(int count, const std::function<void(int)> &work)
{
    std::atomic<int> next{0};
    auto run = [&] {
        for (int i = next++; i < count; i = next++)
            work(i);
    };
    // hardware_concurrency() may return 0, hence the lower bound of 1; the calling thread counts
    // as one.
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, std::max(count, 1));
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(run);
    run();
    for (std::thread &t : pool)
        t.join();
}
