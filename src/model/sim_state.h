// The simulation step: the true values the next simulated fleet is drawn from, the values of
// the simulation that made the current data set, and the boat-by-boat records of the last
// simulation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/arrays.h"

namespace qv {

// The true values of a simulation. The simulation windows edit them freely; they reach the
// model's settings only when a fleet is simulated from them.
struct SimTrueValues {
    std::string ModelForm = "M";        // "M" misclassification, "V" catch rates by party size
    std::int16_t SimNBoats = 0;         // N, boats angling at hour 0; 1..10000
    std::int16_t SimMaxHoursPlus1 = 0;  // H, the longest trip in hours + 1
    std::int16_t NDureris = 3;          // the largest party; always 3 when simulating
    std::int16_t DBL = 0;               // single-dureri daily bag limit
    std::int16_t MaxCatch = 0;          // largest hourly catch of the tables; at least 3 x DBL
    std::vector<double> PartyProp = std::vector<double>(4, 0.0);  // 0..3; 1 is the rest
    std::vector<double> SimMu = std::vector<double>(4, 0.0);      // 0..3, hourly catch mean
    std::vector<double> SimSigma2 = std::vector<double>(4, 0.0);  // 0..3, and its variance
    std::vector<double> SimMisC = std::vector<double>(3, 0.0);    // 0..2, form "M" only
    double WeibullPsi = 0, WeibullPhi = 0;                        // ASI boats
    double WeibullAlpha = 0, WeibullBeta = 0;                     // ASD boats
    double Zeta = 0;     // trip length coefficient of ASD boats
    double Rho = 0;      // dureri skill coefficient
    double PropASD = 0;  // share of ASD boats; a simulation replaces it by the realised share
};

// How a simulated boat's trip stands at the end of an hour.
enum SimTripFlag : std::int16_t {
    kStillFishing = 0,
    kQuitASI = 1,      // ASI boat, ended by the quitting model below the bag limit
    kBagLimitASI = 2,  // ASI boat, ended on reaching the party's bag limit
    kQuitASD = 3,
    kBagLimitASD = 4,
};

struct SimulationState {
    SimTrueValues TrueValues;  // what the next simulation uses
    SimTrueValues Made;        // what the simulation that made the current data set used

    int SimValuesSet = 0;  // 1 once the user's edited values replace the defaults
    int SimPending = 0;    // 1 while a simulated data set exists that may still be saved
    int SimFailed = 0;     // 1 when the last simulation did not end every trip in time

    // Of the last simulation. Boats are numbered in party blocks: party s owns boats
    // SimCumPartyCount(s - 1) + 1 .. SimCumPartyCount(s), its first SimNASI(s) being ASI boats.
    std::vector<double> SimCumPartyProp;         // 0..3
    std::vector<std::int16_t> SimPartyCount;     // 0..3
    std::vector<std::int16_t> SimCumPartyCount;  // 0..n
    std::vector<std::int16_t> SimNASI;           // 0..n
    // Per hour h and boat b (0..H, 0..N): the hour's catch, the cumulative catch (cut to the
    // bag limit in the hour the trip ends), how the trip stands, and the recorded catch;
    // catches are -1 after the trip ended.
    Array2<std::int32_t> SimCatchInHour, SimCumCatch;
    Array2<std::int16_t> SimRecordFlag;
    Array2<std::int32_t> SimCatch;
    // Boats of party s ending in hour h (0..n, 0..H): by the quitting model, at the bag limit,
    // and both.
    Array2<double> SimQuitWASI, SimQuitDBLASI, SimQuitASI;
    Array2<double> SimQuitWASD, SimQuitDBLASD, SimQuitASD;
    // The skill-adjusted hourly mean and variance after hour h (0..n, 0..H) of each behaviour
    // type: each boat draws its catches from its own type's rates.
    Array2<double> MuHASI, SigHASI, MuHASD, SigHASD;
};

}  // namespace qv
