// The degree and radian table lookups of the tree generation, inline: the
// same table entries and the same index as FastSin and FastCos, with the
// index taken by integer arithmetic instead of a library call through fmod
// and round. The generation looks these up several times per leaf.
#ifndef FRONDEL_TREE_TRIG_H
#define FRONDEL_TREE_TRIG_H

#include <cmath>
#include <cstdint>

#include "QorVector.h"

struct STreeTrigTables {
    // Sine and cosine of each index side by side: a lookup of both reads one
    // cache line.
    float pairs[4096][2];

    // Copies of the vector library's tables, read through FastSin and FastCos.
    STreeTrigTables();
    float Sine(int index) const { return pairs[index][0]; }
    float Cosine(int index) const { return pairs[index][1]; }
};

inline const STreeTrigTables& QorTreeTrigTables()
{
    static const STreeTrigTables tables;
    return tables;
}

// angle * scale rounded to the nearest integer (halves away from zero),
// modulo 4096 into 0..4095; equal to QorFastTrigIndex for every angle.
inline int QorTreeTrigIndex(float angle, double scale)
{
    const double steps = double(angle) * scale;
    // NaN, infinities and values past the integer range take the general path.
    if (!(std::fabs(steps) < 4.0e18))
        return QorFastTrigIndex(angle, scale);
    int64_t whole = int64_t(steps);
    // Exact: the fraction of a double needs no more bits than the double.
    const double rest = steps - double(whole);
    if (rest >= 0.5)
        ++whole;
    else if (rest <= -0.5)
        --whole;
    return int(whole & 4095);
}

inline float QorTreeSin(float angle, double scale)
{
    return QorTreeTrigTables().Sine(QorTreeTrigIndex(angle, scale));
}

inline float QorTreeCos(float angle, double scale)
{
    return QorTreeTrigTables().Cosine(QorTreeTrigIndex(angle, scale));
}

// Both from one index.
inline void QorTreeSinCos(float angle, double scale, float& sine, float& cosine)
{
    const STreeTrigTables& tables = QorTreeTrigTables();
    const int index = QorTreeTrigIndex(angle, scale);
    sine = tables.Sine(index);
    cosine = tables.Cosine(index);
}

#endif
