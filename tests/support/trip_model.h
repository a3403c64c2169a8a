// A Tidemoor model made ready for evaluations without a data file: the settings, a list of
// trips, the arrays sized as after a read; and one evaluation through the model entry.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model/model_state.h"

namespace qv::test {

// One boat-trip: hours angled and catch.
struct Trip {
    int hours = 1;
    int caught = 0;
};

// A model state as a read leaves it: model form "M" or "V", the largest party, the
// single-dureri bag limit, the trips as records 1..N, H = the longest trip + 1 (or
// `hourClasses` when it is above 0), MaxCatch = dureris x dbl, every engine array sized.
ModelState modelWithTrips(const std::string& form, int dureris, int dbl,
                          const std::vector<Trip>& trips, int hourClasses = 0);

// `count` trips of `hours` hours and catch `caught`.
std::vector<Trip> sameTrips(int count, int hours, int caught);

// A parameter vector 0..15 holding these values at their numbers, 0 elsewhere.
std::vector<double> parameters(std::initializer_list<std::pair<int, double>> values);

// The model entry with this call code on P (which it may change); returns the objective.
double evaluate(ModelState& m, std::vector<double>& P, std::int32_t callCode = 1);

// `count` trips drawn at random, cell by cell, from the predicted trip-end table of the last
// evaluation (hours 1..H - 1).
std::vector<Trip> drawTrips(const ModelState& m, int count, std::mt19937& random);

}  // namespace qv::test
