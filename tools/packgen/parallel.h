#pragma once

#include <functional>

// Runs work(0) … work(count − 1) on all cores; returns when all are done.
// Each index runs once; the order between threads is free, so work(i) may
// only touch what belongs to i.
void parallelFor(int count, const std::function<void(int)> &work);
