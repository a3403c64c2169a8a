// The fast likelihood engine against the literal one, over random data sets and random
// vectors without range penalties, in both model forms, for every party size and bag limit
// the data windows offer, reading and simulating; set aside are the vectors whose literal
// result hangs on its last digits and those at which its still-fishing shares have lost theirs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "model/model.h"
#include "support/reference_engine.h"
#include "support/trip_model.h"

namespace {

using qv::ModelState;

struct Config {
    const char* initChoice;
    const char* form;
    int dureris;
    int dbl;
};

std::vector<Config> configs() {
    std::vector<Config> all;
    for (const char* form : {"M", "V"}) {
        for (int n = 1; n <= 3; ++n) {
            for (int dbl = 0; dbl <= 12; ++dbl) all.push_back({"R", form, n, dbl});
        }
        for (int dbl = 1; dbl <= 20; ++dbl) all.push_back({"S", form, 3, dbl});
    }
    return all;
}

class Draw {
public:
    explicit Draw(unsigned seed) : g_(seed) {}
    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(g_); }
    bool chance(double p) { return uniform(0, 1) < p; }
    int integer(int a, int b) { return std::uniform_int_distribution<int>(a, b)(g_); }

private:
    std::mt19937 g_;
};

// The settings of a configuration with these trips and H hour classes.
ModelState withTrips(const Config& c, const std::vector<qv::test::Trip>& trips, int H,
                     int extraCatch) {
    ModelState m = qv::test::modelWithTrips(c.form, c.dureris, c.dbl, trips, H);
    m.settings.InitChoice = c.initChoice;
    m.settings.MaxCatch = static_cast<std::int16_t>(m.settings.MaxCatch + extraCatch);
    return m;
}

// A vector that passes the range checks; zero means, variances and shares now and then.
std::vector<double> randomVector(Draw& draw, const Config& c) {
    std::vector<double> P(16, 0.0);
    P[1] = draw.uniform(0.05, 3);
    if (std::string(c.form) == "M") {
        P[2] = draw.chance(0.2) ? 0 : draw.uniform(0, 1);
        P[3] = draw.uniform(0, 1);
        P[4] = P[1] * draw.uniform(1.05, 6);
        P[5] = draw.uniform(0, 5);  // unused by this form
        P[6] = draw.uniform(0, 5);
    } else {
        for (int s = 2; s <= 3; ++s) P[s] = draw.chance(0.2) ? 0 : draw.uniform(0.05, 3);
        P[4] = P[1] * draw.uniform(1.05, 6);
        for (int s = 2; s <= 3; ++s) {
            const double mu = P[s] == 0 ? P[1] : P[s];
            P[s + 3] = draw.chance(0.2) && P[4] > 1.05 * mu ? 0 : mu * draw.uniform(1.05, 6);
        }
    }
    P[7] = draw.chance(0.1) ? 0 : draw.uniform(0, 1.5);
    P[8] = draw.chance(0.1) ? 0 : draw.uniform(0.3, 2.5);
    P[9] = draw.chance(0.1) ? 0 : draw.uniform(0, 1.5);
    P[10] = draw.chance(0.1) ? 0 : draw.uniform(0.3, 2.5);
    const double r = draw.uniform(0, 1);
    P[11] = r < 0.2 ? 0 : (r < 0.4 ? 1 : draw.uniform(0, 1));
    P[12] = draw.chance(0.3) ? 0 : draw.uniform(0, 0.6);
    P[13] = draw.chance(0.3) ? 0 : draw.uniform(0, 1 - P[12]);
    P[14] = draw.uniform(-1.5, 1.5);
    P[15] = draw.chance(0.35) ? 0 : draw.uniform(0, 1);
    return P;
}

// A data set of 50 to 300 trips drawn from the model at `truth`, a vector without penalty,
// over 2 to 13 hour classes; a simulation may carry hourly catches past the largest party's
// limit.
ModelState randomData(Draw& draw, const Config& c, std::vector<double>& truth) {
    const int H = draw.integer(2, 13);
    const int extraCatch =
        std::string(c.initChoice) == "S" && draw.chance(0.5) ? draw.integer(1, 5) : 0;
    ModelState m = withTrips(c, qv::test::sameTrips(1, 1, 0), H, extraCatch);
    for (int attempt = 0; attempt < 20; ++attempt) {
        truth = randomVector(draw, c);
        auto P = truth;
        qv::test::evaluate(m, P);
        if (m.vars.Penalty == 0) break;
    }
    std::mt19937 g(static_cast<unsigned>(draw.integer(0, 1 << 30)));
    return withTrips(c, qv::test::drawTrips(m, draw.integer(50, 300), g), H, extraCatch);
}

// A random vector, or one between `truth` and a random vector, near the truth.
std::vector<double> trialVector(Draw& draw, const Config& c, const std::vector<double>& truth) {
    std::vector<double> P = randomVector(draw, c);
    if (draw.chance(0.5)) {
        const double t = draw.uniform(0, 0.25);
        for (int i = 1; i <= 15; ++i) P[i] = truth[i] + t * (P[i] - truth[i]);
    }
    return P;
}

// Compares the two engines' tables, reporting the first few differences.
class Comparison {
public:
    // Reports its first few differences as failures unless `quiet`.
    explicit Comparison(std::string where, bool quiet = false)
        : where_(std::move(where)), quiet_(quiet) {}
    bool ok() const { return failures_ == 0; }

    // Within `tolerance`, or within that share of the value when `relative` and it is above 1.
    void near(const char* name, double fast, double literal, double tolerance,
              bool relative = false) {
        if (relative) tolerance *= std::max(1.0, std::fabs(literal));
        if (std::fabs(fast - literal) <= tolerance) return;
        if (failures_++ < 3 && !quiet_) {
            ADD_FAILURE() << where_ << ": " << name << " fast " << fast << " literal " << literal;
        }
    }
    void vectors(const char* name, const std::vector<double>& a, const std::vector<double>& b,
                 double tolerance, bool relative = false) {
        size(name, a.size(), b.size());
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
            near(name, a[i], b[i], tolerance, relative);
        }
    }
    template <class Array>
    void arrays(const char* name, const Array& a, const Array& b, double tolerance,
                bool relative = false) {
        const auto* pa = first(a);
        const auto* pb = first(b);
        const std::size_t count = cells(a);
        size(name, count, cells(b));
        for (std::size_t i = 0; i < count && i < cells(b); ++i) {
            near(name, static_cast<double>(pa[i]), static_cast<double>(pb[i]), tolerance, relative);
        }
    }

private:
    template <class T>
    static const T* first(const qv::Array2<T>& a) {
        return a.row(0);
    }
    template <class T>
    static const T* first(const qv::Array3<T>& a) {
        return a.row(0, 0);
    }
    template <class T>
    static std::size_t cells(const qv::Array2<T>& a) {
        return static_cast<std::size_t>((a.upper1() + 1) * (a.upper2() + 1));
    }
    template <class T>
    static std::size_t cells(const qv::Array3<T>& a) {
        return static_cast<std::size_t>((a.upper1() + 1) * (a.upper2() + 1) * (a.upper3() + 1));
    }
    void size(const char* name, std::size_t a, std::size_t b) {
        if (a != b && failures_++ < 3 && !quiet_) {
            ADD_FAILURE() << where_ << ": " << name << " sizes differ";
        }
    }
    std::string where_;
    bool quiet_;
    int failures_ = 0;
};

// The tables of two engines, each within its tolerance times `scale`.
void compareTables(Comparison& cmp, const ModelState& fast, const ModelState& literal,
                   double scale = 1) {
    const qv::EngineTables& a = fast.tables;
    const qv::EngineTables& b = literal.tables;
    const double probability = 1E-9 * scale;
    const double count = 1E-9 * scale * std::max<double>(1, fast.data.SimNBoats);
    cmp.vectors("SurvASI", a.SurvASI, b.SurvASI, probability);
    cmp.vectors("SurvASD", a.SurvASD, b.SurvASD, probability);
    cmp.arrays("NegBin", a.NegBin, b.NegBin, probability);
    cmp.arrays("MuH", a.MuH, b.MuH, probability, true);
    cmp.arrays("SigH", a.SigH, b.SigH, probability, true);
    for (const auto& [name, x, y] : {std::tuple{"PStillASI", &a.PStillASI, &b.PStillASI},
                                     {"PQuitASI", &a.PQuitASI, &b.PQuitASI},
                                     {"PQuitDBLASI", &a.PQuitDBLASI, &b.PQuitDBLASI},
                                     {"CatchDistASI", &a.CatchDistASI, &b.CatchDistASI},
                                     {"PStillASD", &a.PStillASD, &b.PStillASD},
                                     {"PQuitASD", &a.PQuitASD, &b.PQuitASD},
                                     {"PQuitDBLASD", &a.PQuitDBLASD, &b.PQuitDBLASD},
                                     {"CatchDistASD", &a.CatchDistASD, &b.CatchDistASD}}) {
        cmp.arrays(name, *x, *y, probability);
    }
    cmp.arrays("StillFracASI", a.StillFracASI, b.StillFracASI, probability);
    cmp.arrays("StillFracASD", a.StillFracASD, b.StillFracASD, probability);
    for (const auto& [name, x, y] : {std::tuple{"QuitASI", &a.QuitASI, &b.QuitASI},
                                     {"QuitDBLASI", &a.QuitDBLASI, &b.QuitDBLASI},
                                     {"CumQuitASI", &a.CumQuitASI, &b.CumQuitASI},
                                     {"CumQuitDBLASI", &a.CumQuitDBLASI, &b.CumQuitDBLASI},
                                     {"CumAllASI", &a.CumAllASI, &b.CumAllASI},
                                     {"QuitAllASI", &a.QuitAllASI, &b.QuitAllASI},
                                     {"QuitASD", &a.QuitASD, &b.QuitASD},
                                     {"QuitDBLASD", &a.QuitDBLASD, &b.QuitDBLASD},
                                     {"CumQuitASD", &a.CumQuitASD, &b.CumQuitASD},
                                     {"CumQuitDBLASD", &a.CumQuitDBLASD, &b.CumQuitDBLASD},
                                     {"CumAllASD", &a.CumAllASD, &b.CumAllASD},
                                     {"QuitAllASD", &a.QuitAllASD, &b.QuitAllASD},
                                     {"PredTable", &a.PredTable, &b.PredTable},
                                     {"PredTableASI", &a.PredTableASI, &b.PredTableASI},
                                     {"PredTableASD", &a.PredTableASD, &b.PredTableASD}}) {
        cmp.arrays(name, *x, *y, count);
    }
    cmp.vectors("PredQuit", a.PredQuit, b.PredQuit, count);
    cmp.vectors("PredStill", a.PredStill, b.PredStill, count);
    cmp.vectors("PredMeanCatchQuit", a.PredMeanCatchQuit, b.PredMeanCatchQuit, probability, true);
    cmp.vectors("PredMeanCatchStill", a.PredMeanCatchStill, b.PredMeanCatchStill, probability,
                true);
    cmp.arrays("ObsTable", a.ObsTable, b.ObsTable, 0);
}

// The smallest share of a behaviour type's boats fishing through hour h - 1 that go on after
// hour h, over the hours before the last and, for ASD boats, every catch below the largest
// limit; 1 when none is positive. The literal still-fishing share, arrived less quit, has a
// relative error of about 1E-16 over that share (and is exactly 0 below 2^-54); the program,
// which takes that share of what arrived, has none of it.
double leastStayingShare(const ModelState& m, const std::vector<double>& P) {
    double least = 1;
    const long H = m.data.SimMaxHoursPlus1;
    const long nd = static_cast<long>(m.settings.NDureris) * m.settings.DBL;
    const qv::EngineTables& t = m.tables;
    auto keep = [&least](double stay) {
        if (stay > 0) least = std::min(least, stay);
    };
    for (long h = 1; h < H; ++h) {
        if (P[11] < 1 && t.SurvASI[h - 1] > 0) keep(t.SurvASI[h] / t.SurvASI[h - 1]);
        if (P[11] > 0 && t.SurvASD[h - 1] > 0) {
            const double ratio = t.SurvASD[h] / t.SurvASD[h - 1];
            for (long c = 0; c < nd; ++c) {
                keep(std::pow(ratio, std::pow(static_cast<double>(c + 1), P[14])));
            }
        }
    }
    return least;
}

// The library's ln-gamma: accurate to the last digits, where the program's series is not.
double accurateLnGamma(double x) {
    return std::lgamma(x);
}

TEST(EngineProperty, FastEngineMatchesTheLiteralOne) {
    const int vectorsPerConfig = 26;
    Draw draw(20240611);
    int compared = 0;
    int skipped = 0;
    int atEdge = 0;
    for (const Config& c : configs()) {
        std::vector<double> truth;
        const ModelState base = randomData(draw, c, truth);
        // Each engine evaluates vector after vector on its own state, as a minimizer does.
        ModelState fast = base;
        ModelState literal = base;
        ModelState accurate = base;
        for (int k = 0; k < vectorsPerConfig; ++k) {
            // A vector whose skill update meets a variance not above its mean is a penalized
            // near-Poisson point, where the literal rows overflow: draw again.
            std::vector<double> P;
            std::vector<double> Pf;
            double F = 0;
            for (int attempt = 0; attempt < 10; ++attempt) {
                P = trialVector(draw, c, truth);
                Pf = P;
                F = qv::test::evaluate(fast, Pf, 1 + k);
                if (fast.vars.Penalty == 0) break;
            }
            // Conditioning: the literal engine run with the program's ln-gamma series, whose
            // errors of about 1E-10 reach every catch row, and run with the library's ln-gamma
            // must agree, the objective to 1E-8 and the tables to 100 times the tolerance of
            // the comparison below (the series alone moves them by a few times it); where they
            // do not, the vector hangs on the last digits of some row (a tiny tail, an "or
            // more" cell that is all rounding) and no engine can be held to the tolerance.
            auto Pl = P;
            const double Fl = qv::reference::Evaluate(literal, Pl);
            auto Pa = P;
            const double Fa = qv::reference::Evaluate(accurate, Pa, accurateLnGamma);
            Comparison conditioning("", true);
            compareTables(conditioning, literal, accurate, 100);
            if (fast.vars.Penalty > 0 || literal.vars.Penalty > 0 || accurate.vars.Penalty > 0 ||
                !(std::fabs(Fl - Fa) <= 1E-8 * std::fabs(Fa)) || !conditioning.ok()) {
                ++skipped;
                continue;
            }
            // Where few boats go on after some hour, both literal runs lose the same digits of
            // the still-fishing difference and agree: a staying share below 1E-6 leaves the
            // literal still-fishing shares with relative errors above 1E-10, and below 2^-54
            // with none left at all, while the program's keep their digits.
            if (leastStayingShare(fast, P) < 1E-6) {
                ++atEdge;
                continue;
            }
            ++compared;
            std::ostringstream where;
            where << c.initChoice << " form " << c.form << " n " << c.dureris << " DBL " << c.dbl
                  << " H " << base.data.SimMaxHoursPlus1 << " vector " << k;
            Comparison cmp(where.str());
            // Relative, and absolute for a perfect fit: the sum cancels terms of about N ln N.
            const double roundoff = 1E-12 * base.data.SimNBoats;
            cmp.near("objective", F, Fl, 1E-7 * std::fabs(Fl) + roundoff);
            cmp.near("objective (library ln-gamma)", F, Fa, 1E-9 * std::fabs(Fa) + roundoff);
            cmp.near("NASI", fast.vars.NASI, literal.vars.NASI, 0);
            cmp.near("NASD", fast.vars.NASD, literal.vars.NASD, 0);
            EXPECT_EQ(Pf, Pl) << where.str();
            compareTables(cmp, fast, accurate);
            ASSERT_TRUE(cmp.ok());
        }
    }
    // The comparison covers most of what was drawn.
    EXPECT_GT(compared, 2000);
    EXPECT_LT(skipped, compared / 5);
    EXPECT_LT(atEdge, compared / 3);
}

}  // namespace
