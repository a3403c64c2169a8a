// The model's settings, its trip data set and the tables of the likelihood engine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/arrays.h"
#include "model/engine_work.h"
#include "model/sim_state.h"
#include "model/summary_state.h"

namespace qv {

// Settings chosen in the data windows before the model is initialized.
struct ModelSettings {
    std::string InitChoice = "R";  // "R" read a trip data file, "S" simulate a fleet
    std::string DataKind = "R";    // "R" records carry dureris and lines, "S" they do not
    std::string ModelForm = "V";   // "M" one catch rate, misclassification; "V" rates by party
    std::int16_t MaxHours = 12;
    std::int16_t DBL = 4;
    std::int16_t NDureris = 1;
    std::int16_t NLines = 0;
    std::int16_t MaxCatch = 0;           // NDureris x DBL
    std::vector<std::int16_t> DBLParty;  // 0..n
    std::string DataFileName;
    std::string DataFileTitle;  // the data file's name without folder and extension
};

// The trip data set: read by the reader or made by the simulator.
struct TripData {
    std::int16_t SimNBoats = 0;         // N
    std::int16_t SimMaxHoursPlus1 = 0;  // H
    std::vector<std::int16_t> Hours;    // 0..10000, records 1..N
    std::vector<std::int16_t> Catch;    // 0..10000, records 1..N
    std::int16_t NRecords = 0;
    std::vector<std::int32_t> ObsHourCount;  // 0..H
    std::vector<double> ObsMeanCatch;        // 0..H, 1E-100 = undefined
    std::vector<double> ObsSECatch;          // 0..H, 1E-100 = undefined
    std::vector<double> ObsStill;            // 0..H
    std::vector<std::int32_t> CatchCount;    // 0..MaxCatch
};

// Variables one evaluation derives from the parameter vector.
struct ModelVariables {
    double Penalty = 0;
    std::vector<double> Mu, Sigma2;  // 0..3, s = 1..n used
    std::vector<double> MisC;        // 0..n-1
    double Psi = 0, Phi = 0, Alpha = 0, Beta = 0, ASDProp = 0;
    std::vector<double> ModelPartyProp;  // 0..n
    double PartySum = 0;
    double ModelZeta = 0;
    double ModelRho = 0;
    std::int16_t NASI = 0, NASD = 0;
    double BestF = 0;             // survives re-initialization
    std::vector<double> BestPar;  // 0..NPar
    double LnLSum = 0;
    std::string ModelName;
};

// Work arrays of the likelihood engine, sized by Dim_Model_Arrays (party index s = 1..n,
// hour h = 0..H, catch c = 0..n x DBL).
struct EngineTables {
    std::vector<double> SurvASI, SurvASD;                                            // 0..H
    std::vector<double> PredQuit, PredStill, PredMeanCatchQuit, PredMeanCatchStill;  // 0..H
    Array2<double> QuitASI, QuitDBLASI, CumQuitASI, CumQuitDBLASI, CumAllASI, QuitAllASI,
        StillFracASI;
    Array2<double> QuitASD, QuitDBLASD, CumQuitASD, CumQuitDBLASD, CumAllASD, QuitAllASD,
        StillFracASD;
    Array2<double> MuH, SigH;
    Array3<double> PStillASI, PQuitASI, PQuitDBLASI, CatchDistASI;
    Array3<double> PStillASD, PQuitASD, PQuitDBLASD, CatchDistASD;
    Array2<double> CatchPerHourProb, CatchPerHourCDF;  // (0..M, 0..n)
    // Ln-gamma terms and the hourly catch distribution of each party, tail lumped at M.
    std::vector<double> LnGamK;  // 0..n
    Array2<double> LnGamCK;      // (0..n, 0..n x DBL + M)
    std::vector<double> LnFact;  // 0..n x DBL + M
    Array2<double> NegBin;       // (0..n, 0..M)
    // Trip ends by hour and catch (0..H, 0..n x DBL): observed, predicted, and the
    // predicted parts of ASI and ASD boats.
    Array2<std::int32_t> ObsTable;
    Array2<double> PredTable, PredTableASI, PredTableASD;
};

// How a read of a trip data file ended.
struct ReadDataResult {
    enum class Status { Ok, FormatError, Unreadable, NoHeader };
    Status status = Status::Ok;
    int records = 0;               // records accepted
    bool linesLeftUnread = false;  // the file went on past the 10000th record line
    std::string title;             // for a message box: title and text of the failure
    std::string message;
};

// The framework's receivers of the model call: the objective of calls made outside the
// estimators, the number of observations, the sample size and the derivative arrays.
struct ModelCallVars {
    double ModelF = 0;
    std::int32_t NObs = 0;
    std::int32_t NSample = 0;
    std::vector<double> ModelGrad;  // 0..NPar
    Array2<double> ModelHess;       // (0..NPar, 0..NPar)
};

struct ModelState {
    ModelSettings settings;
    TripData data;
    ModelVariables vars;
    EngineTables tables;
    EngineWork work;  // the engine's own: prepared observed cells and scratch rows
    ModelCallVars call;
    ReadDataResult lastRead;  // how the last initialization's read ended
    std::string OutText;      // the report being assembled (results summary, simulated data)
    // True once an evaluation has computed the observed and predicted tables on the current
    // data set; every initialization clears it (and the tables).
    bool EvaluatedSinceInit = false;
    SummaryRequest summary;  // what the caller of the results summary hands over
    SimulationState sim;     // the simulation step's true values and records
    float ModelLikeConst = 0;  // a likelihood constant the model suggests; 0 for none
};

}  // namespace qv
