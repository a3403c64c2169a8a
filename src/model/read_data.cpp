#include "model/read_data.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "common/arrays.h"
#include "common/columns.h"
#include "common/number_text.h"
#include "shell/text_file.h"

namespace qv {

namespace {

// The reader takes at most this many trip lines after the header; a fleet has at most this
// many boats.
constexpr int kMaxTripLines = 10000;

// Of each line the reader holds the columns its fields lie in (the last one ends in column 23).
constexpr std::size_t kReadColumns = 23;

bool readLine(TextLineReader& in, std::string& line) {
    return in.next(line, kReadColumns);
}

bool commaAt(std::string_view line, std::size_t column) {
    return line.size() >= column && line[column - 1] == ',';
}

// Whether the rest of the file still holds a line that would be read as a trip record: in
// layout "S" the records end at the first empty line; an empty line of layout "R" can never
// pass the filters (a party has at least one dureri).
bool recordsFollow(TextLineReader& in, bool emptyLineEnds) {
    std::string line;
    while (readLine(in, line)) {
        if (!line.empty()) return true;
        if (emptyLineEnds) return false;
    }
    return false;
}

ReadDataResult failure(ReadDataResult::Status status, std::string title, std::string message) {
    ReadDataResult r;
    r.status = status;
    r.title = std::move(title);
    r.message = std::move(message);
    return r;
}

ReadDataResult unreadable(const std::string& path) {
    return failure(ReadDataResult::Status::Unreadable, "Data file not readable",
                   "The trip data file \"" + path + "\" could not be opened and read.");
}

ReadDataResult formatError(bool layoutS) {
    return failure(ReadDataResult::Status::FormatError, "Wrong data format: model quits",
                   layoutS ? " These data appear to include info on the number of dureris and "
                             "angling lines"
                           : " These data appear to be lacking info on the number of dureris "
                             "and angling lines");
}

// The hourly and by-catch statistics of the accepted trips; 1E-100 marks an undefined one.
void hourlyStatistics(TripData& data, long maxCatch) {
    const long H = data.SimMaxHoursPlus1;
    const long N = data.SimNBoats;
    redim(data.ObsMeanCatch, H);
    redim(data.ObsSECatch, H);
    redim(data.ObsStill, H);
    redim(data.CatchCount, maxCatch);
    redim(data.ObsHourCount, H);
    for (long i = 1; i <= N; ++i) {
        const long h = data.Hours[i];
        const long c = data.Catch[i];
        const double x = static_cast<double>(c);
        data.ObsHourCount[h] += 1;
        data.ObsMeanCatch[h] += x;
        data.ObsSECatch[h] += x * x;
        data.CatchCount[c] += 1;
    }
    data.ObsStill[0] = static_cast<double>(N);
    data.ObsMeanCatch[0] = 1E-100;
    for (long h = 1; h <= H; ++h) {
        const double k = data.ObsHourCount[h];
        const double s1 = data.ObsMeanCatch[h];
        const double s2 = data.ObsSECatch[h];
        data.ObsStill[h] = data.ObsStill[h - 1] - k;
        if (k < 2) data.ObsSECatch[h] = 1E-100;
        if (k > 1) data.ObsSECatch[h] = std::sqrt((s2 - s1 * s1 / k) / (k - 1) / k);
        if (k == 0) data.ObsMeanCatch[h] = 1E-100;
        if (k > 0) data.ObsMeanCatch[h] = s1 / k;
    }
}

}  // namespace

ReadDataResult Read_Data(ModelSettings& settings, TripData& data, ModelVariables& vars) {
    const long n = settings.NDureris;
    const long maxCatch = n * settings.DBL;
    settings.MaxCatch = static_cast<std::int16_t>(maxCatch);
    redim(settings.DBLParty, n);
    redim(vars.ModelPartyProp, n);
    for (long s = 1; s <= n; ++s)
        settings.DBLParty[s] = static_cast<std::int16_t>(s * settings.DBL);

    // A read that fails leaves no data set behind, so nothing can evaluate a half-read one.
    data = TripData{};
    const std::string& path = settings.DataFileName;
    TextLineReader in;
    std::string line;
    if (!in.open(path, nullptr)) return unreadable(path);
    if (!readLine(in, line)) {
        if (in.failed()) return unreadable(path);
        return failure(ReadDataResult::Status::NoHeader, "Empty data file",
                       "The trip data file \"" + path +
                           "\" is empty: it has neither a header line nor trip records.");
    }

    data.SimNBoats = kMaxTripLines;
    redim(data.Catch, kMaxTripLines);
    redim(data.Hours, kMaxTripLines);
    data.NRecords = 0;
    data.SimMaxHoursPlus1 = 0;

    const bool layoutS = settings.DataKind == "S";
    bool ended = false;  // the file ended, or an empty line ended the records of layout "S"
    for (int tripLines = 0; tripLines < kMaxTripLines; ++tripLines) {
        if (!readLine(in, line)) {
            ended = true;
            break;
        }
        if (commaAt(line, layoutS ? 6 : 8)) {
            data = TripData{};
            return formatError(layoutS);
        }
        if (layoutS && line.empty()) {
            ended = true;
            break;
        }
        // Hours and catch are judged at their full value and only then stored: a catch of
        // 65537 is out of range, not a catch of 1.
        bool partyMatches = true;
        long hours = 0;
        long caught = 0;
        if (layoutS) {
            hours = fileCount(columns(line, 9, 5));
            caught = fileCount(columns(line, 15, 5));
        } else {
            partyMatches = leadingNumber(columns(line, 1, 5)) == settings.NDureris &&
                           leadingNumber(columns(line, 7, 5)) == settings.NLines;
            hours = fileCount(columns(line, 13, 5));
            caught = fileCount(columns(line, 19, 5));
        }
        if (!partyMatches || hours < 1 || hours > settings.MaxHours || caught < 0 ||
            caught > maxCatch) {
            continue;
        }
        data.NRecords = static_cast<std::int16_t>(data.NRecords + 1);
        if (hours >= data.SimMaxHoursPlus1) {
            data.SimMaxHoursPlus1 = static_cast<std::int16_t>(hours + 1);
        }
        data.Hours[data.NRecords] = static_cast<std::int16_t>(hours);
        data.Catch[data.NRecords] = static_cast<std::int16_t>(caught);
    }

    const bool linesLeftUnread = !ended && recordsFollow(in, layoutS);
    if (in.failed()) {
        data = TripData{};
        return unreadable(path);
    }
    data.SimNBoats = data.NRecords;
    hourlyStatistics(data, maxCatch);
    ReadDataResult result;
    result.records = data.SimNBoats;
    result.linesLeftUnread = linesLeftUnread;
    return result;
}

void Dim_Model_Arrays(ModelState& m) {
    const long H = m.data.SimMaxHoursPlus1;
    const long n = m.settings.NDureris;
    const long M = m.settings.MaxCatch;
    const long nd = n * m.settings.DBL;
    EngineTables& t = m.tables;
    for (std::vector<double>* a : {&t.SurvASI, &t.SurvASD, &t.PredQuit, &t.PredStill,
                                   &t.PredMeanCatchQuit, &t.PredMeanCatchStill}) {
        redim(*a, H);
    }
    for (Array2<double>* a :
         {&t.QuitASI, &t.QuitDBLASI, &t.CumQuitASI, &t.CumQuitDBLASI, &t.CumAllASI, &t.QuitAllASI,
          &t.StillFracASI, &t.QuitASD, &t.QuitDBLASD, &t.CumQuitASD, &t.CumQuitDBLASD, &t.CumAllASD,
          &t.QuitAllASD, &t.StillFracASD, &t.MuH, &t.SigH}) {
        a->redim(n, H);
    }
    for (Array3<double>* a : {&t.PStillASI, &t.PQuitASI, &t.PQuitDBLASI, &t.CatchDistASI,
                              &t.PStillASD, &t.PQuitASD, &t.PQuitDBLASD, &t.CatchDistASD}) {
        a->redim(n, H, nd);
    }
    t.CatchPerHourProb.redim(M, n);
    t.CatchPerHourCDF.redim(M, n);
    redim(m.vars.Mu, 3);
    redim(m.vars.Sigma2, 3);
    redim(m.vars.MisC, n - 1);
    redim(m.vars.ModelPartyProp, n);
}

}  // namespace qv
