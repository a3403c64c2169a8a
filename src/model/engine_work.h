// What the likelihood engine keeps for itself between evaluations: the observed cells of the
// data set, prepared once per data set, and scratch rows sized once, so that an evaluation
// allocates nothing.
#pragma once

#include <cstddef>
#include <vector>

#include "common/arrays.h"

namespace qv {

// A cell of the trip-end table that holds observed trips: hour h, catch c, the number of
// trips O and O ln O.
struct ObservedCell {
    int h = 0;
    int c = 0;
    double count = 0;
    double countLnCount = 0;
};

struct EngineWork {
    // The observed cells in hour-then-catch order. Every initialization clears
    // `observedReady`; the next evaluation rebuilds them (and ObsTable) from the trips.
    bool observedReady = false;
    std::vector<ObservedCell> observed;

    // The mean and variance each NegBin row was last built from (0..n), so that a row is
    // rebuilt only when its distribution changes; and the base rows with theirs, taken when
    // a prediction starts, from which each behaviour type of a party begins its first hour.
    std::vector<double> rowMean, rowVariance;
    Array2<double> baseNegBin;
    std::vector<double> baseMean, baseVariance;

    // Of one prediction: the share of the boats fishing through hour h - 1 that go on
    // fishing after hour h, for ASI boats by hour (0..H) and for ASD boats by hour and
    // cumulative catch (0..H, 0..n x DBL); and the ASD exponents (c + 1)^zeta (0..n x DBL).
    std::vector<double> stayShareASI;
    Array2<double> stayShareASD;
    std::vector<double> catchExponent;

    // Of one hour: the catch distribution of the boats arriving at the end of the hour
    // (0..n x DBL) and the suffix sums of the hourly catch row (0..M + 1).
    std::vector<double> arriving;
    std::vector<double> rowTail;

    // Of one hour of the trip-end table: the still-fishing share by catch (0..n x DBL).
    std::vector<double> stillByCatch;

    // 1 / c for c = 1..M (0..M), for the ratio recurrence of the catch rows.
    std::vector<double> reciprocal;
};

// Sizes `v` to 0..upper, clearing it, unless it already has those bounds: the engine sizes
// its tables at every evaluation without allocating after the first.
template <class T>
void sizeTo(std::vector<T>& v, long upper) {
    const std::size_t want = upper < 0 ? 0 : static_cast<std::size_t>(upper) + 1;
    if (v.size() != want) v.assign(want, T{});
}

template <class T>
void sizeTo(Array2<T>& a, long upper1, long upper2) {
    if (a.upper1() != upper1 || a.upper2() != upper2) a.redim(upper1, upper2);
}

}  // namespace qv
