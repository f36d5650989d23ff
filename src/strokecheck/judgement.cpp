/*
 * Turns marks, verdicts and hints into fixed words, reads a leniency back from its word, and
 * decides which marks count as right. The functions share no state and can be called in any order.
 */
#include "strokecheck/judgement.h"

// The switch has no default, so a compiler that checks enum switches can warn when a new mark has
// no word here.
QString markName(Mark mark)
{
    switch (mark) {
    case Mark::Right:
        return QStringLiteral("right");
    case Mark::RightWithNote:
        return QStringLiteral("right-with-note");
    case Mark::Reversed:
        return QStringLiteral("reversed");
    case Mark::WrongShape:
        return QStringLiteral("wrong-shape");
    case Mark::OutOfOrder:
        return QStringLiteral("out-of-order");
    case Mark::Missing:
        return QStringLiteral("missing");
    case Mark::Extra:
        return QStringLiteral("extra");
    case Mark::Joined:
        return QStringLiteral("joined");
    case Mark::Split:
        return QStringLiteral("split");
    }
    // Reached only by a value outside the enumerators, which gives a null string.
    return {};
}

QString verdictName(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Pass:
        return QStringLiteral("pass");
    case Verdict::PassWithNotes:
        return QStringLiteral("pass-with-notes");
    case Verdict::Fail:
        return QStringLiteral("fail");
    }
    return {};
}

QString hintName(Hint hint)
{
    switch (hint) {
    case Hint::None:
        // Same result as the fallback at the end, so an empty name does not prove the hint was
        // None.
        return {};
    case Hint::TooHigh:
        return QStringLiteral("too-high");
    case Hint::TooLow:
        return QStringLiteral("too-low");
    case Hint::TooFarLeft:
        return QStringLiteral("too-far-left");
    case Hint::TooFarRight:
        return QStringLiteral("too-far-right");
    case Hint::TooShort:
        return QStringLiteral("too-short");
    case Hint::TooLong:
        return QStringLiteral("too-long");
    case Hint::StartsElsewhere:
        return QStringLiteral("starts-elsewhere");
    case Hint::EndsElsewhere:
        return QStringLiteral("ends-elsewhere");
    case Hint::Shape:
        return QStringLiteral("shape");
    case Hint::DotsSwapped:
        return QStringLiteral("dots-swapped");
    case Hint::NeedsRing:
        return QStringLiteral("needs-ring");
    case Hint::NeedsDots:
        return QStringLiteral("needs-dots");
    }
    return {};
}

// The match is exact and case-sensitive: "strict" is accepted, while "Strict" or an empty name
// returns false and leaves *leniency as it was. The pointer must not be null.
bool leniencyFromName(const QString &name, Leniency *leniency)
{
    if (name == QLatin1String("lenient"))
        *leniency = Leniency::Lenient;
    else if (name == QLatin1String("normal"))
        *leniency = Leniency::Normal;
    else if (name == QLatin1String("strict"))
        *leniency = Leniency::Strict;
    else
        return false;
    return true;
}

// judge() fails a drawing on any stroke that is not right here: one RightWithNote among Right
// strokes can still give PassWithNotes, one Reversed gives Fail. It also lets only right strokes
// become OutOfOrder, which then no longer count as right.
bool isRight(Mark mark)
{
    return mark == Mark::Right || mark == Mark::RightWithNote;
}
