#pragma once
#include <QString>
#include <QVariant>
#include <array>

#include "core/YearValues.h"

// Who wrote a yearly figure: the user, or the program (a fill, a carry, a switch's or a link's result). It is
// stored with the figure (one letter a year in the row's `cOrigin`), so that no code has to guess it from the
// figure's value or its shown text. A row stored before origins were kept has none: its figures are Unknown.
enum class FigureOrigin : char { Unknown = '.', Typed = 'T', Placed = 'P' };

// Whether a stored figure is the user's own: a typed one always (a typed 0 too), a placed one never, and one of
// unknown origin when it is not 0 (a 0 there stands for nothing typed).
inline bool CountsAsTyped(FigureOrigin origin, double value) {
    switch (origin) {
        case FigureOrigin::Typed:
            return true;
        case FigureOrigin::Placed:
            return false;
        case FigureOrigin::Unknown:
            break;
    }
    return value != 0;
}

// The origins of the ten years of a row, in the order of the year columns.
struct YearOrigins {
    std::array<FigureOrigin, YearValues::Count> of{};

    YearOrigins() { of.fill(FigureOrigin::Unknown); }
    static YearOrigins all(FigureOrigin origin) {
        YearOrigins o;
        o.of.fill(origin);
        return o;
    }
    FigureOrigin& operator[](int i) { return of[static_cast<size_t>(i)]; }
    FigureOrigin operator[](int i) const { return of[static_cast<size_t>(i)]; }
    bool operator==(const YearOrigins&) const = default;

    bool allUnknown() const {
        for (FigureOrigin o : of)
            if (o != FigureOrigin::Unknown) return false;
        return true;
    }
    // The value bound to the stored column: the text, or NULL when no year's origin is known (as an older row).
    QVariant stored() const { return allUnknown() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text()); }
    // The stored text: one letter a year. A NULL or short text (an older row) reads as Unknown years.
    QString text() const {
        QString t;
        for (FigureOrigin o : of) t += QChar(static_cast<char>(o));
        return t;
    }
    static YearOrigins fromText(const QVariant& stored) {
        YearOrigins o;
        if (stored.isNull()) return o;
        const QString t = stored.toString();
        for (int i = 0; i < YearValues::Count && i < t.size(); ++i) {
            const char c = t[i].toLatin1();
            if (c == static_cast<char>(FigureOrigin::Typed) || c == static_cast<char>(FigureOrigin::Placed))
                o[i] = static_cast<FigureOrigin>(c);
        }
        return o;
    }
};
