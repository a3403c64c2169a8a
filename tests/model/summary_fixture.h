// A small fitted model for the results summary's tests, with every figure worked out by hand:
// four boat-trips of one dureri (bag limit 2) lasting 1, 1, 2 and 2 hours with catches 0, 2,
// 1 and 2, so three hour classes and catches 0..2; an exponential ASI trip length (Psi 0.5,
// Phi 1: mean and SD 2 hours); and a predicted trip-end table that sums to the four boats:
//
//   hour 1: 0.8 0.5 0.7   hour 2: 0.4 0.6 0.5   hour 3: 0.2 0.1 0.2   (catch 0, 1, 2)
#pragma once

#include "model/model_state.h"

namespace qv::test {

inline ModelState summaryFixture() {
    ModelState m;
    ModelSettings& s = m.settings;
    s.DataKind = "R";
    s.ModelForm = "V";
    s.NDureris = 1;
    s.NLines = 2;
    s.DBL = 2;
    s.MaxCatch = 2;
    s.DBLParty = {0, 2};
    s.DataFileName = "trips.dat";

    TripData& d = m.data;
    d.SimNBoats = 4;
    d.NRecords = 4;
    d.SimMaxHoursPlus1 = 3;
    d.Hours = {0, 1, 1, 2, 2};
    d.Catch = {0, 0, 2, 1, 2};
    d.ObsHourCount = {0, 2, 2, 0};
    d.ObsMeanCatch = {1E-100, 1, 1.5, 1E-100};
    d.ObsSECatch = {0, 1, 0.5, 1E-100};
    d.ObsStill = {4, 2, 0, 0};
    d.CatchCount = {1, 1, 2};

    ModelVariables& v = m.vars;
    v.Mu = {0, 0.6, 0, 0};
    v.Sigma2 = {0, 0.9, 0, 0};
    v.MisC = {0};
    v.Psi = 0.5;
    v.Phi = 1;
    v.Alpha = 0;
    v.Beta = 1;
    v.ASDProp = 0;
    v.ModelPartyProp = {0, 1};
    v.ModelZeta = -0.5;
    v.ModelRho = 0.25;
    v.BestF = 12.3456789;

    EngineTables& t = m.tables;
    const double pred[4][3] = {{0, 0, 0}, {0.8, 0.5, 0.7}, {0.4, 0.6, 0.5}, {0.2, 0.1, 0.2}};
    t.ObsTable.redim(3, 2);
    t.PredTable.redim(3, 2);
    t.PredTableASI.redim(3, 2);
    t.PredTableASD.redim(3, 2);
    for (int h = 1; h <= 3; ++h) {
        for (int c = 0; c <= 2; ++c) {
            t.PredTable(h, c) = pred[h][c];
            t.PredTableASI(h, c) = pred[h][c];
        }
    }
    for (int i = 1; i <= 4; ++i) ++t.ObsTable(d.Hours[i], d.Catch[i]);
    t.PredQuit = {0, 2, 1.5, 0.5};
    t.PredStill = {4, 2, 0.5, 0};
    t.PredMeanCatchQuit = {0, 0.95, 1.6 / 1.5, 1};
    t.PredMeanCatchStill = {0, 0.9, 1.2, 0};
    t.QuitAllASI.redim(1, 3);
    t.QuitAllASD.redim(1, 3);
    t.CumQuitDBLASI.redim(1, 3);
    t.CumQuitDBLASD.redim(1, 3);
    for (int u = 1; u <= 3; ++u) t.QuitAllASI(1, u) = t.PredQuit[u];
    t.CumQuitDBLASI(1, 3) = 0.75;

    m.EvaluatedSinceInit = true;
    m.summary.AlgFileName = "model.alg";
    return m;
}

}  // namespace qv::test
