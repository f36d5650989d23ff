// Writes the test vectors of Miravel's memory model: random review histories
// scheduled by the reference FSRS implementation (ts-fsrs, FSRS-6, default
// weights, desired retention 0.9, short-term on, no fuzz, no learning steps:
// every answer is scheduled in whole days by the model). Run by hand, never
// by the build:
//
//   cd tools/fsrs-vectors && npm install && node make-vectors.mjs \
//       > ../../src/progress/testdata/fsrs6_vectors.csv
//
// The histories come from a seeded generator, so a run with the same
// ts-fsrs version writes the same file.
import { DefaultScheduler, FSRSVersion } from 'ts-fsrs'

const kHistories = 300
const kSeed = 20260101

// A small seeded generator (mulberry32), uniform in [0, 1).
function generator(seed) {
    let a = seed >>> 0
    return () => {
        a = (a + 0x6d2b79f5) >>> 0
        let t = a
        t = Math.imul(t ^ (t >>> 15), t | 1)
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61)
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296
    }
}
const random = generator(kSeed)
const between = (low, high) => low + Math.floor(random() * (high - low + 1))

// Again a fifth of the time, Hard and Easy less often than Good.
function rating() {
    const x = random()
    return x < 0.2 ? 1 : x < 0.35 ? 2 : x < 0.85 ? 3 : 4
}

// Seconds to the next review: same-day repeats, a few days, weeks, up to a year.
function gap() {
    const x = random()
    if (x < 0.3) return between(60, 6 * 3600) // minutes to hours, often the same day
    if (x < 0.6) return between(1, 10) * 86400 + between(-7200, 7200)
    if (x < 0.85) return between(10, 100) * 86400 + between(-43200, 43200)
    return between(100, 365) * 86400 + between(-43200, 43200)
}

const scheduler = await DefaultScheduler({
    version: 'FSRS-6',
    desiredRetention: 0.9,
    enableShortTerm: true,
    learningSteps: [],
    relearningSteps: [],
    enableFuzz: false,
    maximumInterval: 36500,
})

const lines = [
    `# ts-fsrs ${FSRSVersion}, model ${scheduler.definition.model.name}, weights ${scheduler.config.weights.join(' ')}`,
    '# desired retention 0.9, short-term on, no fuzz, no learning steps, maximum interval 36500 days',
    '# after each review: stability and difficulty (ts-fsrs rounds them to 8 decimals), interval in days',
    'history,unix_seconds,rating,stability,difficulty,interval_days',
]
for (let history = 1; history <= kHistories; ++history) {
    // Start times spread over 2026, at any time of day (UTC).
    let seconds = Date.UTC(2026, 0, 1) / 1000 + between(0, 364 * 86400)
    let card = scheduler.newCard({ now: new Date(seconds * 1000) })
    const reviews = between(1, 24)
    for (let i = 0; i < reviews; ++i) {
        if (i > 0) seconds += gap()
        const grade = rating()
        card = scheduler.review({ card, grade, now: new Date(seconds * 1000) }).card
        lines.push([history, seconds, grade, card.stability, card.difficulty, card.scheduledDays].join(','))
    }
}
process.stdout.write(lines.join('\n') + '\n')
