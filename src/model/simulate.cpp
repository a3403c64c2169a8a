/*
 * Draws a random fleet of boat-trips from the model's own prediction and leaves it as the model's
 * data set. Simulate_Data turns the true values into settings and dimensions, runs the prediction,
 * assigns party sizes and behaviour types, then calls the catch step and the trip step. The steps
 * share m.sim, m.tables, m.data and one random stream, so their order and the number of draws each
 * takes decide which fleet comes out. A boat's party and type are not stored with it but follow
 * from its number, through blocks of consecutive boats.
 */
#include "model/simulate.h"

#include <cmath>
#include <cstdint>

#include "common/arrays.h"
#include "common/number_text.h"
#include "model/catch_tables.h"
#include "model/gamma.h"
#include "model/predict.h"
#include "model/read_data.h"

namespace qv {

namespace {

constexpr double kUndefined = 1E-100;

double draw(Random& random) {
    return static_cast<double>(random.next());
}

// The boats of party s: all of them, its ASI boats, its ASD boats.
struct Block {
    long first = 1, last = 0;
};
Block partyBlock(const SimulationState& sim, long s) {
    return {sim.SimCumPartyCount[s - 1] + 1L, static_cast<long>(sim.SimCumPartyCount[s])};
}
// The ASI boats come first in the party's block. With cumulative counts 10 and 25 and 9 ASI boats,
// party 2 owns boats 11..25: 11..19 are ASI, 20..25 ASD. A block whose last is below its first is
// empty.
Block asiBlock(const SimulationState& sim, long s) {
    const Block p = partyBlock(sim, s);
    return {p.first, p.first + sim.SimNASI[s] - 1};
}
Block asdBlock(const SimulationState& sim, long s) {
    const Block p = partyBlock(sim, s);
    return {p.first + sim.SimNASI[s], p.last};
}

// The prediction's tables of one behaviour type and what its boats' ends are counted in.
struct TypeQuitting {
    const Array2<double>& StillFrac;
    const Array3<double>& CatchDist;
    const Array3<double>& PQuit;
    std::int16_t quitFlag, limitFlag;
    Array2<double>& QuitW;
    Array2<double>& QuitDBL;
    Array2<double>& QuitAll;
};

// Hour by hour, whether each boat of the block still fishing ends its trip: a boat whose
// catch reaches the bag limit stops there; below it, the trip ends with the model's
// probability for a boat that fished through the last hour and holds that catch.
void simulateQuitting(ModelState& m, Random& random, long s, Block block, const TypeQuitting& q) {
    SimulationState& sim = m.sim;
    const long H = m.data.SimMaxHoursPlus1;
    const long limit = m.settings.DBLParty[s];
    for (long h = 1; h <= H; ++h) {
        for (long b = block.first; b <= block.last; ++b) {
            // Row 0 of the flags must read as still fishing for hour 1 to start. Once a trip has
            // ended, its flag is carried forward, the catches drawn in advance are overwritten
            // with -1, and no draw is taken.
            if (sim.SimRecordFlag(h - 1, b) != kStillFishing) {
                sim.SimRecordFlag(h, b) = sim.SimRecordFlag(h - 1, b);
                sim.SimCatchInHour(h, b) = -1;
                sim.SimCumCatch(h, b) = -1;
                continue;
            }
            long c = sim.SimCumCatch(h, b);
            // With limit 4, a catch of 3 so far and 3 more in this hour make 6; the hour's catch
            // is cut to 1 and the cumulative catch to 4, where the tables are then read.
            if (c > limit) {
                sim.SimCatchInHour(h, b) -= static_cast<std::int32_t>(c - limit);
                sim.SimCumCatch(h, b) = static_cast<std::int32_t>(limit);
                c = limit;
            }
            double v = 1;
            // The share still fishing after the last hour times the chance of holding catch c is
            // the weight of this state; dividing PQuit by it gives the quitting probability within
            // the state. Where the state has no weight, v stays 1.
            const double d = q.StillFrac(s, h - 1) * q.CatchDist(s, h, c);
            if (d > 0) v = q.PQuit(s, h, c) / d;
            const double r = draw(random);  // taken also by a boat that has just reached its limit
            if (v > r && sim.SimCumCatch(h, b) < limit) {
                q.QuitW(s, h) += 1;
                sim.SimRecordFlag(h, b) = q.quitFlag;
            }
            if (sim.SimCumCatch(h, b) == limit) {
                q.QuitDBL(s, h) += 1;
                sim.SimRecordFlag(h, b) = q.limitFlag;
            }
        }
        q.QuitAll(s, h) = q.QuitDBL(s, h) + q.QuitW(s, h);
    }
}

// The data set's hourly statistics from the sums that step 7 of the trips left in them.
void finishHourlyStatistics(TripData& d) {
    // ObsMeanCatch and ObsSECatch arrive as the sums of the catches and of their squares and are
    // overwritten by the mean and its standard error, so this may run only once per data set.
    const long H = d.SimMaxHoursPlus1;
    d.ObsMeanCatch[0] = kUndefined;
    d.ObsSECatch[0] = kUndefined;
    for (long h = 1; h <= H; ++h) {
        const double k = d.ObsHourCount[h];
        const double s1 = d.ObsMeanCatch[h];
        const double s2 = d.ObsSECatch[h];
        if (k < 2) d.ObsSECatch[h] = kUndefined;
        // Catches of 2 and 4 give k = 2, s1 = 6 and s2 = 20, so (20 - 18) / 1 / 2 = 1: a standard
        // error of 1 about a mean of 3. A single trip has a mean but no standard error.
        if (k > 1) d.ObsSECatch[h] = std::sqrt((s2 - s1 * s1 / k) / (k - 1) / k);
        if (k == 0) d.ObsMeanCatch[h] = kUndefined;
        if (k > 0) d.ObsMeanCatch[h] = s1 / k;
    }
}

}  // namespace

// For a positive mean the variance must be larger than the mean, since k divides by their
// difference. Mean 0.5 and variance 1 give k = 0.5 and p = 0.5, hence a probability of 0.5^0.5 =
// 0.707 for no fish.
void Hourly_Catch_CDF(double mean, double variance, long s, Array2<double>& prob,
                      Array2<double>& cdf) {
    const long M = prob.upper1();
    if (mean > 0) {
        const double k = mean * mean / (variance - mean);
        const double p = mean / variance;
        const double lnGamK = LnGamma(k);
        const double lnPk = k * std::log(p);
        const double ln1mP = std::log1p(-p);
        for (long c = 0; c <= M; ++c) {
            const double cc = static_cast<double>(c);
            prob(c, s) = std::exp(LnGamma(cc + k) - LnGamma(cc + 1) - lnGamK + lnPk + cc * ln1mP);
        }
    } else {
        // A party that catches nothing.
        for (long c = 0; c <= M; ++c) prob(c, s) = c == 0 ? 1 : 0;
    }
    cdf(0, s) = prob(0, s);
    for (long c = 1; c <= M; ++c) cdf(c, s) = prob(c, s) + cdf(c - 1, s);
}

void Simulate_Data(ModelState& m, Platform& platform) {
    SimulationState& sim = m.sim;
    SimTrueValues& tv = sim.TrueValues;
    ModelSettings& st = m.settings;
    Random& random = platform.random;
    random.seedFromClock(platform.clock);
    platform.status.setPanel(5, 1, "One moment please...");

    const long n = tv.NDureris;
    // The quitting step reads the tables at catches up to each party's bag limit, so MaxCatch has
    // to cover the largest party: with DBL 4 and 3 dureris, at least 12.
    if (tv.MaxCatch < n * tv.DBL) tv.MaxCatch = static_cast<std::int16_t>(n * tv.DBL);
    tv.PartyProp[1] = 1 - (tv.PartyProp[3] + tv.PartyProp[2]);
    const long N = tv.SimNBoats;
    // The ASD share becomes one that whole boats can have. With 10 boats and 0.25, 2.5 rounds to
    // the even 2 and the share used from here on is 0.2. N is a divisor, so it must not be 0.
    m.vars.NASD = static_cast<std::int16_t>(roundHalfEven(static_cast<double>(N) * tv.PropASD));
    m.vars.NASI = static_cast<std::int16_t>(N - m.vars.NASD);
    tv.PropASD = static_cast<double>(m.vars.NASD) / static_cast<double>(N);
    const double pASD = tv.PropASD;
    // Copied after the adjustments above, so Made holds the values really used and later edits of
    // the true values do not reach it.
    sim.Made = tv;

    // The true values become the model's settings and the new data set's dimensions.
    st.ModelForm = tv.ModelForm;
    st.NDureris = tv.NDureris;
    st.DBL = tv.DBL;
    st.MaxCatch = tv.MaxCatch;
    st.DataKind = "S";
    st.NLines = 0;
    m.data = TripData{};
    m.data.SimNBoats = tv.SimNBoats;
    m.data.SimMaxHoursPlus1 = tv.SimMaxHoursPlus1;
    Dim_Model_Arrays(m);
    redim(st.DBLParty, n);
    for (long s = 1; s <= n; ++s) st.DBLParty[s] = static_cast<std::int16_t>(s * st.DBL);

    // The prediction with the true values. The skill update leaves the rates of the last
    // behaviour type computed in MuH and SigH; the ASI boats get theirs from a second run.
    NegBin_Table(m, tv.SimMu, tv.SimSigma2);
    Predict_Trips(m, tv.SimMu, tv.SimSigma2, tv.WeibullPsi, tv.WeibullPhi, tv.WeibullAlpha,
                  tv.WeibullBeta, tv.Zeta, tv.PartyProp, pASD, tv.Rho);
    // Saved before Predict_ASI writes its rates to the same two tables. With an ASD share of 0 or
    // 1 that run is skipped and both pairs end up equal.
    sim.MuHASD = m.tables.MuH;
    sim.SigHASD = m.tables.SigH;
    if (pASD > 0 && pASD < 1) {
        for (long s = 1; s <= n; ++s) {
            if (tv.PartyProp[s] > 0) {
                Predict_ASI(m, static_cast<int>(s), tv.SimMu[s], tv.SimSigma2[s], tv.Rho);
            }
        }
    }
    sim.MuHASI = m.tables.MuH;
    sim.SigHASI = m.tables.SigH;

    redim(sim.SimCumPartyProp, 3);
    sim.SimCumPartyProp[1] = tv.PartyProp[1];
    sim.SimCumPartyProp[2] = tv.PartyProp[2] + sim.SimCumPartyProp[1];
    sim.SimCumPartyProp[3] = tv.PartyProp[3] + sim.SimCumPartyProp[2];

    // Each boat's party size. A draw not below any running sum counts for no party: that
    // boat never ends a trip, and the check of the trips fails.
    redim(sim.SimPartyCount, 3);
    redim(sim.SimCumPartyCount, n);
    for (long b = 1; b <= N; ++b) {
        const double r = draw(random);
        for (long s = 1; s <= n; ++s) {
            // With shares 0.5, 0.3 and 0.2 the sums are 0.5, 0.8 and 1, so a draw of 0.65 picks
            // party 2.
            if (r < sim.SimCumPartyProp[s]) {
                sim.SimPartyCount[s] += 1;
                break;
            }
        }
    }
    for (long s = 1; s <= n; ++s) {
        sim.SimCumPartyCount[s] =
            static_cast<std::int16_t>(sim.SimPartyCount[s] + sim.SimCumPartyCount[s - 1]);
    }

    // Each boat's behaviour type, before any of its catches.
    redim(sim.SimNASI, n);
    for (long s = 1; s <= n; ++s) {
        for (long i = 0; i < sim.SimPartyCount[s]; ++i) {
            // These draws are independent, so the number of ASD boats in the fleet can differ from
            // NASD, which fixed only the share.
            if (!(draw(random) < pASD)) sim.SimNASI[s] += 1;
        }
    }

    Simulate_Hourly_Catches(m, random);
    Simulate_Trips(m, platform);
}

void Simulate_Hourly_Catches(ModelState& m, Random& random) {
    SimulationState& sim = m.sim;
    const SimTrueValues& tv = sim.TrueValues;
    const long H = m.data.SimMaxHoursPlus1;
    const long N = m.data.SimNBoats;
    const long n = m.settings.NDureris;
    const long M = m.settings.MaxCatch;
    Array2<double>& prob = m.tables.CatchPerHourProb;
    Array2<double>& cdf = m.tables.CatchPerHourCDF;
    sim.SimCatchInHour.redim(H, N);
    sim.SimCumCatch.redim(H, N);

    // Hour 1 is fished at the true rates; hour h > 1 at the rates that follow hour h - 1.
    auto drawBlock = [&](long h, long s, Block block, const Array2<double>& muH,
                         const Array2<double>& sigH) {
        if (block.first > block.last) return;
        const double mean = h == 1 ? tv.SimMu[s] : muH(s, h - 1);
        const double variance = h == 1 ? tv.SimSigma2[s] : sigH(s, h - 1);
        // Both types of party s use the same column, so it has to be rebuilt right before each
        // block's draws.
        Hourly_Catch_CDF(mean, variance, s, prob, cdf);
        for (long b = block.first; b <= block.last; ++b) {
            const double r = draw(random);
            // The catch is the first c whose running sum exceeds the draw. A draw beyond the last
            // sum gives M, which so takes the probability of the tail.
            long c = 0;
            while (c < M && !(r < cdf(c, s))) ++c;
            sim.SimCatchInHour(h, b) = static_cast<std::int32_t>(c);
        }
    };
    for (long h = 1; h <= H; ++h) {
        for (long s = 1; s <= n; ++s) {
            if (!(tv.PartyProp[s] > 0)) continue;
            drawBlock(h, s, asiBlock(sim, s), sim.MuHASI, sim.SigHASI);
            drawBlock(h, s, asdBlock(sim, s), sim.MuHASD, sim.SigHASD);
        }
    }
    // Summed through hour H as if no trip ended; simulateQuitting needs these sums and cuts them
    // afterwards.
    for (long b = 1; b <= N; ++b) {
        sim.SimCumCatch(1, b) = sim.SimCatchInHour(1, b);
        for (long h = 2; h <= H; ++h) {
            sim.SimCumCatch(h, b) = sim.SimCatchInHour(h, b) + sim.SimCumCatch(h - 1, b);
        }
    }
}

void Simulate_ASI_Quitting(ModelState& m, Random& random, long s) {
    SimulationState& sim = m.sim;
    const EngineTables& t = m.tables;
    simulateQuitting(m, random, s, asiBlock(sim, s),
                     {t.StillFracASI, t.CatchDistASI, t.PQuitASI, kQuitASI, kBagLimitASI,
                      sim.SimQuitWASI, sim.SimQuitDBLASI, sim.SimQuitASI});
}

void Simulate_ASD_Quitting(ModelState& m, Random& random, long s) {
    SimulationState& sim = m.sim;
    const EngineTables& t = m.tables;
    simulateQuitting(m, random, s, asdBlock(sim, s),
                     {t.StillFracASD, t.CatchDistASD, t.PQuitASD, kQuitASD, kBagLimitASD,
                      sim.SimQuitWASD, sim.SimQuitDBLASD, sim.SimQuitASD});
}

void Simulate_Trips(ModelState& m, Platform& platform) {
    SimulationState& sim = m.sim;
    const SimTrueValues& tv = sim.TrueValues;
    TripData& d = m.data;
    const long H = d.SimMaxHoursPlus1;
    const long N = d.SimNBoats;
    const long n = m.settings.NDureris;
    const long dbl = m.settings.DBL;
    sim.SimRecordFlag.redim(H, N);
    for (Array2<double>* a : {&sim.SimQuitWASI, &sim.SimQuitDBLASI, &sim.SimQuitASI,
                              &sim.SimQuitWASD, &sim.SimQuitDBLASD, &sim.SimQuitASD}) {
        a->redim(n, H);
    }
    for (long s = 1; s <= n; ++s) {
        Simulate_ASI_Quitting(m, platform.random, s);
        Simulate_ASD_Quitting(m, platform.random, s);
    }

    redim(d.ObsMeanCatch, H);
    redim(d.ObsSECatch, H);
    redim(d.ObsStill, H);
    redim(d.ObsHourCount, H);
    d.ObsStill[0] = static_cast<double>(N);
    double ended = 0;
    // Hour H is not counted, so a boat that ends there, or never, makes the total fall short of N.
    // The comparison below can be exact because the counts are whole numbers.
    for (long h = 1; h < H; ++h) {
        double count = 0;
        for (long s = 1; s <= n; ++s) count += sim.SimQuitASI(s, h) + sim.SimQuitASD(s, h);
        d.ObsHourCount[h] = static_cast<std::int32_t>(count);
        d.ObsStill[h] = d.ObsStill[h - 1] - count;
        ended += count;
    }

    sim.SimFailed = 0;
    if (ended != static_cast<double>(N)) {
        sim.SimFailed = 1;
        // No half-built data set stays behind: the model has none until the next success.
        d = TripData{};
        platform.status.setPanel(5, 1, "");
        platform.dialogs.msgBox(
            "Simulation failed because Weibull parameters are not tuned to quit all boats in " +
                generalNumber(static_cast<double>(H - 1)) + " hours.",
            vbOKOnly, "Warning - you must redo simulations");
        return;
    }

    redim(d.Hours, N);
    redim(d.Catch, N);
    redim(d.CatchCount, dbl * n);
    sim.SimCatch.redim(H, N);
    const bool formM = m.settings.ModelForm == "M";
    for (long h = 1; h <= H; ++h) {
        for (long s = 1; s <= n; ++s) {
            const Block block = partyBlock(sim, s);
            for (long b = block.first; b <= block.last; ++b) {
                std::int32_t& recorded = sim.SimCatch(h, b);
                recorded = sim.SimCumCatch(h, b);
                // The draw stands last so that it is taken only for trips ended at a smaller
                // party's limit; moving it would shift the random stream. With DBL 4 and 3
                // dureris, a party of 1 that stopped at 4 may be recorded with 12, while
                // SimCumCatch keeps the 4.
                if (formM && s < n && recorded == s * dbl &&
                    sim.SimRecordFlag(h, b) != kStillFishing &&
                    tv.SimMisC[s] > draw(platform.random)) {
                    recorded = static_cast<std::int32_t>(dbl * n);
                }
            }
        }
    }
    for (long h = 1; h <= H; ++h) {
        for (long b = 1; b <= N; ++b) {
            const std::int32_t c = sim.SimCatch(h, b);
            // Skips the hours before and after a trip's end, so each boat adds one record, in the
            // hour it ended.
            if (c == -1 || sim.SimRecordFlag(h, b) == kStillFishing) continue;
            const double x = static_cast<double>(c);
            d.ObsMeanCatch[h] += x;
            d.ObsSECatch[h] += x * x;
            d.Hours[b] = static_cast<std::int16_t>(h);
            d.Catch[b] = static_cast<std::int16_t>(c);
            d.CatchCount[c] += 1;
        }
    }
    d.NRecords = d.SimNBoats;
    finishHourlyStatistics(d);
}

}  // namespace qv
